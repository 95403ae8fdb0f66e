#pragma once
// Every decorative motion of the set-up starts here: the pulses, rockings, spins and blinks of
// `ActionManager`, and the fade of a figure coming on stage. A quieter way to play has one place
// to act on them all.
#include <initializer_list>

#include "platform/object.h"
#include "ui/motion/action_manager.h"

namespace lovelines::design::motion {

// The object pulses, rocks, spins or blinks by `type`, for as long as it lives.
ActionManager& decorate(engine::Object& object, TweenActionType type);

// Rocks about its centre by as much either way, rather than from upright to one side.
ActionManager& rockAboutUpright(engine::Object& object);

// A few twinkles ("UI/Sparkle") on `parent`, each at x, y from `anchor` of the parent with its
// side; they pulse and rock in turns, so no two move alike.
struct Twinkle {
    float x, y, side;
};
void sparkles(engine::Object& parent, std::initializer_list<Twinkle> twinkles,
              engine::Vec2 anchor = {0.5f, 1});

// The figure comes on with a short rise of its stage (its parent) and a fade, each time it is
// shown; its own place is not touched. Hidden and shown again in the same frame (a speaker's
// next line), it stays as it stands: only a new arrival enters.
void enterWhenShown(engine::Object& figure, engine::Object& stage);

}  // namespace lovelines::design::motion
