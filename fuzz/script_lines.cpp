// The chapter script reader: any text is read or refused at one line, never crashes; every line
// before the refused one gives one record; CR LF and lone CR read exactly as LF. A whole number
// field is checked against a reading of its own.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "story/script_reader.h"

namespace {

bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

// Lines as the format counts them: LF, CR LF and CR end one; an end at the very end starts none.
size_t countLines(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    size_t lines = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!isLineEnd(text[i])) continue;
        ++lines;
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    if (!text.empty() && !isLineEnd(text.back())) ++lines;
    return lines;
}

std::optional<int32_t> referenceInt32(std::string_view field) {
    const std::string_view blanks = " \t\v\f";
    const size_t first = field.find_first_not_of(blanks);
    if (first == std::string_view::npos) return std::nullopt;
    field = field.substr(first, field.find_last_not_of(blanks) - first + 1);
    bool negative = false;
    if (field.front() == '+' || field.front() == '-') {
        negative = field.front() == '-';
        field.remove_prefix(1);
    }
    if (field.empty() || field.front() == '+' || field.front() == '-') return std::nullopt;
    int64_t magnitude = 0;
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), magnitude);
    if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    const int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

struct Reading {
    std::vector<lovelines::DialogueLine> records;
    std::optional<lovelines::script::Error> error;
};

Reading read(std::string_view text) {
    Reading r;
    r.error = lovelines::script::parse(text, r.records);
    return r;
}

std::string withLineEnds(std::string_view text, std::string_view end) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out.append(end);
        else
            out += c;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Reading lf = read(text);
    if (lf.error) {
        if (lf.error->line < 1 || lf.error->what.empty()) std::abort();
        if (lf.records.size() != static_cast<size_t>(lf.error->line) - 1) std::abort();
    } else if (lf.records.size() != countLines(text)) {
        std::abort();
    }

    if (text.find('\r') == std::string_view::npos) {
        for (std::string_view end : {"\r\n", "\r"}) {
            const std::string converted = withLineEnds(text, end);  // the records view it
            const Reading other = read(converted);
            if (other.records != lf.records || other.error.has_value() != lf.error.has_value())
                std::abort();
            if (lf.error && other.error->line != lf.error->line) std::abort();
        }
    }

    if (size < 64 && lovelines::script::parseInt32(text) != referenceInt32(text)) std::abort();
    return 0;
}
