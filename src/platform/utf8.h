#pragma once
// The few UTF-8 operations the game needs, over std::string, never splitting a code point.
#include <string>
#include <string_view>

namespace engine::utf8 {

// Number of code points (invalid bytes count as one each).
size_t length(std::string_view text);
// Byte length of the code point starting at `at` (1 for an invalid byte).
size_t codePointSize(std::string_view text, size_t at);
// The first `count` code points.
std::string_view prefix(std::string_view text, size_t count);
// Removes the last code point.
void popBack(std::string& text);
// Drops control characters and invalid sequences; keeps everything else as it is.
std::string printable(std::string_view text);
// Replaces invalid sequences by U+FFFD.
std::string sanitize(std::string_view text);

}  // namespace engine::utf8
