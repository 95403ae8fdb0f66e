/*
 * Checks that opening and reading accept regular files only and describe anything else in words,
 * without waiting on it. A table of paths and open flags covers files, a FIFO, a folder, a device
 * and a missing path.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/test_scene.h"

namespace {

namespace fs = std::filesystem;

// Each would block a plain open or read for ever, or is no file to read at all.
TEST(RegularFiles, OnlyRegularFilesAreOpenedAndNothingElseIsWaitedFor) {
    testing_support::TempFolder scratch;
    const fs::path& folder = scratch.path();
    std::ofstream(folder / "text.txt") << "words";
    // Nobody holds the other end of this FIFO, so a plain blocking open of either end would hang
    // the test.
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0644), 0);
    fs::create_directory(folder / "folder");
    struct Case {
        fs::path path;
        int flags;
        std::string problem;  // "" when it opens
    };
    for (const Case& c : {
             Case{folder / "text.txt", O_RDONLY, ""},
             Case{folder / "new.txt", O_WRONLY | O_CREAT, ""},
             Case{folder / "fifo", O_RDONLY, "not a regular file but a FIFO"},
             Case{folder / "fifo", O_WRONLY | O_APPEND, "not a regular file but a FIFO"},
             Case{folder / "folder", O_RDONLY, "not a regular file but a folder"},
             Case{"/dev/zero", O_RDONLY, "not a regular file but a device"},
             Case{folder / "missing", O_RDONLY, "No such file or directory"},
         }) {
        SCOPED_TRACE(c.path.string());
        engine::OpenedFile opened = engine::openRegularFile(c.path, c.flags);
        EXPECT_EQ(opened.problem, c.problem);
        // A descriptor and a problem exclude each other: exactly one of them is given for each
        // path.
        EXPECT_EQ(opened.fd >= 0, c.problem.empty());
        // The descriptor belongs to the caller, who has to close it.
        if (opened.fd >= 0) ::close(opened.fd);
    }
    std::string problem;
    EXPECT_EQ(engine::readRegularFile(folder / "text.txt"), "words");
    // The last argument is the most bytes allowed. "words" has 5, so with 3 the read gives nothing
    // at all, not a shortened text.
    EXPECT_EQ(engine::readRegularFile(folder / "text.txt", &problem, 3), std::nullopt);
    EXPECT_EQ(problem, "larger than 3 bytes");
}

}  // namespace
