/*
 * Turns a chapter number and the stored language into a script path, reads that file whole and
 * serves its parsed records by index. Control runs from init through loadChapter, locate and load
 * to script::parse, with fetchPackaged in between on Android, and showStory follows only a
 * successful load. The records in `lines` are views into the strings owned by `texts_`, so a
 * string has to live as long as any record parsed from it. loadChapter empties both before
 * reading, while LoadDialogue goes straight to load and so adds to what is there.
 */
#include "story/dialogue_parser.h"

#include <sys/stat.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <thread>

#include "data/persistent_data.h"
#include "flow/game_manager.h"
#include "flow/menu_manager.h"
#include "flow/single_instance.h"
#include "platform/log.h"
#include "platform/regular_file.h"
#include "story/constants.h"
#include "story/script_reader.h"

namespace lovelines {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kLanguageFolders{{
    {"English", Constants::ENGLISH_FOLDER},
    {"Portuguese", Constants::PORTUGUESE_FOLDER},
    {"French", Constants::FRENCH_FOLDER},
    {"Spanish", Constants::SPANISH_FOLDER},
    {"Italian", Constants::ITALIAN_FOLDER},
}};

// Joins with exactly one slash whether or not the folder ends in one: "a" and "a/" with "x.txt"
// both give "a/x.txt". An empty folder leaves the relative path as it is, not turned into an
// absolute one.
std::string joinPath(const std::string& folder, const std::string& relative) {
    if (folder.empty()) return relative;
    return folder.back() == '/' ? folder + relative : folder + "/" + relative;
}

// Messages name a script as storycheck does: its language folder and its file.
std::string scriptLabel(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // A slash at index 0 has to return here, since `slash - 1` below would wrap round. For
    // "/data/French/Dialogue3.txt" the last slash is at 12 and the one before it at 5, so the
    // label is "French/Dialogue3.txt".
    if (slash == std::string::npos || slash == 0) return path;
    size_t folder = path.find_last_of('/', slash - 1);
    return path.substr(folder == std::string::npos ? 0 : folder + 1);
}

// line() returns a reference, so its answer for a bad index needs an object that outlives the
// call.
const DialogueLine kNoLine{};

}  // namespace

DialogueParser* DialogueParser::Instance() { return lookUpInstance<DialogueParser>(); }

std::optional<std::string> DialogueParser::relativePath(const std::string& language,
                                                        int32_t levelID) {
    // The match is exact, including case. The folder constant is put directly before "Dialogue",
    // so it has to carry its own trailing slash.
    for (auto [name, folder] : kLanguageFolders)
        if (language == name)
            return std::string(folder) + "Dialogue" + std::to_string(levelID) + ".txt";
    return std::nullopt;
}

bool DialogueParser::init(int32_t levelID) { return loadChapter(levelID) && showStory(); }

bool DialogueParser::loadChapter(int32_t levelID) {
    const std::string chapter = std::to_string(levelID);
    // Records go before the texts they point into, and both go before the range check, so a
    // refused chapter leaves no records of the previous one behind.
    lines.clear();
    texts_.clear();
    if (levelID < 1 || levelID > 9) {
        engine::log("DialogueParser: there is no chapter " + chapter + " (chapters are 1 to 9)");
        return false;
    }
    const std::string language = made<GameManager>().data().CurrentLanguage();
    std::optional<std::string> path = locate(language, levelID);
    if (!path) return false;
    file = *path;
    std::optional<std::string> label = relativePath(language, levelID);
    // The label is built from the language, not from the path, because on Android the path is the
    // private copy, whose name "db" says nothing about the chapter.
    return load(file, label.value_or("Dialogue" + chapter + ".txt"));
}

bool DialogueParser::showStory() {
    made<MenuManager>().PushMenu(GameState::GameplayScreen);
    return true;
}

