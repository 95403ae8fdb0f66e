// Every word a player sees, in every language, on the screens, their popups, our own ads and the
// story's name box, comes from that language's own texts: nothing is left in English.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>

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
            if (size_t equals = line.find('=');
                equals != std::string::npos && !line.starts_with('#'))
                learn(line.substr(equals + 1));
    for (const char* file : {"Titles.txt", "Synopsis.txt", "Ending.txt"})
        learn(dataText("Text/" + language + "/" + file));
    for (int chapter = 1; chapter <= 9; ++chapter)
        for (const std::string& line :
             dataLines("Scripts/" + language + "/Dialogue" + std::to_string(chapter) + ".txt"))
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

// The first record (0-based line) of chapter `chapter` matching `pattern`, or -1.
int firstLineMatching(const std::string& language, int chapter, const std::string& pattern) {
    const std::regex wanted(pattern);
    std::vector<std::string> lines =
        dataLines("Scripts/" + language + "/Dialogue" + std::to_string(chapter) + ".txt");
    for (size_t i = 0; i < lines.size(); ++i)
        if (std::regex_search(lines[i], wanted)) return static_cast<int>(i);
    return -1;
}

// Through every screen and popup a player meets before the story, as `make screenshots` takes
// them: each dump is followed by its shot's name.
const std::string kEveryScreen = R"(wait 0.5
dump consent
click AcceptedButtonClicked
dump consent_accepted
click OnOkButtonClicked
wait 3
dump synopsis
click SkipBtnCallBack
wait 1.5
dump name_entry
type name_Field Mia
click SetNameInFiles
wait 0.6
dump chapter_selection
click RateUsBtnCallBack
wait 0.4
dump popup_rate
click RateUsNoBtnCallBack
wait 0.4
back
wait 0.4
dump popup_exit
click ExitNoBtnCallBack
wait 0.4
click ShowRewardedPopup
wait 0.4
dump popup_rewarded
click ShowRewarded
wait 1
dump ad_rewarded
wait 5
dump ad_rewarded_earned
click CloseAd
wait 0.4
click LocalizationBtnCallBack
wait 0.4
dump popup_language
click LocalizationDoneBtnCallBack
wait 0.4
click WithdrawBtnCallBack
wait 0.4
dump popup_withdraw
click NoBtnCallback
wait 0.4
click ShowGameStateAd:MAINMENU
wait 1
dump ad_interstitial
wait 3
click CloseAd
wait 0.4
click LevelSelectionBtnCallBack:1
wait 3
dump ad_banner
back
wait 0.5
click RefreshBtnCallBack:2
wait 0.4
dump popup_replay
)";

// One text a screen shows.
struct Shown {
    std::string screen, path, text;
    bool named = false;  // shown after the player named the heroine "Mia"
};

// Plays `commands`, whose dumps are written "dump <shot>", and keeps every text each shows.
void collect(std::vector<Shown>& shown, const SaveFolder& save, std::string commands,
             std::vector<std::string> flags, bool named) {
    std::vector<std::string> screens;
    std::istringstream lines(commands);
    std::string plain;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("dump ")) {
            screens.push_back(line.substr(5));
            line = "dump";
        }
        plain += line + "\n";
    }
    Session s = play(save, plain, {flags, {{"LOVELINES_AD_TEST_PANEL", "1"}}});
    ASSERT_EQ(s.exitCode, 0) << s.errors;
    ASSERT_EQ(s.dumps.size(), screens.size()) << commands;
    for (size_t i = 0; i < screens.size(); ++i)
        for (const Json& t : s.dumps[i]["texts"])
            shown.push_back({screens[i], t.value("path", ""), t.value("text", ""),
                             named && screens[i] != "name_entry"});
}

// A save on which consent is given and the heroine is called "Mia".
void nameHer(const SaveFolder& save) {
    save.seed({{"GDRPEnable", 1}, {"IsPlayerNameSet", "True"}, {"Player_Name", "Mia"}});
}

