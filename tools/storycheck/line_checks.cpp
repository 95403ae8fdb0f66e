/*
 * Checks the lines of a chapter one at a time, without regard to the lines around them.
 * LineChecker walks the script, keeps the current line number for its findings and passes each
 * line to the method for its kind. That method tests the values against the design tables and
 * then, where an asset folder is at hand, looks for the picture or clip. The range test has to
 * come first, because the number is then used as an index into a table.
 */
#include "line_checks.h"

#include "choice_entry.h"
#include "design/content_tables.h"
#include "story/phone_items.h"
#include "story/script_reader.h"

namespace storycheck {
namespace {

using lovelines::DialogueLine;
using lovelines::script::parseInt32;
namespace design = lovelines::design;

const std::string kKara = "Kara";

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The figure table's row: every name outside the cast is staged as Kara.
const design::CastMember& stagedAs(std::string_view speaker) {
    // A name outside the cast gives null here. Kara's row is the fallback and is used without a
    // test, so the table must keep a row for her.
    const design::CastMember* member = design::castMember(speaker);
    return member ? *member : *design::castMember(kKara);
}

// Holds references only, so the script, context and findings must outlive it; checkLines makes one
// for a single run.
class LineChecker {
public:
    LineChecker(const ChapterScript& s, const CheckContext& c, Findings& f)
        : script_(s), context_(c), findings_(f) {}

    void run() {
        for (int i = 0; i < script_.count(); ++i) {
            // Findings count lines from 1, while the script's records count from 0.
            line_ = i + 1;
            const DialogueLine& r = script_.lines[static_cast<size_t>(i)];
            // Any name not listed in this chain is taken for a speaker, so a misspelt direction
            // such as "Sond" is checked as dialogue. A new direction needs its own branch here.
            if (r.name == "Options")
                choices(r);
            else if (r.name == "BG")
                background(r.bgIndex);
            else if (r.name == "Animation")
                animation(r);
            else if (r.name == "AutoJump")
                jump(r.content);
            else if (r.name == "Item")
                item(r.content);
            else if (r.name == "EndChapter")
                chapterEnd(r.content);
            else if (r.name == "Dress")
                dress(r.content, r.expression);
            else if (r.name == "Sound")
                sound(r.content, r.expression);
            else
                dialogue(r);
        }
    }

private:
    // Findings land on line_, which run sets before it calls a check.
    void error(std::string message) { findings_.error(script_.label, line_, std::move(message)); }
    void warning(std::string message) {
        findings_.warning(script_.label, line_, std::move(message));
    }

    // Does nothing without an asset folder, so callers need not ask for one first.
    void picture(const std::string& resource, const std::string& what) {
        if (context_.assets && !context_.assets->hasPicture(resource))
            error(what + ": there is no picture " + resource + " in the asset folder");
    }

    // The fields are tested independently, so one line can give several findings.
    void dialogue(const DialogueLine& r) {
        const design::CastMember& row = stagedAs(r.name);
        // Expressions count from 1: expression 3 is the picture at index 2. For a speaker outside
        // the cast the limit is that of Kara's row.
        if (r.expression < 1 || r.expression > row.expressions) {
            error("expression " + std::to_string(r.expression) + " is outside " + row.name +
                  "'s expressions (1 to " + std::to_string(row.expressions) +
                  "); the neutral face stays");
        } else {
            picture(design::expressionPictures(row.name)[static_cast<size_t>(r.expression - 1)],
                    "expression " + std::to_string(r.expression));
        }
        const std::string_view side = r.position;
        // An empty position passes here without a warning.
        if (side != "L" && side != "R" && side != "N" && !side.empty())
            warning("position " + quoted(side) +
                    " is none of L, R, N: figures and background stay as they are");
        const std::string_view box = r.popupType;
        if (box != "Speaker" && box != "Dialogue" && box != "Thinking")
            warning("popup type " + quoted(box) +
                    " is none of Speaker, Dialogue, Thinking: the box of the line before stays");
        // "System" is left out although stagedAs may give it Kara's row as well; only other names
        // outside the cast get this warning.
        bool minor = !design::castMember(r.name) && r.name != "System";
        if (minor && (side == "L" || side == "R"))
            warning(quoted(r.name) +
                    " has no figure of its own and is shown with Kara's figure;"
                    " give the line the position N");
    }

