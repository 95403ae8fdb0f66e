#pragma once
// The frame system that hands the frame's presses and releases to buttons and input fields: the
// pressed button and the focused field, kept between frames. Where a press lands is layout's.
namespace engine {

class Scene;

void dispatchPointer(Scene& scene);

}  // namespace engine
