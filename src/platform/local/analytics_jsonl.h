#pragma once
// Analytics appended to analytics.jsonl in the private data folder, one JSON line per event,
// written as the event is logged. Lines from earlier runs are kept.
#include <filesystem>

#include "platform/services/analytics.h"
#include "platform/services/unique_fd.h"

namespace engine {

class JsonlAnalytics final : public Analytics {
public:
    explicit JsonlAnalytics(const std::filesystem::path& dataFolder);

    std::filesystem::path file() const { return file_; }

protected:
    void deliver(std::string_view name) override;

private:
    std::filesystem::path file_;
    UniqueFd fd_;
};

}  // namespace engine