// Every screen `make screenshots` takes in `language`, played once per language and kept: the
// screens before the story on a new save, the story's states, the chapter's end and the ending
// on a save that named the heroine "Mia".
const std::vector<Shown>& screensOf(const std::string& language) {
    static std::map<std::string, std::vector<Shown>> played;
    if (auto it = played.find(language); it != played.end()) return it->second;
    std::vector<Shown>& shown = played[language];
    {
        SaveFolder save;
        collect(shown, save, kEveryScreen, {"--lang", language}, false);
        // From the chapter selection on, she has her name.
        bool afterName = false;
        for (Shown& t : shown) {
            afterName = afterName || t.screen == "chapter_selection";
            t.named = afterName;
        }
    }
    auto named = [&](const std::string& commands, int chapter, int line) {
        ASSERT_GE(line, 0) << language << " chapter " << chapter;
        SaveFolder save;
        nameHer(save);
        collect(shown, save, commands,
                {"--lang", language, "--chapter", std::to_string(chapter), "--line",
                 std::to_string(line)},
                true);
    };
    const struct {
        const char* commands;
        const char* pattern;
    } story[] = {
        {"wait 6\ndump story_dialogue\nclick onPauseButtonClicked\nwait 0.5\ndump story_pause\n",
         "^Dad;"},
        {"wait 6\ndump story_heroine\n", "^Kara;.*;Dialogue$"},
        {"wait 6\ndump story_thinking\n", ";Thinking$"},
        {"wait 6\ndump story_narration\n", ";Speaker$"},
        {"wait 1.5\ndump story_choices\n", "^Options;"},
        {"wait 1.5\ndump story_phone\n", "^Item;"},
        {"wait 1\ndump story_clock\n", "^Animation;ClockAnimation"},
        {"wait 0.6\ndump story_wrapup\n", "^Animation;ScreenWrapUp"},
    };
    for (const auto& state : story)
        named(state.commands, 1, firstLineMatching(language, 1, state.pattern));
    named("wait 6\ntap\nwait 0.5\ndump story_break\n", 1, 28);
    named(
        "wait 6\ntap\nwait 1\ndump chapter_complete\nclick On2XCoinsGemsButtonClicked\nwait "
        "0.4\ndump popup_double_gems\nclick ShowRewardedVideoAd\nwait 6\nclick CloseAd\nwait 1\n"
        "dump chapter_complete_doubled\n",
        1, endLine(language, 1) - 1);
    named("wait 6\ntap\nwait 14\ndump ending\n", 9, endLine(language, 9) - 1);
    {
        SaveFolder save;
        nameHer(save);
        collect(shown, save, "wait 9\ndump synopsis_named\n", {"--lang", language}, true);
    }
    return shown;
}

// One line per fault, sorted and without repeats.
std::string listed(std::vector<std::string> faults) {
    std::sort(faults.begin(), faults.end());
    faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    return all;
}

TEST(LanguageFlow, NoScreenPopupAdOrNameBoxShowsAWordOutsideThePlayersLanguage) {
    for (const std::string language : kLanguages) {
        SCOPED_TRACE(language);
        const std::set<std::string> known = vocabulary(language);
        const std::vector<Shown>& shown = screensOf(language);
        std::vector<std::string> foreign;
        std::set<std::string> screens;
        bool sawNameBox = false, sawAd = false;
        for (const Shown& t : shown) {
            screens.insert(t.screen);
            sawNameBox = sawNameBox || (t.path.ends_with("/nameBox") && !t.text.empty());
            sawAd = sawAd || t.path.find("HouseAd/") != std::string::npos;
            // The language picker names each language in its own words.
            if (t.path.find("/localizationPanel/") != std::string::npos) continue;
            const std::vector<std::string> words = wordsOf(t.text);
            for (size_t i = 0; i < words.size(); ++i)
                if (!known.contains(words[i]) &&
                    !(i + 1 == words.size() && typedSoFar(words[i], known)))
                    foreign.push_back(t.screen + ": " + t.path + ": \"" + t.text + "\" (" +
                                      words[i] + ")");
        }
        EXPECT_TRUE(sawNameBox && sawAd) << "the sessions reach the name box and the ads";
        EXPECT_GE(screens.size(), 30u) << "every shot of make screenshots is read";
        EXPECT_TRUE(foreign.empty()) << listed(foreign);
    }
}

TEST(LanguageFlow, OnceSheIsNamedNoScreenCallsTheHeroineKara) {
    for (const std::string language : kLanguages) {
        SCOPED_TRACE(language);
        std::vector<std::string> faults;
        bool sawHerName = false;
        for (const Shown& t : screensOf(language)) {
            if (!t.named) continue;
            sawHerName = sawHerName || t.text.find("Mia") != std::string::npos;
            if (t.text.find("Kara") != std::string::npos)
                faults.push_back(t.screen + ": " + t.path + ": \"" + t.text + "\"");
        }
        EXPECT_TRUE(sawHerName) << "her name shows somewhere";
        EXPECT_TRUE(faults.empty()) << listed(faults);
    }
}

TEST(LanguageFlow, TheNameBoxShowsTheSpeakersNameInThePlayersLanguage) {
    const std::pair<std::string, std::string> cases[] = {{"English", "Dad"},
                                                         {"Portuguese", "Pai"},
                                                         {"French", "Papa"},
                                                         {"Spanish", "Papá"},
                                                         {"Italian", "Papà"}};
    for (auto [language, shown] : cases) {
        SaveFolder save;
        const int dad = firstLineOf(language, "Dad");
        Session s =
            play(save, "wait 6\ndump\n",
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
        EXPECT_TRUE(
            named(dataText("Text/" + language + "/Synopsis.txt"), "Zoé").starts_with(*synopsis))
            << *synopsis;

        Session end =
            play(save, "wait 6\ntap\nwait 14\ndump\n",
                 {{"--chapter", "9", "--line", std::to_string(endLine(language, 9) - 1)}, {}});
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
