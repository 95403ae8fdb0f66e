// The nine chapters played headless from their first line to their end, as fast as the game
// lets a reader go: each line typed to its end, then a tap; at a choice, the first one; an
// interlude read to its end, then "Continue". The commands are found by driving the game through
// a pipe and reading its dumps, written to one command file per chapter, then each file is
// played again on its own and timed. Reports the simulated seconds those commands take in the
// game beside the real seconds the runs took.
// Command files are kept in $LOVELINES_PLAYTHROUGH_DIR when it is set.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "child_process.h"
#include "design/story_screen.h"

namespace {
namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int kStoryState = 3;         // GameplayScreen
constexpr long kMostCommands = 20000;  // per chapter: far beyond any chapter's length

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "lovelines-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    std::string path;
};

size_t codePoints(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

struct Chapter {
    std::vector<std::string> commands;
    long frames = 0;
    bool finished = false;  // the story screen was left at the script's end
    int lastLine = 0;
    std::string stuck;  // why the chapter could not be played on, if it could not
};

// The game under a pipe: one command at a time, each followed by a dump when asked.
class Driver {
public:
    Driver(int chapter, const std::string& saveDir)
        : game_({LOVELINES_GAME, "--headless", "--chapter", std::to_string(chapter), "--seed", "1",
                 "--save-dir", saveDir}) {}

    bool step(const std::string& command, long frames, Chapter& into) {
        if (!game_.send(command)) return false;
        into.commands.push_back(command);
        into.frames += frames;
        return true;
    }
    bool dump(Json& out) {
        if (!game_.send("dump")) return false;
        for (std::string line; game_.readLine(line);) {
            if (line.rfind("{\"state\"", 0) != 0) continue;  // a log line of the game
            out = Json::parse(line, nullptr, false);
            return !out.is_discarded();
        }
        return false;
    }

private:
    bench::PipedChild game_;
};

// The first choice's button name, from the dump's list of choices (names, or objects that
// carry a name or a path).
std::string firstChoice(const Json& story) {
    if (!story.contains("choices") || !story["choices"].is_array() || story["choices"].empty())
        return {};
    const Json& first = story["choices"].front();
    if (first.is_string()) return first.get<std::string>();
    if (first.is_object() && first.contains("name") && first["name"].is_string())
        return first["name"].get<std::string>();
    if (first.is_object() && first.contains("path") && first["path"].is_string()) {
        std::string path = first["path"].get<std::string>();
        return path.substr(path.rfind('/') + 1);
    }
    return {};
}

Chapter explore(int number, const std::string& saveDir) {
    Chapter chapter;
    Driver game(number, saveDir);
    bool seenStory = false;
    Json interludeTexts;
    int idleTaps = 0, lineBefore = -1;
    while (static_cast<long>(chapter.commands.size()) < kMostCommands) {
        Json d;
        if (!game.dump(d)) {
            chapter.stuck = "the game ended before the chapter did";
            return chapter;
        }
        const bool storyState = d["state"] == kStoryState;
        if (storyState && seenStory && !d["story"].is_object()) {
            // An interlude a choice loaded: read to its last word, then back to the story.
            if (d["texts"] != interludeTexts) {
                interludeTexts = d["texts"];
                game.step("frames 30", 30, chapter);
            } else {
                game.step("click ContinueButtonClicked", 2, chapter);
            }
            continue;
        }
        interludeTexts = nullptr;
        if (!storyState || !d["story"].is_object()) {
            if (seenStory) {
                chapter.finished = true;
                return chapter;
            }
            if (chapter.frames > 600) {
                chapter.stuck = "the story screen never came up";
                return chapter;
            }
            game.step("frames 1", 1, chapter);
            continue;
        }
        seenStory = true;
        const Json& s = d["story"];
        chapter.lastLine = s.value("lineNum", 0);
        if (s.value("isTyping", false)) {
            size_t left = codePoints(s.value("dialogue", std::string())) -
                          std::min(codePoints(s.value("dialogue", std::string())),
                                   codePoints(s.value("shownText", std::string())));
            long frames = std::max<long>(
                1, std::lround(std::ceil(static_cast<double>(left) *
                                         lovelines::design::kStoryTypingSpeed * 60)) +
                       1);
            game.step("frames " + std::to_string(frames), frames, chapter);
        } else if (s.value("isAnimationPlaying", false)) {
            game.step("frames 15", 15, chapter);
        } else if (std::string choice = firstChoice(s); !choice.empty()) {
            game.step("click " + choice, 2, chapter);
        } else if (s.value("playerTalking", false)) {
            chapter.stuck = "a choice shows at line " + std::to_string(chapter.lastLine) +
                            " but the dump names no choice buttons";
            return chapter;
        } else {
            idleTaps = chapter.lastLine == lineBefore ? idleTaps + 1 : 0;
            lineBefore = chapter.lastLine;
            if (idleTaps > 5) {
                chapter.stuck =
                    "taps stopped playing lines at line " + std::to_string(chapter.lastLine);
                return chapter;
            }
            game.step("tap", 2, chapter);
        }
    }
    chapter.stuck = "more than " + std::to_string(kMostCommands) + " commands";
    return chapter;
}

// Runs of `frames N` become one, so the replay reads no more lines than it needs.
std::vector<std::string> merged(const std::vector<std::string>& commands) {
    std::vector<std::string> out;
    long pending = 0;
    for (const std::string& c : commands) {
        if (c.rfind("frames ", 0) == 0) {
            pending += std::stol(c.substr(7));
            continue;
        }
        if (pending) out.push_back("frames " + std::to_string(pending));
        pending = 0;
        out.push_back(c);
    }
    if (pending) out.push_back("frames " + std::to_string(pending));
    return out;
}

void BM_PlaythroughSimulatedBesideReal(benchmark::State& state) {
    ScratchFolder scratch;
    const char* keep = std::getenv("LOVELINES_PLAYTHROUGH_DIR");
    const std::string folder = keep && *keep ? keep : scratch.path;
    std::error_code ec;
    fs::create_directories(folder, ec);

    double simulated = 0, real = 0;
    int finished = 0, records = 0;
    std::string notes;
    for (auto _ : state) {
        for (int n = 1; n <= 9; ++n) {
            ScratchFolder exploreSave, replaySave;
            Chapter chapter = explore(n, exploreSave.path);
            const std::string file = folder + "/chapter" + std::to_string(n) + ".commands";
            {
                std::ofstream out(file);
                out << "# Chapter " << n << ": every line to the end, the first choice at each\n";
                for (const std::string& c : merged(chapter.commands)) out << c << '\n';
            }
            bench::ChildRun run =
                bench::runChild({LOVELINES_GAME, "--headless", "--chapter", std::to_string(n),
                                 "--seed", "1", "--save-dir", replaySave.path, "--commands", file});
            if (run.exitCode != 0) {
                notes += " chapter " + std::to_string(n) + ": the replay failed;";
                continue;
            }
            simulated += static_cast<double>(chapter.frames) / 60;
            real += run.seconds;
            records += chapter.lastLine;
            if (chapter.finished) {
                ++finished;
            } else {
                notes += " chapter " + std::to_string(n) + ": " + chapter.stuck + ";";
            }
        }
    }
    state.counters["simulated_s"] = simulated;
    state.counters["real_s"] = real;
    state.counters["speedup"] = real > 0 ? simulated / real : 0;
    state.counters["chapters_finished"] = finished;
    state.counters["lines_reached"] = records;
    if (!notes.empty()) state.SetLabel(notes.substr(1));
}
BENCHMARK(BM_PlaythroughSimulatedBesideReal)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
