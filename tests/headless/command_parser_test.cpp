/*
 * Checks how one line of a command file is read, without running anything. parseCommand takes the
 * line and its number and gives one of three results: a Command, a NoCommand for a line with
 * nothing to do, or a CommandError. Tables pair lines with what they must give, and the line
 * number is followed into both the command and the error text.
 */
#include <gtest/gtest.h>

#include "platform/headless/command.h"

namespace {
using engine::headless::Command;
using engine::headless::CommandError;
using engine::headless::NoCommand;
using engine::headless::parseCommand;
using Kind = Command::Kind;

TEST(CommandFile, ReadsEachCommandWithWhatFollowsIt) {
    struct Case {
        const char* line;
        Kind kind;
        std::string name;
        std::string text;
    };
    // Blanks around a click's name go, while those inside it stay. type differs: one space ends
    // the field's name and the rest is kept to the letter, so two spaces before x leave " x". The
    // carriage return of a Windows line end is dropped.
    const Case cases[] = {
        {"click LevelSelectionBtnCallBack:3", Kind::Click, "LevelSelectionBtnCallBack:3", ""},
        {"  click Play 3  ", Kind::Click, "Play 3", ""},
        {"type name_Field Anna  Maria ", Kind::Type, "name_Field", "Anna  Maria "},
        {"type name_Field", Kind::Type, "name_Field", ""},
        {"type name_Field  x", Kind::Type, "name_Field", " x"},
        {"screenshot out/first screen.png\r", Kind::Screenshot, "out/first screen.png", ""},
        {"back", Kind::Back, "", ""},
        {"pause", Kind::Pause, "", ""},
        {"resume", Kind::Resume, "", ""},
        {"dump", Kind::Dump, "", ""},
        {"quit", Kind::Quit, "", ""},
    };
    for (const Case& c : cases) {
        auto parsed = parseCommand(c.line, 4);
        auto* command = std::get_if<Command>(&parsed);
        ASSERT_NE(command, nullptr) << c.line;
        EXPECT_EQ(command->kind, c.kind) << c.line;
        EXPECT_EQ(command->name, c.name) << c.line;
        EXPECT_EQ(command->text, c.text) << c.line;
        EXPECT_EQ(command->line, 4);
    }
}

TEST(CommandFile, ReadsNumbersOfTapWaitAndFrames) {
    // std::get throws when the line did not parse, which fails the test. The fractions used here,
    // 1820.5 and 0.25, are exact in binary, so plain equality works.
    auto tap = std::get<Command>(parseCommand("tap 100 1820.5", 1));
    ASSERT_TRUE(tap.at);
    EXPECT_EQ(tap.at->x, 100);
    EXPECT_EQ(tap.at->y, 1820.5f);
    EXPECT_FALSE(std::get<Command>(parseCommand("tap", 1)).at);
    EXPECT_EQ(std::get<Command>(parseCommand("wait 0.25", 1)).seconds, 0.25);
    EXPECT_EQ(std::get<Command>(parseCommand("frames 12", 1)).frames, 12);
}

TEST(CommandFile, CommentsAndBlankLinesAreNoCommands) {
    for (const char* line : {"", "   ", "\r", "# a comment", "   # indented comment"})
        EXPECT_TRUE(std::holds_alternative<NoCommand>(parseCommand(line, 1))) << line;
}

TEST(CommandFile, ABadLineIsAnErrorNamingItsLine) {
    struct Case {
        const char* line;
        const char* says;
    };
    // Command words are told apart by case. For wait and frames the number must fill its whole
    // word and not be negative, so "1s" is refused rather than read as 1.
    const Case cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"Click Start", "unknown command \"Click\""},
        {"tap 100", "tap takes two numbers"},
        {"tap 100 abc", "tap takes two numbers"},
        {"tap 1 2 3", "tap takes two numbers"},
        {"wait soon", "wait takes a number"},
        {"wait -1", "wait takes a number"},
        {"wait 1s", "wait takes a number"},
        {"frames 2.5", "frames takes a whole number"},
        {"frames -3", "frames takes a whole number"},
        {"click", "click needs the name"},
        {"type", "type needs the name"},
        {"screenshot", "screenshot needs a file"},
        {"dump now", "dump takes nothing"},
        {"back 2", "back takes nothing"},
    };
    for (const Case& c : cases) {
        auto parsed = parseCommand(c.line, 17);
        auto* error = std::get_if<CommandError>(&parsed);
        ASSERT_NE(error, nullptr) << c.line;
        // rfind from position 0 can match only at the very start, so this checks that the text
        // begins with the line number.
        EXPECT_EQ(error->text().rfind("commands:17: ", 0), 0u) << error->text();
        EXPECT_NE(error->message.find(c.says), std::string::npos) << error->message;
    }
}

}  // namespace
