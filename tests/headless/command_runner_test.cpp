/*
 * Presses, taps, types and waits in a small scene through headless commands, and checks what the
 * scene saw. In the single-command tests f.run carries out one line and gives back an error text,
 * or nothing when it worked; f.clicked holds the names of the buttons pressed. The last two tests
 * write a script to a file and hand it to runHeadless, which turns the first error into exit code
 * 1 and a message on stderr.
 */
#include <gtest/gtest.h>

#include "headless_fixture.h"
#include "platform/headless/headless_runner.h"

namespace {
using headless_testing::HeadlessFixture;

// Notes each frame in which the press is on, and each pause call in order. A press held over two
// frames would be noted twice, so a list of one entry also shows that it lasted a single frame.
struct PressWatcher : engine::Component {
    std::vector<uint64_t> pressFrames;
    std::vector<bool> pauses;
    void onUpdate() override {
        if (scene()->input().pointerPressed) pressFrames.push_back(clock().frameCount());
    }
    void onAppPause(bool paused) override { pauses.push_back(paused); }
};

TEST(HeadlessClick, FiresTheBindingInTheFrameAfterThePress) {
    HeadlessFixture f;
    auto& watcher = f.t.scene.create("Watcher").add<PressWatcher>();
    uint64_t clickFrame = 0;
    f.button("Play", "StartGame").onClick.call = [&] {
        clickFrame = f.t.scene.clock().frameCount();
    };
    f.t.frames(1);
    ASSERT_EQ(f.run("click Play"), std::nullopt);
    ASSERT_EQ(watcher.pressFrames.size(), 1u);
    // The press and its click fall in successive frames: pressed in frame 5, the binding runs in
    // frame 6.
    EXPECT_EQ(clickFrame, watcher.pressFrames[0] + 1);
}

TEST(HeadlessClick, ReachesAButtonUnderACover) {
    HeadlessFixture f;
    f.button("Play", "StartGame");
    // The cover is made after the button and fills the canvas. click looks the button up by name,
    // so what lies over it does not matter.
    engine::Object& cover = f.t.scene.create("Cover");
    cover.rect.size = {1080, 1920};
    cover.add<engine::Image>();
    ASSERT_EQ(f.run("click Play"), std::nullopt);
    EXPECT_EQ(f.clicked, std::vector<std::string>{"Play"});
}

TEST(HeadlessClick, MatchesByNameThenBindingThenLabel) {
    HeadlessFixture f;
    f.button("LevelBtn3", "LevelSelectionBtnCallBack", "3", {0, 300});
    f.button("LevelBtn4", "LevelSelectionBtnCallBack", "4", {0, 0});
    f.button("Home", "HomeBtnCallBack", "", {0, -300});
    // The label on LevelBtn4 has the same text as the other button's name, so "click Home" has two
    // candidates and shows which rule comes first.
    engine::Object& label = f.t.scene.find("LevelBtn4")->addChild("Label");
    label.add<engine::Text>().text = "Home";
    struct Case {
        const char* name;
        const char* clicked;
    };
    const Case cases[] = {
        {"LevelBtn3", "LevelBtn3"},
        {"LevelSelectionBtnCallBack:4", "LevelBtn4"},
        {"HomeBtnCallBack", "Home"},
        {"Home", "Home"},  // an object's name comes before a label's text
    };
    for (const Case& c : cases) {
        f.clicked.clear();
        ASSERT_EQ(f.run(std::string("click ") + c.name), std::nullopt) << c.name;
        EXPECT_EQ(f.clicked, std::vector<std::string>{c.clicked}) << c.name;
    }
}

TEST(HeadlessClick, RefusesNoMatchSeveralMatchesAndButtonsThatCannotBePressed) {
    HeadlessFixture f;
    f.button("LevelBtn3", "LevelSelectionBtnCallBack", "3", {0, 300});
    f.button("LevelBtn4", "LevelSelectionBtnCallBack", "4", {0, 0});
    f.button("Locked", "Buy", "", {0, -300}).interactable = false;
    f.button("Hidden", "Secret", "", {0, -600}).object().setActive(false);
    struct Case {
        const char* line;
        const char* says;
    };
    // An inactive button counts as not there, while one that is not interactable is found and
    // refused with its own message. Several matches are an error naming them, not a press of the
    // first.
    const Case cases[] = {
        {"click Nowhere", "no active button \"Nowhere\""},
        {"click LevelSelectionBtnCallBack", "matches 2 buttons: LevelBtn3, LevelBtn4"},
        {"click Locked", "is not interactable"},
        {"click Hidden", "no active button \"Hidden\""},
    };
    for (const Case& c : cases) {
        auto error = f.run(c.line);
        ASSERT_TRUE(error) << c.line;
        EXPECT_NE(error->find(c.says), std::string::npos) << *error;
    }
    EXPECT_TRUE(f.clicked.empty());
}

TEST(HeadlessTap, CountsFromTheTopLeftLikeAScreenshot) {
    HeadlessFixture f;
    // Canvas positions count from the centre with y upwards, taps from the top left with y
    // downwards: 960 - 860 = 100. The tap at 1820 lands at y = -860, the mirror image, so it would
    // hit if y were read the wrong way up.
    f.button("Top", "TopBtn", "", {0, 860});  // 100 units below the canvas's top edge
    ASSERT_EQ(f.run("tap 540 1820"), std::nullopt);
    EXPECT_TRUE(f.clicked.empty());
    ASSERT_EQ(f.run("tap 540 100"), std::nullopt);
    EXPECT_EQ(f.clicked, std::vector<std::string>{"Top"});
}

TEST(HeadlessType, SetsTheFieldAsAPlayerTypingWould) {
    HeadlessFixture f;
    auto& field = f.t.scene.create("name_Field").add<engine::InputField>();
    field.characterLimit = 8;
    ASSERT_EQ(f.run("type name_Field Anna  Lee\t!"), std::nullopt);
    EXPECT_EQ(field.text, "Anna  Le");  // the tab is dropped, the limit applies
    // type replaces what the field held and does not add to it, so giving no text clears the
    // field.
    ASSERT_EQ(f.run("type name_Field"), std::nullopt);
    EXPECT_EQ(field.text, "");
    field.object().setActive(false);
    auto error = f.run("type name_Field Bo");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("no active input field \"name_Field\""), std::string::npos);
}

