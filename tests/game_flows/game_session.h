#pragma once
// Plays the built game headless as a separate process on a save folder of the test's own, and
// reads back what a player and a maintainer could see: the dumps and log lines it printed, the
// save (save.db) and the analytics file.
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace game_flows {

using Json = nlohmann::json;

// A fresh private data folder, removed afterwards.
class SaveFolder {
public:
    const std::filesystem::path& path() const { return folder_.path(); }

    // Writes values into save.db before a run, as an earlier run would have left them.
    void seed(const std::map<std::string, Json>& values) const;
    // Every entry of save.db: integers and texts.
    std::map<std::string, Json> store() const;
    // The event names of analytics.jsonl, in order; every line must be a whole JSON record.
    std::vector<std::string> analytics() const;

private:
    testing_support::TempFolder folder_;
};

struct Session {
    int exitCode = -1;             // -1: it did not end by itself in time
    std::vector<std::string> log;  // the lines that are not dumps, in order
    std::vector<Json> dumps;
    std::string errors;

    bool logged(std::string_view text) const;
    // Where the first log line holding `text` comes among all printed lines (dumps included).
    std::optional<size_t> printedAt(std::string_view text) const;
    std::vector<std::string> printed;  // every line of standard output
    std::vector<size_t> dumpLines;     // where each dump comes among them
};

struct Options {
    std::vector<std::string> flags;                  // after --headless --save-dir --commands
    std::map<std::string, std::string> environment;  // set for the game only
};

std::filesystem::path gameBinary();
// The game's data folder beside the binary (its scripts, texts and pictures).
std::filesystem::path gameData();

Session play(const SaveFolder& save, const std::string& commands, const Options& options = {});

// A few readings of a dump.
bool shows(const Json& dump, std::string_view text);  // some visible label holds exactly this
std::optional<std::string> textAt(const Json& dump, std::string_view pathEnd);
std::optional<std::string> pictureAt(const Json& dump, std::string_view pathEnd);
bool anyVisibleUnder(const Json& dump, std::string_view objectName);
int countOf(const std::vector<std::string>& events, std::string_view name);

// A text file of the game's data folder, without the blanks around it.
std::string dataText(const std::string& relativePath);
// Lines of a text file of the game's data folder.
std::vector<std::string> dataLines(const std::string& relativePath);
// The record (0-based line) of a chapter's end line.
int endLine(const std::string& language, int chapter);

}  // namespace game_flows
