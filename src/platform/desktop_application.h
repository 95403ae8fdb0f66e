#pragma once
// The application on a desktop: folders from the command line, addresses handed to the desktop's
// opener as one argument (never through a shell), and packaged files fetched from the data folder
// on a worker thread. The system it reports can be set, so tests can take the phone paths.
#include <functional>
#include <string>

#include "platform/platform.h"

namespace engine {

class DesktopApplication : public Application {
public:
    struct Folders {
        std::string data;         // the game's data folder
        std::string assets;       // packaged assets (a folder, or an address on the phone paths)
        std::string privateData;  // writable
    };
    explicit DesktopApplication(Folders folders, SystemKind system = SystemKind::Other);

    SystemKind system() const override { return system_; }
    void setSystem(SystemKind system) { system_ = system; }
    std::string dataPath() const override { return folders_.data; }
    std::string assetPath() const override { return folders_.assets; }
    std::string privateDataPath() const override { return folders_.privateData; }
    void setAssetPath(std::string path) { folders_.assets = std::move(path); }

    // Only https addresses are opened; anything else is refused with a log line.
    void openURL(std::string_view address) override;
    void quit() override { quitRequested_ = true; }
    bool quitRequested() const override { return quitRequested_; }

    // Fetches "file://..." addresses and plain paths; a fetcher can be set for tests.
    std::unique_ptr<FetchRequest> fetch(std::string_view address) override;
    using Fetcher = std::function<std::unique_ptr<FetchRequest>(std::string_view)>;
    void setFetcher(Fetcher fetcher) { fetcher_ = std::move(fetcher); }

    // The program that opens addresses ("xdg-open" on Linux).
    void setOpener(std::string program) { opener_ = std::move(program); }

private:
    Folders folders_;
    SystemKind system_;
    bool quitRequested_ = false;
    Fetcher fetcher_;
    std::string opener_ = "xdg-open";
};

}  // namespace engine
