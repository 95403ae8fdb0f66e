#pragma once
// Opening the game's own files (scripts, texts, the save's companions, the analytics and trace
// files, the remote values' cache) only when they are regular files. A FIFO or a device in a
// file's place would block a plain open, or a read, for ever; here the open never waits, and
// anything but a regular file is refused with a reason fit for the log.
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct OpenedFile {
    int fd = -1;          // the caller's to close; -1 when refused or failed
    std::string problem;  // why not, when fd is -1
};

// open(2) with `flags` (O_CLOEXEC added), for a regular file only.
OpenedFile openRegularFile(const std::filesystem::path& path, int flags, mode_t mode = 0644);

// The whole of a regular file of at most `limit` bytes; nullopt, with `problem` saying why
// when it is given, when it is not one, is larger, or cannot be read.
std::optional<std::string> readRegularFile(const std::filesystem::path& path,
                                           std::string* problem = nullptr,
                                           size_t limit = std::numeric_limits<size_t>::max());

// Writes all of `bytes` to a regular file made or emptied at `path`, and closes it; the problem,
// or nullopt when every byte reached the file.
std::optional<std::string> writeRegularFile(const std::filesystem::path& path,
                                            std::string_view bytes);

// Writes all of `bytes` to `fd` and closes it; the problem, or nullopt when every byte was
// written and the close reported nothing.
std::optional<std::string> writeAndClose(int fd, std::string_view bytes);

// "a FIFO", "a folder", ... for what stands at `path` when it is not a regular file; nullopt
// for a regular file or nothing at all.
std::optional<std::string> notRegular(const std::filesystem::path& path);

}  // namespace engine
