#pragma once
// The persistent key-value store port: string keys, each holding a 32-bit integer or a text.
// An integer key and a text key of the same name never coexist: writing the other kind replaces
// the entry, and reading the wrong kind gives the fallback. Writes return false when they could
// not be made durable (the failure is logged by the back end); reads never fail: one the back
// end could not make gives the fallback, and `hasKey` is then true (the key is not known to be
// absent, so no default is written over what may be saved).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct StoreEntry {
    std::string key;
    std::optional<int32_t> intValue;
    std::optional<std::string> textValue;
};

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual bool hasKey(std::string_view key) = 0;
    virtual int32_t getInt(std::string_view key, int32_t fallback) = 0;
    virtual std::string getString(std::string_view key, std::string_view fallback) = 0;
    [[nodiscard]] virtual bool setInt(std::string_view key, int32_t value) = 0;
    [[nodiscard]] virtual bool setString(std::string_view key, std::string_view value) = 0;

    // Every entry, ordered by key (for dumps and checks).
    virtual std::vector<StoreEntry> entries() = 0;
};

}  // namespace engine
