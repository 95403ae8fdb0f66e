#pragma once
// The game in a window: a resizable portrait window, 60 frames a second of real frame time,
// until the game quits or the window is closed. No SDL in this header.
#include <functional>
#include <string>

namespace engine {

class Scene;

struct WindowOptions {
    std::string title = "Lovelines";
    int width = 540, height = 960;
    bool softwareRenderer = false;
    std::string fontFolder;  // holds Body.ttf and Title.ttf
    // Called once the first frame is on screen: slow start-up work that can wait for it.
    std::function<void()> firstFramePresented;
};

// Returns the process's exit code: 0 when the game or the player quit, 1 when no window could
// be made (logged).
int runWindow(Scene& scene, const WindowOptions& options);

}  // namespace engine
