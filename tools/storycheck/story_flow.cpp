/*
 * Works out where the story goes from a record, counted from 0, without the player's help.
 * playsOnTo takes one step or names the reason for stopping, Chains follows such steps to their
 * end and remembers it, and afterPick tells where a choice entry leads.
 */
#include "story_flow.h"

#include "choice_entry.h"
#include "design/content_tables.h"
#include "story/script_reader.h"

namespace storycheck {

using lovelines::script::parseInt32;

// `at` must be a valid record. `stop` is set only when nothing is returned.
std::optional<int32_t> playsOnTo(const ChapterScript& script, int32_t at, Stop& stop) {
    const lovelines::DialogueLine& r = script.lines[static_cast<size_t>(at)];
    const std::string kind = kindOf(r);
    // This may be one past the last record; the caller has to test for that, as Chains::from does.
    if (kind == "BG" || kind == "Dress" || kind == "Sound") return at + 1;
    if (kind == "AutoJump") {
        // The player stops at a jump it cannot make and waits for the next tap.
        std::optional<int32_t> target = parseInt32(r.content);
        if (target && *target >= 0 && *target < script.count()) return target;
        stop = Stop::Waits;
    } else if (kind == "Options") {
        stop = Stop::Choice;
    } else if (kind == "Item") {
        stop = Stop::Item;
    } else if (kind == "EndChapter") {
        stop = Stop::End;
    } else if (kind == "Animation" &&
               (r.content == "ScreenWrapUpLeft" || r.content == "ScreenWrapUpRight" ||
                r.content == "ClockAnimation")) {
        stop = Stop::Animation;
    } else {
        stop = Stop::Waits;
    }
    return std::nullopt;
}

Chains::Chains(const ChapterScript& script)
    : script_(script),
      ends_(static_cast<size_t>(script.count())),
      onWalk_(static_cast<size_t>(script.count()), 0) {}

// Each record's end is stored, so later walks stop as soon as they meet a known one.
ChainEnd Chains::from(int32_t record) {
    std::vector<int32_t> walked;
    ++walk_;
    ChainEnd end;
    for (int32_t at = record;;) {
        if (at < 0 || at >= script_.count()) {
            end = {Stop::PastEnd, script_.count()};
            break;
        }
        if (ends_[static_cast<size_t>(at)]) {
            end = *ends_[static_cast<size_t>(at)];
            break;
        }
        // Marks carry the walk's number, so older ones need no clearing. If record 3 is a BG and
        // record 4 jumps to 3, a walk from 3 comes back to 3 and ends as a loop there.
        if (onWalk_[static_cast<size_t>(at)] == walk_) {
            end = {Stop::Loop, at};
            break;
        }
        onWalk_[static_cast<size_t>(at)] = walk_;
        walked.push_back(at);
        Stop stop = Stop::Waits;
        std::optional<int32_t> next = playsOnTo(script_, at, stop);
        if (!next) {
            end = {stop, at};
            break;
        }
        at = *next;
    }
    // Records on one walk share its end.
    for (int32_t at : walked) ends_[static_cast<size_t>(at)] = end;
    return end;
}

Pick afterPick(const ChapterScript& script, int32_t choiceLine, std::string_view text) {
    ChoiceEntry e = splitEntry(text);
    if (!e.hasColon || !e.hasComma) return {};
    std::optional<int32_t> n = parseInt32(e.argument);
    if (e.action == "line") {
        // Tests against the records read, which is stricter than jumpLimit for a script cut short.
        if (!n || *n < 0 || *n >= script.count()) return {};
        return {Pick::Then::Plays, *n};
    }
    // After a dress or an interlude the story goes on right after the choice set.
    if (e.action == "dress") {
        const int dresses = lovelines::design::castMember("Kara")->dresses;
        if (!n || *n < 0 || *n >= dresses) return {};
        return {Pick::Then::Plays, choiceLine + 1};
    }
    if (e.action == "scene") {
        for (int scene : lovelines::design::interludeScenes())
            if (e.argument == std::to_string(scene)) return {Pick::Then::Plays, choiceLine + 1};
        return {};
    }
    // An action that is none of the three moves on one line, at the next tap.
    return {Pick::Then::NextTap, choiceLine + 1};
}

}  // namespace storycheck
