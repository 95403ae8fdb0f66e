#pragma once
// The last fetched remote values with their fetch time and address, kept in one file that is
// replaced whole (temporary file, then rename), so a crash leaves the old file or the new one.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/services/remote_config.h"

namespace engine {

struct CachedValues {
    std::string address;
    WallTime fetchTime;
    RemoteValueMap values;
};

// Nothing when the file is missing, unreadable, malformed or no longer fits the defaults.
std::optional<CachedValues> loadRemoteCache(const std::filesystem::path& file,
                                            const RemoteValueMap& defaults);

// Empty on success, else what failed; on failure the previous file is untouched.
[[nodiscard]] std::string storeRemoteCache(const std::filesystem::path& file,
                                           const CachedValues& cached);

}  // namespace engine
