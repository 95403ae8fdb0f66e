#pragma once
// The chapter script format: one record per line, fields cut at ';', the kind chosen by the
// first field. Pure text in, records out; the loader (DialogueParser) adds files and messages.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "story/dialogue_line.h"

namespace lovelines::script {

// A whole number as scripts write it: decimal digits, an optional sign, white space around.
// Anything else, or a value outside 32 bits, is no number.
std::optional<int32_t> parseInt32(std::string_view field);

// The most entries a choice set shows; the choice window has room for no more.
inline constexpr size_t kMostChoices = 8;

struct Error {
    int32_t line = 0;  // 1-based, as an editor shows it
    std::string what;
};

// Appends one record per line of `text` to `out`, in file order; the records' texts are views
// into `text`. LF, CR LF and a lone CR each end
// a line; a terminator at the very end starts no further line; a leading byte-order mark is
// skipped. Stops at the first malformed line, which yields no record.
std::optional<Error> parse(std::string_view text, std::vector<DialogueLine>& out);

}  // namespace lovelines::script
