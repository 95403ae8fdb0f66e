#include "story/script_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace lovelines::script {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

bool isBreak(char c) { return c == ';' || c == '\n' || c == '\r'; }

// Finds the next ';', LF or CR. Reading keeps up with a good fraction of memchr's speed because
// each block of 64 bytes is classified once into a bit mask and the breaks are read off it.
class BreakScanner {
public:
    explicit BreakScanner(std::string_view text) : text_(text) {}

    // The offset of the first break at or after `at` (offsets only grow), or the text's size.
    size_t next(size_t at) {
        for (;;) {
            if (!loaded_ || at >= block_ + 64) load(at);
            uint64_t hits = mask_ & (~uint64_t{0} << (at - block_));
            if (hits) return block_ + static_cast<size_t>(__builtin_ctzll(hits));
            if (block_ + 64 >= text_.size()) return text_.size();
            at = block_ + 64;
        }
    }

private:
    void load(size_t at) {
        loaded_ = true;
        block_ = at;
        const char* p = text_.data() + at;
        size_t left = text_.size() - at;
        mask_ = 0;
#if defined(__SSE2__)
        if (left >= 64) {
            const __m128i semicolon = _mm_set1_epi8(';');
            const __m128i lf = _mm_set1_epi8('\n');
            const __m128i cr = _mm_set1_epi8('\r');
            for (int part = 0; part < 4; ++part) {
                __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * part));
                __m128i hits = _mm_or_si128(
                    _mm_cmpeq_epi8(bytes, semicolon),
                    _mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)));
                mask_ |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(hits)))
                         << (16 * part);
            }
            return;
        }
#endif
        for (size_t i = 0; i < left && i < 64; ++i)
            if (isBreak(p[i])) mask_ |= uint64_t{1} << i;
    }

    std::string_view text_;
    size_t block_ = 0;
    uint64_t mask_ = 0;
    bool loaded_ = false;
};

