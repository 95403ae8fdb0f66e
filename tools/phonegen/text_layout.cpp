/*
 * Turns UTF-8 bytes into code points and packs code points into lines of limited width. The
 * wrapping knows no fonts: it asks the caller's measure about each whole candidate line, not about
 * letters to be summed.
 */
#include "text_layout.h"

namespace phonegen {

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        // The leading bits tell how many bytes follow: 0xE2 starts with 1110, so two. A stray
        // continuation byte gives -1 and fails at once.
        int extra = b < 0x80           ? 0
                    : (b >> 5) == 0x6  ? 1
                    : (b >> 4) == 0xE  ? 2
                    : (b >> 3) == 0x1E ? 3
                                       : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
        bool ok = extra >= 0;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + k >= s.size()) {
                ok = false;
                break;
            }
            unsigned char next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (next & 0x3F);
        }
        // The least code point each length may carry; a smaller one is an overlong form, such as
        // C0 80 for zero.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (ok && (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
        if (!ok) {
            out += U'\uFFFD';
            // Only one byte is skipped, so a good character after a broken lead survives: E2 41
            // gives U+FFFD, then "A".
            ++i;
            continue;
        }
        out += c;
        i += extra + 1;
    }
    return out;
}

std::vector<std::u32string> wrap(std::u32string_view text, double maxWidth, const Measure& width) {
    std::vector<std::u32string> words;
    std::u32string word;
    for (char32_t c : text) {
        if (c == U' ' || c == U'\t') {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));

    std::vector<std::u32string> lines;
    std::u32string line;
    for (std::u32string& w : words) {
        std::u32string candidate = line.empty() ? w : line + U' ' + w;
        if (width(candidate) <= maxWidth) {
            line = std::move(candidate);
            continue;
        }
        if (!line.empty()) lines.push_back(std::move(line));
        line.clear();
        // Too long for any line: cut it where it stops fitting, keeping at least one letter.
        while (width(w) > maxWidth && w.size() > 1) {
            // Starting at one guarantees progress even if a single letter is too wide. At one unit
            // a letter and a limit of 4, "abcdefghij" gives "abcd" and "efgh".
            size_t n = 1;
            while (n < w.size() && width(std::u32string_view(w).substr(0, n + 1)) <= maxWidth) ++n;
            lines.push_back(w.substr(0, n));
            w.erase(0, n);
        }
        // The rest of a cut word, "ij" in that case, opens a line that later words may still join.
        line = std::move(w);
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace phonegen
