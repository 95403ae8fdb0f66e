/*
 * Assembles a complete story screen as one tree of objects, and makes the small template that
 * carries the function for doing so. The build order matters: the text box comes before the story
 * player's fields that point at it, and the helpers on the player's object are added after the
 * player. Reading comfort comes last, since it takes its normal sizes from parts already standing.
 */
#include "design/story_screen.h"

#include "design/placeholder_art.h"
#include "design/story_stage.h"
#include "design/ui_words.h"
#include "platform/scene.h"
#include "screens/chapter_history.h"
#include "story/dialogue_manager.h"
#include "story/game_play_panel.h"
#include "story/read_aloud.h"
#include "ui/motion/transitions.h"
#include "ui/text/ui_text_type_writer.h"

namespace lovelines::design {

namespace stage {

// Presses are switched off here, so a builder whose picture is a button or must cover what lies
// beneath sets raycastTarget back to true on the returned image.
engine::Image& art(engine::Object& object, std::string_view picture) {
    auto& image = object.add<engine::Image>();
    image.picture = std::string(picture);
    image.color = kWhite;
    image.raycastTarget = false;
    return image;
}

engine::Image& tint(engine::Object& object, engine::Color colour, bool takesPresses) {
    auto& image = object.add<engine::Image>();
    image.color = colour;
    image.raycastTarget = takesPresses;
    return image;
}

// The picture is half as wide again as the canvas; each side shows when its edge meets the
// canvas's edge, and a new story screen starts turned to the right.
TransitionMove& buildBackground(engine::Object& root, GamePlayPanel& panel) {
    // This comes to 270. With the picture's centre at -270 its right edge lies at -270 + 810 =
    // 540, exactly the canvas's right edge.
    constexpr float kOverhang = (1620.f - 1080.f) / 2;
    engine::Object& bg = placed(root, "bg", {0.5f, 0.5f}, {-kOverhang, 0}, {1620, 1920});
    panel.bg = &art(bg, "Bg/0");
    auto& turn = bg.add<TransitionMove>();
    turn.from = {kOverhang, 0};
    turn.to = {-kOverhang, 0};
    turn.duration = 0.8f;
    turn.easing = EaseType::EaseOutQuad;
    turn.runOnStart = false;
    turn.oneTime = false;
    return turn;
}

}  // namespace stage

// The caller owns the tree through the returned root. The callbacks set below keep references into
// it, so they must not outlive it.
std::unique_ptr<engine::Object> buildStoryScreen(engine::Scene& scene) {
    auto root = engine::Object::create("GamePlayPanel");
    root->rect.anchorMin = {0, 0};
    root->rect.anchorMax = {1, 1};
    root->rect.size = {0, 0};
    auto& panel = root->add<GamePlayPanel>();
    panel.state = GameState::GameplayScreen;

    TransitionMove& turn = stage::buildBackground(*root, panel);
    stage::buildFigures(*root, panel);
    stage::TextBox box = stage::buildBoxes(*root, panel);

    // The story player's object spans the canvas like the screen, so the choice window (its
    // child) and the buttons it places share one set of coordinates.
    engine::Object& playerObject = stretched(*root, "DialogueManager");
    auto& player = playerObject.add<DialogueManager>();
    player.bg = &turn;
    player.nameBox = box.name;
    player.shownNames = shownNames(scene.resources(), storedLanguage());
    player.dialogueBox = box.line;
    box.typewriter->onTyped = [&player] { player.isTyping = false; };
    stage::showPlateOnlyWithAName(playerObject, box);
    stage::buildChoices(playerObject, panel, player);
    stage::buildPhone(*root, panel);
    ReadAloud& voice = stage::buildReadAloud(playerObject, panel, player, box);
    ChapterHistory& history = stage::buildHistory(playerObject, player);
    // Assigning onStarted again would replace the first callback, so both listeners share this
    // one, set once both exist.
    box.typewriter->onStarted = [&voice, &history](const std::string& text) {
        voice.LineStarted(text);
        history.LineShown(text);
    };
    stage::buildClock(*root, panel);
    stage::buildTopBar(*root, panel, player, scene.registry());
    stage::buildWrapUps(*root, panel);
    const UiWords words = UiWords::current(scene);
    stage::buildBreak(*root, panel, words);
    stage::buildPauseWindow(*root, player, history, words);
    stage::buildReadingComfort(*root, panel, box);
    return root;
}

// The copy is built from scratch, not cloned from this object, so the state is set in both
// functions.
std::unique_ptr<engine::Object> storyScreenTemplate() {
    auto made = engine::Object::create("GamePlayPanel");
    auto& panel = made->add<GamePlayPanel>();
    panel.state = GameState::GameplayScreen;
    panel.isPopup = false;
    panel.buildCopy = &buildStoryScreen;
    return made;
}

}  // namespace lovelines::design