std::optional<int32_t> readAnyNumber(std::string_view field) {
    size_t begin = 0, end = field.size();
    while (begin < end && isBlank(field[begin])) ++begin;
    while (end > begin && isBlank(field[end - 1])) --end;
    bool negative = false;
    if (begin < end && (field[begin] == '+' || field[begin] == '-')) {
        negative = field[begin] == '-';
        ++begin;
    }
    if (begin == end) return std::nullopt;
    // Magnitudes up to 2^31 fit; the sign decides which of them is in range.
    constexpr int64_t kLimit = int64_t{1} << 31;
    int64_t magnitude = 0;
    for (size_t i = begin; i < end; ++i) {
        unsigned digit = static_cast<unsigned char>(field[i]) - unsigned{'0'};
        if (digit > 9) return std::nullopt;
        magnitude = magnitude * 10 + digit;
        if (magnitude > kLimit) return std::nullopt;
    }
    if (!negative && magnitude == kLimit) return std::nullopt;
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

// Most numbers in scripts are one plain digit; those are read in line.
inline std::optional<int32_t> readNumber(std::string_view field) {
    if (field.size() == 1 && field[0] >= '0' && field[0] <= '9') return field[0] - '0';
    return readAnyNumber(field);
}

// What a line is, from its first field. Almost every line is dialogue, whose speakers' names
// come in every length: a keyword is looked up by length and first letter, so a name costs one
// comparison that fails the same way line after line, not a jump that depends on the name.
enum class Kind { Said, Options, BG, Animation, AutoJump, Item, EndChapter, Dress, Sound };

struct Keyword {
    std::string_view word;
    Kind kind;
};

// The keyword of each length, if any; Sound shares Dress's length.
constexpr Keyword kByLength[] = {
    {},
    {},
    {"BG", Kind::BG},
    {},
    {"Item", Kind::Item},
    {"Dress", Kind::Dress},
    {},
    {"Options", Kind::Options},
    {"AutoJump", Kind::AutoJump},
    {"Animation", Kind::Animation},
    {"EndChapter", Kind::EndChapter},
};
constexpr Keyword kSound = {"Sound", Kind::Sound};

inline Kind kindOf(std::string_view first) {
    if (first.size() >= std::size(kByLength)) return Kind::Said;
    const Keyword& k = first.size() == 5 && first[0] == 'S' ? kSound : kByLength[first.size()];
    return !k.word.empty() && first[0] == k.word[0] && first == k.word ? k.kind : Kind::Said;
}

std::string quoted(std::string_view field) {
    std::string out = "\"";
    out.append(field);
    out += '"';
    return out;
}

// The fields of one line; only the first few matter to any kind but Options. Left
// uninitialised past `count`: this is made once per line of multi-megabyte scripts.
struct Fields {
    static constexpr size_t kKept = 5;
    struct Span {
        size_t at, size;
    };
    std::string_view text;
    Span field[kKept];
    size_t count = 0;

    bool has(size_t i) const { return i < count; }
    std::string_view operator[](size_t i) const { return i < kKept && has(i) ? kept(i) : ""; }
    // A field known to be there and kept.
    std::string_view kept(size_t i) const { return {text.data() + field[i].at, field[i].size}; }
};

// Room for the records ahead, made before they are written. A chapter's lines are much alike
// in length, so the lines read so far (or, before the first, a sample of the text) tell how
// many the rest holds; a list that grows by doubling would copy, and touch fresh memory for,
// about twice the records it ends with.
class RecordRoom {
public:
    RecordRoom(std::string_view text, std::vector<DialogueLine>& out) : text_(text), out_(out) {
        constexpr size_t kSample = 64 * 1024;
        std::string_view sample = text.substr(0, kSample);
        size_t ends = 0;
        const char* p = sample.data();
        const char* end = p + sample.size();
        while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p))))) {
            ++ends;
            ++p;
        }
        if (ends == 0) ends = sample.size() / 32;  // a script that ends its lines with CR only
        make(0, ends + 1, sample.size() + 1);
    }

    // Before the line at `at`, when the list is full.
    void ahead(size_t at, size_t linesRead) {
        if (out_.size() < out_.capacity()) return;
        make(at, linesRead, at + 1);
    }

private:
    // Room for the lines of the text from `at` on, at `lines` per `bytes`.
    void make(size_t at, uint64_t lines, uint64_t bytes) {
        const uint64_t left = text_.size() - at;
        const size_t expected = static_cast<size_t>(std::min(left * lines / bytes, left + 1));
        size_t wanted = out_.size() + expected + expected / 8 + 16;
        wanted = std::max(wanted, out_.size() + out_.size() / 4);
        const DialogueLine* before = out_.data();
        out_.reserve(wanted);
        if (out_.data() != before) adviseLargePages();
    }

    // A long script's records fill many megabytes in one go: memory handed out in large pages
    // costs the system one fault where small pages cost hundreds.
    void adviseLargePages() {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        constexpr uintptr_t kLarge = uintptr_t{2} << 20;
        uintptr_t begin = reinterpret_cast<uintptr_t>(out_.data() + out_.size());
        uintptr_t end = reinterpret_cast<uintptr_t>(out_.data() + out_.capacity());
        begin = (begin + kLarge - 1) & ~(kLarge - 1);
        end &= ~(kLarge - 1);
        if (end >= begin + 2 * kLarge)
            madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
    }

    std::string_view text_;
    std::vector<DialogueLine>& out_;
};

class LineReader {
public:
    LineReader(std::string_view text, std::vector<DialogueLine>& out) : text_(text), out_(out) {}

