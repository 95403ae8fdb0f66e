#pragma once
// An in-memory store with the same rules as the saved one; used by unit tests.
#include <map>

#include "platform/store/key_value_store.h"

namespace engine {

class MemoryStore : public KeyValueStore {
public:
    bool hasKey(std::string_view key) override;
    int32_t getInt(std::string_view key, int32_t fallback) override;
    std::string getString(std::string_view key, std::string_view fallback) override;
    bool setInt(std::string_view key, int32_t value) override;
    bool setString(std::string_view key, std::string_view value) override;
    std::vector<StoreEntry> entries() override;

private:
    std::map<std::string, StoreEntry, std::less<>> entries_;
};

}  // namespace engine
