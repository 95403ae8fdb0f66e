// The headless command file parser, fed a whole file the way the runner reads one: every line is
// a command, nothing, or an error naming that line; never a crash, and never a command outside
// the bounds the runner relies on.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "platform/headless/command.h"

namespace {
using engine::headless::Command;
using engine::headless::CommandError;
using engine::headless::NoCommand;

// Parses one line and aborts, which the fuzzer records as a crash, when the result breaks a rule;
// `number` counts from 1 and must come back in the result.
void check(std::string_view line, int number) {
    const auto parsed = engine::headless::parseCommand(line, number);
    if (const auto* error = std::get_if<CommandError>(&parsed)) {
        if (error->line != number || error->message.empty()) std::abort();
        if (!error->text().starts_with("commands:" + std::to_string(number) + ": ")) std::abort();
        return;
    }
    const size_t first = line.find_first_not_of(" \t");
    // Lines are split at '\n' alone, so a blank line of a CRLF file arrives as "\r". The npos test
    // comes first because indexing or substr at npos would be out of range.
    const bool blankOrComment =
        first == std::string_view::npos || line[first] == '#' || line.substr(first) == "\r";
    // Checked both ways: a blank or comment gives NoCommand, and no other line does.
    if (std::holds_alternative<NoCommand>(parsed) != blankOrComment) std::abort();
    const auto* command = std::get_if<Command>(&parsed);
    if (!command) return;
    if (command->line != number) std::abort();
    switch (command->kind) {
        case Command::Kind::Tap:
            // A tap may carry no position; one that is given must be finite.
            if (command->at && (!std::isfinite(command->at->x) || !std::isfinite(command->at->y)))
                std::abort();
            break;
        case Command::Kind::Wait:
            // Written as a negated range so that NaN, which fails both comparisons, aborts too.
            if (!(command->seconds >= 0 && command->seconds <= 3600)) std::abort();
            break;
        case Command::Kind::Frames:
            if (command->frames < 0 || command->frames > 1'000'000) std::abort();
            break;
        case Command::Kind::Click:
        case Command::Kind::Type:
        case Command::Kind::Screenshot:
            if (command->name.empty()) std::abort();
            break;
        default:
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    int number = 0;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        check(rest.substr(0, end), ++number);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return 0;
}
