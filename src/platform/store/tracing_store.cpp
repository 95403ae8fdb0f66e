/*
 * Passes reads straight to the inner store and wraps each write in two trace lines. setInt and
 * setString build a StoreEntry, traced appends its formatted line, runs the inner write and
 * appends the outcome. formatTraceLine and parseTraceLine are each other's inverse and share the
 * escaping rules. Opening first cuts the file back to whole lines, so appended lines start
 * cleanly.
 */
#include "platform/store/tracing_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "platform/log.h"
#include "platform/regular_file.h"

namespace engine {
namespace {

// Escaping leaves no raw tab or line feed inside a field, so those two bytes can serve as
// separators. The backslash is escaped as well, or a text holding a backslash and a t would read
// back as a tab. Other bytes pass unchanged.
void appendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
}

// Undoes appendEscaped and gives nothing for an escape it does not make, so a damaged line is
// rejected rather than read as another key or value.
std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash at the very end has no letter after it.
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

std::optional<int32_t> parseInt(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: 12x stops at the x and is refused, as are an empty text
    // and 2147483648, which does not fit.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Truncates the file after its last line feed, so a line cut short by a kill is not completed
// by the next one.
bool dropCutLine(int fd) {
    off_t end = ::lseek(fd, 0, SEEK_END);
    if (end < 0) return false;
    char block[4096];
    while (end > 0) {
        // Reads blocks from the end backwards, so a long trace costs little: a file of 10000 bytes
        // would be read from 5904, then 1808, then 0, stopping at the first block with a line
        // feed.
        const off_t start = end > off_t(sizeof block) ? end - off_t(sizeof block) : 0;
        const ssize_t got = ::pread(fd, block, size_t(end - start), start);
        if (got != end - start) return false;
        // i counts the bytes to keep in this block, including the line feed at i - 1. A file that
        // already ends in one keeps its size.
        for (ssize_t i = got; i > 0; --i)
            if (block[i - 1] == '\n') return ::ftruncate(fd, start + i) == 0;
        end = start;
    }
    // No line feed anywhere means the file holds at most one cut line, so nothing is kept.
    return ::ftruncate(fd, 0) == 0;
}

}  // namespace

// An integer wins if both values are set, and an entry with neither is written as an empty text.
std::string formatTraceLine(const StoreEntry& write) {
    std::string line = write.intValue ? "int\t" : "text\t";
    appendEscaped(line, write.key);
    line += '\t';
    if (write.intValue)
        line += std::to_string(*write.intValue);
    else
        appendEscaped(line, write.textValue.value_or(""));
    line += '\n';
    return line;
}

std::optional<StoreEntry> parseTraceLine(std::string_view line) {
    const size_t first = line.find('\t');
    // With no first tab the search starts at npos and finds nothing, so the check on second covers
    // both. A third tab is refused too, since fields hold only escaped ones. For int, tab, score,
    // tab, 7 the tabs are at 3 and 9, and the key is the 5 characters from 4. Outcome lines have
    // no tab and give nothing.
    const size_t second = line.find('\t', first == std::string_view::npos ? first : first + 1);
    if (second == std::string_view::npos || line.find('\t', second + 1) != std::string_view::npos)
        return std::nullopt;
    const std::string_view kind = line.substr(0, first);
    auto key = unescape(line.substr(first + 1, second - first - 1));
    const std::string_view value = line.substr(second + 1);
    if (!key) return std::nullopt;
    if (kind == "int") {
        auto number = parseInt(value);
        if (!number) return std::nullopt;
        return StoreEntry{std::move(*key), number, std::nullopt};
    }
    if (kind == "text") {
        auto text = unescape(value);
        if (!text) return std::nullopt;
        return StoreEntry{std::move(*key), std::nullopt, std::move(text)};
    }
    return std::nullopt;
}

TracingOpening TracingStore::open(KeyValueStore& inner, const std::filesystem::path& traceFile) {
    // Reading is needed as well as appending, because dropCutLine looks back through the file for
    // its last line feed.
    OpenedFile opened = openRegularFile(traceFile, O_RDWR | O_APPEND | O_CREAT);
    const int fd = opened.fd;
    if (fd < 0) return {nullptr, "cannot open " + traceFile.string() + ": " + opened.problem};
    if (!dropCutLine(fd)) {
        // The message is built before close, which may change errno.
        const std::string error = "cannot tidy " + traceFile.string() + ": " + std::strerror(errno);
        ::close(fd);
        return {nullptr, error};
    }
    // From here the store owns the descriptor and closes it in its destructor. The constructor is
    // private, so make_unique could not call it.
    return {std::unique_ptr<TracingStore>(new TracingStore(inner, traceFile, fd)), {}};
}

TracingStore::TracingStore(KeyValueStore& inner, std::filesystem::path traceFile, int fd)
    : inner_(inner), traceFile_(std::move(traceFile)), fd_(fd) {}

TracingStore::~TracingStore() { ::close(fd_); }

bool TracingStore::hasKey(std::string_view key) { return inner_.hasKey(key); }

int32_t TracingStore::getInt(std::string_view key, int32_t fallback) {
    return inner_.getInt(key, fallback);
}

std::string TracingStore::getString(std::string_view key, std::string_view fallback) {
    return inner_.getString(key, fallback);
}

// Returns the inner store's result alone: a trace that cannot be written neither stops the write
// nor turns its success into a failure.
template <class Write>
bool TracingStore::traced(const StoreEntry& entry, Write write) {
    // The write goes down first, so that one a kill catches in flight is known by its value.
    const bool announced = append(formatTraceLine(entry));
    const bool saved = write();
    // An outcome without its write line would be read as the outcome of the write before.
    if (announced) append(std::string(saved ? kTraceDone : kTraceRefused) + '\n');
    return saved;
}

bool TracingStore::setInt(std::string_view key, int32_t value) {
    return traced({std::string(key), value, std::nullopt},
                  [&] { return inner_.setInt(key, value); });
}

bool TracingStore::setString(std::string_view key, std::string_view value) {
    return traced({std::string(key), std::nullopt, std::string(value)},
                  [&] { return inner_.setString(key, value); });
}

std::vector<StoreEntry> TracingStore::entries() { return inner_.entries(); }

bool TracingStore::append(std::string_view line) {
    // One write(2) per line, so that a kill leaves at most the last line cut.
    ssize_t written;
    // An interrupted write that returns -1 has written nothing, so repeating it cannot double the
    // line.
    do {
        written = ::write(fd_, line.data(), line.size());
    } while (written < 0 && errno == EINTR);
    if (written == static_cast<ssize_t>(line.size())) return true;
    const std::string why = written < 0 ? std::strerror(errno) : "the disk took only part of it";
    log("Could not append to the write trace " + traceFile_.string() + " (" + why + ")");
    // The next line must not be joined to the cut one.
    if (written > 0) dropCutLine(fd_);
    return false;
}

}  // namespace engine
