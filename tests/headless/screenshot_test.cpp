/*
 * Takes screenshots of small scenes and checks the colours at chosen points. A test places boxes
 * on the canvas, runs a frame so they are laid out, has the fixture run a screenshot command, and
 * reads the written file back through Png. Pictures come from a PictureFolder that stands in as
 * the fixture's data folder and is declared before it, so it outlives it. A box centred at (X, Y)
 * on the canvas has its centre at (540 + X, 960 - Y) on the screenshot.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "headless_fixture.h"
#include "platform/sdl/scene_renderer.h"

namespace {
using headless_testing::HeadlessFixture;

struct Rgb {
    int r, g, b;
};

// A written screenshot, read back.
class Png {
public:
    // A file that cannot be loaded leaves surface_ null, so ok() must be checked before the size
    // or a pixel is asked for. The conversion gives every picture 32-bit pixels, which at() relies
    // on.
    explicit Png(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (loaded) surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
    }
    ~Png() { SDL_FreeSurface(surface_); }
    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    Rgb at(int x, int y) const {
        // The pitch counts bytes and may include padding, so the row is found in bytes first and
        // only then read as whole pixels. The point must lie inside the picture.
        auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
        return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255),
                static_cast<int>(p & 255)};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

// Each channel may be off by slack, which absorbs rounding in blending and drawing: against 255, a
// value of 249 passes and 248 fails.
bool near(Rgb a, Rgb b, int slack = 6) {
    return std::abs(a.r - b.r) <= slack && std::abs(a.g - b.g) <= slack &&
           std::abs(a.b - b.b) <= slack;
}

// Taken from the renderer's own constant, so the probes for bare canvas follow a change of that
// colour.
const Rgb kCanvas{engine::sdl::kCanvasColor.r, engine::sdl::kCanvasColor.g,
                  engine::sdl::kCanvasColor.b};
const Rgb kRed{255, 0, 0}, kBlue{0, 0, 255};

// A data folder holding one picture, Pics/<name>: an SVG 40 units square drawing `shapes`.
class PictureFolder {
public:
    PictureFolder(const std::string& name, const std::string& shapes) {
        testing_support::writeFile(
            folder_.path() / "Pics" / (name + ".svg"),
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">)" +
                shapes + "</svg>");
    }
    std::string path() const { return folder_.path().string(); }

private:
    testing_support::TempFolder folder_;
};

// A point of a screenshot and the colour it should have there.
struct Probe {
    int x, y;
    Rgb expected;
    const char* what;
};

template <size_t N>
void expectColours(const Png& shot, const Probe (&probes)[N]) {
    for (const Probe& p : probes) {
        Rgb got = shot.at(p.x, p.y);
        // A wrong point does not stop the loop, so one run reports them all.
        EXPECT_TRUE(near(got, p.expected)) << p.what << " at " << p.x << "," << p.y << ": " << got.r
                                           << " " << got.g << " " << got.b;
    }
}

engine::Object& placed(HeadlessFixture& f, const char* name, engine::Vec2 at, engine::Vec2 size,
                       engine::Object* parent = nullptr) {
    // With a parent, the position counts from the parent's centre, as Half shows below; without
    // one, from the canvas centre.
    engine::Object& o = f.t.scene.create(name, parent);
    o.setAnchoredPosition(at);
    o.rect.size = size;
    return o;
}

TEST(Screenshot, DrawsPicturesAndPlainImagesWhereTheirBoxesAreWithInheritedOpacity) {
    PictureFolder data("Blue", R"(<rect x="0" y="0" width="40" height="40" fill="#0000ff"/>)");
    HeadlessFixture f(data.path());
    // Canvas centre is (540, 960); screenshots count y from the top.
    placed(f, "Red", {-300, 500}, {200, 100}).add<engine::Image>().color = {1, 0, 0, 1};
    // The box covers x 690..990 and y 1360..1560. The square picture must stretch to fill it: kept
    // square it would be 200 wide, from x 740, and the probe at x 700 would find bare canvas.
    placed(f, "Blue", {300, -500}, {300, 200}).add<engine::Image>().picture = "Pics/Blue";
    engine::Object& faded = placed(f, "Faded", {-300, -500}, {200, 200});
    // Half is fully opaque red itself, so any fading seen at (240, 1460) can only come from this
    // group on its parent.
    faded.add<engine::CanvasGroup>().alpha = 0.5f;
    placed(f, "Half", {0, 0}, {200, 200}, &faded).add<engine::Image>().color = {1, 0, 0, 1};
    // Turned about its centre (840, 460), the bar covers x 820..860 and y 160..760. Left flat it
    // would cover x 540..1140, so the probe at (1040, 460) tells the two apart.
    placed(f, "Bar", {300, 500}, {600, 40}).localRotation.z = 90;
    f.t.scene.find("Bar")->add<engine::Image>().color = {1, 0, 0, 1};
    f.t.frames(1);

    std::string file = f.t.privateFolder + "/shot.png";
    ASSERT_EQ(f.run("screenshot " + file), std::nullopt);
    Png shot(file);
    ASSERT_TRUE(shot.ok());
    ASSERT_EQ(shot.width(), 1080);
    ASSERT_EQ(shot.height(), 1920);

    const Probe probes[] = {
        {240, 460, kRed, "inside the red box"},
        {150, 420, kRed, "near its corner"},
        {120, 460, kCanvas, "left of it"},
        {240, 400, kCanvas, "above it"},
        {840, 1460, kBlue, "the SVG stretched over its box"},
        {700, 1460, kBlue, "the SVG near its left edge"},
        {840, 1300, kCanvas, "above the SVG"},
        {240, 1460, {(255 + kCanvas.r) / 2, kCanvas.g / 2, kCanvas.b / 2}, "red at half opacity"},
        {840, 260, kRed, "the bar turned upright, above its centre"},
        {1040, 460, kCanvas, "beside the upright bar"},
    };
    expectColours(shot, probes);
}

TEST(Screenshot, AWriteThatFailsIsAFailedCommand) {
    HeadlessFixture f;
    // On Linux /dev/full can be opened but refuses every write as if the disk were full, so this
    // failure appears only once data is written. The missing folder below fails earlier, at
    // opening.
    std::optional<std::string> full = f.run("screenshot /dev/full");
    ASSERT_TRUE(full.has_value()) << "a full disk took nothing";
    EXPECT_NE(full->find("cannot write /dev/full"), std::string::npos) << *full;
    EXPECT_TRUE(f.run("screenshot " + f.t.privateFolder + "/no/such/folder/shot.png"));
}

TEST(Screenshot, PlacesTextByItsAlignments) {
    HeadlessFixture f;
    engine::Object& box = placed(f, "Label", {0, 0}, {1000, 400});
    auto& text = box.add<engine::Text>();
    text.text = "WWW";
    text.fontSize = 80;
    text.color = {1, 1, 1, 1};
    text.align = engine::HAlign::Right;
    text.valign = engine::VAlign::Top;
    std::string file = f.t.privateFolder + "/text.png";
    ASSERT_EQ(f.run("screenshot " + file), std::nullopt);
    Png shot(file);
    ASSERT_TRUE(shot.ok());

    // The box spans x 40..1040 and y 760..1160 on the screenshot.
    auto inked = [&](int x0, int x1, int y0, int y1) {
        // Counts pixels bright enough to be the white text, from x0 and y0 up to but not including
        // x1 and y1. Fainter edge pixels are passed over, and the canvas colour's red must not
        // exceed 200.
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) count += shot.at(x, y).r > 200;
        return count;
    };
    EXPECT_GT(inked(740, 1040, 760, 900), 500) << "top right";
    EXPECT_EQ(inked(40, 640, 760, 1160), 0) << "left part";
    EXPECT_EQ(inked(40, 1080, 960, 1160), 0) << "bottom half";
    EXPECT_EQ(inked(1040, 1080, 0, 1920), 0) << "past the right edge";
}

}  // namespace

namespace {

// The block lies off centre so that a picture drawn centred, or stretched to fill its box, would
// miss the probes.
TEST(Screenshot, AMostlyTransparentPictureShowsWhereItsWholeBoxPutsIt) {
    // Mostly transparent: a red block off its centre, up and to the left.
    PictureFolder data("Corner", R"(<rect x="4" y="8" width="10" height="8" fill="#ff0000"/>)");
    HeadlessFixture f(data.path());
    // Boxes of 400 x 400: ten pixels a picture unit.
    placed(f, "Upright", {-300, 500}, {400, 400}).add<engine::Image>().picture = "Pics/Corner";
    engine::Object& mirrored = placed(f, "Mirrored", {300, 500}, {400, 400});
    // The box spans x 640..1040, and mirroring moves the block from x 680..780 to x 900..1000.
    mirrored.localScale.x = -1;
    mirrored.add<engine::Image>().picture = "Pics/Corner";
    engine::Object& turned = placed(f, "Turned", {-300, -500}, {400, 400});
    // A quarter turn anticlockwise: the block's middle, 110 left of the centre and 80 above it,
    // goes to 80 left and 110 below, which is (160, 1570) on the screenshot.
    turned.localRotation.z = 90;
    turned.add<engine::Image>().picture = "Pics/Corner";
    engine::Object& moving = placed(f, "Moving", {300, -500}, {400, 400});
    moving.add<engine::Image>().picture = "Pics/Corner";
    f.t.frames(1);
    // A size that changes from frame to frame, then holds: drawn the same way throughout.
    for (float size : {380.f, 390.f, 400.f, 400.f}) {
        moving.rect.size = {size, size};
        f.t.frames(1);
    }

    std::string file = f.t.privateFolder + "/corner.png";
    ASSERT_EQ(f.run("screenshot " + file), std::nullopt);
    Png shot(file);
    ASSERT_TRUE(shot.ok());
    // Upright: the box spans x 40..440, y 260..660, so the block is x 80..180, y 340..420.
    const Probe probes[] = {
        {130, 380, kRed, "the block"},
        {84, 344, kRed, "the block's top left corner"},
        {176, 416, kRed, "the block's bottom right corner"},
        {74, 380, kCanvas, "left of the block"},
        {130, 334, kCanvas, "above the block"},
        {186, 380, kCanvas, "right of the block"},
        {130, 426, kCanvas, "below the block"},
        {240, 460, kCanvas, "the picture's transparent middle"},
        {950, 380, kRed, "mirrored: the block on the right"},
        {730, 380, kCanvas, "mirrored: not on the left"},
        {160, 1570, kRed, "turned a quarter: the block below the centre, on the left"},
        {130, 1380, kCanvas, "turned a quarter: not where it was"},
        {730, 1380, kRed, "after a resize, the block"},
        {674, 1380, kCanvas, "after a resize, left of the block"},
        {786, 1380, kCanvas, "after a resize, right of the block"},
    };
    expectColours(shot, probes);
}

}  // namespace
