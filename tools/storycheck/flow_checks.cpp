#include "flow_checks.h"

#include <algorithm>
#include <deque>
#include <set>

#include "story_flow.h"

namespace storycheck {
namespace {

constexpr int32_t kLinesPerBreak = 30;

std::string lineList(const std::vector<int32_t>& records) {
    std::string out;
    for (size_t i = 0; i < records.size() && i < 6; ++i)
        out += (i ? ", " : "") + std::to_string(records[i] + 1);
    return records.size() > 6 ? out + ", ..." : out;
}

// Lines that play on by themselves lead to exactly one next line; a loop among them never stops.
void checkJumpLoops(const ChapterScript& script, Findings& findings) {
    const int32_t n = script.count();
    auto next = [&](int32_t i) -> std::optional<int32_t> {
        Stop stop = Stop::Waits;
        std::optional<int32_t> to = playsOnTo(script, i, stop);
        return to && *to < n ? to : std::nullopt;
    };
    enum : char { Unvisited, OnWalk, Done };
    std::vector<char> state(static_cast<size_t>(n), Unvisited);
    for (int32_t start = 0; start < n; ++start) {
        std::vector<int32_t> walk;
        std::optional<int32_t> at = start;
        while (at && state[static_cast<size_t>(*at)] == Unvisited) {
            state[static_cast<size_t>(*at)] = OnWalk;
            walk.push_back(*at);
            at = next(*at);
        }
        if (at && state[static_cast<size_t>(*at)] == OnWalk) {
            std::vector<int32_t> loop(std::find(walk.begin(), walk.end(), *at), walk.end());
            int32_t jump = -1;
            for (int32_t i : loop)
                if (kindOf(script.lines[static_cast<size_t>(i)]) == "AutoJump" &&
                    (jump < 0 || i < jump))
                    jump = i;
            findings.error(script.label, jump + 1,
                           "AutoJump leads back to itself without a line that waits: lines " +
                               lineList(loop) + " play for ever");
        }
        for (int32_t i : walk) state[static_cast<size_t>(i)] = Done;
    }
}

// Follows every way through the chapter tap by tap, as the player's per-frame step plays it.
// The ways form a graph whose nodes are the lines left on screen (node L) and the taps that play
// a line (node count + L), from the start (node 2 * count); it tells where the chapter can end.
class TapWalk {
public:
    TapWalk(const ChapterScript& s, Findings& f)
        : script_(s),
          findings_(f),
          chains_(s),
          next_(2 * size_t(s.count()) + 1),
          ends_(next_.size(), false) {}

    void run() {
        from_ = startNode();
        playsOnItsOwn(0);  // the start plays line 0 without a tap
        while (!onScreen_.empty() || !taps_.empty()) {
            if (!onScreen_.empty()) {
                auto [line, stop] = onScreen_.front();
                onScreen_.pop_front();
                from_ = line;
                goOn(line, stop);
            } else {
                int32_t at = taps_.front();
                taps_.pop_front();
                from_ = script_.count() + at;
                tap(at);
            }
        }
        unreached();
        neverEnding();
    }

private:
    int32_t startNode() const { return 2 * script_.count(); }

    void tap(int32_t lineNum) {
        ChainEnd c = play(lineNum);
        if (c.stop == Stop::PastEnd || c.stop == Stop::Loop) {
            ends_[size_t(from_)] = true;  // reported on their own
            return;
        }
        if ((c.line + 1) % kLinesPerBreak != 0) return settled(c.line, c.stop);
        if (spoilsBreak(c.stop)) {
            breakFallsOn(c.line, c.stop);
            return settled(c.line, c.stop);
        }
        playsOnItsOwn(c.line + 1);  // the break's end
    }

    // A chain started by anything but a tap: the story start, a break's end, a pick, the end of
    // an animation. No break follows it.
    void playsOnItsOwn(int32_t from) {
        ChainEnd c = play(from);
        settled(c.line, c.stop);
    }

    // The line `line` is on screen and the next line to play is the one after it.
    void settled(int32_t line, Stop stop) {
        if (stop == Stop::PastEnd || stop == Stop::Loop || stop == Stop::End) {
            ends_[size_t(from_)] = true;
            return;
        }
        next_[size_t(from_)].push_back(line);
        if (settled_.insert(line).second) onScreen_.push_back({line, stop});
    }

    void goOn(int32_t line, Stop stop) {
        switch (stop) {
            case Stop::Waits:
            case Stop::Item:
                nextTap(line + 1);
                break;
            case Stop::Animation:
                playsOnItsOwn(line + 1);
                break;
            case Stop::Choice:
                for (const auto& entry : script_.lines[static_cast<size_t>(line)].options) {
                    Pick p = afterPick(script_, line, entry);
                    if (p.then == Pick::Then::Plays)
                        playsOnItsOwn(p.from);
                    else if (p.then == Pick::Then::NextTap)
                        nextTap(p.from);
                }
                // A set with no entry that goes is an error of its own, not a way round.
                if (next_[size_t(line)].empty()) ends_[size_t(line)] = true;
                break;
            default:
                break;
        }
    }

