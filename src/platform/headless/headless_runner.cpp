/*
 * Reads commands line by line from a file or standard input, parses each and hands it to a
 * CommandRunner until a quit, the end of input or the first failure. A failure returns 1 at once,
 * without waiting for background work; the other endings wait first and return 0. Dumps travel
 * through log(), so they reach whatever sink is set.
 */
#include "platform/headless/headless_runner.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <variant>

#include "platform/headless/command_runner.h"
#include "platform/headless/offscreen_canvas.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/services/remote_config.h"

namespace engine::headless {
namespace {
constexpr std::chrono::seconds kBackgroundWait{10};

void finishBackground(const Ports& ports, const HeadlessOptions& options) {
    bool settled = true;
    // The callback replaces the wait on the remote configuration port rather than adding to it;
    // with neither there is nothing to wait for.
    if (options.waitForBackground) {
        settled = options.waitForBackground(kBackgroundWait);
    } else if (ports.remoteConfig) {
        settled = ports.remoteConfig->waitForFetch(kBackgroundWait);
    }
    // Only a warning: the run still ends with 0.
    if (!settled) std::fprintf(stderr, "headless: background work still running after 10 s\n");
}
}  // namespace

void logToStdout() {
    setLogSink([](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        // Output to a pipe or file is otherwise held in a buffer, and a reader would get the lines
        // late.
        std::fflush(stdout);
    });
}

int runHeadless(Scene& scene, const RecordingAudio& audio, const HeadlessOptions& options) {
    std::ifstream file;
    if (!options.commandsFile.empty()) {
        file.open(options.commandsFile);
        if (!file) {
            std::fprintf(stderr, "commands: cannot read %s\n", options.commandsFile.c_str());
            return 1;
        }
    }
    std::istream& in = options.commandsFile.empty() ? std::cin : file;

    OffscreenCanvas canvas(scene.resources(), options.fontFolder);
    // A dump is a log line, so it never interleaves with lines logged from other threads.
    CommandRunner runner(scene, audio, canvas, options.providers,
                         [](std::string_view line) { log(line); });
    std::string line;
    int number = 0;
    // The read comes last in the condition, so no further input is consumed once the run is over.
    while (!runner.finished() && !scene.application().quitRequested() && std::getline(in, line)) {
        ++number;
        ParsedLine parsed = parseCommand(line, number);
        std::optional<std::string> failure;
        // A line that holds neither an error nor a command only moves the line number on.
        if (auto* error = std::get_if<CommandError>(&parsed)) {
            failure = error->message;
        } else if (auto* command = std::get_if<Command>(&parsed)) {
            // An exception from a command becomes an ordinary failure with its line number.
            try {
                failure = runner.run(*command);
            } catch (const std::exception& e) {
                failure = std::string("failed: ") + e.what();
            }
        }
        if (failure) {
            // Puts the lines logged so far ahead of the error when both streams go to the same
            // place.
            std::fflush(stdout);
            std::fprintf(stderr, "%s\n", CommandError{number, *failure}.text().c_str());
            return 1;
        }
    }
    finishBackground(scene.ports(), options);
    return 0;
}

}  // namespace engine::headless
