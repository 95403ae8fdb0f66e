#include "design/placeholder_art.h"
#include "design/story_stage.h"
#include "story/game_play_panel.h"
#include "story/reading_comfort.h"

namespace lovelines::design::stage {
namespace {

constexpr float kSlide = 0.8f;
constexpr float kHeld = 2.5f;   // as long as the story waits for the wrap-up
constexpr float kFade = 0.35f;  // a calmed wipe fades in where it stands

// A wipe the size of the screen that slides in from `fromX` and covers it until it is hidden.
engine::Animator& wipe(engine::Object& root, const char* name, std::string_view picture,
                       const char* state, float fromX) {
    engine::Object& cover = placed(root, name, {0.5f, 0.5f}, {fromX, 0}, {1080, 1920});
    // Nothing below it can be pressed while it covers the screen.
    art(cover, picture).raycastTarget = true;
    auto& player = cover.add<engine::Animator>();
    using P = engine::AnimationTrack::Property;
    player.states[state] =
        engine::AnimationClip{kHeld, false, {{"", P::PositionX, {{0, fromX}, {kSlide, 0}}}}};
    player.setEnabled(false);  // enabled by the story when it plays
    cover.setActive(false);
    return player;
}

}  // namespace

// Each picture's leading edge says where it comes from: the left one enters from the right.
void buildWrapUps(engine::Object& root, GamePlayPanel& panel) {
    panel.screenWrapUpLeft =
        &wipe(root, "screenWrapUpLeft", path::wrapLeft, "ScreenWraupLeft", 1080);
    panel.screenWrapUpRight =
        &wipe(root, "screenWrapUpRight", path::wrapRight, "ScreenWraupRight", -1080);
}

void calmTheWipes(ReadingComfort& comfort, GamePlayPanel& panel) {
    using P = engine::AnimationTrack::Property;
    const engine::AnimationClip fade{
        kHeld, false, {{"", P::PositionX, {{0, 0}}}, {"", P::Alpha, {{0, 0}, {kFade, 1}}}}};
    for (engine::Animator* player : {panel.screenWrapUpLeft, panel.screenWrapUpRight}) {
        if (!player || player->states.empty()) continue;
        auto& [state, slide] = *player->states.begin();
        ReadingComfort::Calmed calmed{player, state, slide, fade};
        // A slide after a fade cut short still covers the screen whole.
        calmed.moving.tracks.push_back({"", P::Alpha, {{0, 1}}});
        comfort.calmed.push_back(std::move(calmed));
    }
}

}  // namespace lovelines::design::stage