    void choices(const DialogueLine& r) {
        const size_t n = r.options.size();
        if (n == 0)
            error("a choice set with no entries: the game skips it");
        else if (n > 4)
            error("a choice set of " + std::to_string(n) +
                  " entries: the choice window holds at most 4");
        else if (n == 1 || n == 4)
            warning(std::string(n == 1 ? "a choice set of 1 entry" : "a choice set of 4 entries") +
                    ": the choice window is laid out for 2 or 3");
        // The entries are checked even when their number is wrong, so one run shows all the
        // trouble in a set.
        for (size_t i = 0; i < n; ++i) entry(i + 1, splitEntry(r.options[i]));
    }

    // Works from the outside in: the ':', the ',', then the argument of the action. It leaves at
    // the first fault that makes the rest unreadable.
    void entry(size_t number, const ChoiceEntry& e) {
        const std::string which = "choice entry " + std::to_string(number);
        if (!e.hasColon)
            return error(which + " " + quoted(e.shown) +
                         " needs \"text:action,argument\"; it has no ':'");
        // The marker ends the text when its position plus its length is the text's size.
        // "Go_PREMIUM" has 10 characters with the marker at 2, and 2 + 8 = 10 passes; "Go_PREMIUM
        // now" has 14 and is reported. There is no return here, as the action can still be
        // checked.
        if (size_t at = e.shown.find(ChoiceEntry::kPremium);
            at != std::string::npos && at + ChoiceEntry::kPremium.size() != e.shown.size())
            error(which + ": the _PREMIUM marker must end the shown text; the button would show " +
                  quoted(e.label()));
        if (!e.hasComma)
            return error(which + ": the action " + quoted(e.actionPart) +
                         " needs a ',' and an argument");
        // Parsed once for line and dress; scene compares the argument as text and ignores this
        // value.
        std::optional<int32_t> n = parseInt32(e.argument);
        if (e.action == "line") {
            if (!n) return error(which + ": line needs a line number, not " + quoted(e.argument));
            target(*n, which + " goes to line");
        } else if (e.action == "dress") {
            if (!n) return error(which + ": dress needs a dress index, not " + quoted(e.argument));
            const int dresses = design::castMember(kKara)->dresses;
            // Dresses in choices count from 0 and index the pictures directly, while a Dress line
            // counts from 1: "dress,2" here and dress 3 there name the same picture of Kara.
            if (*n < 0 || *n >= dresses)
                return error(which + ": dress " + std::to_string(*n) +
                             " is outside Kara's dresses (0 to " + std::to_string(dresses - 1) +
                             ", counted from 0 in choices)");
            picture(design::dressPictures(kKara)[static_cast<size_t>(*n)],
                    which + ": dress " + std::to_string(*n));
        } else if (e.action == "scene") {
            bool known = false;
            std::string names;
            for (int scene : design::interludeScenes()) {
                // The comparison is by text, so "01" does not pass for scene 1. The loop runs on
                // after a match because it also collects the names for the message.
                known = known || e.argument == std::to_string(scene);
                names += (names.empty() ? "Scene" : ", Scene") + std::to_string(scene);
            }
            if (!known)
                error(which + ": there is no scene " + quoted("Scene" + e.argument) +
                      " (the scenes are " + names + ")");
        } else {
            error(which + ": unknown action " + quoted(e.action) +
                  " (the actions are line, dress and scene)");
        }
    }

    // Shared by AutoJump and the line action. Records count from 0, so in a complete script of 120
    // lines the targets 0 to 119 pass and 120 is reported.
    void target(int32_t record, const std::string& what) {
        const int limit = jumpLimit(script_);
        if (record < 0 || record >= limit)
            error(what + " " + std::to_string(record) +
                  ", outside the script (its lines are 0 to " + std::to_string(limit - 1) +
                  ", counted from 0)");
    }

    void jump(std::string_view content) {
        std::optional<int32_t> n = parseInt32(content);
        // Returning a call to error reports the fault and leaves in one step; the methods here use
        // it where the next test needs a usable value.
        if (!n) return error("AutoJump needs a line number, not " + quoted(content));
        target(*n, "AutoJump goes to line");
    }

