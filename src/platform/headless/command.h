#pragma once
// The headless command file: one command a line, parsed on its own so that a bad line is
// reported with its number before anything of it runs.
//
//   tap [X Y]         X Y in canvas units from the top left, as in a screenshot (default: centre)
//   click NAME        NAME is the rest of the line
//   back
//   type NAME [TEXT]  TEXT is the rest of the line after one space, spaces kept
//   wait SECONDS
//   frames N
//   pause | resume
//   screenshot FILE
//   dump
//   quit
// A line whose first non-blank character is # is a comment; blank lines are skipped.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/math.h"

namespace engine::headless {

struct Command {
    enum class Kind { Tap, Click, Back, Type, Wait, Frames, Pause, Resume, Screenshot, Dump, Quit };
    Kind kind = Kind::Quit;
    int line = 0;
    std::optional<Vec2> at;  // tap, as written: top-left origin
    std::string name;        // click, type; the file of screenshot
    std::string text;        // type
    double seconds = 0;      // wait
    long frames = 0;         // frames
};

struct CommandError {
    int line = 0;
    std::string message;
    // "commands:LINE: message"
    std::string text() const;
};

struct NoCommand {};  // a blank or comment line

using ParsedLine = std::variant<NoCommand, Command, CommandError>;
ParsedLine parseCommand(std::string_view line, int lineNumber);

}  // namespace engine::headless
