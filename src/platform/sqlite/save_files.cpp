/*
 * Moves a damaged save and its journal files to a free timestamped name, and makes folders whose
 * entries are flushed to disk. Both jobs end in syncFolder, since a rename or a new folder is an
 * entry in the parent and that parent has to be flushed. Failures come back as values, except in
 * syncFolder, which ignores them.
 */
#include "platform/sqlite/save_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

namespace {

// SQLite's companions of a database file, named by appending these to its name.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::string stamp(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Looks at the name itself without following a link, so a dangling symlink counts as present.
bool present(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// The companion names must be free too, since a rename would silently replace a file already
// there.
bool nameTaken(const std::string& base) {
    if (present(base)) return true;
    for (const char* suffix : kCompanions)
        if (present(base + suffix)) return true;
    return false;
}

}  // namespace

MoveAsideResult moveAside(const fs::path& file, std::chrono::system_clock::time_point now) {
    const std::string prefix = file.string() + ".corrupt-" + stamp(now);
    std::string base;
    for (int counter = 1; counter < 1000 && base.empty(); ++counter) {
        // The first try is the bare stamp, then "-2", "-3" and so on up to "-999".
        std::string candidate = counter == 1 ? prefix : prefix + "-" + std::to_string(counter);
        if (!nameTaken(candidate)) base = std::move(candidate);
    }
    if (base.empty()) return {{}, "no free name beside " + prefix};

    // Companions go first: a journal left beside the fresh save would be replayed into it.
    std::error_code ec;
    for (const char* suffix : kCompanions) {
        const fs::path companion = file.string() + suffix;
        if (!present(companion)) continue;
        fs::rename(companion, base + suffix, ec);
        if (ec) return {{}, "cannot rename " + companion.string() + ": " + ec.message()};
    }
    fs::rename(file, base, ec);
    if (ec) return {{}, "cannot rename it: " + ec.message()};
    syncFolder(file.parent_path());
    return {base, {}};
}

std::error_code makeFolder(const fs::path& folder) {
    // Collected before creation, while it still shows which folders are new. For /a/b/c with only
    // /a present this holds /a/b/c and /a/b, so /a/b and /a are flushed below.
    std::vector<fs::path> missing;
    for (fs::path p = folder; !p.empty() && !present(p); p = p.parent_path()) {
        missing.push_back(p);
        // A root is its own parent, so the walk would never end there.
        if (p == p.parent_path()) break;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return ec;
    for (const fs::path& made : missing) syncFolder(made.parent_path());
    return {};
}

void syncFolder(const fs::path& folder) {
    // A bare relative name has an empty parent path, which means the current folder.
    const fs::path target = folder.empty() ? fs::path(".") : folder;
    const int fd = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace engine
