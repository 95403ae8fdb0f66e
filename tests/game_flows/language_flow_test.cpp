// Every word a player sees, in every language, on the screens, their popups, our own ads and the
// story's name box, comes from that language's own texts: nothing is left in English.
#include <gtest/gtest.h>

#include <set>

#include "game_flows/game_session.h"

namespace game_flows {
namespace {

const char* const kLanguages[] = {"English", "Portuguese", "French", "Spanish", "Italian"};

// Runs of letters, lower-cased (bytes above ASCII count as letters, so accents stay inside).
std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    auto flush = [&] {
        if (!word.empty()) words.push_back(word);
        word.clear();
    };
    for (unsigned char c : text) {
        if (c >= 0x80 || std::isalpha(c)) {
            word += static_cast<char>(std::tolower(c));
        } else {
            flush();
        }
    }
    flush();
    return words;
}

// Every word the language's own texts hold: the screens' words (after "="), the speakers' shown
// names, the chapter titles, the long texts, and what the chapters say (all but the speaker key).
std::set<std::string> vocabulary(const std::string& language) {
    std::set<std::string> known;
    auto learn = [&known](std::string_view text) {
        for (std::string& w : wordsOf(text)) known.insert(std::move(w));
    };
    for (const char* file : {"UI.txt", "Names.txt"})
        for (const std::string& line : dataLines("Text/" + language + "/" + file))
            if (size_t equals = line.find('='); equals != std::string::npos && !line.starts_with('#'))
                learn(line.substr(equals + 1));
    for (const char* file : {"Titles.txt", "Synopsis.txt", "Ending.txt"})
        learn(dataText("Text/" + language + "/" + file));
    for (int chapter = 1; chapter <= 9; ++chapter)
        for (const std::string& line : dataLines("Scripts/" + language + "/Dialogue" +
                                                 std::to_string(chapter) + ".txt"))
            if (size_t cut = line.find(';'); cut != std::string::npos) learn(line.substr(cut + 1));
    learn("Mia");  // the name the sessions give the heroine
    return known;
}

// A text being typed may end half-way through a word of its own.
bool typedSoFar(const std::string& word, const std::set<std::string>& known) {
    auto next = known.lower_bound(word);
    return next != known.end() && next->starts_with(word);
}

// The first dialogue line spoken by `speaker` in chapter 1, as a record number.
int firstLineOf(const std::string& language, const std::string& speaker) {
    std::vector<std::string> lines = dataLines("Scripts/" + language + "/Dialogue1.txt");
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].starts_with(speaker + ";")) return static_cast<int>(i);
    return -1;
}

// Through every screen and popup a player meets, dumping each.
const std::string kEveryScreen = R"(wait 0.5
dump
click AcceptedButtonClicked
dump
click OnOkButtonClicked
wait 3
dump
click SkipBtnCallBack
wait 1.5
dump
type name_Field Mia
click SetNameInFiles
wait 0.6
dump
click RateUsBtnCallBack
wait 0.4
dump
click RateUsNoBtnCallBack
wait 0.4
back
wait 0.4
dump
click ExitNoBtnCallBack
wait 0.4
click ShowRewardedPopup
wait 0.4
dump
click ShowRewarded
wait 1
dump
wait 5
dump
click CloseAd
wait 0.4
click LocalizationBtnCallBack
wait 0.4
dump
click LocalizationDoneBtnCallBack
wait 0.4
click WithdrawBtnCallBack
wait 0.4
dump
click NoBtnCallback
wait 0.4
click ShowGameStateAd:MAINMENU
wait 1
dump
wait 3
click CloseAd
wait 0.4
click LevelSelectionBtnCallBack:1
wait 3
dump
back
wait 0.5
click RefreshBtnCallBack:2
wait 0.4
dump
)";

struct Shown {
    std::string path, text;
};

std::vector<Shown> textsOf(const Session& s) {
    std::vector<Shown> shown;
    for (const Json& dump : s.dumps)
        for (const Json& t : dump["texts"])
            shown.push_back({t.value("path", ""), t.value("text", "")});
    return shown;
}

