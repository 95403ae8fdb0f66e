/*
 * Reads the options, runs the check, prints its findings and a summary, and on request adds the
 * branches and a choice graph. The graph comes last, so the findings are already printed when it
 * fails, and its failure makes the status 2 whatever they were. It is written as a DOT file, which
 * a separate dot process turns into an SVG under a time limit. A missing dot is only noted, while
 * a dot that fails or takes too long counts as a failure.
 */
#include "command_line.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "branches.h"
#include "choice_graph.h"
#include "game_check.h"

#ifndef STORYCHECK_SOURCE_ASSETS
#define STORYCHECK_SOURCE_ASSETS ""
#endif

// POSIX leaves this declaration to the program; runDot passes it on so that dot gets the same
// environment.
extern char** environ;

namespace storycheck {
namespace {
namespace fs = std::filesystem;

// The game's own data folder: beside the binary in a build tree, else the sources'.
std::string defaultAssets() {
    // The calls taking an error_code do not throw, so an unreadable link or a missing folder just
    // leads to the fallback below.
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For /x/build/bin/storycheck this is /x/build/assets; it counts only if it holds a
        // Scripts folder.
        fs::path built = (self.parent_path() / ".." / "assets").lexically_normal();
        if (fs::is_directory(built / "Scripts", ec)) return built.string();
    }
    return STORYCHECK_SOURCE_ASSETS;
}

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    // The <= also lets the empty entry after a closing ':' be tried, as in "/bin:"; an empty entry
    // leaves the bare program name, which is looked up in the current folder.
    for (size_t from = 0; from <= dirs.size();) {
        size_t to = dirs.find(':', from);
        if (to == std::string::npos) to = dirs.size();
        fs::path candidate = fs::path(dirs.substr(from, to - from)) / program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        from = to + 1;
    }
    return false;
}

// dot's exit status, -1 when it could not run, or kDotTooSlow when it was stopped: a large
// tangled graph can keep it laying out for hours.
constexpr int kDotTooSlow = -2;

