/*
 * Loads chapter scripts through DialogueParser and checks which file it reads, what its getters
 * return and whether the story screen opens. A test writes Dialogue files into the fixture's
 * temporary folder, calls init with a chapter number and then looks at the records, the log and
 * the navigation stack. On Android the script arrives through a fetcher, answered here by a
 * PackagedFile. The log and the stack carry over between init calls within a test, so some tests
 * clear the log or pop the menu in between.
 */
#include <gtest/gtest.h>

#include "design/managers.h"
#include "design/screens_templates.h"
#include "design/story_screen.h"
#include "story/dialogue_parser.h"
#include "story_game.h"

namespace {

using engine::SystemKind;
using lovelines::DialogueParser;
using lovelines::GameState;
using story_testing::writeFile;
using testing_support::TestScene;

// A fetch whose outcome is settled when it is built. With finished_ false it never ends; with
// finished_ true and ok_ false it has ended in failure. succeeded() needs both flags.
class PackagedFile : public engine::FetchRequest {
public:
    PackagedFile(bool finished, bool ok, std::string data)
        : finished_(finished), ok_(ok), data_(std::move(data)) {}
    bool done() const override { return finished_; }
    bool succeeded() const override { return finished_ && ok_; }
    std::string bytes() const override { return data_; }

private:
    bool finished_, ok_;
    std::string data_;
};

using testing_support::readFile;

// The loader with the managers it reports to, over a data folder of the test's own.
class Loader : public ::testing::Test {
protected:
    Loader() {
        std::vector<std::unique_ptr<engine::Object>> screens;
        screens.push_back(lovelines::design::chapterSelectionTemplate());
        screens.push_back(lovelines::design::storyScreenTemplate());
        managers = lovelines::design::buildManagers(t.scene, GameState::LevelSelection,
                                                    std::move(screens));
        t.frames(1);
        managers.game->currentLevelID = 7;
    }

    DialogueParser& parser() { return *managers.parser; }
    bool storyShown() { return managers.menu->navigationStack.back() == GameState::GameplayScreen; }
    void language(const std::string& name) { managers.data->CurrentLanguage(name); }

