#pragma once
// The application in a browser tab: the data folder preloaded into emscripten's file system,
// the private folder in the browser's persistent storage, and addresses opened in a new tab.
// There is no quitting a web page: quit() only stops the frame loop.
#include <string>

#include "platform/platform.h"

namespace engine::web {

class WebApplication final : public Application {
public:
    WebApplication(std::string data, std::string privateData)
        : data_(std::move(data)), privateData_(std::move(privateData)) {}

    SystemKind system() const override { return SystemKind::Other; }
    std::string dataPath() const override { return data_; }
    std::string assetPath() const override { return data_; }
    std::string privateDataPath() const override { return privateData_; }

    // Only https addresses are opened, each in a new tab with no way back to this page.
    void openURL(std::string_view address) override;
    void quit() override { quitRequested_ = true; }
    bool quitRequested() const override { return quitRequested_; }

    // Reads "file://..." addresses and plain paths from the preloaded data at once.
    std::unique_ptr<FetchRequest> fetch(std::string_view address) override;

private:
    std::string data_;
    std::string privateData_;
    bool quitRequested_ = false;
};

}  // namespace engine::web
