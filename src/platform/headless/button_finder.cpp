/*
 * Resolves a name to a single button by trying three searches from the most exact to the loosest.
 * The first search that finds anything decides the outcome, whether that is a button or an error.
 * Errors list the object paths of the candidates, so a script's author can tell them apart.
 */
#include "platform/headless/button_finder.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace engine::headless {
namespace {
using Buttons = std::vector<Button*>;

Buttons byObjectName(const Buttons& active, std::string_view name) {
    Buttons found;
    for (Button* b : active)
        if (b->object().name == name) found.push_back(b);
    return found;
}

Buttons byBinding(const Buttons& active, std::string_view name) {
    Buttons found;
    for (Button* b : active)
        if (b->onClick.label() == name || b->onClick.operation == name) found.push_back(b);
    return found;
}

Buttons byLabel(const Scene& scene, std::string_view name) {
    Buttons found;
    for (Text* text : scene.findAllOfType<Text>()) {
        if (text->text != name) continue;
        Button* b = text->object().getInParents<Button>();
        // A button with two labels of the same text is kept once; counted twice, it would be
        // refused as ambiguous.
        if (b && b->isActiveAndEnabled() && std::find(found.begin(), found.end(), b) == found.end())
            found.push_back(b);
    }
    return found;
}

std::string paths(const Buttons& buttons) {
    std::string joined;
    for (Button* b : buttons) joined += (joined.empty() ? "" : ", ") + b->object().path();
    return joined;
}
}  // namespace

ButtonMatch findButton(const Scene& scene, std::string_view name) {
    Buttons active = scene.findAllOfType<Button>();
    std::string quoted = "\"" + std::string(name) + "\"";
    std::vector<std::function<Buttons()>> steps{
        [&] { return byObjectName(active, name); },
        [&] { return byBinding(active, name); },
        [&] { return byLabel(scene, name); },
    };
    // A step that finds only buttons that are not interactable ends the search with an error,
    // rather than letting a looser step pick some other button.
    for (auto& step : steps) {
        Buttons matches = step();
        if (matches.empty()) continue;
        Buttons usable;
        std::copy_if(matches.begin(), matches.end(), std::back_inserter(usable),
                     [](Button* b) { return b->interactable; });
        // Of three buttons named alike with one interactable, that one is returned; with two
        // interactable, the name is ambiguous and both paths are reported.
        if (usable.size() == 1) return {usable.front(), {}};
        if (usable.empty())
            return {nullptr,
                    "the button " + quoted + " is not interactable (" + paths(matches) + ")"};
        return {nullptr, quoted + " matches " + std::to_string(usable.size()) +
                             " buttons: " + paths(usable)};
    }
    return {nullptr, "no active button " + quoted + " (by object name, binding or label text)"};
}

}  // namespace engine::headless
