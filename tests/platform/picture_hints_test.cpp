// The pictures the game says it will show soon reach the drawing as they were asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/resources.h"

namespace {

using engine::Resources;
using engine::Vec2;

// A request as the tests compare it. An empty size means the picture was asked for without one,
// and that differs from every given size.
struct Hint {
    std::string resource;
    std::optional<Vec2> size;
    friend bool operator==(const Hint&, const Hint&) = default;
};

// Copies what is waiting, in the order it is handed over. Taking empties the list although
// Resources is const here, so a second call returns only what was asked for since.
std::vector<Hint> taken(const Resources& resources) {
    std::vector<Hint> out;
    resources.takePrepared([&](const Resources::Prepared& p) {
        out.push_back({p.resource, p.canvasSize});
    });
    return out;
}

struct HintCase {
    const char* name;
    std::vector<Hint> asked;
    std::vector<Hint> handed;
};

class PictureHints : public testing::TestWithParam<HintCase> {};

TEST_P(PictureHints, AreHandedOverOnceEachOldestFirst) {
    const HintCase& c = GetParam();
    // The folder does not exist: remembering and handing over requests needs no picture on disk.
    Resources resources("/nonexistent");
    for (const Hint& h : c.asked) resources.preparePicture(h.resource, h.size);
    // The comparison includes the order. This call takes everything, which is what the next check
    // relies on.
    EXPECT_EQ(taken(resources), c.handed);
    EXPECT_TRUE(taken(resources).empty()) << "handed over twice";
}

// A look ahead over a stage full of figures and popups asks for many pictures at once.
std::vector<Hint> manyPictures(int count) {
    // Name and width both change with i, so no two requests are equal: number 3 is "UI/Picture3"
    // at 13 by 20.
    std::vector<Hint> hints;
    for (int i = 0; i < count; ++i)
        hints.push_back({"UI/Picture" + std::to_string(i), Vec2{10.f + i, 20}});
    return hints;
}

// Sixty different requests must all survive, which sets a lower limit for the bound tested further
// down. Four requests with two repeats come out as two, in the place of their first asking. The
// popup asked for at two sizes and without a size stays three requests, as the size is part of
// what makes one equal to another.
INSTANTIATE_TEST_SUITE_P(
    Asked, PictureHints,
    testing::Values(
        HintCase{"ManyAtOnce", manyPictures(60), manyPictures(60)},
        HintCase{
            "RepeatsOfOneWaiting",
            {{"Bg/4", Vec2{540, 960}}, {"UI/Gem", {}}, {"Bg/4", Vec2{540, 960}}, {"UI/Gem", {}}},
            {{"Bg/4", Vec2{540, 960}}, {"UI/Gem", {}}}},
        HintCase{"OnePictureAtTwoSizes",
                 {{"UI/Popup", Vec2{460, 620}}, {"UI/Popup", Vec2{230, 310}}, {"UI/Popup", {}}},
                 {{"UI/Popup", Vec2{460, 620}}, {"UI/Popup", Vec2{230, 310}}, {"UI/Popup", {}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureHintsNobodyTakes, KeepTheNewestAndStayBounded) {
    Resources resources("/nonexistent");
    const std::vector<Hint> asked = manyPictures(2000);
    for (const Hint& h : asked) resources.preparePicture(h.resource, h.size);
    const std::vector<Hint> kept = taken(resources);
    ASSERT_FALSE(kept.empty());
    EXPECT_LT(kept.size(), asked.size());
    EXPECT_EQ(kept.back(), asked.back());
    // What is kept must be the unbroken end of the list: were 100 kept, they would be numbers 1900
    // to 1999 in their old order.
    EXPECT_EQ(kept,
              std::vector<Hint>(asked.end() - static_cast<ptrdiff_t>(kept.size()), asked.end()));

    // Taken, the same picture is asked for anew.
    resources.preparePicture("Bg/4", Vec2{540, 960});
    EXPECT_EQ(taken(resources), (std::vector<Hint>{{"Bg/4", Vec2{540, 960}}}));
}

}  // namespace
