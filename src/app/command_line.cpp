/*
 * Turns argv into a CommandLine, or into the code the process should exit with. Options whose
 * empty or false default already means "not given" are bound straight to the result's fields. The
 * language, chapter, line and seed go through locals and are copied into optionals after a
 * successful parse. Checks and dependencies declared on the options run inside that parse, so a
 * returned CommandLine has passed them.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>

namespace lovelines::app {

std::variant<CommandLine, int> parseCommandLine(int argc, char** argv) {
    CommandLine cl;
    CLI::App app{"Lovelines: an interactive romance story."};
    std::string lang;
    int chapter = 0, line = 0;
    uint64_t seed = 0;

    auto* headless = app.add_flag("--headless", cl.headless,
                                  "No window and no sound: fixed 1/60 s frames driven by a "
                                  "command file, log lines on standard output");
    // Given without --headless, this is a parse error rather than a silently unused file.
    app.add_option("--commands", cl.commandsFile,
                   "The command file of a headless run (default: standard input)")
        ->check(CLI::ExistingFile)
        ->needs(headless);
    app.add_option("--save-dir", cl.saveDir,
                   "The private data folder: save, caches, analytics (default: "
                   "$XDG_DATA_HOME/lovelines or ~/.local/share/lovelines)");
    app.add_option("--assets", cl.assetsDir,
                   "The game's data folder, holding Scripts/ and the pictures (default: found "
                   "beside the binary)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--scripts", cl.scriptsDir, "The chapter script folder only")
        ->check(CLI::ExistingDirectory);
    // The environment variable is read only when the flag is absent, so the flag wins.
    app.add_option("--remote-config", cl.remoteConfigUrl,
                   "The address of the remote values (JSON over HTTPS)")
        ->envname("LOVELINES_REMOTE_CONFIG_URL");
    auto* langOption =
        app.add_option("--lang", lang, "The language, stored as picking it in the game would");
    auto* chapterOption = app.add_option("--chapter", chapter,
                                         "Start this chapter at once, skipping the screens "
                                         "before the story")
                              ->check(CLI::PositiveNumber);
    // Records count from 0, so 0 is accepted here, while --chapter must be at least 1.
    auto* lineOption = app.add_option("--line", line,
                                      "With --chapter: start at this record "
                                      "(0-based)")
                           ->check(CLI::NonNegativeNumber)
                           ->needs(chapterOption);
    auto* seedOption = app.add_option("--seed", seed, "Seed of the random numbers");
    app.add_option("--write-trace", cl.traceFile,
                   "Append every store write to this file, and whether the store took it");
    app.add_flag("--software-renderer", cl.softwareRenderer, "Draw the window in software");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help also arrives as an exception and gives 0; a bad flag gives a nonzero code.
        return app.exit(e);
    }
    // An option tests true when it was given, whatever its value: `--seed 0` gives a seed of 0,
    // while no --seed leaves the optional empty and main draws a fresh one.
    if (*langOption) cl.lang = lang;
    if (*chapterOption) cl.chapter = chapter;
    if (*lineOption) cl.line = line;
    if (*seedOption) cl.seed = seed;
    return cl;
}

}  // namespace lovelines::app
