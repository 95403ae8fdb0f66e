#include "story/look_ahead.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/layout.h"
#include "platform/object.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "story/constants.h"
#include "story/dialogue_manager.h"
#include "story/dialogue_parser.h"
#include "story/game_play_panel.h"
#include "story/phone_items.h"
#include "story/script_reader.h"
#include "story/story_breaks.h"

namespace lovelines {
namespace {

// A speaker's figure: the body that wears the dresses and the face that shows the expressions.
struct Figure {
    engine::Image* body = nullptr;
    const std::vector<std::string>* dresses = nullptr;
    engine::Image* face = nullptr;
    const std::vector<std::string>* faces = nullptr;
};

// As the stage casts them: any other name is played by Kara's figure.
Figure figureOf(GamePlayPanel& p, std::string_view name) {
    if (name == Constants::ALEX_NAME)
        return {p.alex, &p.alexDressesSprite, p.alexExpression, &p.alexExpressionSprites};
    if (name == Constants::BLAKE_NAME)
        return {p.blake, &p.blakeDressesSprite, p.blakeExpression, &p.blakeExpressionSprites};
    if (name == Constants::SARA_NAME)
        return {p.sara, &p.saraDressesSprite, p.saraExpression, &p.saraExpressionSprites};
    if (name == Constants::MAX_NAME)
        return {p.max, &p.maxDressesSprite, p.maxExpression, &p.maxExpressionSprites};
    if (name == Constants::FATHER_NAME)
        return {p.father, nullptr, p.fatherExpression, &p.fatherExpressionSprites};
    return {p.kara, &p.karaDressesSprite, p.karaExpression, &p.karaExpressionSprites};
}

// The size `image` draws `picture` at on the canvas, as its box stands now. An object scaled
// to nothing between its showings (the lids between blinks, a popup's card) is taken at the
// size it grows to, its parent's scale.
std::optional<engine::Vec2> fittedSize(engine::Vec2 box, const engine::Affine& m,
                                       bool preserveAspect, std::string_view picture,
                                       const engine::Resources& resources) {
    engine::Vec2 size{box.x * std::hypot(m.a, m.b), box.y * std::hypot(m.c, m.d)};
    if (preserveAspect) {
        auto own = resources.pictureSize(picture);
        if (!own || own->x <= 0 || own->y <= 0) return std::nullopt;
        float fit = std::min(size.x / own->x, size.y / own->y);
        size = *own * fit;
    }
    if (size.x < 1 || size.y < 1) return std::nullopt;
    return size;
}

std::optional<engine::Vec2> drawnSize(const engine::Image& image, std::string_view picture,
                                      const engine::Resources& resources) {
    const engine::Object& object = image.object();
    engine::WorldBox box = engine::worldBox(object);
    engine::Affine m = box.toCanvas;
    if (object.parent() && (object.localScale.x == 0 || object.localScale.y == 0))
        m = engine::worldBox(*object.parent()).toCanvas;
    return fittedSize(box.size, m, image.preserveAspect, picture, resources);
}

void preparePicture(const engine::Image* image, const std::string& picture,
                    const engine::Resources& resources) {
    if (!image || picture.empty()) return;
    if (auto size = drawnSize(*image, picture, resources)) resources.preparePicture(picture, size);
}

void prepare(const engine::Image* image, const std::vector<std::string>* pictures, int64_t index,
             const engine::Resources& resources) {
    if (!pictures || index < 0 || static_cast<size_t>(index) >= pictures->size()) return;
    preparePicture(image, (*pictures)[static_cast<size_t>(index)], resources);
}

// The pictures shown under `root` (a wipe, the clock, a figure, the choices), as they stand.
void prepareUnder(const engine::Object* root, const engine::Resources& resources) {
    if (!root) return;
    if (const auto* image = root->get<engine::Image>())
        preparePicture(image, image->picture, resources);
    for (const auto& child : root->children()) prepareUnder(child.get(), resources);
}

// The box a line of that kind shows with its name plate, and the layer a thought darkens the
// stage with.
void prepareBox(GamePlayPanel& stage, std::string_view kind, const engine::Resources& resources) {
    if (stage.current_box)
        for (const auto& child : stage.current_box->object().children())
            prepareUnder(child.get(), resources);
    if (kind == "Thinking") {
        preparePicture(stage.current_box, stage.thinkingBox, resources);
        prepareUnder(stage.thinkingLayer, resources);
    } else if (kind == "Speaker") {
        preparePicture(stage.current_box, stage.storyBox, resources);
    } else {
        preparePicture(stage.current_box, stage.speechBox, resources);
    }
}

// The buttons of a choice set are made when it opens, under the story player: one made now
// from the same template shows the size they will have.
void prepareChoiceButtons(const GamePlayPanel& stage, const engine::Resources& resources) {
    const auto* player = stage.object().getInChildren<DialogueManager>();
    if (!player || !player->choiceBox || player->simpleChoiceBtnImage.empty()) return;
    const std::string& picture = player->simpleChoiceBtnImage;
    std::unique_ptr<engine::Object> button = player->choiceBox();
    const auto* image = button ? button->get<engine::Image>() : nullptr;
    if (!image || !resources.hasPicture(picture)) return;
    const engine::Affine m = engine::worldBox(player->object()).toCanvas;
    if (auto size = fittedSize(button->rect.size, m, image->preserveAspect, picture, resources))
        resources.preparePicture(picture, size);
}

// A choice that loads a screen instead of the story ("Walk away:scene,1") has that screen's
// pictures made while the choice is open.
void prepareChosenScreens(const DialogueLine& record, const engine::Resources& resources) {
    constexpr std::string_view kScene = "scene,";
    for (std::string_view entry : record.options) {
        const size_t first = entry.find(':');
        if (first == std::string_view::npos) continue;
        std::string_view action = entry.substr(first + 1);
        action = action.substr(0, action.find(':'));
        if (action.starts_with(kScene))
            resources.prepareScreen("Scene" + std::string(action.substr(kScene.size())));
    }
}

}  // namespace

void prepareComingPictures(const DialogueParser& records, int32_t next, GamePlayPanel& stage,
                           const engine::Resources& resources) {
    int32_t at = std::max(next, 0);
    for (int32_t looked = 0; looked < kLookAheadRecords && at < records.count(); ++looked, ++at) {
        const DialogueLine& record = records.line(at);
        if (record.name == "AutoJump") {
            // The story goes on where it jumps to; a wrong target is the story player's to report.
            auto target = script::parseInt32(record.content);
            if (target && *target >= 0 && *target < records.count()) at = *target - 1;
        } else if (record.name == "BG") {
            std::string picture = "Bg/" + std::to_string(record.bgIndex);
            if (!stage.bg || !resources.hasPicture(picture)) continue;
            if (auto size = drawnSize(*stage.bg, picture, resources))
                resources.preparePicture(picture, size);
        } else if (record.name == "Dress") {
            Figure figure = figureOf(stage, record.content);
            prepare(figure.body, figure.dresses, int64_t{record.expression} - 1, resources);
        } else if (record.name == "Item") {
            auto item = phoneItemFor(record.content);
            auto* screen = stage.mobile ? stage.mobile->get<engine::Image>() : nullptr;
            if (!item || !screen || !resources.hasPicture(item->picture)) continue;
            if (auto size = drawnSize(*screen, item->picture, resources))
                resources.preparePicture(item->picture, size);
        } else if (record.name == "Options") {
            prepareUnder(stage.optionsPopup, resources);
            prepareChoiceButtons(stage, resources);
            prepareChosenScreens(record, resources);
        } else if (record.name == "Animation") {
            if (record.content == "ScreenWrapUpLeft" && stage.screenWrapUpLeft)
                prepareUnder(&stage.screenWrapUpLeft->object(), resources);
            else if (record.content == "ScreenWrapUpRight" && stage.screenWrapUpRight)
                prepareUnder(&stage.screenWrapUpRight->object(), resources);
            else if (record.content == "ClockAnimation")
                prepareUnder(stage.clockAnimation, resources);
        } else if (record.name == "EndChapter") {
            // The last chapter's end has a screen of its own, shown more slowly.
            auto ended = script::parseInt32(record.content);
            if (ended && *ended >= 1 && *ended < 9) resources.prepareScreen(kChapterCompleteScreen);
        } else if (record.name != "Sound" && !record.name.empty()) {
            prepareBox(stage, record.popupType, resources);
            Figure figure = figureOf(stage, record.name);
            // A figure stepping in shows the dress it wears now, and soon blinks.
            if (figure.body && (record.position == "L" || record.position == "R"))
                prepareUnder(&figure.body->object(), resources);
            prepare(figure.face, figure.faces, int64_t{record.expression} - 1, resources);
        }
    }
    // The break screen covers the whole stage: made ready while the lines before it play. Last,
    // as only the newest hints are kept.
    if (recordsToBreak(next) <= kLookAheadRecords) prepareUnder(stage.AdPopup, resources);
}

}  // namespace lovelines
