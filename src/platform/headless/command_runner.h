#pragma once
// Carries out headless commands on the running scene, in simulated time: every frame is 1/60 s.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/headless/command.h"
#include "platform/headless/dump.h"
#include "platform/pointer_input.h"

namespace engine {
class Scene;
class RecordingAudio;
}  // namespace engine

namespace engine::headless {

class OffscreenCanvas;

inline constexpr double kFrameSeconds = 1.0 / 60;

class CommandRunner {
public:
    using Print = std::function<void(std::string_view line)>;
    CommandRunner(Scene& scene, const RecordingAudio& audio, OffscreenCanvas& canvas,
                  const DumpProviders& providers, Print print);

    // Runs one command; what went wrong, or nothing. After `quit`, finished() is true.
    std::optional<std::string> run(const Command& command);
    bool finished() const { return finished_; }

    void frames(long count);

private:
    std::optional<std::string> click(const std::string& name);
    std::optional<std::string> type(const std::string& name, const std::string& text);
    void tap(Vec2 canvasPoint);

    Scene& scene_;
    const RecordingAudio& audio_;
    OffscreenCanvas& canvas_;
    const DumpProviders& providers_;
    Print print_;
    PointerInput pointer_;
    bool finished_ = false;
};

}  // namespace engine::headless
