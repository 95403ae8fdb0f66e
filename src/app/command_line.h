#pragma once
// The command-line flags of `lovelines`.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace lovelines::app {

struct CommandLine {
    bool headless = false;
    std::string commandsFile;  // empty: standard input
    std::string saveDir;       // empty: the default private data folder
    std::string assetsDir;     // empty: found from the binary's location
    std::string scriptsDir;    // empty: Scripts/ in the data folder
    std::string remoteConfigUrl;
    std::optional<std::string> lang;
    std::optional<int> chapter;
    std::optional<int> line;
    std::optional<uint64_t> seed;
    std::string traceFile;
    bool softwareRenderer = false;
};

// The flags, or the exit code when the run ends here (--help, or a bad flag: CLI11 has printed
// why).
std::variant<CommandLine, int> parseCommandLine(int argc, char** argv);

}  // namespace lovelines::app
