/*
 * Runs the game binary as a child process on a save folder and turns what it leaves behind into
 * values a test can compare. The usual order is seed, play, then store or analytics: seed writes
 * rows into save.db, play hands the child a command file and waits for it to end, and the other
 * two parse the files in the folder. play splits standard output into dumps and log lines but
 * keeps their common order in printed. The functions after it search a dump by path ending, or
 * load the game's own data files so that expectations follow them.
 */
#include "game_flows/game_session.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

// POSIX leaves it to the program to declare this; play copies the parent's variables from it.
extern char** environ;

namespace game_flows {
namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& file) {
    std::ostringstream all;
    // A file that cannot be opened inserts nothing, so a missing file reads as empty text instead
    // of raising an error.
    all << std::ifstream(file, std::ios::binary).rdbuf();
    return all.str();
}

struct Database {
    explicit Database(const fs::path& file) {
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK)
            throw std::runtime_error("cannot open " + file.string());
    }
    ~Database() { sqlite3_close(db); }
    void exec(const std::string& sql) const {
        char* error = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            // Copied before the free, because the message buffer belongs to SQLite.
            std::string message = error ? error : "?";
            sqlite3_free(error);
            throw std::runtime_error(message);
        }
    }
    sqlite3* db = nullptr;
};

bool pathEndsWith(const Json& entry, std::string_view end) {
    std::string path = entry.value("path", "");
    // The size test must come first: the subtraction is unsigned and would wrap for a path shorter
    // than the ending. With "a/nameBox" and "/nameBox" it is 9 - 8, so the comparison starts at
    // offset 1.
    return path.size() >= end.size() &&
           path.compare(path.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// Integers fill int_value and leave text_value null; anything else must be a string, or get
// throws. A key that is already stored is replaced.
void SaveFolder::seed(const std::map<std::string, Json>& values) const {
    Database d(path() / "save.db");
    d.exec(
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, "
        "text_value TEXT)");
    for (const auto& [key, value] : values) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(d.db, "INSERT OR REPLACE INTO prefs VALUES(?1, ?2, ?3)", -1, &statement,
                           nullptr);
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (value.is_number_integer()) {
            sqlite3_bind_int64(statement, 2, value.get<int64_t>());
            sqlite3_bind_null(statement, 3);
        } else {
            sqlite3_bind_null(statement, 2);
            // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because this
            // temporary string is gone before the step runs.
            sqlite3_bind_text(statement, 3, value.get<std::string>().c_str(), -1, SQLITE_TRANSIENT);
        }
        int done = sqlite3_step(statement);
        sqlite3_finalize(statement);
        // Tested after the finalize, so that a failure does not leave the statement open when the
        // connection closes.
        if (done != SQLITE_DONE) throw std::runtime_error("cannot seed " + key);
    }
}

std::map<std::string, Json> SaveFolder::store() const {
    std::map<std::string, Json> entries;
    // Opening would create an empty save.db, so a folder without one is answered before SQLite
    // touches it.
    if (!fs::exists(path() / "save.db")) return entries;
    Database d(path() / "save.db");
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(d.db, "SELECT key, int_value, text_value FROM prefs", -1, &statement,
                       nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::string key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // A non-null int_value marks an integer entry, the same split that seed writes.
        if (sqlite3_column_type(statement, 1) != SQLITE_NULL) {
            entries[key] = sqlite3_column_int64(statement, 1);
        } else {
            const unsigned char* text = sqlite3_column_text(statement, 2);
            entries[key] = text ? std::string(reinterpret_cast<const char*>(text)) : "";
        }
    }
    sqlite3_finalize(statement);
    return entries;
}

std::vector<std::string> SaveFolder::analytics() const {
    std::vector<std::string> events;
    std::istringstream lines(readAll(path() / "analytics.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        Json record = Json::parse(line);  // throws on a torn line
        events.push_back(record.at("event").get<std::string>());
    }
    return events;
}

bool Session::logged(std::string_view text) const { return printedAt(text).has_value(); }

std::optional<size_t> Session::printedAt(std::string_view text) const {
    // Dumps are skipped as matches but still counted, so the result can be compared with
    // dumpLines: for log, dump, log, a match in the last line gives 2 and the dump stands at 1.
    for (size_t i = 0; i < printed.size(); ++i)
        if (!printed[i].starts_with("{\"state\"") && printed[i].find(text) != std::string::npos)
            return i;
    return std::nullopt;
}

fs::path gameBinary() {
#ifdef LOVELINES_GAME
    return LOVELINES_GAME;
#else
    return {};
#endif
}

// Two steps up from the binary: build/bin/game leads to build/assets.
fs::path gameData() { return gameBinary().parent_path().parent_path() / "assets"; }

Session play(const SaveFolder& save, const std::string& commands, const Options& options) {
    Session session;
    const fs::path commandFile = save.path() / "commands.txt";
    const fs::path out = save.path() / "stdout.txt", err = save.path() / "stderr.txt";
    // The temporary stream closes at the end of this statement, so the commands are on disk before
    // the child starts.
    std::ofstream(commandFile) << commands;

    std::vector<std::string> args = {gameBinary().string(), "--headless", "--save-dir",
                                     save.path().string(),  "--commands", commandFile.string()};
    args.insert(args.end(), options.flags.begin(), options.flags.end());
    std::map<std::string, std::string> environment = {{"SDL_VIDEODRIVER", "dummy"},
                                                      {"SDL_AUDIODRIVER", "dummy"}};
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        size_t equals = entry.find('=');
        // emplace keeps a name that is already there, so the dummy drivers win over the caller's
        // own SDL settings; the assignment from options below overrides both.
        if (equals != std::string::npos)
            environment.emplace(entry.substr(0, equals), entry.substr(equals + 1));
    }
    for (const auto& [name, value] : options.environment) environment[name] = value;
    std::vector<std::string> envEntries;
    for (const auto& [name, value] : environment) envEntries.push_back(name + "=" + value);

    std::vector<char*> argv, envp;
    // These pointers lead into args and envEntries, which must not change from here on. The arrays
    // are built before the fork because the child may not allocate.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : envEntries) envp.push_back(e.data());
    envp.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        // Only async-signal-safe calls until exec.
        int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(o, 1);
        dup2(e, 2);
        execve(argv[0], argv.data(), envp.data());
        // Reached only when execve fails; the parent then sees exit code 127. _exit skips the exit
        // handlers and stream buffers inherited from the parent.
        _exit(127);
    }
    if (pid < 0) return session;

    // A guard against a hung game, not a measure of speed.
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(pid, SIGKILL);
            // Blocks until the killed child is reaped. Its status then tells of a signal, not an
            // exit, so exitCode stays -1, as it does after a crash.
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status)) session.exitCode = WEXITSTATUS(status);

    std::istringstream lines(readAll(out));
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("{\"state\"")) {
            session.dumps.push_back(Json::parse(line));
            // Taken before the line is pushed, so it is the index this dump is about to get in
            // printed.
            session.dumpLines.push_back(session.printed.size());
        } else {
            session.log.push_back(line);
        }
        session.printed.push_back(std::move(line));
    }
    session.errors = readAll(err);
    return session;
}

