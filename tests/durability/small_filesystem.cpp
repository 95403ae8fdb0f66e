/*
 * Builds a small ext4 image in the scratch folder and mounts it there, through shell commands
 * judged by their exit status alone. The first step that fails leaves its reason in why_ and
 * mounted_ false. Filling and unfilling share one file, filler, which takes up the free space and
 * is later deleted.
 */
#include "durability/small_filesystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace durability {
namespace fs = std::filesystem;

namespace {
bool quietly(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::string quote(const fs::path& p) { return "'" + p.string() + "'"; }
}  // namespace

SmallFilesystem::SmallFilesystem(int megabytes) {
    if (geteuid() != 0) {
        why_ = "mounting a file system image needs root";
        return;
    }
    const fs::path image = scratch_.path() / "disk.img";
    fs::create_directory(path());
    // No blocks reserved for root: the tests run as root, and full must mean full.
    if (!quietly("truncate -s " + std::to_string(megabytes) + "M " + quote(image)) ||
        !quietly("mkfs.ext4 -q -F -m 0 " + quote(image))) {
        why_ = "mkfs.ext4 is not available";
        return;
    }
    if (!quietly("mount -o loop " + quote(image) + " " + quote(path()))) {
        why_ = "this machine cannot mount a loop device";
        return;
    }
    mounted_ = true;
}

SmallFilesystem::~SmallFilesystem() {
    // This runs before scratch_ is destroyed, so the mount is gone by the time the folder is
    // removed.
    if (mounted_) quietly("umount " + quote(path()));
}

size_t SmallFilesystem::fill() {
    const int fd = ::open((path() / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return 0;
    size_t taken = 0;
    const std::vector<char> block(64 * 1024, 'f');
    // Sizes shrink from 65536 to 16384, 4096 and so on down to 1, so space too small for a large
    // block is still taken.
    for (size_t size = block.size(); size > 0; size /= 4) {
        for (ssize_t put; (put = ::write(fd, block.data(), size)) > 0;)
            taken += static_cast<size_t>(put);
    }
    ::fsync(fd);
    ::close(fd);
    return taken;
}

void SmallFilesystem::unfill() {
    std::error_code ec;
    fs::remove(path() / "filler", ec);
    ::sync();
}

}  // namespace durability
