#pragma once
// The story stops for a short break screen after every so many lines; the player and the
// look-ahead that readies the break screen's pictures count the same lines.
#include <cstdint>

namespace lovelines {

inline constexpr int32_t kLinesPerBreak = 30;

// Records from `next` to the next break: the break shows once the record before a multiple of
// kLinesPerBreak has been played.
inline int32_t recordsToBreak(int32_t next) {
    return kLinesPerBreak - (next < 0 ? 0 : next) % kLinesPerBreak;
}

}  // namespace lovelines