bool shows(const Json& dump, std::string_view text) {
    for (const Json& t : dump["texts"])
        if (t.value("text", "") == text) return true;
    return false;
}

// An empty optional means no such path, while an object without text gives an empty string. The
// first match in dump order wins.
std::optional<std::string> textAt(const Json& dump, std::string_view pathEnd) {
    for (const Json& t : dump["texts"])
        if (pathEndsWith(t, pathEnd)) return t.value("text", "");
    return std::nullopt;
}

std::optional<std::string> pictureAt(const Json& dump, std::string_view pathEnd) {
    for (const Json& i : dump["images"])
        if (pathEndsWith(i, pathEnd)) return i.value("picture", "");
    return std::nullopt;
}

bool anyVisibleUnder(const Json& dump, std::string_view objectName) {
    // The slashes make the name match whole path parts: "Panel" finds "Root/Panel/label" and,
    // through the ending test, "Root/Panel" itself, but not "Root/PanelTwo/label".
    std::string inner = "/" + std::string(objectName) + "/";
    for (const char* kind : {"texts", "images"})
        for (const Json& entry : dump[kind]) {
            std::string path = entry.value("path", "");
            if (path.find(inner) != std::string::npos ||
                pathEndsWith(entry, inner.substr(0, inner.size() - 1)))
                return true;
        }
    return false;
}

int countOf(const std::vector<std::string>& events, std::string_view name) {
    int n = 0;
    for (const std::string& e : events) n += e == name;
    return n;
}

std::string dataText(const std::string& relativePath) {
    std::string text = readAll(gameData() / relativePath);
    size_t first = text.find_first_not_of(" \t\r\n"), last = text.find_last_not_of(" \t\r\n");
    // Text of blanks alone has no first character to keep and gives an empty string. For "  ab\n"
    // first is 2 and last is 3, so two characters remain.
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::vector<std::string> dataLines(const std::string& relativePath) {
    std::vector<std::string> lines;
    std::istringstream in(readAll(gameData() / relativePath));
    for (std::string line; std::getline(in, line);) {
        // Drops the carriage return of CRLF files. Empty lines stay in the list, so an index is
        // still the record number.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Gives -1 when no line starts with EndChapter, which includes a missing script, since that reads
// as no lines.
int endLine(const std::string& language, int chapter) {
    std::vector<std::string> lines =
        dataLines("Scripts/" + language + "/Dialogue" + std::to_string(chapter) + ".txt");
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].starts_with("EndChapter")) return static_cast<int>(i);
    return -1;
}

}  // namespace game_flows
