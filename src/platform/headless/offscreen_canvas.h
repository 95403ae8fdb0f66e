#pragma once
// The headless picture of the game: the software renderer drawing onto an off-screen surface of
// the canvas's full size (1080 x 1920, so screenshot pixels are canvas units from the top left).
// It draws only when a screenshot is asked for.
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Scene;
class Resources;
}  // namespace engine

namespace engine::headless {

class OffscreenCanvas {
public:
    OffscreenCanvas(const Resources& resources, const std::string& fontFolder);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    // Draws the scene and writes it to `file` as PNG; what went wrong, or nothing.
    std::optional<std::string> screenshot(const Scene& scene, const std::string& file);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine::headless
