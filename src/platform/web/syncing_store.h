/*
 * Wraps another store: reads go straight to it, while both setters hand its result to synced,
 * which asks for the write-back.
 */
#pragma once
// A store that writes the browser's persistent folder back after each write it passes on.
#include <functional>

#include "platform/store/key_value_store.h"

namespace engine::web {

class SyncingStore final : public KeyValueStore {
public:
    SyncingStore(KeyValueStore& inner, std::function<void()> sync)
        : inner_(inner), sync_(std::move(sync)) {}

    bool hasKey(std::string_view key) override { return inner_.hasKey(key); }
    int32_t getInt(std::string_view key, int32_t fallback) override {
        return inner_.getInt(key, fallback);
    }
    std::string getString(std::string_view key, std::string_view fallback) override {
        return inner_.getString(key, fallback);
    }
    bool setInt(std::string_view key, int32_t value) override {
        return synced(inner_.setInt(key, value));
    }
    bool setString(std::string_view key, std::string_view value) override {
        return synced(inner_.setString(key, value));
    }
    std::vector<StoreEntry> entries() override { return inner_.entries(); }

private:
    // A write the inner store reports as failed asks for no sync, and the caller still gets that
    // result. sync_ must hold a callable, as calling an empty std::function throws.
    bool synced(bool written) {
        if (written) sync_();
        return written;
    }

    // Held by reference, so the inner store must outlive this one.
    KeyValueStore& inner_;
    std::function<void()> sync_;
};

}  // namespace engine::web
