/*
 * Turns each command into input on the scene, then steps the scene in fixed frames so the input
 * takes effect before the next command. run() picks the action; taps and clicks share one pointer,
 * and frames() is the only place here that advances the scene. Typing, pausing, resuming,
 * screenshots and dumps act without running a frame. A returned text says what went wrong, nullopt
 * that the command was carried out.
 */
#include "platform/headless/command_runner.h"

#include <cmath>
#include <vector>

#include "platform/headless/button_finder.h"
#include "platform/headless/offscreen_canvas.h"
#include "platform/layout.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace engine::headless {

CommandRunner::CommandRunner(Scene& scene, const RecordingAudio& audio, OffscreenCanvas& canvas,
                             const DumpProviders& providers, Print print)
    : scene_(scene),
      audio_(audio),
      canvas_(canvas),
      providers_(providers),
      print_(std::move(print)) {}

void CommandRunner::frames(long count) {
    // The quit request is checked before each frame, so a long wait ends early once the game
    // quits; a count of zero or less runs nothing.
    for (long i = 0; i < count && !scene_.application().quitRequested(); ++i) {
        pointer_.beginFrame(scene_.input());
        scene_.frame(kFrameSeconds);
    }
}

// Press and release each get their own frame, so the scene sees the button go down before it comes
// up.
void CommandRunner::tap(Vec2 canvasPoint) {
    pointer_.press(canvasPoint);
    frames(1);
    pointer_.release(canvasPoint);
    frames(1);
}

std::optional<std::string> CommandRunner::click(const std::string& name) {
    ButtonMatch match = findButton(scene_, name);
    if (!match.button) return match.error;
    Object& target = match.button->object();
    // Aimed, so whatever lies above the button cannot take the press; the release next frame
    // fires it.
    scene_.input().aimedAt = &target;
    tap(worldBox(target).center());
    // Cleared only after both frames; left set, it would still point at this button during later
    // plain taps.
    scene_.input().aimedAt = nullptr;
    return std::nullopt;
}

std::optional<std::string> CommandRunner::type(const std::string& name, const std::string& text) {
    std::vector<InputField*> fields;
    for (InputField* field : scene_.findAllOfType<InputField>())
        if (field->object().name == name) fields.push_back(field);
    if (fields.empty()) return "no active input field \"" + name + "\"";
    // A shared name is refused rather than typing into whichever field came first.
    if (fields.size() > 1)
        return "\"" + name + "\" names " + std::to_string(fields.size()) + " active input fields";
    fields.front()->setTextAsTyped(text);
    return std::nullopt;
}

std::optional<std::string> CommandRunner::run(const Command& command) {
    using Kind = Command::Kind;
    switch (command.kind) {
        case Kind::Tap: {
            // Without a point the tap lands in the middle of the canvas. On a height of 1920, a
            // written y of 100 becomes 1820.
            Vec2 at = command.at.value_or(Vec2{kCanvasSize.x / 2, kCanvasSize.y / 2});
            // Written from the top left, like a screenshot; the canvas counts from the bottom.
            tap({at.x, kCanvasSize.y - at.y});
            return std::nullopt;
        }
        case Kind::Click:
            return click(command.name);
        case Kind::Back:
            scene_.input().backPressed = true;
            frames(1);
            return std::nullopt;
        case Kind::Type:
            return type(command.name, command.text);
        // 0.5 s gives 30 frames and 0.51 s (30.6) gives 31; the small subtraction keeps a quotient
        // just above 30 from rounding up to 31.
        case Kind::Wait:
            // The frames whose time adds up to at least that much (a hair of rounding aside).
            frames(static_cast<long>(std::ceil(command.seconds / kFrameSeconds - 1e-6)));
            return std::nullopt;
        case Kind::Frames:
            frames(command.frames);
            return std::nullopt;
        case Kind::Pause:
            scene_.appPause(true);
            return std::nullopt;
        case Kind::Resume:
            scene_.appPause(false);
            return std::nullopt;
        case Kind::Screenshot:
            return canvas_.screenshot(scene_, command.name);
        case Kind::Dump:
            print_(dumpLine(makeDump(scene_, audio_, providers_)));
            return std::nullopt;
        case Kind::Quit:
            // Only sets the flag; the loop that feeds commands reads finished() and stops.
            finished_ = true;
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace engine::headless
