/*
 * Runs the game as a separate headless process on a given save directory and collects how it ended
 * and what it printed. The commands go in through a file, and both output streams are sent to
 * files that are read after the child has ended, so no pipe can fill up and block it. The parent
 * polls for the exit and kills a child that takes too long.
 */
#include "durability/game_run.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "durability/scratch.h"

// POSIX leaves it to the program to declare this variable. It passes the test's own environment on
// to the game.
extern char** environ;

namespace durability {
namespace fs = std::filesystem;

bool GameRun::logged(std::string_view text) const { return countLogged(text) > 0; }

// Counts lines, not occurrences: a line that holds the text twice adds one.
int GameRun::countLogged(std::string_view text) const {
    int count = 0;
    for (const auto& line : lines)
        if (line.find(text) != std::string::npos) ++count;
    return count;
}

// Empty when the build names no game or the named file does not exist, so callers should check
// before running it.
fs::path gameBinary() {
#ifdef LOVELINES_GAME
    if (fs::exists(LOVELINES_GAME)) return LOVELINES_GAME;
#endif
    return {};
}

GameRun runGame(const fs::path& saveDir, const std::string& commands, const GameOptions& options) {
    GameRun run;
    Scratch scratch;
    const fs::path commandFile = scratch.path() / "commands.txt";
    const fs::path out = scratch.path() / "out.txt", err = scratch.path() / "err.txt";
    // The temporary stream closes at the end of this statement, so the commands are on file before
    // the child starts.
    std::ofstream(commandFile) << commands;

    std::vector<std::string> args = {gameBinary().string(), "--headless", "--save-dir",
                                     saveDir.string(),      "--commands", commandFile.string()};
    args.insert(args.end(), options.flags.begin(), options.flags.end());
    // These pointers lead into the strings of args, which must not change until the exec. The list
    // is built before the fork because allocating memory in the child would not be
    // async-signal-safe.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        // Only async-signal-safe calls until exec: the test process has threads.
        const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(o, 1);
        dup2(e, 2);
        // Root's new program keeps only the bounding set: without these it obeys file modes.
        if (options.obeyFileModes && geteuid() == 0) {
            prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
            prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
        }
        execve(argv[0], argv.data(), environ);
        // Reached only if the exec failed. _exit skips the exit handlers and stream buffers copied
        // from the test process, and 127 is the shell's code for a command that cannot be run.
        _exit(127);
    }
    if (pid < 0) return run;

    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(pid, SIGKILL);
            // Collects the killed child so that it does not stay a zombie. Its status is then a
            // signal rather than an exit, so exitCode keeps its initial value.
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);

    std::ifstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // Each state line replaces the one before, so the last dump of the run is kept. With
        // exceptions turned off, a broken line gives a discarded value instead of throwing.
        if (line.starts_with("{\"state\""))
            run.lastDump = nlohmann::json::parse(line, nullptr, false);
        run.lines.push_back(std::move(line));
    }
    run.errors = readFile(err);
    return run;
}

}  // namespace durability
