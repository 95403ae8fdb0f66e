/*
 * Shows a full-screen page of typed lines over the story's place and then hands control back. A
 * scene load by name runs buildInterlude, which hides the top menu without popping its state and
 * builds the page; once started, the page plays its music and types its lines. Continue or the
 * back key loads the story scene, whose handler reads the state left on the stack and shows that
 * screen again. The stack must therefore stay untouched in between.
 */
#include "design/interlude.h"

#include <string>
#include <vector>

#include "data/persistent_data.h"
#include "design/content_tables.h"
#include "design/placeholder_art.h"
#include "design/story_screen.h"
#include "design/story_stage.h"
#include "design/ui_words.h"
#include "flow/game_manager.h"
#include "flow/menu_manager.h"
#include "flow/single_instance.h"
#include "platform/layout.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "sound/sound_manager.h"
#include "story/game_play_panel.h"
#include "ui/text/ui_text_type_writer.h"

namespace lovelines::design {
namespace {

using stage::art;
using stage::tint;

constexpr std::string_view kBackground = "Bg/24";
constexpr engine::Vec2 kBackgroundSize{1620, 1920};
constexpr engine::Vec2 kContinueSize{560, 150};
constexpr std::string_view kMusic = "Audio/Music/Chapter3";
constexpr double kBetweenLines = 0.6;
constexpr float kLineSpacing = 190;

// Types the lines one after another and goes back to the story on "Continue" (or the back
// key, which here means the same).
class Interlude : public engine::Component {
public:
    std::vector<std::string> words;
    std::vector<UITextTypeWriter*> lines;  // one label per line of `words`

