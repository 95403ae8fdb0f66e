/*
 * Runs the story checks over a scripts folder and gathers what they find in one GameCheck.
 * checkGame first settles what can be looked up (asset folder, font), then walks languages and
 * chapters: a script is loaded, checked on its own by checkChapter and, outside the reference
 * language, compared with the reference script of the same chapter. A missing folder, font or
 * script becomes a finding and the run goes on with what is left. The CheckContext only points at
 * the assets and the font, so both must outlive the checks.
 */
#include "game_check.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "flow_checks.h"
#include "language_checks.h"
#include "line_checks.h"
#include "platform/regular_file.h"
#include "platform/resources.h"
#include "story/dialogue_parser.h"
#include "text_fit_checks.h"

#ifndef STORYCHECK_SYSTEM_FONT
// A build may define this itself to name another font; fontFor falls back on it last.
#define STORYCHECK_SYSTEM_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace storycheck {
namespace {
namespace fs = std::filesystem;

bool isFolder(const fs::path& p) {
    // The error_code form makes a path that cannot be examined count as "no folder" instead of
    // throwing.
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// A font asked for by name is returned without a look at the disk, so a wrong path ends in the
// "cannot read the font" note and not in a silent switch to another font.
std::string fontFor(const GameCheckOptions& o) {
    if (!o.fontFile.empty()) return o.fontFile;
    fs::path body = fs::path(o.assetsFolder) / "Fonts" / "Body.ttf";
    // The test for an empty folder matters: without it the path would be the relative
    // Fonts/Body.ttf, looked up in the working directory.
    if (!o.assetsFolder.empty() && isFile(body)) return body.string();
    return STORYCHECK_SYSTEM_FONT;
}

}  // namespace

CheckContext assetContext(const engine::Resources& assets) {
    CheckContext c;
    c.assets = &assets;
    // These two flags keep a folder without built files from turning each Item line and one-shot
    // sound into a false "not there" error.
    c.phoneScreens = isFolder(fs::path(assets.dataFolder()) / "MobileScreen");
    c.audio = isFolder(fs::path(assets.dataFolder()) / "Audio");
    return c;
}

const std::vector<std::string>& gameLanguages() {
    static const std::vector<std::string> languages{"English", "Portuguese", "French", "Spanish",
                                                    "Italian"};
    // The list is built once and lives until the program ends, so callers may keep references to
    // it, as checkGame does with its first entry.
    return languages;
}

void checkChapter(const ChapterScript& script, const CheckContext& context, Findings& findings) {
    if (script.malformed)
        findings.error(script.label, script.malformed->line, script.malformed->what);
    // A malformed script is not given up: the lines it does hold still go through the checks
    // below.
    checkLines(script, context, findings);
    checkFlow(script, findings);
    if (context.font) checkTextFit(script, *context.font, findings);
}

std::optional<ChapterScript> loadChapter(const std::string& scriptsFolder,
                                         const std::string& language, int chapter,
                                         std::string* problem) {
    std::optional<std::string> relative =
        lovelines::DialogueParser::relativePath(language, chapter);
    if (!relative) return std::nullopt;
    std::optional<std::string> text =
        engine::readRegularFile(fs::path(scriptsFolder) / *relative, problem);
    if (!text) return std::nullopt;
    return readChapter(*text, *relative, language, chapter);
}

GameCheck checkGame(const GameCheckOptions& o) {
    GameCheck result;
    Findings& findings = result.findings;

    // Declared outside the branch because the context keeps pointing at it until the last chapter
    // is checked.
    std::unique_ptr<engine::Resources> assets;
    CheckContext context;
    if (!o.assetsFolder.empty()) {
        assets = std::make_unique<engine::Resources>(o.assetsFolder);
        // This replaces the whole context, so the font pointer has to be set after it.
        context = assetContext(*assets);
        if (!context.phoneScreens)
            findings.note("phone screens (MobileScreen/*) are made at build time; " +
                          o.assetsFolder +
                          " has none, so Item pictures were not looked up "
                          "(check a built asset folder: --assets build/release/assets)");
        if (!context.audio)
            findings.note("sounds (Audio/*) are made at build time; " + o.assetsFolder +
                          " has none, so one-shot clips were not looked up");
    } else {
        findings.note("no asset folder: no picture or sound was looked up");
    }
    const std::string fontFile = fontFor(o);
    engine::TextFit font(fontFile);
    if (font.loaded())
        context.font = &font;
    else
        findings.note("texts were not measured: cannot read the font " + fontFile);

    const std::vector<std::string>& languages = o.languages.empty() ? gameLanguages() : o.languages;
    std::vector<int> chapters = o.chapters;
    if (chapters.empty())
        for (int c = 1; c <= 9; ++c) chapters.push_back(c);

    const std::string& reference = gameLanguages().front();
    for (const std::string& language : languages) {
        if (!isFolder(fs::path(o.scriptsFolder) / language)) {
            // A language not asked for by name may simply not be translated yet.
            if (language == reference || !o.languages.empty())
                findings.error(language + "/", 0,
                               "there are no " + language + " scripts in " + o.scriptsFolder);
            else
                findings.warning(language + "/", 0,
                                 "there are no " + language + " scripts yet; the game cannot be " +
                                     "played in " + language);
            // One finding stands for the whole language; going on would add one for each chapter.
            continue;
        }
        for (int chapter : chapters) {
            std::string problem;
            std::optional<std::string> relative =
                lovelines::DialogueParser::relativePath(language, chapter);
            std::optional<ChapterScript> script =
                loadChapter(o.scriptsFolder, language, chapter, &problem);
            if (!script) {
                std::error_code ec;
                // loadChapter gives none both for a missing and for an unreadable file; the second
                // look only picks the right message.
                bool there = fs::exists(fs::path(o.scriptsFolder) / *relative, ec);
                findings.error(*relative, 0,
                               (there ? "the script cannot be read (" + problem + ")"
                                      : std::string("there is no such script")) +
                                   ": the game cannot open chapter " + std::to_string(chapter) +
                                   " in " + language);
                continue;
            }
            // Counts scripts checked; the reference script loaded below for comparison is not
            // counted again.
            ++result.scripts;
            checkChapter(*script, context, findings);
            if (language == reference) continue;
            // The reference is loaded afresh here, so a translation can be compared even when
            // English is not among the languages asked for.
            if (auto english = loadChapter(o.scriptsFolder, reference, chapter))
                compareStructure(*english, *script, findings);
            else
                findings.error(script->label, 0,
                               "there is no " + reference + " script to compare it with");
        }
    }
    return result;
}

}  // namespace storycheck
