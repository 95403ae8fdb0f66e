/*
 * Reads the running game's objects into JSON without changing them: the story part starts from the
 * player found in the scene, the state and the stack from their managers' instances. An absent
 * object gives null, an empty value, 0 or -1 instead of an error, so a dump also works before a
 * story screen exists. Shown means active in the hierarchy, so a picture under a hidden parent
 * counts as hidden.
 */
#include "design/dump_providers.h"

#include <array>
#include <string>
#include <utility>

#include "flow/game_manager.h"
#include "flow/menu_manager.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "story/choice_button.h"
#include "story/dialogue_manager.h"
#include "story/game_play_panel.h"

namespace lovelines::design {
namespace {

std::string shownPicture(const engine::Image* image) {
    return image && image->object().activeInHierarchy() ? image->picture : std::string();
}

// The first active figure wins, should several be active. Empty slots are skipped but still count,
// so the result is the slot's own index.
int shownFigure(const GamePlayPanel& panel) {
    for (size_t i = 0; i < panel.characters.size(); ++i)
        if (panel.characters[i] && panel.characters[i]->activeInHierarchy())
            return static_cast<int>(i);
    return -1;
}

// Hidden buttons are left out, so positions count shown choices and not button slots: with only
// buttons 0 and 2 active, the second text is button 2's. A shown button without a label still gets
// an empty string, which keeps the count right.
nlohmann::ordered_json choiceTexts(const DialogueManager& player) {
    nlohmann::ordered_json texts = nlohmann::ordered_json::array();
    for (const auto& button : player.buttons) {
        const ChoiceButton* choice = button.get();
        if (!choice || !choice->object().activeInHierarchy()) continue;
        const auto* label = choice->object().getInChildren<engine::Text>();
        texts.push_back(label ? label->text : std::string());
    }
    return texts;
}

nlohmann::ordered_json stagePictures(const GamePlayPanel* panel) {
    if (!panel) return nullptr;
    // Body and expression of the figure shown, in the order of the figure table.
    const std::array<std::pair<const engine::Image*, const engine::Image*>, 6> figures{{
        {panel->alex, panel->alexExpression},
        {panel->blake, panel->blakeExpression},
        {panel->kara, panel->karaExpression},
        {panel->sara, panel->saraExpression},
        {panel->father, panel->fatherExpression},
        {panel->max, panel->maxExpression},
    }};
    // This index comes from `characters` but is used on the table above, so the two must keep the
    // same order, and no active figure may sit past index 5.
    int figure = shownFigure(*panel);
    const engine::Image* body = figure < 0 ? nullptr : figures[static_cast<size_t>(figure)].first;
    const engine::Image* face = figure < 0 ? nullptr : figures[static_cast<size_t>(figure)].second;
    const engine::Image* phone = panel->mobile ? panel->mobile->get<engine::Image>() : nullptr;
    return {
        {"background", shownPicture(panel->bg)},
        {"box", shownPicture(panel->current_box)},
        {"phone", shownPicture(phone)},
        {"expression", shownPicture(face)},
        {"body", shownPicture(body)},
    };
}

}  // namespace

nlohmann::ordered_json storyDump(const engine::Scene& scene) {
    DialogueManager* player = scene.findOfType<DialogueManager>();
    if (!player) return nullptr;
    GameManager* gm = GameManager::Instance();
    // Looked up among the player's own parents, so figure and pictures describe the screen this
    // player is on. Without a panel, "figure" is -1 and "pictures" is null.
    const GamePlayPanel* panel = player->object().getInParents<GamePlayPanel>();
    return {
        {"chapter", gm ? gm->currentLevelID : 0},
        {"lineNum", player->lineNum},
        {"characterName", player->characterName},
        {"dialogue", player->dialogue},
        {"nameBox", player->nameBox ? player->nameBox->text : std::string()},
        {"shownText", player->dialogueBox ? player->dialogueBox->text : std::string()},
        {"playerTalking", player->playerTalking},
        {"isTyping", player->isTyping},
        {"isAnimationPlaying", player->isAnimationPlaying},
        {"lineBreakCount", player->lineBreakCount},
        {"figure", panel ? shownFigure(*panel) : -1},
        {"bgLeft", player->isBGLeftAligned},
        {"choices", choiceTexts(*player)},
        {"pictures", stagePictures(panel)},
    };
}

nlohmann::ordered_json stateDump() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return nullptr;
    return static_cast<int32_t>(gm->currentState);
}

// Without a menu manager this is an empty array, not null as in stateDump.
nlohmann::ordered_json stackDump() {
    nlohmann::ordered_json stack = nlohmann::ordered_json::array();
    if (MenuManager* mm = MenuManager::Instance())
        for (GameState g : mm->navigationStack) stack.push_back(static_cast<int32_t>(g));
    return stack;
}

}  // namespace lovelines::design
