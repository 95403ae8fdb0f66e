// Kills the game with SIGKILL at random moments while it plays and saves, again and again, and
// checks after each kill that save.db is sound and holds every write the game had finished.
//
//   crashharness --game build/bin/lovelines --commands tools/crashharness/session.txt
//                --iterations 1000 --work /tmp/crash
//
// The game traces each finished write (--write-trace). Only one write can be in flight when the
// kill lands, so at most one key may hold a value newer than its last traced one; any other
// difference is a lost write.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/tracing_store.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;

struct Value {
    std::optional<int32_t> number;
    std::optional<std::string> text;
    bool operator==(const Value&) const = default;
};

std::map<std::string, Value> lastTraced(const fs::path& trace) {
    std::map<std::string, Value> last;
    std::ifstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        if (in.eof()) break;  // a last line without its line feed was cut short
        if (auto entry = engine::parseTraceLine(line))
            last[entry->key] = Value{entry->intValue, entry->textValue};
    }
    return last;
}

struct SaveCheck {
    bool sound = false;
    std::map<std::string, Value> values;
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
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    out.sound = st && sqlite3_step(st) == SQLITE_ROW &&
                std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
    if (!out.sound) out.problem = "integrity check failed";
    if (sqlite3_prepare_v2(db, "SELECT key, int_value, text_value FROM prefs", -1, &st, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            Value v;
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

pid_t launch(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Kills the game at random moments and checks that its save survives"};
    std::string game, commands, work = "/tmp/lovelines-crash";
    int iterations = 50;
    int minMs = 30, maxMs = 600;
    unsigned seed = 1;
    app.add_option("--game", game, "the lovelines binary")->required();
    app.add_option("--commands", commands, "the headless session to play")->required();
    app.add_option("--iterations", iterations, "how many kills");
    app.add_option("--work", work, "a scratch folder (emptied first)");
    app.add_option("--min-ms", minMs);
    app.add_option("--max-ms", maxMs);
    app.add_option("--seed", seed);
    CLI11_PARSE(app, argc, argv);

    fs::remove_all(work);
    fs::create_directories(work);
    const fs::path save = fs::path(work) / "save";
    const fs::path trace = fs::path(work) / "writes.trace";
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(minMs, maxMs);

    int integrityFailures = 0, lostWrites = 0, completed = 0;
    for (int i = 0; i < iterations; ++i) {
        pid_t pid = launch({game, "--headless", "--save-dir", save.string(), "--write-trace",
                            trace.string(), "--commands", commands, "--seed", std::to_string(i)});
        if (pid < 0) {
            std::fprintf(stderr, "crashharness: cannot start %s\n", game.c_str());
            return 2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);

        auto traced = lastTraced(trace);
        ++completed;
        if (!fs::exists(save / "save.db") && traced.empty()) continue;  // killed before any save
        SaveCheck check = readSave(save / "save.db");
        if (!check.sound) {
            ++integrityFailures;
            std::fprintf(stderr, "kill %d: %s\n", i + 1, check.problem.c_str());
        }
        int differing = 0;
        for (const auto& [key, value] : traced) {
            auto found = check.values.find(key);
            if (found == check.values.end() || !(found->second == value)) ++differing;
        }
        if (differing > 1) {
            lostWrites += differing - 1;
            std::fprintf(stderr, "kill %d: %d keys differ from their last finished write\n", i + 1,
                         differing);
        }
    }
    std::printf("iterations: %d\nintegrity failures: %d\nlost writes: %d\n", completed,
                integrityFailures, lostWrites);
    return integrityFailures == 0 && lostWrites == 0 ? 0 : 1;
}