TEST(LanguageFlow, NoScreenPopupAdOrNameBoxShowsAWordOutsideThePlayersLanguage) {
    for (const std::string language : kLanguages) {
        SCOPED_TRACE(language);
        const std::set<std::string> known = vocabulary(language);
        std::vector<Shown> shown;
        auto run = [&](const std::string& commands, std::vector<std::string> flags) {
            SaveFolder save;
            flags.insert(flags.end(), {"--lang", language});
            Session s = play(save, commands, {flags, {{"LOVELINES_AD_TEST_PANEL", "1"}}});
            ASSERT_EQ(s.exitCode, 0) << s.errors;
            EXPECT_FALSE(s.dumps.empty());
            for (Shown& t : textsOf(s)) shown.push_back(std::move(t));
        };
        run(kEveryScreen, {});
        const int dad = firstLineOf(language, "Dad");
        ASSERT_GE(dad, 0);
        run("wait 6\ndump\nclick onPauseButtonClicked\nwait 0.5\ndump\n",
            {"--chapter", "1", "--line", std::to_string(dad)});
        run("wait 6\ntap\nwait 1\ndump\nclick On2XCoinsGemsButtonClicked\nwait 0.4\ndump\n",
            {"--chapter", "1", "--line", std::to_string(endLine(language, 1) - 1)});
        run("wait 6\ntap\nwait 14\ndump\n",
            {"--chapter", "9", "--line", std::to_string(endLine(language, 9) - 1)});

        std::vector<std::string> foreign;
        bool sawNameBox = false, sawAd = false;
        for (const Shown& t : shown) {
            sawNameBox = sawNameBox || (t.path.ends_with("/nameBox") && !t.text.empty());
            sawAd = sawAd || t.path.find("HouseAd/") != std::string::npos;
            // The language picker names each language in its own words.
            if (t.path.find("/localizationPanel/") != std::string::npos) continue;
            const std::vector<std::string> words = wordsOf(t.text);
            for (size_t i = 0; i < words.size(); ++i)
                if (!known.contains(words[i]) && !(i + 1 == words.size() && typedSoFar(words[i], known)))
                    foreign.push_back(t.path + ": \"" + t.text + "\" (" + words[i] + ")");
        }
        EXPECT_TRUE(sawNameBox && sawAd) << "the sessions reach the name box and the ads";
        std::sort(foreign.begin(), foreign.end());
        foreign.erase(std::unique(foreign.begin(), foreign.end()), foreign.end());
        std::string all;
        for (const std::string& f : foreign) all += f + "\n";
        EXPECT_TRUE(foreign.empty()) << all;
    }
}

TEST(LanguageFlow, TheNameBoxShowsTheSpeakersNameInThePlayersLanguage) {
    const std::pair<std::string, std::string> cases[] = {
        {"English", "Dad"}, {"Portuguese", "Pai"}, {"French", "Papa"},
        {"Spanish", "Papá"}, {"Italian", "Papà"}};
    for (auto [language, shown] : cases) {
        SaveFolder save;
        const int dad = firstLineOf(language, "Dad");
        Session s = play(save, "wait 6\ndump\n",
                         {{"--lang", language, "--chapter", "1", "--line", std::to_string(dad)}, {}});
        ASSERT_EQ(s.exitCode, 0) << s.errors;
        ASSERT_EQ(s.dumps.size(), 1u);
        EXPECT_EQ(textAt(s.dumps[0], "/nameBox"), shown) << language;
        // The key still picks the figure: Dad's, not the heroine's.
        EXPECT_EQ(s.dumps[0]["story"]["characterName"], "Dad") << language;
    }
}

std::string named(std::string text, const std::string& name) {
    for (size_t at = text.find("Kara"); at != std::string::npos; at = text.find("Kara", at))
        text.replace(at, 4, name);
    return text;
}

TEST(LanguageFlow, TheSynopsisAndTheEndingCallTheHeroineByTheNameThePlayerGaveHer) {
    for (const std::string language : kLanguages) {
        SCOPED_TRACE(language);
        SaveFolder save;
        save.seed({{"GDRPEnable", 1}, {"IsPlayerNameSet", "True"}, {"Player_Name", "Zoé"}});
        Session s = play(save, "wait 17\ndump\n", {{"--lang", language}, {}});
        ASSERT_EQ(s.exitCode, 0) << s.errors;
        ASSERT_EQ(s.dumps.size(), 1u);
        std::optional<std::string> synopsis = textAt(s.dumps[0], "SynopsisPanel/typingText");
        ASSERT_TRUE(synopsis);
        EXPECT_NE(synopsis->find("Zoé"), std::string::npos) << *synopsis;
        EXPECT_TRUE(named(dataText("Text/" + language + "/Synopsis.txt"), "Zoé").starts_with(*synopsis))
            << *synopsis;

        Session end = play(save, "wait 6\ntap\nwait 14\ndump\n",
                           {{"--chapter", "9", "--line", std::to_string(endLine(language, 9) - 1)},
                            {}});
        ASSERT_EQ(end.exitCode, 0) << end.errors;
        ASSERT_EQ(end.dumps.size(), 1u);
        std::optional<std::string> ending = textAt(end.dumps[0], "/typingText");
        ASSERT_TRUE(ending);
        EXPECT_TRUE(named(dataText("Text/" + language + "/Ending.txt"), "Zoé").starts_with(*ending))
            << *ending;
    }
}

}  // namespace
}  // namespace game_flows