TEST(HeadlessTime, WaitAndFramesRunSimulatedFramesAndPauseReachesComponents) {
    HeadlessFixture f;
    auto& watcher = f.t.scene.create("Watcher").add<PressWatcher>();
    ASSERT_EQ(f.run("wait 1"), std::nullopt);
    // Frames are 1/60 s long: 60 for the first wait, then 30 and 3 more make the 93 below. The
    // time has a tolerance because 60 steps of 1/60 need not add up to exactly 1.
    EXPECT_EQ(f.t.scene.clock().frameCount(), 60u);
    EXPECT_NEAR(f.t.scene.clock().unscaledTime(), 1.0, 1e-9);
    f.t.scene.clock().setTimeScale(0);  // unscaled time goes on
    ASSERT_EQ(f.run("wait 0.5"), std::nullopt);
    ASSERT_EQ(f.run("frames 3"), std::nullopt);
    EXPECT_EQ(f.t.scene.clock().frameCount(), 93u);
    ASSERT_EQ(f.run("pause"), std::nullopt);
    ASSERT_EQ(f.run("resume"), std::nullopt);
    EXPECT_EQ(watcher.pauses, (std::vector<bool>{true, false}));
}

// The whole run: a failing line stops it with exit code 1 and a message naming the line.
TEST(HeadlessRun, StopsAtTheFirstFailingLineNamingIt) {
    struct Case {
        const char* script;
        const char* message;
        size_t clicksBefore;
    };
    // Comments and blank lines count towards the number in the message: in the second script the
    // bad wait is the fourth line. Lines before the bad one have already run, so Count has been
    // clicked once by then.
    const Case cases[] = {
        {"click Count\nfly away\nclick Count\n", "commands:2: unknown command \"fly\"", 1},
        {"# set-up\n\nclick Count\nwait a bit\nclick Count\n", "commands:4: wait takes a number",
         1},
        {"click Count\nclick Missing\nclick Count\n", "commands:2: no active button \"Missing\"",
         1},
        {"click Twin\n", "commands:1: \"Twin\" matches 2 buttons", 0},
        {"type nope_Field hi\nclick Count\n", "commands:1: no active input field \"nope_Field\"",
         0},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so that the clicks are counted from none.
        HeadlessFixture f;
        f.button("Count", "Count", "", {0, 600});
        f.button("Twin", "Twin", "", {-300, 0});
        f.button("Twin", "Twin", "", {300, 0});
        engine::headless::HeadlessOptions options;
        options.commandsFile = f.writeFile("commands.txt", c.script);
        testing::internal::CaptureStderr();
        int code = engine::headless::runHeadless(f.t.scene, f.t.audio, options);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 1) << c.script;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(f.clicked.size(), c.clicksBefore) << "nothing after the failing line runs";
    }
}

TEST(HeadlessRun, QuitAndTheEndOfTheFileWaitForBackgroundWorkThenSucceed) {
    for (const char* script : {"click Count\nquit\nclick Count\n", "click Count\n"}) {
        HeadlessFixture f;
        f.button("Count", "Count");
        std::vector<std::chrono::milliseconds> waits;
        engine::headless::HeadlessOptions options;
        options.commandsFile = f.writeFile("commands.txt", script);
        // Takes the place of the real wait and notes the limit it is given. Both scripts must ask
        // once, for 10 s, whether they end by quit or by running out of lines.
        options.waitForBackground = [&](std::chrono::milliseconds most) {
            waits.push_back(most);
            return true;
        };
        EXPECT_EQ(engine::headless::runHeadless(f.t.scene, f.t.audio, options), 0);
        EXPECT_EQ(f.clicked.size(), 1u) << script;
        EXPECT_EQ(waits, std::vector<std::chrono::milliseconds>{std::chrono::seconds(10)});
    }
}

}  // namespace
