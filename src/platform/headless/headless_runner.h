#pragma once
// The game with no window and no sound device, driven by a command file (see command.h): fixed
// frames of 1/60 s run as fast as they can. A failing command stops the run with exit code 1 and
// "commands:LINE: ..." on stderr. `quit`, the end of the commands, or the game quitting first
// wait up to 10 s of real time for background work, then the run ends with 0.
#include <chrono>
#include <functional>
#include <string>

#include "platform/headless/dump.h"

namespace engine {
class Scene;
class RecordingAudio;
}  // namespace engine

namespace engine::headless {

struct HeadlessOptions {
    std::string commandsFile;  // empty: standard input
    std::string fontFolder;    // holds Body.ttf and Title.ttf
    DumpProviders providers;
    // Waits for work in flight (a remote fetch); true when none is left. Unset: the remote
    // configuration port's, when there is one.
    std::function<bool(std::chrono::milliseconds)> waitForBackground;
};

// Log lines go to standard output, verbatim, one a line. The composition root calls it first
// thing, so that every line of the run goes there; dumps are log lines too.
void logToStdout();

int runHeadless(Scene& scene, const RecordingAudio& audio, const HeadlessOptions& options);

}  // namespace engine::headless
