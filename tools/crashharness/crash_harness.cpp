// Kills the game with SIGKILL at random moments while it plays and saves, again and again, and
// checks after each kill that save.db is sound and holds every write the game had finished.
//
//   crashharness --game build/bin/lovelines --commands tools/crashharness/session.txt
//                --iterations 1000 --work /tmp/crash -- --chapter 1 --line 0
//
// What follows `--` is passed to the game. The game traces each write before and after the save
// takes it (--write-trace), so the harness knows what the save may hold after each kill
// (save_ledger.h): a write that returned and is not in the save is a lost write. A run that ends
// before its kill by crashing (a signal, a sanitizer report) fails the harness; one that stops at
// a failing command is counted, and fails it only when most runs do, as the session then tests
// nothing.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "save_ledger.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;

struct SaveCheck {
    bool sound = false;
    std::map<std::string, crashharness::Value> values;
    std::string problem;
};

SaveCheck readSave(const fs::path& file) {
    SaveCheck out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        out.problem = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return out;
    }
    // Closing would fold the WAL into the file: the next run must find the save as the kill
    // left it, as a player's game does after a crash.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    out.sound = st && sqlite3_step(st) == SQLITE_ROW &&
                std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
    if (!out.sound) out.problem = "integrity check failed";
    if (sqlite3_prepare_v2(db, "SELECT key, int_value, text_value FROM prefs", -1, &st, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            crashharness::Value v;
            if (sqlite3_column_type(st, 1) == SQLITE_INTEGER)
                v.number = static_cast<int32_t>(sqlite3_column_int64(st, 1));
            if (sqlite3_column_type(st, 2) == SQLITE_TEXT)
                v.text = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            out.values[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = v;
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

pid_t launch(const std::vector<std::string>& args, const fs::path& errors) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// What the trace holds past `offset`; nothing when it holds no more.
std::string readFrom(const fs::path& file, size_t offset) {
    std::ifstream in(file, std::ios::binary);
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (!in || size <= static_cast<std::streamoff>(offset)) return {};
    std::string out(static_cast<size_t>(size) - offset, '\0');
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(out.data(), static_cast<std::streamsize>(out.size()));
    out.resize(static_cast<size_t>(in.gcount()));
    return out;
}

std::string lastLines(const fs::path& file, size_t count) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::string out;
    for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
        out += "    " + lines[i] + "\n";
    return out;
}

std::string describe(int status) {
    if (WIFSIGNALED(status)) return std::string("signal ") + strsignal(WTERMSIG(status));
    return "exit " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Kills the game at random moments and checks that its save survives"};
    std::string game, commands, work = "/tmp/lovelines-crash";
    int iterations = 50;
    int minMs = 30, maxMs = 600;
    unsigned seed = 1;
    std::vector<std::string> gameArgs;
    app.add_option("--game", game, "the lovelines binary")->required();
    app.add_option("--commands", commands, "the headless session to play")->required();
    app.add_option("--iterations", iterations, "how many kills");
    app.add_option("--work", work, "a scratch folder (emptied first)");
    app.add_option("--min-ms", minMs);
    app.add_option("--max-ms", maxMs);
    app.add_option("--seed", seed);
    app.add_option("game-args", gameArgs, "after --: more flags for the game");
    CLI11_PARSE(app, argc, argv);

    fs::remove_all(work);
    fs::create_directories(work);
    const fs::path save = fs::path(work) / "save";
    const fs::path trace = fs::path(work) / "writes.trace";
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(minMs, maxMs);

    const fs::path errors = fs::path(work) / "game.err";
    crashharness::SaveLedger ledger;
    size_t traceRead = 0;  // bytes of whole lines the ledger has taken
    int integrityFailures = 0, lostWrites = 0, completed = 0, landedMidPlay = 0, endedEarly = 0,
        crashes = 0, stoppedByCommand = 0;
    for (int i = 0; i < iterations; ++i) {
        std::vector<std::string> args = {
            game,           "--headless", "--save-dir", save.string(), "--write-trace",
            trace.string(), "--commands", commands,     "--seed",      std::to_string(i)};
        args.insert(args.end(), gameArgs.begin(), gameArgs.end());
        pid_t pid = launch(args, errors);
        if (pid < 0) {
            std::fprintf(stderr, "crashharness: cannot start %s\n", game.c_str());
            return 2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ++completed;
        const std::string said = lastLines(errors, 8);
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            ++endedEarly;
            const bool crashed =
                WIFSIGNALED(status) || said.find("Sanitizer") != std::string::npos ||
                said.find("runtime error") != std::string::npos || WEXITSTATUS(status) > 1;
            if (crashed) ++crashes;
            if (!crashed && WEXITSTATUS(status) == 1) ++stoppedByCommand;
            if (WEXITSTATUS(status) != 0 || crashed)
                std::fprintf(stderr, "run %d ended before its kill (%s):\n%s", i + 1,
                             describe(status).c_str(), said.c_str());
        }

        const size_t taken = ledger.addRun(readFrom(trace, traceRead));
        traceRead += taken;
        if (taken > 0) ++landedMidPlay;
        // Before the game made the file there is nothing to check but that no write was done.
        const fs::path db = save / "save.db";
        const SaveCheck check = fs::exists(db) ? readSave(db) : SaveCheck{true, {}, {}};
        if (!check.sound) {
            ++integrityFailures;
            std::fprintf(stderr, "kill %d: %s\n", i + 1, check.problem.c_str());
        }
        const std::vector<crashharness::Loss> losses = ledger.check(check.values);
        for (const crashharness::Loss& loss : losses) {
            std::string expected;
            for (const auto& value : loss.expected)
                expected += (expected.empty() ? "" : " or ") + crashharness::describe(value);
            std::fprintf(stderr, "kill %d: the save holds %s for %s; run %d left %s\n", i + 1,
                         crashharness::describe(loss.found).c_str(), loss.key.c_str(),
                         loss.writtenInRun, expected.c_str());
        }
        if (!losses.empty()) std::fprintf(stderr, "  the game's last words:\n%s", said.c_str());
        lostWrites += static_cast<int>(losses.size());
    }
    std::printf(
        "iterations: %d\nkills after the run had saved: %d\nwrites done: %d\n"
        "kills that caught a write in flight: %d\n"
        "runs that ended before their kill: %d (crashed: %d, stopped at a failing command: %d)\n"
        "integrity failures: %d\nlost writes: %d\n",
        completed, landedMidPlay, ledger.writesDone(), ledger.caughtInFlight(), endedEarly, crashes,
        stoppedByCommand, integrityFailures, lostWrites);
    for (const std::string& line : ledger.unreadable())
        std::printf("a trace line the game does not write: %s\n", line.c_str());
    const bool sessionPlays = stoppedByCommand * 2 <= completed;
    if (!sessionPlays) std::printf("most runs stopped at a failing command: fix the session\n");
    const bool judged = ledger.unreadable().empty();
    const bool sound = integrityFailures == 0 && lostWrites == 0 && crashes == 0;
    return sound && sessionPlays && judged ? 0 : 1;
}
