#pragma once
// The game in a browser tab: the canvas fills the page and the game's portrait canvas is
// letterboxed in it at the screen's own pixel density; one frame per animation frame of the
// browser; the pointer by mouse or touch, the back key as Escape or the browser's back gesture;
// the game pauses while the page is hidden. No SDL in this header.
#include <functional>
#include <string>

namespace engine {
class Scene;
}

namespace engine::web {

struct BrowserOptions {
    std::string fontFolder;  // holds Body.ttf and Title.ttf
    // Called once the first frame is on the canvas.
    std::function<void()> firstFramePresented;
    // Runs the game's pause (which saves its place) as the page is hidden or left, and keeps
    // what it wrote; without it the pause runs on its own.
    std::function<void(const std::function<void()>& pause)> pausing;
};

// Starts the frame loop and returns; the loop runs from the browser's event loop until the game
// quits. False when no canvas could be drawn on (logged).
bool runInBrowser(Scene& scene, BrowserOptions options);

}  // namespace engine::web
