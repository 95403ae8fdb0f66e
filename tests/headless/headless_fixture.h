/*
 * Lets a test drive a scene by command lines, the way a command file does. A line given to run()
 * is parsed and handed to the runner, which works on the scene, audio and canvas held here; what
 * it prints and which buttons were clicked gather in two lists for the test to read. The runner is
 * built from the other members, so it has to stay declared after them.
 */
#pragma once
// A tiny running scene with the headless command runner over it.
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless/command.h"
#include "platform/headless/command_runner.h"
#include "platform/headless/offscreen_canvas.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "support/test_scene.h"

namespace headless_testing {

inline const std::string kFontFolder = LOVELINES_BINARY_DIR "/assets/Fonts";

struct HeadlessFixture {
    explicit HeadlessFixture(std::string dataFolder = LOVELINES_SOURCE_DIR "/assets")
        : t(std::move(dataFolder)) {}

    // Runs one line of a command file; what went wrong, or nothing.
    std::optional<std::string> run(std::string_view line) {
        auto parsed = engine::headless::parseCommand(line, 1);
        if (auto* error = std::get_if<engine::headless::CommandError>(&parsed))
            return error->message;
        if (auto* command = std::get_if<engine::headless::Command>(&parsed))
            return runner.run(*command);
        // The line held neither an error nor a command, so there is nothing to run and nothing
        // went wrong.
        return std::nullopt;
    }

    // A button of `size` at `position` (canvas centre is 0,0) bound to `operation`.
    engine::Button& button(const char* name, const char* operation, const char* argument = "",
                           engine::Vec2 position = {}, engine::Vec2 size = {200, 100}) {
        engine::Object& o = t.scene.create(name);
        o.setAnchoredPosition(position);
        o.rect.size = size;
        o.add<engine::Image>();
        auto& b = o.add<engine::Button>();
        // The click handler keeps the bare name pointer and copies the text only when clicked, so
        // name must outlive the button; a string literal does.
        b.bind(
            operation, [this, name] { clicked.push_back(name); }, argument);
        return b;
    }

    std::string writeFile(const std::string& name, const std::string& text) {
        std::string path = t.privateFolder + "/" + name;
        // The unnamed stream closes at the end of this statement, so the text is written out
        // before the path is returned.
        std::ofstream(path) << text;
        return path;
    }

    testing_support::TestScene t;
    engine::headless::OffscreenCanvas canvas{t.resources, kFontFolder};
    engine::headless::DumpProviders providers;
    std::vector<std::string> printed;
    std::vector<std::string> clicked;
    engine::headless::CommandRunner runner{t.scene, t.audio, canvas, providers,
                                           [this](std::string_view l) { printed.emplace_back(l); }};
};

}  // namespace headless_testing