std::optional<std::string> DialogueParser::locate(const std::string& language, int32_t levelID) {
    std::optional<std::string> relative = relativePath(language, levelID);
    if (!relative) {
        engine::log("DialogueParser: the stored language \"" + language +
                    "\" is none of English, Portuguese, French, Spanish, Italian; chapter " +
                    std::to_string(levelID) + " is not loaded");
        return std::nullopt;
    }
    // Checked before the scene, so a set scripts folder works even without a running game.
    if (!scriptsFolder.empty()) return joinPath(scriptsFolder, *relative);
    if (!scene()) {
        engine::log("DialogueParser: not in the running game; no script folder to read from");
        return std::nullopt;
    }
    engine::Application& app = scene()->application();
    switch (app.system()) {
        case engine::SystemKind::Android:
            return fetchPackaged(joinPath(app.assetPath(), *relative));
        case engine::SystemKind::IOS:
            return joinPath(app.assetPath(), *relative);
        case engine::SystemKind::Other:
            break;
    }
    return app.dataPath() + "/Scripts/" + *relative;
}

// The packaged file can only be fetched whole; the copy in the private folder is what is read.
std::optional<std::string> DialogueParser::fetchPackaged(const std::string& address) {
    engine::Application& app = scene()->application();
    std::unique_ptr<engine::FetchRequest> request = app.fetch(address);
    if (!request) {
        engine::log("DialogueParser: " + address + " cannot be fetched; the chapter is not loaded");
        return std::nullopt;
    }
    // The original waits for ever; a package that never answers must not freeze the game.
    auto deadline = std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<double>(fetchTimeoutSeconds));
    // Blocks the calling thread, polling about once a millisecond. done() is tested before the
    // deadline, so a fetch that finishes during the last sleep still counts.
    while (!request->done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%g", fetchTimeoutSeconds);
            engine::log("DialogueParser: fetching " + address + " took longer than " + seconds +
                        " s; the chapter is not loaded");
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!request->succeeded()) {
        engine::log("DialogueParser: could not fetch " + address + "; the chapter is not loaded");
        return std::nullopt;
    }
    // The name is the same for every chapter and language, so the copy holds only the script
    // fetched last.
    std::string copy = app.privateDataPath() + "/db";
    if (std::optional<std::string> problem = engine::writeRegularFile(copy, request->bytes())) {
        engine::log("DialogueParser: could not write the script's copy " + copy + " (" + *problem +
                    "); the chapter is not loaded");
        return std::nullopt;
    }
    return copy;
}

bool DialogueParser::LoadDialogue(const std::string& filename) {
    return load(filename, scriptLabel(filename));
}

bool DialogueParser::load(const std::string& path, const std::string& label) {
    scriptName_ = label;
    if (lines.empty()) texts_.clear();  // no record points into them any more
    std::string problem;
    std::optional<std::string> read = engine::readRegularFile(path, &problem);
    if (!read) {
        engine::log("DialogueParser: cannot open " + path + " (" + problem +
                    "); the chapter is not loaded");
        return false;
    }
    // The text sits on the heap so that its characters keep their address when `texts_` grows; a
    // short string held by value could move with its inline buffer and leave the views dangling.
    auto text = std::make_unique<std::string>(std::move(*read));
    std::optional<script::Error> error = script::parse(*text, lines);
    // Stored before the error is looked at: after a malformed line the records parsed so far stay
    // in `lines` and still point into this text.
    texts_.push_back(std::move(text));
    if (error) {
        engine::log(label + ":" + std::to_string(error->line) + ": " + error->what);
        return false;
    }
    return true;
}

const DialogueLine& DialogueParser::line(int32_t lineNumber) const {
    // The negative test comes first, so the cast to size_t below only sees valid indexes. With 3
    // records, 0 to 2 are served and -1 or 3 gives the empty record.
    if (lineNumber < 0 || lineNumber >= count()) return kNoLine;
    return lines[static_cast<size_t>(lineNumber)];
}

// These getters return copies, which stay valid after the next loadChapter; views taken from
// line() do not.
std::string DialogueParser::GetName(int32_t n) const { return std::string(line(n).name); }
std::string DialogueParser::GetContent(int32_t n) const { return std::string(line(n).content); }
int32_t DialogueParser::GetExpression(int32_t n) const { return line(n).expression; }
std::string DialogueParser::GetPosition(int32_t n) const { return std::string(line(n).position); }
std::string DialogueParser::GetPopupType(int32_t n) const { return std::string(line(n).popupType); }
std::vector<std::string> DialogueParser::GetOptions(int32_t n) const {
    const auto& entries = line(n).options;
    return std::vector<std::string>(entries.begin(), entries.end());
}
int32_t DialogueParser::GetBGIndex(int32_t n) const { return line(n).bgIndex; }

}  // namespace lovelines
