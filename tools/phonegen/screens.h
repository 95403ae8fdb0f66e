#pragma once
// The phone pictures: the frame art around one of three screen looks (text messages, a
// messenger chat, an incoming call), all words drawn as outlines.
#include <optional>
#include <string>
#include <string_view>

#include "phone_text.h"
#include "svg.h"

namespace phonegen {

struct Rect {
    double x = 0, y = 0, w = 0, h = 0, r = 0;
};

// The phone frame picture cut in two: what lies under the screen's content (the body and the
// screen itself) and the overlay drawn over it (camera, glass).
struct Frame {
    double width = 0, height = 0;
    Rect screen;
    std::string under, over;
};

// Reads the frame picture; it marks its screen as <rect id="screen" ...> and the part to draw
// over the content as <g id="overlay">.
std::optional<Frame> parseFrame(std::string_view svg, std::string& error);

enum class Look { Messages, Messenger, Call };
Look lookOf(std::string_view picture);

// A whole SVG picture of the phone showing `conversation`.
std::string renderPhone(const Conversation& conversation, const Frame& frame, const Fonts& fonts);

}  // namespace phonegen