    std::optional<Error> run() {
        size_t at = text_.starts_with("\xEF\xBB\xBF") ? 3 : 0;
        const size_t end = text_.size();
        BreakScanner breaks(text_);
        RecordRoom room(text_, out_);
        int32_t lineNumber = 0;
        while (at < end) {
            room.ahead(at, static_cast<size_t>(lineNumber));
            ++lineNumber;
            const size_t start = at;
            Fields f;
            f.text = text_;
            size_t stop;
            for (;;) {
                stop = breaks.next(at);
                if (f.count < Fields::kKept) f.field[f.count] = {at, stop - at};
                ++f.count;
                if (stop == end || text_[stop] != ';') break;
                at = stop + 1;
            }
            const std::string_view line(text_.data() + start, stop - start);
            const Kind is = kindOf(f.kept(0));
            if (is == Kind::Said) {
                if (!said(f)) return Error{lineNumber, unsaid(f, line)};
            } else if (auto what = record(is, f, line)) {
                return Error{lineNumber, std::move(*what)};
            }
            if (stop == end) break;
            at = stop + 1;
            if (text_[stop] == '\r' && at < end && text_[at] == '\n') ++at;
        }
        return std::nullopt;
    }

private:
    // Makes the record of a line of any kind but dialogue; a message when it is malformed.
    std::optional<std::string> record(Kind is, const Fields& f, std::string_view line) {
        std::string_view kind = f[0];
        if (is == Kind::Options) {
            DialogueLine& r = add(kind);
            for (size_t at = kind.size(); at < line.size();) {
                size_t next = line.find(';', at + 1);
                if (next == std::string_view::npos) next = line.size();
                r.options.push_back(line.substr(at + 1, next - at - 1));
                at = next;
            }
            return std::nullopt;
        }
        if (is == Kind::BG) {
            if (!f.has(1)) return "BG line needs a background number";
            auto number = readNumber(f[1]);
            if (!number) return "BG line needs a background number, not " + quoted(f[1]);
            add(kind).bgIndex = *number;
            return std::nullopt;
        }
        if (is == Kind::Animation) {
            if (!f.has(1)) return "Animation line needs an animation name";
            if (f[1] == "ClockAnimation" && !f.has(2))
                return "ClockAnimation line needs a time text";
            DialogueLine& r = add(kind, f[1]);
            if (f[1] == "ClockAnimation") r.position = f[2];
            return std::nullopt;
        }
        if (is == Kind::AutoJump || is == Kind::Item || is == Kind::EndChapter) {
            if (!f.has(1)) {
                if (is == Kind::AutoJump) return "AutoJump line needs a line number";
                if (is == Kind::Item) return "Item line needs an item name";
                return "EndChapter line needs a chapter number";
            }
            add(kind, f[1]);
            return std::nullopt;
        }
        // What is left is Dress or Sound.
        std::string_view needs =
            is == Kind::Dress ? " line needs a dress number" : " line needs a clip number";
        if (!f.has(2)) return std::string(kind).append(needs);
        auto number = readNumber(f[2]);
        if (!number) return std::string(kind).append(needs) + ", not " + quoted(f[2]);
        add(kind, f[1]).expression = *number;
        return std::nullopt;
    }

    // A dialogue line's record; false, with nothing added, when it is malformed.
    bool said(const Fields& f) {
        if (!f.has(4)) return false;
        auto expression = readNumber(f.kept(2));
        if (!expression) return false;
        out_.emplace_back(f.kept(0), f.kept(1), *expression, f.kept(3), f.kept(4));
        return true;
    }

    // Why a dialogue line made no record.
    static std::string unsaid(const Fields& f, std::string_view line) {
        if (line.empty()) return "empty line; a script has no blank lines";
        if (!f.has(4)) {
            return "dialogue line needs 5 fields (Name;Content;Expression;Position;PopupType), "
                   "found " +
                   std::to_string(f.count);
        }
        return "dialogue line needs an expression number, not " + quoted(f[2]);
    }

    DialogueLine& add(std::string_view name, std::string_view content = {}) {
        return out_.emplace_back(name, content, 0, std::string_view{}, std::string_view{});
    }

    std::string_view text_;
    std::vector<DialogueLine>& out_;
};

}  // namespace

std::optional<int32_t> parseInt32(std::string_view field) { return readNumber(field); }

std::optional<Error> parse(std::string_view text, std::vector<DialogueLine>& out) {
    return LineReader(text, out).run();
}

}  // namespace lovelines::script
