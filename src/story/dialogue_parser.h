#pragma once
// The one script loader of the game: finds the chosen chapter's file for the stored language,
// reads it whole into records and shows the story screen; then serves the records by 0-based
// line number. It lives on a long-lived object of the set-up and is looked up, never made.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "story/dialogue_line.h"

namespace lovelines {

class DialogueParser : public engine::Component {
public:
    static DialogueParser* Instance();

    std::vector<DialogueLine> lines;  // views into the texts read since the last init
    std::string file;                 // the path last loaded; empty until the first load

    // Settings of the loader. A scripts folder, when set, holds <Language>/Dialogue<n>.txt and is
    // read directly on every system (the writer's own scripts).
    std::string scriptsFolder;
    double fetchTimeoutSeconds = 10;  // Android: the longest wait for the packaged file

    // Loads chapter `levelID` (1 to 9) and pushes the story screen. False, with a log line, when
    // the chapter could not be loaded; then the story screen is not shown.
    bool init(int32_t levelID);
    // The two halves of init: loading the chapter (false, with a log line, when it cannot be),
    // and pushing the story screen for what was loaded.
    bool loadChapter(int32_t levelID);
    bool showStory();
    // Appends the records of the file to `lines`. False, with a log line naming the file and the
    // line, when the file cannot be read or a line is malformed; the records before it stay.
    bool LoadDialogue(const std::string& filename);

    // One field of a record; past the end (or before the start) the empty values.
    std::string GetName(int32_t lineNumber) const;
    std::string GetContent(int32_t lineNumber) const;
    int32_t GetExpression(int32_t lineNumber) const;
    std::string GetPosition(int32_t lineNumber) const;
    std::string GetPopupType(int32_t lineNumber) const;
    std::vector<std::string> GetOptions(int32_t lineNumber) const;
    int32_t GetBGIndex(int32_t lineNumber) const;

    // The record itself, without copies; an empty record outside the list.
    const DialogueLine& line(int32_t lineNumber) const;
    int32_t count() const { return static_cast<int32_t>(lines.size()); }
    // How messages name the chapter's file, language folder first ("French/Dialogue3.txt").
    const std::string& scriptName() const { return scriptName_; }

    // The script's place below a folder: "French/Dialogue3.txt". None for a language that is not
    // one of the five.
    static std::optional<std::string> relativePath(const std::string& language, int32_t levelID);

private:
    std::optional<std::string> locate(const std::string& language, int32_t levelID);
    std::optional<std::string> fetchPackaged(const std::string& address);
    bool load(const std::string& path, const std::string& label);

    std::string scriptName_;
    std::vector<std::unique_ptr<const std::string>> texts_;  // what the records point into
};

}  // namespace lovelines
