/*
 * Reaches a save from outside the store under test, through the SQLite C API, and finds out by
 * real opens whether file modes are obeyed, after taking away root's right to ignore them.
 */
#include "save_fixture.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sqlite3.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace engine::testing {
namespace fs = std::filesystem;

std::string foreignSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string last;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db);
    } else {
        char* error = nullptr;
        // Called for each row; overwriting out leaves the last one. A result other than 0 would
        // abort the query.
        auto keep = [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] ? values[0] : "NULL";
            return 0;
        };
        if (sqlite3_exec(db, sql.c_str(), keep, &last, &error) != SQLITE_OK)
            ADD_FAILURE() << sql << ": " << error;
        sqlite3_free(error);
    }
    sqlite3_close(db);
    return last;
}

namespace {

// Changes only the effective set. The capability stays permitted, so it can be raised again later.
// Version 3 of the call needs two data blocks; CAP_DAC_OVERRIDE is in the first.
bool setEffective(bool dacOverride) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    const unsigned bit = 1u << CAP_DAC_OVERRIDE;
    data[0].effective = dacOverride ? data[0].effective | bit : data[0].effective & ~bit;
    return syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

ObeyFileModes::ObeyFileModes() {
    if (geteuid() == 0) dropped_ = setEffective(false);
}

ObeyFileModes::~ObeyFileModes() {
    // Raised again only if the constructor lowered it.
    if (dropped_) setEffective(true);
}

bool canMakeFileIn(const fs::path& folder) {
    const fs::path probe = folder / ".probe";
    // O_EXCL makes an existing probe count as a failure.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool canWrite(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace engine::testing
