/*
 * Saves fetched values as indented JSON and reads them back. Loading treats the file as untrusted
 * input: size, nesting, field types and value kinds are checked, and one mismatch discards the
 * whole cache. Storing writes a sibling temporary file, flushes it and renames it over the target.
 * Loading reports failure as an empty optional, storing as a non-empty text.
 */
#include "platform/http/remote_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/http/remote_document.h"
#include "platform/regular_file.h"
#include "platform/services/unique_fd.h"

namespace engine {
namespace {

using json = nlohmann::json;
// A cached document is a fetched one plus a few fields; anything far larger is not ours.
constexpr std::uintmax_t kMaxCacheBytes = 1024 * 1024;

std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t written = ::write(fd, data.data() + done, data.size() - done);
        if (written < 0 && errno == EINTR) continue;
        // A write of zero bytes counts as failure, since retrying it could loop forever.
        if (written <= 0) return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

std::optional<CachedValues> loadRemoteCache(const std::filesystem::path& file,
                                            const RemoteValueMap& defaults) {
    const std::optional<std::string> text = readRegularFile(file, nullptr, kMaxCacheBytes);
    if (!text) return std::nullopt;
    const json cache = parseBoundedJson(*text);
    if (!cache.is_object()) return std::nullopt;
    const auto address = cache.find("address");
    const auto fetchedAt = cache.find("fetchedAtMs");
    const auto values = cache.find("values");
    if (address == cache.end() || !address->is_string() || fetchedAt == cache.end() ||
        !fetchedAt->is_number_integer() || values == cache.end())
        return std::nullopt;
    // Cached values pass the same kind check as fetched ones. If a default has since changed from
    // integer to text, a cached 3 for that key rejects the file.
    RemoteDocument document = readRemoteValues(*values, defaults);
    if (!document.problem.empty()) return std::nullopt;
    return CachedValues{
        .address = address->get<std::string>(),
        .fetchTime = WallTime(std::chrono::milliseconds(fetchedAt->get<int64_t>())),
        .values = std::move(document.values),
    };
}

std::string storeRemoteCache(const std::filesystem::path& file, const CachedValues& cached) {
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(cached.fetchTime.time_since_epoch());
    const json cache = {
        {"address", cached.address},
        {"fetchedAtMs", millis.count()},
        {"values", remoteValuesToJson(cached.values)},
    };
    const std::string text = cache.dump(2) + "\n";

    std::error_code error;
    // A failure here is not examined; the mkstemp below then fails and reports it.
    std::filesystem::create_directories(file.parent_path(), error);
    std::string temporary = file.string() + ".tmp-XXXXXX";
    // mkstemp fills in the X's in place, so temporary holds the real name for the rename and
    // unlink below. Being in the target's folder keeps the rename within one directory.
    UniqueFd fd(::mkstemp(temporary.data()));
    if (!fd) return systemError("cannot create " + temporary);
    // The data is flushed before the rename, so the new name does not come to point at contents
    // still unwritten.
    const bool written = writeAll(fd.get(), text) && ::fsync(fd.get()) == 0;
    if (!written || fd.reset() != 0 || ::rename(temporary.c_str(), file.c_str()) != 0) {
        // The message is built before unlink, which may overwrite errno.
        std::string problem = systemError("cannot write " + file.string());
        ::unlink(temporary.c_str());
        return problem;
    }
    return {};
}

}  // namespace engine
