/*
 * Reads the four reading settings from the store and writes them back one at a time. Range checks
 * happen on reading, in stored(), so its callers get valid enum values whatever the save holds.
 * Unlike PersistentData, a read here never writes a missing default.
 */
#include "data/reading_settings.h"

#include "platform/store/key_value_store.h"

namespace lovelines {
namespace {

bool storedYes(engine::KeyValueStore& kv, std::string_view key) {
    // Only the exact text "True" means yes; "true" or "1" reads as no.
    return kv.getString(key, "False") == "True";
}

int32_t storedInt(engine::KeyValueStore& kv, std::string_view key, int32_t fallback,
                  int32_t highest) {
    int32_t value = kv.getInt(key, fallback);
    // An out-of-range value becomes the default, not the nearest bound: a stored speed of 7 reads
    // as 1, not 2.
    return value < 0 || value > highest ? fallback : value;
}

void write(engine::KeyValueStore& kv, std::string_view key, int32_t value) {
    // A failed write is logged by the store; the setting holds for this run all the same.
    (void)kv.setInt(key, value);
}

// The argument's type picks the stored form: bool goes in as text, int32_t as an integer.
void write(engine::KeyValueStore& kv, std::string_view key, bool yes) {
    (void)kv.setString(key, yes ? "True" : "False");
}

}  // namespace

ReadingSettings ReadingSettings::stored(engine::KeyValueStore& from) {
    ReadingSettings s;
    // The last argument is the enum's highest value; a new speed needs it raised, or it would read
    // back as Normal.
    s.speed = static_cast<TextSpeed>(storedInt(from, keys::TextSpeed, 1, 2));
    s.size = static_cast<TextSize>(storedInt(from, keys::TextSize, 0, 1));
    s.readAloud = storedYes(from, keys::ReadAloud);
    s.reducedMotion = storedYes(from, keys::ReducedMotion);
    return s;
}

void ReadingSettings::store(engine::KeyValueStore& to, TextSpeed value) {
    write(to, keys::TextSpeed, static_cast<int32_t>(value));
}
void ReadingSettings::store(engine::KeyValueStore& to, TextSize value) {
    write(to, keys::TextSize, static_cast<int32_t>(value));
}
void ReadingSettings::storeReadAloud(engine::KeyValueStore& to, bool on) {
    write(to, keys::ReadAloud, on);
}
void ReadingSettings::storeReducedMotion(engine::KeyValueStore& to, bool on) {
    write(to, keys::ReducedMotion, on);
}

// The factor scales the wait, not the speed: a 40 ms pause becomes 80 ms for Slow and 20 ms for
// Fast.
float typingPauseFactor(TextSpeed speed) {
    switch (speed) {
        case TextSpeed::Slow:
            return 2.f;
        case TextSpeed::Fast:
            return 0.5f;
        case TextSpeed::Normal:
            break;
    }
    return 1.f;
}

}  // namespace lovelines
