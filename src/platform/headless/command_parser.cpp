/*
 * Turns one line of the command file into a Command, a CommandError or NoCommand, remembering
 * nothing from line to line. The first word is looked up in a table, then a switch checks the rest
 * by that command's own rules, so a Command comes back only when its arguments are complete and in
 * range. The views cut along the way point into the caller's line; names and texts are copied, so
 * the result can outlive it.
 */
#include <charconv>
#include <cmath>
#include <map>

#include "platform/headless/command.h"

namespace engine::headless {
namespace {
using Kind = Command::Kind;

// A slip of the keyboard should fail, not run for hours.
constexpr double kLongestWait = 3600;
constexpr long kMostFrames = 1'000'000;

// Words match exactly, case included: "Tap" is an unknown command.
const std::map<std::string_view, Kind>& kinds() {
    static const std::map<std::string_view, Kind> table{
        {"tap", Kind::Tap},     {"click", Kind::Click},   {"back", Kind::Back},
        {"type", Kind::Type},   {"wait", Kind::Wait},     {"frames", Kind::Frames},
        {"pause", Kind::Pause}, {"resume", Kind::Resume}, {"screenshot", Kind::Screenshot},
        {"dump", Kind::Dump},   {"quit", Kind::Quit}};
    return table;
}

bool blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimLeft(std::string_view s) {
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    return s;
}

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// The first word, and what follows it with the blanks between them skipped.
std::pair<std::string_view, std::string_view> firstWord(std::string_view s) {
    size_t end = 0;
    while (end < s.size() && !blank(s[end])) ++end;
    return {s.substr(0, end), trimLeft(s.substr(end))};
}

std::optional<double> number(std::string_view word) {
    double value = 0;
    // from_chars stops at the first character it cannot use, so the end must be checked too:
    // "1.5s" parses as 1.5 but is refused for the "s". It also accepts "inf" and "nan", which
    // isfinite turns away. An empty word is an error.
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<long> wholeNumber(std::string_view word) {
    long value = 0;
    // "1.5" stops at the dot and is refused, and a value too big for a long comes back as an error
    // instead of wrapping.
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}
}  // namespace

std::string CommandError::text() const {
    return "commands:" + std::to_string(line) + ": " + message;
}

ParsedLine parseCommand(std::string_view line, int lineNumber) {
    // Lines ending in CR LF would otherwise leave the CR on the last argument, where blank() does
    // not count it as a space.
    if (line.ends_with('\r')) line.remove_suffix(1);
    std::string_view rest = trimLeft(line);
    if (rest.empty() || rest.front() == '#') return NoCommand{};
    auto fail = [&](std::string message) { return CommandError{lineNumber, std::move(message)}; };

    auto [word, args] = firstWord(rest);
    auto kind = kinds().find(word);
    if (kind == kinds().end()) return fail("unknown command \"" + std::string(word) + "\"");
    Command command;
    command.kind = kind->second;
    command.line = lineNumber;
    // Most commands read this; type goes back to args, because blanks at the end belong to its
    // text.
    std::string_view trimmed = trimRight(args);

    switch (command.kind) {
        case Kind::Back:
        case Kind::Pause:
        case Kind::Resume:
        case Kind::Dump:
        case Kind::Quit:
            if (!trimmed.empty()) return fail(std::string(word) + " takes nothing after it");
            break;
        case Kind::Tap: {
            // `at` stays empty, which stands for the default place.
            if (trimmed.empty()) break;
            auto [xWord, afterX] = firstWord(trimmed);
            // "10 20 30" leaves "30" in extra and fails; "10" alone leaves yWord empty, which
            // number() refuses.
            auto [yWord, extra] = firstWord(afterX);
            auto x = number(xWord), y = number(yWord);
            // Far off the canvas is no place a finger can be, and it must fit a float.
            auto onEarth = [](std::optional<double> v) { return v && std::abs(*v) <= 1e6; };
            if (!onEarth(x) || !onEarth(y) || !extra.empty())
                return fail("tap takes two numbers X Y (at most a million), or none: \"" +
                            std::string(trimmed) + "\"");
            command.at = Vec2{static_cast<float>(*x), static_cast<float>(*y)};
            break;
        }
        case Kind::Click:
            if (trimmed.empty()) return fail("click needs the name of a button");
            // Blanks inside the name are kept, so "click New Game" looks for "New Game".
            command.name = std::string(trimmed);
            break;
        case Kind::Screenshot:
            if (trimmed.empty()) return fail("screenshot needs a file name");
            command.name = std::string(trimmed);
            break;
        case Kind::Type: {
            if (trimmed.empty()) return fail("type needs the name of an input field");
            // firstWord() would skip all the blanks after the name, so the split is done by hand.
            // For args "name  hi " end is 4 and the text starts at 5, giving " hi " with its
            // second blank and the last one kept. A name alone leaves the text empty.
            size_t end = 0;
            while (end < args.size() && !blank(args[end])) ++end;
            command.name = std::string(args.substr(0, end));
            // One blank separates the name from the text; the text keeps every other space.
            if (end < args.size()) command.text = std::string(args.substr(end + 1));
            break;
        }
        case Kind::Wait: {
            auto seconds = number(trimmed);
            // Both limits are allowed, and a bare "wait" fails here because number() gives nothing
            // for an empty word.
            if (!seconds || *seconds < 0 || *seconds > kLongestWait)
                return fail("wait takes a number of seconds from 0 to 3600: \"" +
                            std::string(trimmed) + "\"");
            command.seconds = *seconds;
            break;
        }
        case Kind::Frames: {
            auto frames = wholeNumber(trimmed);
            if (!frames || *frames < 0 || *frames > kMostFrames)
                return fail("frames takes a whole number from 0 to 1000000: \"" +
                            std::string(trimmed) + "\"");
            command.frames = *frames;
            break;
        }
    }
    return command;
}

}  // namespace engine::headless
