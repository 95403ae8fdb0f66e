// The start of the game: consent, the synopsis, name entry, and the first chapter.
#include <gtest/gtest.h>

#include "game_flows/game_session.h"

namespace game_flows {
namespace {

// What a player who has been here before leaves in the save.
const std::map<std::string, Json> kConsented = {{"GDRPEnable", 1}};
// With a name on record chapter selection stays open; with kConsented alone, name entry comes up
// over it a second later.
const std::map<std::string, Json> kReturning = {
    {"GDRPEnable", 1}, {"IsPlayerNameSet", "True"}, {"Player_Name", "Mia"}};

// What the remote values say when they start with no address set, as in these sessions.
const char kRemoteValuesStart[] = "RemoteConfig::No address set";

// Through the synopsis to chapter selection at once.
const std::string kToChapterSelection = "wait 1.1\nclick SkipBtnCallBack\nwait 0.5\n";

// The dumps are read by their place in the script, so one added in the middle shifts the indices
// after it. Counted from consent, dumps 2 to 5 fall at 1.5, 16.5, 21.5 and 22.6 s, so dumps 3 and
// 4 stand on either side of the change to chapter selection.
TEST(StartFlow, FirstRunAsksForConsentThenTypesTheSynopsisAsksTheNameAndPlays) {
    SaveFolder save;
    Session s = play(save, R"(wait 0.5
dump
click AcceptedButtonClicked
click OnOkButtonClicked
dump
wait 1.5
dump
wait 15
dump
wait 5
dump
wait 1.1
dump
type name_Field Mia
click SetNameInFiles
wait 0.5
dump
click LevelSelectionBtnCallBack:1
wait 5
dump
tap
wait 5
tap
wait 5
dump
back
wait 0.5
dump
)");
    ASSERT_EQ(s.exitCode, 0) << s.errors;
    ASSERT_EQ(s.dumps.size(), 10u);

    const Json& consent = s.dumps[0];
    // The stack lists the screens' states bottom first, and state is the last of them: dump 5 has
    // state 2 on {4, 5, 1, 2}.
    EXPECT_EQ(consent["stack"], Json({4, 8}));
    EXPECT_EQ(consent["store"]["GDRPEnable"], 0);
    EXPECT_TRUE(anyVisibleUnder(consent, "AccetptButton"));
    EXPECT_TRUE(anyVisibleUnder(consent, "OkButton"));
    EXPECT_FALSE(anyVisibleUnder(consent, "AfterOk"));

    const Json& accepted = s.dumps[1];
    EXPECT_EQ(accepted["stack"], Json({4, 5}));
    EXPECT_EQ(accepted["store"]["GDRPEnable"], 1);
    // The remote values start with consent, not before.
    ASSERT_TRUE(s.printedAt(kRemoteValuesStart));
    // Places in the output are compared: dump 0 was printed before the accept clicks, so a later
    // line means the start waited for them.
    EXPECT_GT(*s.printedAt(kRemoteValuesStart), s.dumpLines[0]);

    const std::string synopsis = dataText("Text/English/Synopsis.txt");
    std::optional<std::string> typed = textAt(s.dumps[2], "SynopsisPanel/typingText");
    ASSERT_TRUE(typed);
    EXPECT_FALSE(typed->empty());
    EXPECT_TRUE(synopsis.starts_with(*typed)) << *typed;
    EXPECT_EQ(s.dumps[2]["state"], 5);

    // Typed whole within 16 s; chapter selection follows 20 s after typing began.
    EXPECT_EQ(textAt(s.dumps[3], "SynopsisPanel/typingText"), synopsis);
    EXPECT_EQ(s.dumps[3]["state"], 5);
    EXPECT_EQ(s.dumps[4]["state"], 1);
    EXPECT_EQ(s.dumps[5]["state"], 2);  // a second later, as no name is set
    EXPECT_EQ(s.dumps[5]["stack"], Json({4, 5, 1, 2}));

    const Json& named = s.dumps[6];
    EXPECT_EQ(named["stack"], Json({4, 5, 1}));
    EXPECT_EQ(named["store"]["Player_Name"], "Mia");
    EXPECT_EQ(named["store"]["IsPlayerNameSet"], "True");
    EXPECT_EQ(named["store"]["IsFirstPlay"], "False");

    const Json& story = s.dumps[7];
    EXPECT_EQ(story["state"], 3);
    EXPECT_EQ(story["story"]["chapter"], 1);
    EXPECT_GT(s.dumps[8]["story"]["lineNum"].get<int>(), story["story"]["lineNum"].get<int>());

    const Json& home = s.dumps[9];
    EXPECT_EQ(home["state"], 1);
    EXPECT_EQ(home["store"]["CurrentSavedLevel"], 1);
    EXPECT_GT(home["store"]["CurrentLineNumber"].get<int>(), 0);
    // Saved chapter 1: only chapter 1 is entered by its play button now.
    EXPECT_TRUE(anyVisibleUnder(home, "playBtn1"));
    EXPECT_FALSE(anyVisibleUnder(home, "refreshBtn1"));
    EXPECT_TRUE(anyVisibleUnder(home, "refreshBtn2"));
    EXPECT_FALSE(anyVisibleUnder(home, "playBtn2"));

    std::vector<std::string> events = save.analytics();
    EXPECT_EQ(countOf(events, "Synopsis"), 1);
    // State 1 comes on top three times here, after the synopsis, after name entry and after the
    // story, but two events are expected, so not each return to it logs one.
    EXPECT_EQ(countOf(events, "Home"), 2);
}

// The OK control is visible from the start, yet pressing it before accepting is a failing line,
// which ends the session with code 1. The store is read from the save folder, as the script makes
// no dump.
TEST(StartFlow, ConsentCannotBeGivenBeforeTheAcceptControl) {
    SaveFolder save;
    Session s = play(save, "wait 0.5\nclick OnOkButtonClicked\n");
    EXPECT_EQ(s.exitCode, 1);
    EXPECT_EQ(save.store().at("GDRPEnable"), 0);
    EXPECT_FALSE(s.logged(kRemoteValuesStart));
}

// The dumps at 0.9 and 1.1 s stand on either side of the one second. By 0.9 s two steps of 0.4 s
// have passed, hence the two dots.
TEST(StartFlow, WithConsentOnRecordTheSynopsisFollowsOneSecondAfterRemoteValuesStart) {
    SaveFolder save;
    save.seed(kConsented);
    Session s = play(save, "wait 0.9\ndump\nwait 0.2\ndump\n");
    ASSERT_EQ(s.exitCode, 0) << s.errors;
    ASSERT_EQ(s.dumps.size(), 2u);
    EXPECT_EQ(s.dumps[0]["stack"], Json({4}));
    EXPECT_EQ(textAt(s.dumps[0], "loadingText"), "Loading..");  // a step every 0.4 s
    EXPECT_EQ(s.dumps[1]["stack"], Json({4, 5}));
    ASSERT_TRUE(s.printedAt(kRemoteValuesStart));
    EXPECT_LT(*s.printedAt(kRemoteValuesStart), s.dumpLines[0]);
}

// The synopsis was already shown in this session, so accepting again leads to state 1, not to 5 as
// on a first run. The single Synopsis event at the end confirms that it did not come twice.
TEST(StartFlow, WithdrawingAndAcceptingAgainGoesBackToChapterSelection) {
    SaveFolder save;
    save.seed(kReturning);
    Session s = play(save, kToChapterSelection + R"(click WithdrawBtnCallBack
dump
click YesBtnCallback
dump
click AcceptedButtonClicked
click OnOkButtonClicked
wait 2
dump
)");
    ASSERT_EQ(s.exitCode, 0) << s.errors;
    ASSERT_EQ(s.dumps.size(), 3u);
    EXPECT_EQ(s.dumps[0]["state"], 9);
    EXPECT_EQ(s.dumps[1]["state"], 8);
    EXPECT_EQ(s.dumps[1]["store"]["GDRPEnable"], 0);
    EXPECT_EQ(s.dumps[2]["state"], 1);
    EXPECT_EQ(s.dumps[2]["stack"].back(), 1);
    EXPECT_EQ(s.dumps[2]["store"]["GDRPEnable"], 1);
    EXPECT_EQ(countOf(save.analytics(), "Synopsis"), 1);
}

TEST(StartFlow, NameEntryStoresWhatWasTypedAndKaraForNothing) {
    struct Case {
        std::string typed, stored;
    };
    // An empty entry gives Kara, but spaces are kept as typed. The limit counts letters, not
    // bytes: the third name is cut after 24 characters, which are 25 bytes in UTF-8 because É
    // takes two.
    const Case cases[] = {
        {"", "Kara"},
        {"   ", "   "},
        {"Anne-Marie Élodie de la Fontaine", "Anne-Marie Élodie de la "},  // 24 letters kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("typed \"" + c.typed + "\"");
        SaveFolder save;
        // No name is seeded, so name entry opens by itself: the 0.5 s at the end of
        // kToChapterSelection and the 0.6 s below make 1.1 s, just past the second it takes.
        save.seed(kConsented);
        // Confirmed twice in a row: the screen still closes only once.
        Session s =
            play(save, kToChapterSelection + "wait 0.6\ntype name_Field " + c.typed +
                           "\nclick SetNameInFiles\nclick SetNameInFiles\nwait 0.5\ndump\n");
        ASSERT_EQ(s.exitCode, 0) << s.errors;
        ASSERT_EQ(s.dumps.size(), 1u);
        // A second close would have taken state 1 off the stack as well.
        EXPECT_EQ(s.dumps[0]["stack"], Json({4, 5, 1}));
        EXPECT_EQ(s.dumps[0]["store"]["Player_Name"], c.stored);
        EXPECT_EQ(s.dumps[0]["store"]["IsPlayerNameSet"], "True");
    }
}

}  // namespace
}  // namespace game_flows
