#pragma once
// A real ext4 file system of a couple of megabytes, mounted from an image file, so that a disk
// can be made full for real. Needs root and loop devices; where they are missing, mounted() is
// false and why() says so, and the tests that need it skip.
#include <filesystem>
#include <string>

#include "durability/scratch.h"

namespace durability {

class SmallFilesystem {
public:
    explicit SmallFilesystem(int megabytes = 2);
    ~SmallFilesystem();
    SmallFilesystem(const SmallFilesystem&) = delete;
    SmallFilesystem& operator=(const SmallFilesystem&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    std::filesystem::path path() const { return scratch_.path() / "mnt"; }

    // Takes every free block with one file; returns the bytes it took.
    size_t fill();
    // Gives them back.
    void unfill();

private:
    Scratch scratch_;
    bool mounted_ = false;
    std::string why_;
};

}  // namespace durability
