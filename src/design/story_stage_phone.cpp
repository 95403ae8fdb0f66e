#include "design/placeholder_art.h"
#include "design/story_stage.h"
#include "story/game_play_panel.h"
#include "ui/motion/transitions.h"

namespace lovelines::design::stage {

// The phone stands in the middle of the screen; a call or a messenger turns it upright from
// lying on its side.
void buildPhone(engine::Object& root, GamePlayPanel& panel) {
    engine::Object& phone = placed(root, "mobile", {0.5f, 0.5f}, {0, 30}, {720, 1340});
    art(phone, path::phoneFrame);
    auto& turn = phone.add<TransitionRotate>();
    turn.from = -90;
    turn.to = 0;
    turn.duration = 0.5f;
    turn.easing = EaseType::EaseOutQuad;
    turn.runOnStart = false;
    turn.oneTime = false;
    panel.mobile = &phone;
    phone.setActive(false);
}

}  // namespace lovelines::design::stage
