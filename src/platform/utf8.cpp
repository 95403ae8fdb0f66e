/*
 * Walks UTF-8 text one code point at a time with utfcpp's validation. The counting, cutting and
 * filtering loops step by codePointSize, which gives 1 for an invalid byte, so they move forward
 * on broken input too.
 */
#include "platform/utf8.h"

#include <utf8.h>  // utfcpp

namespace engine::utf8 {

size_t codePointSize(std::string_view text, size_t at) {
    auto begin = text.begin() + at;
    auto it = begin;
    if (::utf8::internal::validate_next(it, text.end()) != ::utf8::internal::UTF8_OK) return 1;
    return static_cast<size_t>(it - begin);
}

size_t length(std::string_view text) {
    size_t n = 0;
    for (size_t at = 0; at < text.size(); at += codePointSize(text, at)) ++n;
    return n;
}

std::string_view prefix(std::string_view text, size_t count) {
    size_t at = 0;
    while (count > 0 && at < text.size()) {
        at += codePointSize(text, at);
        --count;
    }
    return text.substr(0, at);
}

void popBack(std::string& text) {
    if (text.empty()) return;
    size_t at = text.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    // The bytes from the lead byte on must form exactly one code point. In "a" followed by a stray
    // 0x80 the walk back stops at "a", whose size 1 is not 2, so only the stray byte goes.
    if (codePointSize(text, at) != text.size() - at) at = text.size() - 1;
    text.erase(at);
}

std::string printable(std::string_view text) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        size_t n = codePointSize(text, at);
        auto it = text.begin() + at;
        bool valid = ::utf8::internal::validate_next(it, text.end()) == ::utf8::internal::UTF8_OK;
        if (valid) {
            // The unchecked read relies on the validation just done.
            char32_t cp = ::utf8::unchecked::peek_next(text.begin() + at);
            bool control = cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0x2028 || cp == 0x2029;
            if (!control) out.append(text.substr(at, n));
        }
        at += n;
    }
    return out;
}

std::string sanitize(std::string_view text) {
    std::string out;
    ::utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(out));
    return out;
}

}  // namespace engine::utf8
