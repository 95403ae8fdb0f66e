#include <string>

#include "design/content_tables.h"
#include "design/placeholder_art.h"
#include "design/story_stage.h"
#include "story/game_play_panel.h"

namespace lovelines::design::stage {
namespace {

constexpr float kSpin = 2.5f;  // as long as the clock is shown

// Plays one state of the object's animation player each time the object is shown.
class PlayOnShow : public engine::Component {
public:
    std::string state;

protected:
    void onEnable() override {
        if (auto* player = object().get<engine::Animator>()) player->play(state);
    }
};

// A hand turning about its own end: `turnAt` is that point's height in the picture (from the
// bottom, 0..1).
engine::Object& hand(engine::Object& face, const char* name, std::string_view picture,
                     engine::Vec2 size, float turnAt) {
    engine::Object& h = placed(face, name, {0.5f, 0.5f}, {0, 0}, size);
    h.rect.pivot = {0.5f, turnAt};
    art(h, picture);
    return h;
}

engine::AnimationTrack turning(const char* target, float from, float to) {
    using P = engine::AnimationTrack::Property;
    return {target, P::RotationZ, {{0, from}, {kSpin, to}}};
}

}  // namespace

void buildClock(engine::Object& root, GamePlayPanel& panel) {
    engine::Object& clock = stretched(root, "clockAnimation");
    tint(clock, {0.16f, 0.06f, 0.20f, 0.45f});
    engine::Object& face = placed(clock, "face", {0.5f, 0.5f}, {0, 110}, {520, 520});
    art(face, path::clockFace);
    // The short hand first, so the long one lies over it; both meet under the face's pin.
    hand(face, "hourHand", path::clockHandShort, {40, 160}, 12.f / 160);
    hand(face, "minuteHand", path::clockHandLong, {40, 220}, 9.f / 220);

    engine::Object& words =
        placed(clock, "timeText", {0.5f, 0.5f}, {0, -250}, {kClockText.width, kClockText.height});
    panel.timeText = &label(words, "", kClockText.fontSize, kWhite);
    panel.timeText->face = engine::FontFace::Title;

    auto& player = clock.add<engine::Animator>();
    player.states["Clock"] = engine::AnimationClip{
        kSpin, false, {turning("face/minuteHand", 0, -1440), turning("face/hourHand", -60, -180)}};
    clock.add<PlayOnShow>().state = "Clock";
    panel.clockAnimation = &clock;
    clock.setActive(false);
}

}  // namespace lovelines::design::stage
