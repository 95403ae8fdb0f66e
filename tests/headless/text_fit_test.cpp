/*
 * Checks that text is measured with the game's font, with and without word wrap, and that fits()
 * agrees with those measurements; a font that cannot be loaded gives no measurement and fits
 * nothing.
 */
#include <gtest/gtest.h>

#include "headless_fixture.h"
#include "platform/sdl/text_fit.h"

namespace {

TEST(TextFit, MeasuresWithTheGameFontAndItsWordWrap) {
    engine::TextFit fit(headless_testing::kFontFolder + "/Body.ttf");
    ASSERT_TRUE(fit.loaded());
    auto one = fit.measure("Hello", 40, 0);
    ASSERT_TRUE(one);
    EXPECT_GT(one->width, 40);
    EXPECT_GT(one->height, 30);

    const std::string sentence = "Élodie sourit, puis détourne les yeux vers la fenêtre.";
    auto wide = fit.measure(sentence, 40, 0);
    auto wrapped = fit.measure(sentence, 40, 300);
    ASSERT_TRUE(wide && wrapped);
    EXPECT_GT(wide->width, 300);
    EXPECT_LE(wrapped->width, 300);
    EXPECT_GE(wrapped->height, 3 * one->height);

    // The same sentence fits one line's height when 1200 wide but not when 300 wide. A box of
    // exactly the wrapped height is enough, and a larger font overflows it.
    EXPECT_TRUE(fit.fits(sentence, 40, 1200, one->height + 1));
    EXPECT_FALSE(fit.fits(sentence, 40, 300, one->height + 1));
    EXPECT_TRUE(fit.fits(sentence, 40, 300, wrapped->height));
    EXPECT_FALSE(fit.fits(sentence, 60, 300, wrapped->height));
}

TEST(TextFit, AMissingFontMeasuresNothing) {
    engine::TextFit fit("/nonexistent/font.ttf");
    EXPECT_FALSE(fit.loaded());
    EXPECT_FALSE(fit.measure("Hello", 40, 0));
    EXPECT_FALSE(fit.fits("Hello", 40, 1000, 1000));
}

}  // namespace
