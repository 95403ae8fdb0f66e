/*
 * Reads and writes whole files while refusing folders, FIFOs, devices and sockets. Both directions
 * open through openRegularFile, which checks the path, opens it and then checks the descriptor.
 * The empty optional has opposite meanings: from readRegularFile it reports failure, from
 * writeRegularFile and writeAndClose success.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

std::string refusal(mode_t mode) { return "not a regular file but " + kindOf(mode); }

}  // namespace

// A path that cannot be examined, such as a missing one, also gives nullopt, which leaves the open
// to create the file or report the error itself.
std::optional<std::string> notRegular(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return std::nullopt;
    return refusal(info.st_mode);
}

OpenedFile openRegularFile(const std::filesystem::path& path, int flags, mode_t mode) {
    // Told apart before the open, which a FIFO without a writer or reader would refuse or hold.
    if (auto odd = notRegular(path)) return {-1, *odd};
    // O_NONBLOCK keeps the open from waiting should a FIFO take the file's place meanwhile;
    // the check below then refuses it.
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (fd < 0) return {-1, std::strerror(errno)};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        std::string problem = refusal(info.st_mode);
        ::close(fd);
        return {-1, problem};
    }
    // Non-blocking mode was wanted only for the open, so it is taken off again before the caller
    // reads or writes.
    const int status = ::fcntl(fd, F_GETFL);
    if (status >= 0) (void)::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    return {fd, {}};
}

std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::string* problem,
                                           size_t limit) {
    auto fail = [problem](std::string why) -> std::optional<std::string> {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };
    OpenedFile file = openRegularFile(path, O_RDONLY);
    if (file.fd < 0) return fail(file.problem);
    std::string text;
    struct stat info {};
    if (::fstat(file.fd, &info) == 0 && info.st_size > 0)
        text.reserve(std::min(static_cast<size_t>(info.st_size), limit));
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(file.fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // Copied before close, which may overwrite errno.
            std::string why = std::strerror(errno);
            ::close(file.fd);
            return fail(why);
        }
        if (got == 0) break;
        // Counted while reading, so a file that grows past its reported size is still caught. With
        // a limit of 10, 6 bytes held and 5 more make 11 and fail, while exactly 10 pass.
        if (text.size() + static_cast<size_t>(got) > limit) {
            ::close(file.fd);
            return fail("larger than " + std::to_string(limit) + " bytes");
        }
        text.append(chunk, static_cast<size_t>(got));
    }
    ::close(file.fd);
    return text;
}

std::optional<std::string> writeRegularFile(const std::filesystem::path& path,
                                            std::string_view bytes) {
    OpenedFile file = openRegularFile(path, O_WRONLY | O_CREAT | O_TRUNC);
    if (file.fd < 0) return file.problem;
    return writeAndClose(file.fd, bytes);
}

// Takes over fd and closes it on every path. A write may accept only part, say 4 of 10 bytes, and
// the loop then offers the other 6.
std::optional<std::string> writeAndClose(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            std::string why = written < 0 ? std::strerror(errno) : "nothing was written";
            ::close(fd);
            return why;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    // Some file systems report a failed write only at close, so its result counts as well.
    if (::close(fd) != 0) return std::string(std::strerror(errno));
    return std::nullopt;
}

}  // namespace engine
