// The speaker on stage: figure, side, box and expression of each dialogue line, and the dresses.
#include <optional>
#include <string>
#include <vector>

#include "data/persistent_data.h"
#include "flow/game_manager.h"
#include "flow/single_instance.h"
#include "platform/ui.h"
#include "story/constants.h"
#include "story/dialogue_manager.h"
#include "story/game_play_panel.h"
#include "ui/motion/transitions.h"

namespace lovelines {
namespace {

constexpr double kExpressionDelay = 0.5;
// One spot serves both sides: "L" and "R" differ in how the background slides, not in where the
// figure stands.
constexpr engine::Vec3 kSpeakerSpot{0, -57, 0};

// One row of the figure table: a speaker's figure and pictures.
struct FigureRow {
    // The figure's slot in the panel's characters list, as TurnOnCharacter expects it.
    int index;
    engine::Image* body;
    engine::Image* expression;
    // Points into the panel rather than holding a copy, so a row must not outlive its panel.
    const std::vector<std::string>* expressions;
};

// Any name that is none of the five is staged as Kara.
FigureRow figureFor(GamePlayPanel& p, std::string_view name) {
    if (name == Constants::ALEX_NAME)
        return {0, p.alex, p.alexExpression, &p.alexExpressionSprites};
    if (name == Constants::BLAKE_NAME)
        return {1, p.blake, p.blakeExpression, &p.blakeExpressionSprites};
    if (name == Constants::SARA_NAME)
        return {3, p.sara, p.saraExpression, &p.saraExpressionSprites};
    if (name == Constants::FATHER_NAME)
        return {4, p.father, p.fatherExpression, &p.fatherExpressionSprites};
    if (name == Constants::MAX_NAME) return {5, p.max, p.maxExpression, &p.maxExpressionSprites};
    return {2, p.kara, p.karaExpression, &p.karaExpressionSprites};
}

// Shows picture `index` of `pictures`; outside the table the picture stays as it is.
void showPicture(engine::Image* image, const std::vector<std::string>& pictures, int64_t index) {
    // The lower bound is tested before the cast, because -1 as size_t would be a huge number.
    // Callers can thus pass a script number minus 1 unchecked.
    if (image && index >= 0 && static_cast<size_t>(index) < pictures.size())
        image->picture = pictures[static_cast<size_t>(index)];
}

// A character whose dress a Dress line can change, and where that dress is remembered.
struct Wardrobe {
    engine::Image* body;
    const std::vector<std::string>* dresses;
    void (*remember)(PersistentData&, int32_t);  // null: not remembered
};

// Unlike figureFor, an unknown name gives nothing here rather than Kara, so a misspelt Dress line
// does not change her clothes.
std::optional<Wardrobe> wardrobeOf(GamePlayPanel& p, std::string_view name) {
    if (name == "Kara")
        return Wardrobe{p.kara, &p.karaDressesSprite,
                        [](PersistentData& d, int32_t i) { d.KaraDress(i); }};
    if (name == Constants::SARA_NAME)
        return Wardrobe{p.sara, &p.saraDressesSprite,
                        [](PersistentData& d, int32_t i) { d.SaraDress(i); }};
    if (name == Constants::BLAKE_NAME)
        return Wardrobe{p.blake, &p.blakeDressesSprite,
                        [](PersistentData& d, int32_t i) { d.BlakeDress(i); }};
    if (name == Constants::MAX_NAME) return Wardrobe{p.max, &p.maxDressesSprite, nullptr};
    if (name == Constants::ALEX_NAME)
        return Wardrobe{p.alex, &p.alexDressesSprite,
                        [](PersistentData& d, int32_t i) { d.AlexDress(i); }};
    return std::nullopt;
}

}  // namespace

void DialogueManager::presentSpeaker() {
    GamePlayPanel* stage = panel();
    if (!stage) return;
    FigureRow row = figureFor(*stage, characterName);
    // The first picture goes up at once, so the face left from an earlier line is not seen while
    // ExpressionChange waits to put up this line's own.
    showPicture(row.expression, *row.expressions, 0);
    if (position == "L") {
        // The flag remembers the side in force, so the slide plays only on a change: from the
        // right, the lines L, L, R play it in reverse once and then forward once. A position that
        // is neither leaves both the background and the visible figures alone.
        if (!isBGLeftAligned) {
            if (bg) bg->playReverse();
            isBGLeftAligned = true;
        }
        TurnOnCharacter(row.index);
    } else if (position == "R") {
        if (isBGLeftAligned) {
            if (bg) bg->playForward();
            isBGLeftAligned = false;
        }
        TurnOnCharacter(row.index);
    }
    engine::Image* box = stage->current_box;
    auto showLayer = [stage](bool shown) {
        if (stage->thinkingLayer) stage->thinkingLayer->setActive(shown);
    };
    if (popupType == "Speaker") {
        if (box) box->picture = stage->storyBox;
        showLayer(false);
        // Has to follow the position branch above, which may just have switched this speaker's
        // figure on; the story box is shown without one.
        TurnOffAllCharacters();
    } else if (popupType == "Dialogue") {
        if (box) box->picture = stage->speechBox;
        showLayer(false);
    } else if (popupType == "Thinking") {
        if (box) box->picture = stage->thinkingBox;
        showLayer(true);
    }
    // Backgrounds, items and animations hide the box, so each spoken line switches it on again. An
    // unknown popupType keeps the box picture of the line before.
    if (box) box->object().setActive(true);
    ChangeExpressions();
}

// Clearing the stage first leaves at most one figure of the list showing. An id outside the list,
// or an empty slot, therefore leaves none.
void DialogueManager::TurnOnCharacter(int id) {
    GamePlayPanel* stage = panel();
    if (!stage) return;
    TurnOffAllCharacters();
    if (id < 0 || static_cast<size_t>(id) >= stage->characters.size()) return;
    engine::Object* figure = stage->characters[static_cast<size_t>(id)];
    if (!figure) return;
    figure->setActive(true);
    if (position == "L" || position == "R") figure->localPosition = kSpeakerSpot;
}

void DialogueManager::TurnOffAllCharacters() {
    GamePlayPanel* stage = panel();
    if (!stage) return;
    for (engine::Object* figure : stage->characters)
        if (figure) figure->setActive(false);
}

// One change per line: a quicker next line takes over the wait, so every line shows its own
// expression half a second after it starts.
void DialogueManager::ChangeExpressions() {
    // ExpressionChange reads the speaker and expression after its wait, not before. If a line
    // began 0.3 seconds after another and the old run were left going, it would wake 0.2 seconds
    // into the new line and show that line's expression too early.
    stopSequence(expressionRun_);
    expressionRun_ = ExpressionChange().id();
}

engine::Sequence DialogueManager::ExpressionChange() {
    co_await engine::wait(kExpressionDelay);
    // The panel is fetched again after the wait, since a pointer taken before it might no longer
    // hold.
    GamePlayPanel* stage = panel();
    if (!stage) co_return;
    FigureRow row = figureFor(*stage, characterName);
    // Expressions count from 1 in scripts: 3 shows picture 2, while 0 gives -1 and keeps the first
    // picture, which presentSpeaker put up.
    showPicture(row.expression, *row.expressions, int64_t{expression} - 1);
}

void DialogueManager::ChangeCharacterDress() {
    putOnDress();
    playOn();
}

// The name to dress comes from dialogue and the dress number from expression. A name without a
// wardrobe, or a missing panel or body, changes no dress and reports nothing; a number out of
// range is reported.
void DialogueManager::putOnDress() {
    GamePlayPanel* stage = panel();
    std::optional<Wardrobe> wardrobe = stage ? wardrobeOf(*stage, dialogue) : std::nullopt;
    if (wardrobe && wardrobe->body) {
        int64_t index = int64_t{expression} - 1;
        if (index < 0 || static_cast<size_t>(index) >= wardrobe->dresses->size()) {
            reportContent("Dress;" + dialogue + ";" + std::to_string(expression) + ": " + dialogue +
                          " has dresses 1 to " + std::to_string(wardrobe->dresses->size()) +
                          "; the dress stays as it is");
        } else {
            showPicture(wardrobe->body, *wardrobe->dresses, index);
            // What is remembered is the index from 0, not the script's number: dress 3 is stored
            // as 2. The cast back to 32 bits loses nothing, as index is at least 0 and below a
            // 32-bit number.
            if (wardrobe->remember)
                wardrobe->remember(made<GameManager>().data(), static_cast<int32_t>(index));
        }
    }
    // Reached on each path, so the stage is cleared whether or not a dress was changed.
    TurnOffAllCharacters();
    isTyping = false;
}

}  // namespace lovelines
