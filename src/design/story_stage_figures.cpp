#include <string>
#include <string_view>
#include <vector>

#include "design/content_tables.h"
#include "design/motion.h"
#include "design/placeholder_art.h"
#include "design/story_stage.h"
#include "story/game_play_panel.h"

namespace lovelines::design::stage {
namespace {

// A figure's art is 800 x 1200 with the face near the top; it stands behind the box on the
// lower half, its face a little above the middle of the screen.
constexpr engine::Vec2 kFigureSize{900, 1350};
constexpr float kStandsAt = 380;  // the holder's bottom edge, above the canvas's

struct FigureFields {
    const char* castName;
    const char* objectName;
    engine::Image* GamePlayPanel::*body;
    std::vector<std::string> GamePlayPanel::*dresses;  // null for Dad, who has one picture
    engine::Image* GamePlayPanel::*expression;
    std::vector<std::string> GamePlayPanel::*expressions;
};

// In the order of the figure table: Alex 0, Blake 1, Kara 2, Sara 3, Dad 4, Max 5.
constexpr FigureFields kFigures[] = {
    {"Alex", "alex", &GamePlayPanel::alex, &GamePlayPanel::alexDressesSprite,
     &GamePlayPanel::alexExpression, &GamePlayPanel::alexExpressionSprites},
    {"Blake", "blake", &GamePlayPanel::blake, &GamePlayPanel::blakeDressesSprite,
     &GamePlayPanel::blakeExpression, &GamePlayPanel::blakeExpressionSprites},
    {"Kara", "kara", &GamePlayPanel::kara, &GamePlayPanel::karaDressesSprite,
     &GamePlayPanel::karaExpression, &GamePlayPanel::karaExpressionSprites},
    {"Sara", "sara", &GamePlayPanel::sara, &GamePlayPanel::saraDressesSprite,
     &GamePlayPanel::saraExpression, &GamePlayPanel::saraExpressionSprites},
    {"Dad", "father", &GamePlayPanel::father, nullptr, &GamePlayPanel::fatherExpression,
     &GamePlayPanel::fatherExpressionSprites},
    {"Max", "max", &GamePlayPanel::max, &GamePlayPanel::maxDressesSprite,
     &GamePlayPanel::maxExpression, &GamePlayPanel::maxExpressionSprites},
};

// Every figure laughs with its eyes already shut; a blink over that face would show other lids.
constexpr std::string_view kEyesShutExpression = "/Expression3";

class BlinksOnlyWithOpenEyes : public engine::Component {
public:
    const engine::Image* face = nullptr;
    engine::Image* eyes = nullptr;

protected:
    void onUpdate() override {
        eyes->color.a = face->picture.ends_with(kEyesShutExpression) ? 0 : 1;
    }
};

}  // namespace

void buildFigures(engine::Object& root, GamePlayPanel& panel) {
    engine::Object& holder = placed(root, "characters", {0.5f, 0}, {0, kStandsAt}, kFigureSize);
    for (size_t i = 0; i < std::size(kFigures); ++i) {
        const FigureFields& f = kFigures[i];
        std::vector<std::string> dresses = dressPictures(f.castName);
        std::vector<std::string> expressions = expressionPictures(f.castName);

        engine::Object& figure = placed(holder, f.objectName, {0.5f, 0.5f}, {0, 0}, kFigureSize);
        panel.*f.body = &art(figure, dresses.empty() ? std::string() : dresses.front());
        // The expression pictures share the body's canvas, so one rectangle holds both.
        engine::Object& face = stretched(figure, std::string(f.objectName) + "Expression");
        panel.*f.expression = &art(face, expressions.front());
        // Closed eyes over the face, shown for a moment every few seconds while on stage.
        engine::Object& blink = stretched(figure, std::string(f.objectName) + "Blink");
        engine::Image& eyes = art(blink, "Characters/" + std::string(f.castName) + "/Blink");
        blink.localScale = {0, 0, 0};
        motion::decorate(blink, TweenActionType::BLINKEYE);
        auto& openOnly = blink.add<BlinksOnlyWithOpenEyes>();
        openOnly.face = panel.*f.expression;
        openOnly.eyes = &eyes;
        motion::enterWhenShown(figure, holder);
        if (f.dresses) panel.*f.dresses = std::move(dresses);
        panel.*f.expressions = std::move(expressions);

        panel.characters[i] = &figure;
        figure.setActive(false);
    }
}

}  // namespace lovelines::design::stage
