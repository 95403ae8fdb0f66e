#pragma once
// Analytics in the browser: each line goes to analytics.jsonl in the persistent folder, as on
// the desktop, is written back to the browser's storage, and is shown in the console.
#include <filesystem>
#include <functional>

#include "platform/local/analytics_jsonl.h"
#include "platform/services/analytics.h"

namespace engine::web {

class ConsoleAnalytics final : public Analytics {
public:
    ConsoleAnalytics(const std::filesystem::path& folder, std::function<void()> sync)
        : file_(folder), sync_(std::move(sync)) {}

protected:
    void deliver(std::string_view name) override;

private:
    JsonlAnalytics file_;
    std::function<void()> sync_;
};

}  // namespace engine::web
