/*
 * Entries live in a sorted map, and a write assigns a whole new StoreEntry with just one value
 * set, so the kind held before goes with the old entry.
 */
#include "platform/store/memory_store.h"

namespace engine {

bool MemoryStore::hasKey(std::string_view key) { return entries_.find(key) != entries_.end(); }

// A missing key and a key holding a text both give the fallback, though hasKey is true for the
// second.
int32_t MemoryStore::getInt(std::string_view key, int32_t fallback) {
    auto it = entries_.find(key);
    return it != entries_.end() && it->second.intValue ? *it->second.intValue : fallback;
}

std::string MemoryStore::getString(std::string_view key, std::string_view fallback) {
    auto it = entries_.find(key);
    return it != entries_.end() && it->second.textValue ? *it->second.textValue
                                                        : std::string(fallback);
}

bool MemoryStore::setInt(std::string_view key, int32_t value) {
    entries_[std::string(key)] = StoreEntry{std::string(key), value, std::nullopt};
    return true;
}

bool MemoryStore::setString(std::string_view key, std::string_view value) {
    entries_[std::string(key)] = StoreEntry{std::string(key), std::nullopt, std::string(value)};
    return true;
}

// The map's iteration already gives key order, and the result holds copies.
std::vector<StoreEntry> MemoryStore::entries() {
    std::vector<StoreEntry> out;
    for (const auto& [key, entry] : entries_) out.push_back(entry);
    return out;
}

}  // namespace engine