    // Members are built in this order: data takes its path from folder_ and t is opened on data,
    // so neither may move up. Destruction runs in reverse, so managers goes before the scene it
    // was built on.
    testing_support::TempFolder folder_;
    std::string data = folder_.path().string();
    TestScene t{data};
    lovelines::design::Managers managers;
    engine::LogCapture log;
};

const std::string kChapter7 = "BG;3\nAlex;Hola;1;L;Dialogue\n";

TEST_F(Loader, FindsTheScriptWhereEachSystemKeepsIt) {
    language("Spanish");
    struct Where {
        SystemKind system;
        std::string scriptsFolder;
        std::string expectedFile;
    };
    std::string ios = data + "/bundle";
    std::string own = data + "/mine";
    writeFile(data + "/Scripts/Spanish/Dialogue7.txt", kChapter7);
    writeFile(ios + "/Spanish/Dialogue7.txt", kChapter7);
    writeFile(own + "/Spanish/Dialogue7.txt", kChapter7);
    std::vector<std::string> fetched;
    t.application.setFetcher([&](std::string_view address) {
        fetched.emplace_back(address);
        return std::make_unique<PackagedFile>(true, true, kChapter7);
    });
    // On iOS the script lies right under the asset path, in the Other case under Scripts in the
    // data folder. On Android it is fetched and its bytes are saved as db in the private folder,
    // unless scriptsFolder is set, as in the last row.
    for (const Where& w : {Where{SystemKind::Other, "", data + "/Scripts/Spanish/Dialogue7.txt"},
                           Where{SystemKind::IOS, "", ios + "/Spanish/Dialogue7.txt"},
                           Where{SystemKind::Android, "", t.privateFolder + "/db"},
                           Where{SystemKind::Android, own, own + "/Spanish/Dialogue7.txt"}}) {
        t.application.setSystem(w.system);
        t.application.setAssetPath(w.system == SystemKind::Android ? "jar:file:///base.apk!/assets"
                                                                   : ios);
        parser().scriptsFolder = w.scriptsFolder;
        ASSERT_TRUE(parser().init(7)) << w.expectedFile;
        EXPECT_EQ(parser().file, w.expectedFile);
        EXPECT_EQ(parser().count(), 2);
        EXPECT_EQ(parser().GetName(1), "Alex");
        EXPECT_TRUE(storyShown());
    }
    EXPECT_EQ(fetched,
              std::vector<std::string>{"jar:file:///base.apk!/assets/Spanish/Dialogue7.txt"})
        << "a scripts folder of one's own is read directly, also on Android";
    EXPECT_EQ(readFile(t.privateFolder + "/db"), kChapter7);
}

TEST_F(Loader, AnAndroidFetchThatFailsOrNeverEndsLoadsNothing) {
    t.application.setSystem(SystemKind::Android);
    // The request that never finishes is given up after this time, so a small value keeps the test
    // short.
    parser().fetchTimeoutSeconds = 0.05;
    for (bool finishes : {false, true}) {
        t.application.setFetcher(
            [&](std::string_view) { return std::make_unique<PackagedFile>(finishes, false, ""); });
        log.clear();
        EXPECT_FALSE(parser().init(7));
        EXPECT_TRUE(log.contains(finishes ? "could not fetch" : "took longer than 0.05 s"))
            << finishes;
        EXPECT_EQ(parser().count(), 0);
        EXPECT_FALSE(storyShown());
    }
}

TEST_F(Loader, ALanguageThatIsNoneOfTheFiveLoadsNothing) {
    writeFile(data + "/Scripts/English/Dialogue7.txt", kChapter7);
    ASSERT_TRUE(parser().init(7));
    // The first load put the story screen on the stack; without this pop storyShown() would still
    // be true after the refused load below.
    managers.menu->PopMenu();
    language("Klingon");
    EXPECT_FALSE(parser().init(7));
    EXPECT_TRUE(log.contains("the stored language \"Klingon\" is none of"));
    EXPECT_EQ(parser().count(), 0) << "the previous chapter's records are not served again";
    EXPECT_FALSE(storyShown());
}

TEST_F(Loader, AMalformedLineStopsTheLoadAndTheStoryScreenStaysHidden) {
    writeFile(data + "/Scripts/English/Dialogue3.txt",
              "BG;1\r\nAlex;Hi;1;L;Dialogue\r\nDress;Kara\r\n");
    EXPECT_FALSE(parser().init(3));
    EXPECT_TRUE(log.contains("Dialogue3.txt:3: Dress line needs a dress number"));
    EXPECT_EQ(parser().count(), 2) << "the records before the bad line stay";
    EXPECT_FALSE(storyShown());

    log.clear();
    // No file was written for chapter 4. A malformed script keeps what was read before the bad
    // line, but a file that cannot be opened leaves no records, not even the two from chapter 3.
    EXPECT_FALSE(parser().init(4));
    EXPECT_TRUE(log.contains("cannot open " + data + "/Scripts/English/Dialogue4.txt"));
    EXPECT_EQ(parser().count(), 0);
    EXPECT_FALSE(storyShown());
}

TEST_F(Loader, AnotherChapterReplacesTheRecords) {
    // Three records, then one: if init appended, the count would be 4, and leftovers of the longer
    // chapter would make it 3.
    writeFile(data + "/Scripts/English/Dialogue5.txt", "BG;5\nBG;5\nBG;5\n");
    writeFile(data + "/Scripts/English/Dialogue2.txt", "BG;2\n");
    ASSERT_TRUE(parser().init(5));
    ASSERT_TRUE(parser().init(2));
    ASSERT_EQ(parser().count(), 1);
    EXPECT_EQ(parser().GetBGIndex(0), 2);
}

TEST_F(Loader, RecordsOutsideTheListReadAsEmpty) {
    writeFile(data + "/Scripts/English/Dialogue1.txt", "Options;a:line,0\nAlex;Hi;4;L;Dialogue\n");
    ASSERT_TRUE(parser().init(1));
    EXPECT_EQ(parser().GetOptions(0), std::vector<std::string>{"a:line,0"});
    // Two records are loaded, so 2 is the first number past the end. An index clamped to the last
    // record would show up here as Alex and expression 4.
    for (int32_t n : {2, 3, 1000, -1, INT32_MIN}) {
        EXPECT_EQ(parser().GetName(n), "") << n;
        EXPECT_EQ(parser().GetContent(n), "");
        EXPECT_EQ(parser().GetExpression(n), 0);
        EXPECT_EQ(parser().GetPosition(n), "");
        EXPECT_EQ(parser().GetPopupType(n), "");
        EXPECT_TRUE(parser().GetOptions(n).empty());
        EXPECT_EQ(parser().GetBGIndex(n), 0);
    }
}

}  // namespace