int runDot(const std::string& dotFile, const std::string& svgFile, int seconds) {
    std::vector<std::string> args{"dot", "-Tsvg", dotFile, "-o", svgFile};
    std::vector<char*> argv;
    // These pointers lead into `args`, so its strings must not change or move before the spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    // posix_spawnp returns an error number instead of setting errno, so anything but 0 means that
    // no child was started.
    if (posix_spawnp(&pid, "dot", nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        // WNOHANG makes this a poll, since a blocking wait could not keep the deadline. It comes
        // before the time test, so a dot that finishes just in time still counts.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done < 0) return -1;
        // A dot ended by a signal has no exit status and gives -1 too.
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid, SIGKILL);
            // Waiting again collects the killed child, so no zombie stays behind and nothing is
            // still writing the SVG when it is removed.
            waitpid(pid, &status, 0);
            std::error_code ec;
            fs::remove(svgFile, ec);  // whatever it had begun is no picture
            return kDotTooSlow;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// `o` must name at least one language and one chapter, because front() on an empty vector is
// undefined; runCommandLine refuses --graph without both.
bool writeGraph(const GameCheckOptions& o, const std::string& outFile, int dotSeconds,
                std::ostream& out, std::ostream& err) {
    std::optional<ChapterScript> script =
        loadChapter(o.scriptsFolder, o.languages.front(), o.chapters.front());
    if (!script) {
        err << "storycheck: there is no chapter " << o.chapters.front() << " in "
            << o.languages.front() << " below " << o.scriptsFolder << "\n";
        return false;
    }
    {
        std::ofstream file(outFile);
        writeChoiceGraph(*script, file);
        file.close();  // a full disk shows only once the last bytes are written
        if (!file) {
            err << "storycheck: cannot write " << outFile << "\n";
            return false;
        }
    }
    out << "storycheck: wrote the choice graph of " << script->label << " to " << outFile << "\n";
    fs::path svg = fs::path(outFile).replace_extension(".svg");
    // A DOT file itself named out.svg gets its picture in out.svg.svg, so that dot does not
    // overwrite its own input.
    if (svg == fs::path(outFile)) svg += ".svg";
    if (!onPath("dot")) {
        out << "storycheck: note: no SVG made: the dot program (graphviz) is not installed\n";
    } else if (int status = runDot(outFile, svg.string(), dotSeconds); status == 0) {
        out << "storycheck: wrote " << svg.string() << "\n";
    } else if (status == kDotTooSlow) {
        err << "storycheck: dot did not make " << svg.string() << " within " << dotSeconds
            << " s and was stopped (--dot-seconds to wait longer)\n";
        return false;
    } else {
        err << "storycheck: dot could not make " << svg.string() << "\n";
        return false;
    }
    return true;
}

// Empty lists stand for every game language and chapters 1 to 9. A chapter that does not load or
// breaks off at a malformed line is passed over without a message here.
void writeBranches(const GameCheckOptions& o, std::ostream& out) {
    const std::vector<std::string>& languages = o.languages.empty() ? gameLanguages() : o.languages;
    std::vector<int> chapters = o.chapters;
    if (chapters.empty())
        for (int c = 1; c <= 9; ++c) chapters.push_back(c);
    for (const std::string& language : languages)
        for (int chapter : chapters)
            if (std::optional<ChapterScript> script =
                    loadChapter(o.scriptsFolder, language, chapter);
                script && script->complete())
                printBranches(*script, choiceBranches(*script), out);
}

// One error in nine scripts reads "storycheck: 1 error and 0 warnings in 9 scripts"; notes are not
// counted, so a run with only notes has no problems.
std::string summary(const GameCheck& check) {
    int errors = check.findings.count(Severity::Error);
    int warnings = check.findings.count(Severity::Warning);
    auto counted = [](int n, const char* what) {
        return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
    };
    std::string in = " in " + counted(check.scripts, "script");
    if (errors == 0 && warnings == 0) return "storycheck: no problems" + in;
    return "storycheck: " + counted(errors, "error") + " and " + counted(warnings, "warning") + in;
}

}  // namespace

int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CLI::App app{"storycheck: tells what is wrong with the chapter scripts, line by line.",
                 "storycheck"};
    std::string assets, scripts, language, graph;
    int chapter = 0, dotSeconds = 60;
    bool branches = false;
    app.add_option("--assets", assets,
                   "the game's data folder (scripts below Scripts/); default: the game's own");
    app.add_option("--scripts", scripts, "a scripts folder holding <Language>/Dialogue<n>.txt");
    app.add_option("--lang", language, "one language; translations are compared with English")
        ->check(CLI::IsMember(gameLanguages()));
    app.add_option("--chapter", chapter, "one chapter, 1 to 9")->check(CLI::Range(1, 9));
    app.add_option("--graph", graph,
                   "write the chapter's choice graph as DOT (and SVG when dot is installed); "
                   "needs --chapter and --lang");
    app.add_option("--dot-seconds", dotSeconds, "how long dot may lay out the graph's SVG")
        ->check(CLI::Range(1, 86400));
    app.add_flag("--branches", branches,
                 "for each choice set, the records each entry plays on its own before the ways "
                 "meet");

    // CLI11 takes a vector of arguments from the back, so they go in reversed and the program's
    // name comes last: {"storycheck", "--lang", "English"} becomes {"English", "--lang"}.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    if (!reversed.empty()) reversed.pop_back();  // the program's own name
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        // --help also arrives here as a ParseError, with exit code 0; every other code becomes 2.
        return app.exit(e, out, err) == 0 ? 0 : 2;
    }
    // 0 can stand for no chapter because the range check refuses it as a value.
    if (!graph.empty() && (chapter == 0 || language.empty())) {
        err << "storycheck: --graph needs one chapter and one language (--chapter N --lang NAME)\n";
        return 2;
    }

    GameCheckOptions o;
    o.assetsFolder = assets.empty() ? defaultAssets() : assets;
    o.scriptsFolder = scripts.empty() ? (fs::path(o.assetsFolder) / "Scripts").string() : scripts;
    if (!language.empty()) o.languages = {language};
    if (chapter != 0) o.chapters = {chapter};

    GameCheck check = checkGame(o);
    check.findings.print(out);
    out << summary(check) << "\n";
    if (branches) writeBranches(o, out);
    if (!graph.empty() && !writeGraph(o, graph, dotSeconds, out, err)) return 2;
    return check.findings.hasErrors() ? 1 : 0;
}

}  // namespace storycheck
