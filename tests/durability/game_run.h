#pragma once
// Runs the real game headless as a separate process, for the checks that only the whole game can
// answer: does it start, what does it show, what does it log.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace durability {

struct GameRun {
    int exitCode = -1;               // -1: killed at the time limit, or did not start
    std::vector<std::string> lines;  // standard output: the log lines and the dumps
    std::string errors;              // standard error
    nlohmann::json lastDump;         // null when there was none

    bool logged(std::string_view text) const;
    int countLogged(std::string_view text) const;
};

struct GameOptions {
    std::vector<std::string> flags;  // after --headless --save-dir --commands
    bool obeyFileModes = false;      // run without root's right to write any file
};

// The game binary this build made, or empty when there is none yet.
std::filesystem::path gameBinary();

// Plays `commands` with saveDir as the private data folder; ends it after 120 s.
GameRun runGame(const std::filesystem::path& saveDir, const std::string& commands,
                const GameOptions& options = {});

}  // namespace durability
