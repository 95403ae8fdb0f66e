#pragma once
// UTF-8 to code points, and greedy word wrap against any measure of width.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace phonegen {

// A malformed byte sequence becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);

using Measure = std::function<double(std::u32string_view)>;

// Lines of at most `maxWidth`, broken at spaces; a word wider than a line is cut between
// letters. Runs of spaces collapse to one; no line starts or ends with a space.
std::vector<std::u32string> wrap(std::u32string_view text, double maxWidth, const Measure& width);

}  // namespace phonegen
