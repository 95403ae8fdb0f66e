#pragma once
// The chapter's history: the lines shown so far in this chapter and the choices picked, in the
// order the player met them. Only where in the script each one stands is kept; the words come
// from the script when the list is read, in the player's language with her name in Kara's
// place. It is saved whenever the reading position is (under a key of its own, with its
// chapter), so a resumed chapter lists again what came before the line it resumes on.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"

namespace lovelines {

class ChoiceButton;
class DialogueManager;

namespace keys {
inline constexpr std::string_view ChapterHistory = "ChapterHistory";  // text, "" (none)
}  // namespace keys

class ChapterHistory : public engine::Component {
public:
    // Where one thing shown stands in the script: a line, or entry `pick` of a choice set.
    struct Shown {
        int32_t record = 0;
        int32_t pick = -1;  // -1: a line
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    struct Line {
        std::string name;  // empty for narration and choices
        std::string text;
        bool chosen = false;  // an entry the player picked
    };

    DialogueManager* player = nullptr;  // set up with the story screen

    // The typewriter has begun typing `typed`: the line on screen, when it is one of the script's.
    void LineShown(const std::string& typed);
    // A choice entry was picked, before it is carried out.
    void ChoicePicked(const ChoiceButton& choice);

    const std::vector<Shown>& shown() const { return shown_; }
    // Oldest first, from the script now loaded.
    std::vector<Line> lines() const;

    // The saved form: "chapter:" then the lines as runs "first-last" (or one number) and the
    // picks as "record.entry", split by commas. Text that is not of that form reads as none.
    static std::string encode(int32_t chapter, const std::vector<Shown>& shown);
    struct Saved {
        int32_t chapter = 0;
        std::vector<Shown> shown;
    };
    static std::optional<Saved> decode(std::string_view text);

protected:
    void onStart() override;
    void onDisable() override { save(); }
    void onAppPause(bool paused) override {
        if (paused) save();
    }

private:
    void add(Shown shown);
    void save() const;
    std::vector<Shown> shown_;
    std::string named_;  // the line on screen as the script has it, with the player's name
};

}  // namespace lovelines
