#pragma once
// The story screen and its stage objects: background, figures with their dress and expression
// pictures, boxes, phone, clock, wrap-ups, choice window, gem counter and break screen. All of it
// is given by the screen's set-up; code never assigns these fields.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "flow/base_menu.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

namespace lovelines {

class GamePlayPanel : public BaseMenu {
public:
    static GamePlayPanel* Instance();

    engine::Image* bg = nullptr;
    engine::Object* thinkingLayer = nullptr;
    std::array<engine::Object*, 6> characters{};  // Alex, Blake, Kara, Sara, Dad, Max
    engine::Image* alex = nullptr;
    std::vector<std::string> alexDressesSprite;
    engine::Image* alexExpression = nullptr;
    std::vector<std::string> alexExpressionSprites;
    engine::Image* kara = nullptr;
    std::vector<std::string> karaDressesSprite;
    engine::Image* karaExpression = nullptr;
    std::vector<std::string> karaExpressionSprites;
    engine::Image* blake = nullptr;
    std::vector<std::string> blakeDressesSprite;
    engine::Image* blakeExpression = nullptr;
    std::vector<std::string> blakeExpressionSprites;
    engine::Image* max = nullptr;
    std::vector<std::string> maxDressesSprite;
    engine::Image* maxExpression = nullptr;
    std::vector<std::string> maxExpressionSprites;
    engine::Image* father = nullptr;
    engine::Image* fatherExpression = nullptr;
    std::vector<std::string> fatherExpressionSprites;
    engine::Image* sara = nullptr;
    std::vector<std::string> saraDressesSprite;
    engine::Image* saraExpression = nullptr;
    std::vector<std::string> saraExpressionSprites;
    std::string speechBox, thinkingBox, storyBox;
    engine::Image* current_box = nullptr;
    engine::Object* mobile = nullptr;
    engine::Object* clockAnimation = nullptr;
    engine::Object* optionsPopup = nullptr;
    engine::Animator* screenWrapUpLeft = nullptr;
    engine::Animator* screenWrapUpRight = nullptr;
    engine::Text* timeText = nullptr;
    engine::Text* gemsText = nullptr;
    engine::Object* AdPopup = nullptr;

    // Chapter start: the chapter's music, its background (the saved one when resuming) and the
    // stored dresses.
    void PlaySound(int32_t levelID);

protected:
    void onCreate() override;
};

}  // namespace lovelines
