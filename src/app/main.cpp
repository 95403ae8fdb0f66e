// The composition root: reads the flags, makes the folders, the services and the engine's
// ports, builds the game and hands it to the window or the headless runner.
#include <cstdio>
#include <filesystem>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <memory>
#include <random>

#include "app/command_line.h"
#include "app/folders.h"
#include "app/services.h"
#include "design/dump_providers.h"
#include "design/game_setup.h"
#include "platform/desktop_application.h"
#include "platform/espeak/espeak_speech.h"
#include "platform/headless/headless_runner.h"
#include "platform/ports.h"
#include "platform/recording_audio.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/window_runner.h"

namespace fs = std::filesystem;
using namespace lovelines;

namespace {
int fail(const std::string& message) {
    std::fprintf(stderr, "lovelines: %s\n", message.c_str());
    return 2;
}

uint64_t freshSeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) | device();
}
}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Picture rasters are large and short-lived: mapped on their own, they go back to the
    // system when freed instead of staying in the heap.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    auto parsed = app::parseCommandLine(argc, argv);
    if (auto* exitCode = std::get_if<int>(&parsed)) return *exitCode;
    const app::CommandLine& cl = std::get<app::CommandLine>(parsed);
    // Before anything logs: the headless log is matched line by line on standard output.
    if (cl.headless) engine::headless::logToStdout();

    fs::path data;
    if (!cl.assetsDir.empty()) {
        data = fs::absolute(cl.assetsDir);
    } else {
        std::string looked;
        auto found = app::findDataFolder(looked);
        if (!found)
            return fail("the game's data folder was not found (looked in " + looked +
                        "); pass --assets DIR");
        data = *found;
    }
    fs::path saveFolder = cl.saveDir.empty() ? app::defaultSaveFolder() : fs::path(cl.saveDir);
    std::error_code ec;
    fs::create_directories(saveFolder, ec);
    if (!fs::is_directory(saveFolder, ec))
        return fail("cannot make the private data folder " + saveFolder.string());
    fs::path scripts = cl.scriptsDir.empty() ? data / "Scripts" : fs::absolute(cl.scriptsDir);

    std::string error;
    std::unique_ptr<app::Services> services = app::Services::make(cl, saveFolder, error);
    if (!services) return fail(error);

    engine::DesktopApplication application({data.string(), scripts.string(), saveFolder.string()});
    engine::Resources resources(data.string());
    engine::Random random(cl.seed ? *cl.seed : freshSeed());
    engine::RecordingAudio recordingAudio;
    std::unique_ptr<engine::MixerAudio> mixerAudio;
    if (!cl.headless)
        mixerAudio =
            std::make_unique<engine::MixerAudio>(resources, engine::MixerAudio::Opening::Later);
    engine::AudioBackend& audio =
        mixerAudio ? static_cast<engine::AudioBackend&>(*mixerAudio) : recordingAudio;
    // Headless, what is read aloud is recorded for the dump; in the window, espeak-ng says it.
    std::unique_ptr<engine::EspeakSpeech> voice;
    if (!cl.headless) voice = std::make_unique<engine::EspeakSpeech>();
    engine::Speech& speech = voice ? static_cast<engine::Speech&>(*voice) : recordingAudio.speech;

    int code = 0;
    {
        engine::Ports ports = services->ports();
        ports.application = &application;
        ports.audio = &audio;
        ports.resources = &resources;
        ports.random = &random;
        ports.speech = &speech;
        engine::Scene scene(ports);
        services->attach(scene);

        design::StartOptions start;
        start.lang = cl.lang;
        start.chapter = cl.chapter;
        start.line = cl.line;
        if (!cl.scriptsDir.empty()) start.scriptsDir = scripts.string();
        start.headless = cl.headless;
        design::buildGame(scene, start);

        std::string fonts = (data / "Fonts").string();
        if (cl.headless) {
            engine::headless::HeadlessOptions options;
            options.commandsFile = cl.commandsFile;
            options.fontFolder = fonts;
            options.providers = {
                {"state", [](engine::headless::Json& v) { v = design::stateDump(); }},
                {"stack", [](engine::headless::Json& v) { v = design::stackDump(); }},
                {"story", [&scene](engine::headless::Json& v) { v = design::storyDump(scene); }},
            };
            code = engine::headless::runHeadless(scene, recordingAudio, options);
        } else {
            engine::WindowOptions options;
            options.softwareRenderer = cl.softwareRenderer;
            options.fontFolder = fonts;
            // The sound device takes a while to open and nothing is heard before the first frame.
            options.firstFramePresented = [&mixerAudio] { mixerAudio->openDevice(); };
            code = engine::runWindow(scene, options);
        }
        services->stopBackgroundWork(scene);
    }
    return code;
}
