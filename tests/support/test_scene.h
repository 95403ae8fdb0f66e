#pragma once
// A running scene on fake ports, for unit tests: a temporary private folder, recording audio,
// resources from a folder of the test's choosing, and frames of 1/60 s on demand.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/desktop_application.h"
#include "platform/pointer_input.h"
#include "platform/recording_audio.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/store/memory_store.h"
#include "support/temp_folder.h"

namespace testing_support {

class TestScene {
public:
    explicit TestScene(std::string dataFolder = LOVELINES_SOURCE_DIR "/assets")
        : privateFolder(folder_.path().string()),
          application({dataFolder, dataFolder + "/Scripts", privateFolder}),
          resources(dataFolder),
          scene({&application, &audio, &resources, &random, &audio.speech, &store}) {}

    static constexpr double kFrame = 1.0 / 60.0;

    // Each frame takes the pointer's presses and releases by the tap rules of every runner.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            pointer.beginFrame(scene.input());
            scene.frame(kFrame);
        }
    }
    // Runs frames until `seconds` of real time have passed.
    void run(double seconds) { frames(static_cast<int>(seconds / kFrame + 0.5)); }
    void tap(engine::Vec2 at = {540, 960}) {
        pointer.press(at);
        frames(1);
        pointer.release(at);
        frames(1);
    }

private:
    TempFolder folder_;  // made first, removed last

public:
    std::string privateFolder;
    engine::DesktopApplication application;
    engine::RecordingAudio audio;
    engine::Resources resources;
    engine::Random random{7};
    engine::MemoryStore store;
    engine::Scene scene;
    engine::PointerInput pointer;
};

}  // namespace testing_support
