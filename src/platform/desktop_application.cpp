/*
 * Hands addresses to the desktop's opener and reads packaged files for the game without holding up
 * a frame. Each opened address gets a detached thread that waits for the opener to exit, and each
 * fetch gets a thread of its own, joined when the request is destroyed.
 */
#include "platform/desktop_application.h"

#include "platform/regular_file.h"

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/log.h"
#include "platform/openable_address.h"

extern char** environ;

namespace engine {

DesktopApplication::DesktopApplication(Folders folders, SystemKind system)
    : folders_(std::move(folders)), system_(system) {}

void DesktopApplication::openURL(std::string_view address) {
    if (!isOpenableAddress(address)) {
        log("Refusing to open an address that is not a plain https address");
        return;
    }
    std::string program = opener_;
    std::string arg(address);
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp hands the address over as one argument: no shell ever sees it.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        log("Could not start " + program + " to open an address");
        return;
    }
    // Reap it in the background so no zombie is left.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}

namespace {
class FileFetch : public FetchRequest {
public:
    explicit FileFetch(std::string path) {
        // Started in the body, not the initialiser list: worker_ is declared before the fields the
        // thread writes, which must be constructed first.
        worker_ = std::thread([this, path = std::move(path)] {
            if (std::optional<std::string> data = readRegularFile(path)) {
                bytes_ = std::move(*data);
                ok_ = true;
            }
            // Set last: bytes_ and ok_ are plain fields, and readers touch them only after seeing
            // this atomic flag true.
            done_ = true;
        });
    }
    ~FileFetch() override { worker_.join(); }
    bool done() const override { return done_; }
    bool succeeded() const override { return done_ && ok_; }
    std::string bytes() const override { return done_ ? bytes_ : std::string(); }

private:
    std::thread worker_;
    std::atomic<bool> done_{false};
    bool ok_ = false;
    std::string bytes_;
};
}  // namespace

std::unique_ptr<FetchRequest> DesktopApplication::fetch(std::string_view address) {
    if (fetcher_) return fetcher_(address);
    std::string path(address);
    if (path.starts_with("file://")) path = path.substr(7);
    return std::make_unique<FileFetch>(std::move(path));
}

}  // namespace engine
