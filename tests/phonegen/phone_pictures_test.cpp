// The generated phone pictures, drawn with the game's own rasteriser.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "glyph_outline.h"
#include "screens.h"
#include "support/temp_folder.h"

namespace phonegen {
namespace {

using testing_support::readFile;

// Owns the rasterised picture and frees it at the end of the test; freeing null is harmless in
// SDL, so a failed draw needs no special case.
struct Drawn {
    SDL_Surface* surface = nullptr;
    ~Drawn() { SDL_FreeSurface(surface); }
    // Reads one pixel in whatever format the loader chose. Rows are stepped by pitch because they
    // may be padded, and x and y must lie inside the surface, as nothing checks them.
    SDL_Color at(int x, int y) const {
        SDL_Color c{};
        Uint32 pixel = 0;
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        std::memcpy(&pixel, row + x * surface->format->BytesPerPixel,
                    surface->format->BytesPerPixel);
        SDL_GetRGBA(pixel, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
};

class PhonePictures : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        regular_ = Font::open(PHONEGEN_FONT, error);
        ASSERT_TRUE(regular_) << error;
        auto frame = parseFrame(readFile(LOVELINES_SOURCE_DIR "/assets/UI/PhoneFrame.svg"), error);
        ASSERT_TRUE(frame) << error;
        frame_ = *frame;
    }

    // Returns through `out` because ASSERT macros need a void function. Callers wrap it in
    // ASSERT_NO_FATAL_FAILURE, or they would go on with a null surface.
    void draw(const Conversation& c, Drawn& out) {
        std::string svg = renderPhone(c, frame_, Fonts{*regular_, *regular_});
        // Letters must already be outlines, so the picture does not depend on the rasteriser
        // handling text elements.
        ASSERT_EQ(svg.find("<text"), std::string::npos);
        // The stream reads the string in place without copying, so `svg` has to outlive the load.
        SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
        // Zero for both sizes keeps the size the SVG itself declares, which the checks below pin
        // to 720 by 1340.
        out.surface = IMG_LoadSizedSVG_RW(rw, 0, 0);
        // The loader leaves the stream open. Closing it before the assertion means a failed load
        // doesn't leak it.
        SDL_RWclose(rw);
        ASSERT_NE(out.surface, nullptr) << IMG_GetError();
        ASSERT_EQ(out.surface->w, 720);
        ASSERT_EQ(out.surface->h, 1340);
    }

    std::unique_ptr<Font> regular_;
    Frame frame_;
};

TEST_F(PhonePictures, FrameMarksItsScreen) {
    EXPECT_EQ(frame_.width, 720);
    EXPECT_EQ(frame_.height, 1340);
    EXPECT_GT(frame_.screen.w, 500);
    EXPECT_GT(frame_.screen.h, 1000);
    EXPECT_GE(frame_.screen.x, 0);
    EXPECT_LE(frame_.screen.x + frame_.screen.w, frame_.width);
}

// However long the messages, nothing is drawn over the black bezel around the screen.
TEST_F(PhonePictures, EveryLookKeepsItsContentOnTheScreen) {
    // Has no space to break at, so wrapping between words alone can't make it fit.
    const std::string longWord(120, 'W');
    for (const char* picture : {"MobileSmsAlex1", "MobileMessenger", "MobileCall", "7"}) {
        Conversation c{picture, {}};
        for (int i = 0; i < 12; ++i) {
            c.messages.push_back({"Sara",
                                  "Anchor bar, seven. Non-negotiable. Wear something that "
                                  "says survivor. " +
                                      longWord});
            // Alternates the heroine's own messages with a sender whose name is itself too long,
            // so both sides are pushed.
            c.messages.push_back({i % 2 ? "Kara" : "Marlow and Finch with a very long name indeed",
                                  longWord + " ok"});
        }
        Drawn drawn;
        ASSERT_NO_FATAL_FAILURE(draw(c, drawn));
        const Rect& s = frame_.screen;
        // Both columns lie eight pixels outside the screen: x - 8 on the left, and on the right x
        // + w is already the first pixel past the edge, so 7 more.
        const int left = static_cast<int>(s.x) - 8, right = static_cast<int>(s.x + s.w) + 7;
        // Leaves out the rounded corners by starting and ending one radius in, and samples every
        // fourth row.
        for (int y = static_cast<int>(s.y + s.r); y < s.y + s.h - s.r; y += 4) {
            for (int x : {left, right}) {
                SDL_Color c = drawn.at(x, y);
                // The channels must sum to less than 180, an average below 60, which passes for
                // black.
                ASSERT_LT(c.r + c.g + c.b, 3 * 60) << picture << " at " << x << "," << y;
            }
        }
    }
}

// Words become filled outlines: a line of text darkens the bubble it sits in.
TEST_F(PhonePictures, MessagesAreDrawnAsLetters) {
    // Same picture and sender in both, so a difference in ink comes from the message text.
    Conversation quiet{"MobileSmsAlex", {{"Alex", "."}}};
    Conversation words{"MobileSmsAlex", {{"Alex", "MMMMMMMMM"}}};
    Drawn a, b;
    ASSERT_NO_FATAL_FAILURE(draw(quiet, a));
    ASSERT_NO_FATAL_FAILURE(draw(words, b));
    auto inkIn = [](const Drawn& d, int x0, int x1, int y0, int y1) {
        int dark = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                SDL_Color c = d.at(x, y);
                if (c.r + c.g + c.b < 3 * 120) ++dark;
            }
        }
        return dark;
    };
    // The sampled window is 160 by 50 pixels, placed relative to the screen so it follows the
    // frame if that moves.
    const int x0 = static_cast<int>(frame_.screen.x) + 60,
              y0 = static_cast<int>(frame_.screen.y) + 270;
    // The added 200 keeps the test meaningful when the quiet picture has no dark pixels there;
    // with 20 of them, the words would need more than 400.
    EXPECT_GT(inkIn(b, x0 + 40, x0 + 200, y0, y0 + 50),
              10 * inkIn(a, x0 + 40, x0 + 200, y0, y0 + 50) + 200);
}

}  // namespace
}  // namespace phonegen
