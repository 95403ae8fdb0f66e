#include "data/reading_settings.h"

#include "platform/ports.h"
#include "platform/store/key_value_store.h"

namespace lovelines {
namespace {

bool storedYes(std::string_view key) {
    engine::KeyValueStore* kv = engine::ports().store;
    return kv && kv->getString(key, "False") == "True";
}

int32_t storedInt(std::string_view key, int32_t fallback, int32_t highest) {
    engine::KeyValueStore* kv = engine::ports().store;
    int32_t value = kv ? kv->getInt(key, fallback) : fallback;
    return value < 0 || value > highest ? fallback : value;
}

void write(std::string_view key, int32_t value) {
    // A failed write is logged by the store; the setting holds for this run all the same.
    if (engine::KeyValueStore* kv = engine::ports().store) (void)kv->setInt(key, value);
}

void write(std::string_view key, bool yes) {
    if (engine::KeyValueStore* kv = engine::ports().store)
        (void)kv->setString(key, yes ? "True" : "False");
}

}  // namespace

ReadingSettings ReadingSettings::stored() {
    ReadingSettings s;
    s.speed = static_cast<TextSpeed>(storedInt(keys::TextSpeed, 1, 2));
    s.size = static_cast<TextSize>(storedInt(keys::TextSize, 0, 1));
    s.readAloud = storedYes(keys::ReadAloud);
    s.reducedMotion = storedYes(keys::ReducedMotion);
    return s;
}

void ReadingSettings::store(TextSpeed value) {
    write(keys::TextSpeed, static_cast<int32_t>(value));
}
void ReadingSettings::store(TextSize value) { write(keys::TextSize, static_cast<int32_t>(value)); }
void ReadingSettings::storeReadAloud(bool on) { write(keys::ReadAloud, on); }
void ReadingSettings::storeReducedMotion(bool on) { write(keys::ReducedMotion, on); }

float typingPauseFactor(TextSpeed speed) {
    switch (speed) {
        case TextSpeed::Slow: return 2.f;
        case TextSpeed::Fast: return 0.5f;
        case TextSpeed::Normal: break;
    }
    return 1.f;
}

}  // namespace lovelines
