#pragma once
// The player's reading comfort: how fast story lines type, how large they are, whether they are
// read aloud and whether motion is calmed. Each is a key of its own in the store, written the
// moment the player changes it and read with its default every time, so a save that never
// opened the settings reads (and stays) exactly as before.
#include <cstdint>
#include <string_view>

namespace engine {
class KeyValueStore;
}  // namespace engine

namespace lovelines {

enum class TextSpeed : int32_t { Slow = 0, Normal = 1, Fast = 2 };
enum class TextSize : int32_t { Normal = 0, Large = 1 };

namespace keys {
inline constexpr std::string_view TextSpeed = "TextSpeed";          // integer, 1 (normal)
inline constexpr std::string_view TextSize = "TextSize";            // integer, 0 (normal)
inline constexpr std::string_view ReadAloud = "ReadAloud";          // "True"/"False", "False"
inline constexpr std::string_view ReducedMotion = "ReducedMotion";  // "True"/"False", "False"
}  // namespace keys

struct ReadingSettings {
    TextSpeed speed = TextSpeed::Normal;
    TextSize size = TextSize::Normal;
    bool readAloud = false;
    bool reducedMotion = false;

    // From the store; a missing key or a value outside its range reads as the default.
    static ReadingSettings stored(engine::KeyValueStore& from);

    static void store(engine::KeyValueStore& to, TextSpeed value);
    static void store(engine::KeyValueStore& to, TextSize value);
    static void storeReadAloud(engine::KeyValueStore& to, bool on);
    static void storeReducedMotion(engine::KeyValueStore& to, bool on);
};

// How many times today's pause after each typed character a speed waits.
float typingPauseFactor(TextSpeed speed);

// How many times the normal size the story's words are drawn at.
inline constexpr float kLargeTextScale = 1.25f;

}  // namespace lovelines