    // The button and the back key both end here, so the flag lets just the first of them request
    // the scene load.
    void ContinueButtonClicked() {
        if (leaving_) return;
        leaving_ = true;
        scene()->loadScene(kStoryScene);
    }

protected:
    void onStart() override {
        made<SoundManager>().Play_BGM(std::string(kMusic));
        TypeLines();
    }
    void onUpdate() override {
        if (scene()->input().backPressed) ContinueButtonClicked();
    }

private:
    // A coroutine, so the back key is still handled in onUpdate while words are being typed. It
    // polls every 0.05 seconds until a line is finished, then pauses before the next. The loop
    // stops at the shorter of the two lists.
    engine::Sequence TypeLines() {
        for (size_t i = 0; i < lines.size() && i < words.size(); ++i) {
            lines[i]->StartTyping(words[i]);
            while (lines[i]->typing()) co_await engine::wait(0.05);
            co_await engine::wait(kBetweenLines);
        }
    }
    bool leaving_ = false;
};

std::string storedLanguage() { return made<GameManager>().data().CurrentLanguage(); }

void buildInterlude(engine::Scene& scene, int number) {
    // The screen on top goes; its state stays on the stack for the way back.
    if (MenuManager& mm = made<MenuManager>(); !mm.navigationStack.empty())
        mm.HideMenu(mm.GetMenuForState(mm.NavigationStackPeek()));

    auto root = engine::Object::create("Interlude" + std::to_string(number));
    root->rect.anchorMin = {0, 0};
    root->rect.anchorMax = {1, 1};
    root->rect.size = {0, 0};
    auto& interlude = root->add<Interlude>();
    art(placed(*root, "bg", {0.5f, 0.5f}, {0, 0}, kBackgroundSize), kBackground);
    art(stretched(*root, "thinkingLayer"), stage::path::thinkingLayer);
    tint(stretched(*root, "veil"), {0.16f, 0.06f, 0.22f, 0.35f});

    interlude.words = interludeLines(scene.resources(), storedLanguage());
    // Spreads the lines evenly around a point 120 above the middle. With three lines, top is 190 *
    // 2 / 2 + 120 = 310, and they sit at 310, 120 and -70. With no lines the value is not used.
    float top = kLineSpacing * (static_cast<float>(interlude.words.size()) - 1) / 2 + 120;
    for (size_t i = 0; i < interlude.words.size(); ++i) {
        engine::Object& line = placed(*root, "line" + std::to_string(i + 1), {0.5f, 0.5f},
                                      {0, top - kLineSpacing * static_cast<float>(i)}, {900, 170});
        // The label starts empty because StartTyping supplies its words later, from the entry with
        // the same index.
        label(line, "", 46, stage::kWhite).face = engine::FontFace::Title;
        auto& typewriter = line.add<UITextTypeWriter>();
        typewriter.speed = kStoryTypingSpeed;
        // Pushed in the order of `words`, since TypeLines pairs the two lists by index.
        interlude.lines.push_back(&typewriter);
    }

    engine::Object& next = placed(*root, "continueButton", {0.5f, 0}, {0, 150}, kContinueSize);
    art(next, stage::path::primaryButton).raycastTarget = true;
    // The captured component sits on the root that also holds this button, so the two live and go
    // together.
    next.add<engine::Button>().bind("ContinueButtonClicked",
                                    [&interlude] { interlude.ContinueButtonClicked(); });
    label(stretched(next, "label"), UiWords::current(scene)["Continue"], 54).face =
        engine::FontFace::Title;
    // Handed over last, when words and typewriters are complete, so TypeLines finds both lists
    // filled.
    scene.adopt(std::move(root));
}

// Back from an interlude: the screen on top of the stack shows again; for the story that is a
// chapter start of the chapter being played, which resumes at the saved line.
void returnToStory(engine::Scene&) {
    MenuManager& mm = made<MenuManager>();
    if (mm.navigationStack.empty()) {
        engine::log("Interlude: there is no screen to go back to");
        return;
    }
    GameState top = mm.NavigationStackPeek();
    mm.ShowMenu(mm.GetMenuForState(top));
    if (top != GameState::GameplayScreen) return;
    // The same last step as in startChapter, but without loading the script again: the script
    // loader outlives scene loads and still holds the chapter's records. Other screens need no
    // more than ShowMenu.
    if (GamePlayPanel* story = GamePlayPanel::Instance())
        story->PlaySound(made<GameManager>().currentLevelID);
}

// Accepts both line endings and drops empty lines, so blank lines in the file take no place on the
// page: "A\r\n\r\nB\n" gives "A" and "B". A last line without a line break is kept.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        std::string line = text.substr(from, end == std::string::npos ? end : end - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) out.push_back(std::move(line));
        if (end == std::string::npos) break;
        from = end + 1;
    }
    return out;
}

}  // namespace

std::vector<std::string> interludeLines(const engine::Resources& resources,
                                        std::string_view language) {
    std::string file = "Text/" + std::string(language) + "/Interlude.txt";
    std::optional<std::string> text = resources.readText(file);
    // Only an unreadable file leads to the English words; a file that exists but is empty gives no
    // lines. Testing for English first avoids reading the same file twice. With no text at all the
    // page still opens, with its Continue button.
    if (!text && language != "English") {
        engine::log("Interlude: " + file + " is missing; the English words are shown");
        text = resources.readText("Text/English/Interlude.txt");
    }
    if (!text) {
        engine::log("Interlude: Text/English/Interlude.txt is missing; the interlude is silent");
        return {};
    }
    return splitLines(*text);
}

void registerInterludes(engine::Scene& scene) {
    for (int number : interludeScenes()) {
        const std::string name = "Scene" + std::to_string(number);
        // The number is captured by value because the handler runs long after this loop has ended.
        scene.registerScene(name, [number](engine::Scene& s) { buildInterlude(s, number); });
        // Its background is large: made while the choice that leads here is still open.
        scene.resources().setScreenPictures(
            name, {{std::string(kBackground), kBackgroundSize},
                   {std::string(stage::path::thinkingLayer), engine::kCanvasSize},
                   {std::string(stage::path::primaryButton), kContinueSize}});
    }
    scene.registerScene(std::string(kStoryScene), returnToStory);
}

}  // namespace lovelines::design