    void nextTap(int32_t lineNum) {
        next_[size_t(from_)].push_back(script_.count() + lineNum);
        if (tapped_.insert(lineNum).second) taps_.push_back(lineNum);
    }

    ChainEnd play(int32_t from) {
        ChainEnd c = chains_.from(from);
        if (c.stop == Stop::PastEnd && !ranPastEnd_) {
            ranPastEnd_ = true;
            findings_.error(script_.label, script_.count(),
                            "the story runs past the last line: a way through the chapter ends "
                            "here without EndChapter");
        }
        return c;
    }

    static bool spoilsBreak(Stop stop) {
        return stop == Stop::Choice || stop == Stop::Animation || stop == Stop::Item ||
               stop == Stop::End;
    }

    void breakFallsOn(int32_t line, Stop stop) {
        if (!breakReported_.insert(line).second) return;
        std::string what;
        switch (stop) {
            case Stop::Choice:
                what = "this choice set; the break plays on past it and the choice is lost";
                break;
            case Stop::Animation:
                what =
                    "this animation; its end and the break's end both play on, so a line is "
                    "skipped";
                break;
            case Stop::Item:
                what = "this phone item; the break plays on with the phone still on screen";
                break;
            default:
                what = "the chapter's end; the break is counted after the chapter is over";
                break;
        }
        findings_.error(
            script_.label, line + 1,
            "the break after every 30th line falls on " + what + " (move the line by one or more)");
    }

    void unreached() {
        const int32_t n = script_.count();
        for (int32_t i = 0; i < n;) {
            if (chains_.played(i)) {
                ++i;
                continue;
            }
            int32_t end = i;
            while (end + 1 < n && !chains_.played(end + 1)) ++end;
            std::string lines = end == i ? "line " + std::to_string(i + 1) + " is"
                                         : "lines " + std::to_string(i + 1) + " to " +
                                               std::to_string(end + 1) + " are";
            findings_.error(script_.label, i + 1,
                            lines + " never reached: no way from the chapter's start leads here");
            i = end + 1;
        }
    }

    // A way that goes round for ever among lines that wait: the player taps on and the chapter
    // never ends. Only a choice parts ways, so it is told at the start or at the choice entry
    // that leads there.
    void neverEnding() {
        std::vector<std::vector<int32_t>> back(next_.size());
        for (size_t from = 0; from < next_.size(); ++from)
            for (int32_t to : next_[from]) back[size_t(to)].push_back(int32_t(from));
        std::vector<bool> ends = ends_;
        std::vector<int32_t> todo;
        for (size_t i = 0; i < ends.size(); ++i)
            if (ends[i]) todo.push_back(int32_t(i));
        while (!todo.empty()) {
            const int32_t at = todo.back();
            todo.pop_back();
            for (int32_t from : back[size_t(at)])
                if (!ends[size_t(from)]) {
                    ends[size_t(from)] = true;
                    todo.push_back(from);
                }
        }
        if (!ends[size_t(startNode())]) {
            findings_.error(script_.label, 1,
                            "the chapter never ends: every way from its start goes round for "
                            "ever without reaching EndChapter");
            return;
        }
        for (int32_t line : settled_) {
            if (!ends[size_t(line)] || kindOf(script_.lines[size_t(line)]) != "Options") continue;
            int number = 0;
            for (const auto& entry : script_.lines[size_t(line)].options) {
                ++number;
                std::optional<int32_t> node = entryNode(line, entry);
                if (!node || ends[size_t(*node)]) continue;
                findings_.error(script_.label, line + 1,
                                "choice entry " + std::to_string(number) +
                                    " leads where the chapter never ends: its way goes round "
                                    "for ever without reaching EndChapter");
            }
        }
    }

    // The node a pick of the entry leads to; none when it leads nowhere or ends the chapter.
    std::optional<int32_t> entryNode(int32_t line, std::string_view entry) {
        Pick p = afterPick(script_, line, entry);
        if (p.then == Pick::Then::NextTap) return script_.count() + p.from;
        if (p.then != Pick::Then::Plays) return std::nullopt;
        ChainEnd c = chains_.from(p.from);
        if (c.stop == Stop::PastEnd || c.stop == Stop::Loop || c.stop == Stop::End)
            return std::nullopt;
        return c.line;
    }

    const ChapterScript& script_;
    Findings& findings_;
    Chains chains_;
    std::vector<std::vector<int32_t>> next_;  // the nodes each node leads to
    std::vector<bool> ends_;                  // the node ends the chapter at once
    int32_t from_ = 0;                        // the node being followed
    std::deque<std::pair<int32_t, Stop>> onScreen_;
    std::deque<int32_t> taps_;
    std::set<int32_t> tapped_, settled_, breakReported_;
    bool ranPastEnd_ = false;
};

}  // namespace

void checkFlow(const ChapterScript& script, Findings& findings) {
    checkJumpLoops(script, findings);
    if (!script.complete()) {
        findings.note("the ways through the chapter are followed once line " +
                          std::to_string(script.malformed->line) + " is fixed",
                      script.label);
        return;
    }
    if (script.count() > 0) TapWalk(script, findings).run();
}

}  // namespace storycheck