    void chapterEnd(std::string_view content) {
        std::optional<int32_t> n = parseInt32(content);
        if (!n) return error("EndChapter needs a chapter number, not " + quoted(content));
        // In chapter 3 only EndChapter 3 passes.
        if (*n != script_.chapter)
            error("EndChapter " + std::to_string(*n) + " ends another chapter; this is chapter " +
                  std::to_string(script_.chapter));
    }

    void background(int32_t n) {
        // Backgrounds count from 0, and the return keeps a number out of range away from
        // backgroundPicture.
        if (n < 0 || n >= design::kBackgrounds)
            return error("background " + std::to_string(n) + " is outside the backgrounds (0 to " +
                         std::to_string(design::kBackgrounds - 1) + ")");
        picture(design::backgroundPicture(n), "background " + std::to_string(n));
    }

    void animation(const DialogueLine& r) {
        if (r.content == "ClockAnimation") {
            // The clock takes its text from the position field, which holds the figure's side in a
            // dialogue line.
            if (r.position.empty()) error("the clock needs a time text (\"Two hours\")");
        } else if (r.content != "ScreenWrapUpLeft" && r.content != "ScreenWrapUpRight") {
            warning("animation " + quoted(r.content) +
                    " does nothing (the animations are ScreenWrapUpLeft, ScreenWrapUpRight and "
                    "ClockAnimation)");
        }
    }

    void item(std::string_view name) {
        std::optional<lovelines::PhoneItem> found = lovelines::phoneItemFor(name);
        if (!found) return error("there is no phone item " + quoted(name));
        // The name is checked in any case, the picture only where the asset folder has phone
        // screens.
        if (context_.phoneScreens) picture(found->picture, "item " + quoted(name));
    }

    void dress(std::string_view who, int32_t k) {
        // Tested before the table lookup, so Dad gets this message whatever his row holds.
        if (who == "Dad") return warning("Dad has no dresses to change; this line changes nothing");
        const design::CastMember* member = design::castMember(who);
        if (!member)
            return warning(quoted(who) +
                           " has no dresses (Kara, Sara, Blake, Max and Alex do); "
                           "this line changes nothing");
        if (k < 1 || k > member->dresses)
            return error("dress " + std::to_string(k) + " is outside " + std::string(who) +
                         "'s dresses (1 to " + std::to_string(member->dresses) + ")");
        // Dress lines count from 1, hence the k - 1; the range test above keeps the index inside
        // the list.
        picture(design::dressPictures(who)[static_cast<size_t>(k - 1)],
                "dress " + std::to_string(k));
    }

    void sound(std::string_view kind, int32_t n) {
        // A warning and not an error, and the number is not looked at, since the line has no
        // effect.
        if (kind == "BGM") return warning("Sound;BGM plays nothing; the chapter's music runs on");
        if (kind != "OneShot")
            return warning("sound kind " + quoted(kind) + " plays nothing (use OneShot)");
        const std::vector<std::string> clips = design::oneShotClips();
        if (n < 1 || n > static_cast<int32_t>(clips.size()))
            return error("one-shot sound " + std::to_string(n) + " is outside the sounds (1 to " +
                         std::to_string(clips.size()) + ")");
        // One-shot sounds count from 1: sound 1 is the first clip.
        const std::string& clip = clips[static_cast<size_t>(n - 1)];
        if (context_.audio && context_.assets && !context_.assets->hasAudio(clip))
            error("one-shot sound " + std::to_string(n) + ": there is no clip " + clip +
                  " in the asset folder");
    }

    const ChapterScript& script_;
    const CheckContext& context_;
    Findings& findings_;
    // Counts from 1 once run has started.
    int line_ = 0;
};

}  // namespace

int jumpLimit(const ChapterScript& script) {
    // If reading stopped after 40 of 120 lines, a jump to 90 is still accepted, though the script
    // holds no such record; code that indexes the lines must test against count() instead.
    return script.complete() ? script.count() : script.fileLines;
}

void checkLines(const ChapterScript& script, const CheckContext& context, Findings& findings) {
    LineChecker(script, context, findings).run();
}

}  // namespace storycheck
