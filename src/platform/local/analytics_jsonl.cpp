#include "platform/local/analytics_jsonl.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

#include "platform/local/analytics_line.h"
#include "platform/log.h"
#include "platform/regular_file.h"

namespace engine {

JsonlAnalytics::JsonlAnalytics(const std::filesystem::path& dataFolder)
    : file_(dataFolder / "analytics.jsonl") {
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    OpenedFile opened = openRegularFile(file_, O_WRONLY | O_CREAT | O_APPEND);
    fd_ = UniqueFd(opened.fd);
    if (!fd_)
        log("analytics: cannot open " + file_.string() + ": " + opened.problem +
            "; events are not recorded");
}

void JsonlAnalytics::deliver(std::string_view name) {
    if (!fd_) return;
    std::string line;
    try {
        line = analyticsLine(std::chrono::system_clock::now(), name);
    } catch (const std::exception& error) {
        log(std::string("analytics: event dropped: ") + error.what());
        return;
    }
    // One write with O_APPEND puts the line after everything else, whole; should the disk fill
    // up halfway, the part written is cut off again so the file stays one record per line.
    ssize_t written;
    do {
        written = ::write(fd_.get(), line.data(), line.size());
    } while (written < 0 && errno == EINTR);
    if (written == static_cast<ssize_t>(line.size())) return;
    const int writeError = errno;
    if (written > 0) {
        const off_t end = ::lseek(fd_.get(), 0, SEEK_END);
        if (end >= written && ::ftruncate(fd_.get(), end - written) != 0) {
            log("analytics: " + file_.string() + " ends in a partial line");
        }
    }
    log("analytics: event not written to " + file_.string() + ": " +
        (written < 0 ? std::strerror(writeError) : "short write"));
}

}  // namespace engine
