#include "story/dialogue_manager.h"

#include <algorithm>
#include <limits>
#include <span>

#include "ads/ads_manager.h"
#include "data/persistent_data.h"
#include "flow/game_manager.h"
#include "flow/menu_manager.h"
#include "flow/single_instance.h"
#include "platform/log.h"
#include "platform/store/key_value_store.h"
#include "platform/ui.h"
#include "services/custom_analytics.h"
#include "story/dialogue_parser.h"
#include "story/game_play_panel.h"
#include "story/look_ahead.h"
#include "story/story_breaks.h"
#include "story/story_cursor.h"
#include "ui/text/ui_text_type_writer.h"

namespace lovelines {
namespace {

constexpr double kBreakStepSeconds = 1.5;

PersistentData* playerData() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->persistentData : nullptr;
}

// Written over `out` (not `text` itself), whose room is reused.
void replaceAll(std::string_view text, std::string_view what, const std::string& with,
                std::string& out) {
    out.clear();
    size_t from = 0;
    for (size_t at; (at = text.find(what, from)) != std::string::npos; from = at + what.size()) {
        out.append(text, from, at - from);
        out += with;
    }
    out.append(text, from);
}

const DialogueLine kNoRecord{};

}  // namespace

int32_t DialogueManager::chapter() const {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->currentLevelID : 0;
}

GamePlayPanel* DialogueManager::panel() const {
    if (auto* own = object().getInParents<GamePlayPanel>()) return own;
    return GamePlayPanel::Instance();
}

// One tap's chain comes from a cursor over the records; every step is mapped onto the stage
// here, in a loop, so a chain of any length keeps the stack flat. A stage operation that moves
// the story on by itself (a line it cannot show) calls ParseLine again, which the running chain
// takes as "go on at lineNum".
void DialogueManager::ParseLine() {
    if (chainRunning_) {
        chainContinues_ = true;
        return;
    }
    chainRunning_ = true;
    struct EndOfChain {
        bool& running;
        ~EndOfChain() { running = false; }
    } endOfChain{chainRunning_};
    std::span<const DialogueLine> records;
    if (parser) records = parser->lines;
    StoryCursor cursor(records, lineNum);
    for (;;) {
        chainContinues_ = false;
        StoryStep step = cursor.next();
        // A jump leaves its own text in the current-line fields, as every line played does.
        if (step.jump) clearLine(step.jump->content, 0);
        const bool cameBack = step.kind == StoryStep::Kind::Fault && !step.playsOn();
        lineNum = step.line;
        if (holdBeforeBreak_ && !cameBack && breakHides(lineNum)) {
            heldForBreak_ = true;
            return;
        }
        play(step);
        if (chainContinues_) {
            cursor.continueAt(lineNum);
        } else if (step.playsOn()) {
            lineNum = cursor.line();
        } else {
            return;
        }
    }
}

void DialogueManager::clearLine(std::string_view text, int32_t number) {
    playerTalking = false;
    characterName.clear();
    dialogue = text;
    expression = number;
    position.clear();
    popupType.clear();
    options.clear();
    bgIndex = 0;
}

// A tap that ends on a line shown to the player, just before a break, would show it under the
// break screen; that line waits and the break's end plays it instead.
bool DialogueManager::breakHides(int32_t line) const {
    if ((int64_t{line} + 1) % kLinesPerBreak != 0) return false;
    std::string_view kind = parser ? parser->line(line).name : std::string_view{};
    // Lines that chain play on without a tap, and a chapter's end leaves the story screen.
    return kind != "BG" && kind != "Sound" && kind != "Dress" && kind != "AutoJump" &&
           kind != "EndChapter";
}

// A line that cannot be played is a fault of the script: it is named, nothing of it is shown,
// and the story goes on at the next line as if it were not there.
void DialogueManager::skipBrokenLine(const std::string& what) {
    reportContent(what + "; the story goes on at the next line");
    clearLine({}, 0);
    playOn();
}

void DialogueManager::playOn() {
    lineNum += 1;
    ParseLine();
}

void DialogueManager::play(const StoryStep& step) {
    using Kind = StoryStep::Kind;
    if (!step.note.empty()) reportContent(step.note);
    const DialogueLine& record = step.record ? *step.record : kNoRecord;
    switch (step.kind) {
        case Kind::Fault:
            if (!step.playsOn()) {
                // Lines that lead back to themselves: the screen is cleared, and the next tap
                // goes on after where the chain was stopped.
                clearLine({}, 0);
                tempTyping = false;  // the box is typed empty
            } else if (step.record) {
                clearLine({}, 0);
            }
            return;
        case Kind::Choices:
            clearLine({}, 0);
            playerTalking = true;
            options.assign(step.options.begin(), step.options.end());
            CreateButtons();
            return;
        case Kind::Background:
            clearLine({}, 0);
            bgIndex = record.bgIndex;
            showBackground();
            return;
        case Kind::Animation:
            clearLine({}, 0);
            position = record.position;
            if (step.animation == StoryStep::Animation::Clock)
                PlayClockAnimation();
            else
                PlayScreenWrapupAnimation(step.animation == StoryStep::Animation::WrapUpLeft);
            return;
        case Kind::End:
            clearLine({}, 0);
            LevelComplete(step.chapter);
            return;
        case Kind::Item:
            clearLine(record.content, 0);
            ShowItem();
            return;
        case Kind::Dress:
            clearLine(record.content, record.expression);
            putOnDress();
            return;
        case Kind::Sound:
            clearLine(record.content, record.expression);
            playEffect();
            return;
        case Kind::Speak:
            playerTalking = false;
            characterName = record.name;
            dialogue = record.content;
            expression = record.expression;
            position = record.position;
            popupType = record.popupType;
            presentSpeaker();
            return;
    }
}

void DialogueManager::UpdateUI() {
    if (!playerTalking) ClearButtons();
    if (dialogueBox && dialogueBox->object().activeInHierarchy() && !tempTyping) {
        if (dialogue.find("Kara") != std::string::npos) {
            if (PersistentData* data = playerData()) {
                replaceAll(dialogue, "Kara", data->Player_Name(), named_);
                dialogue.swap(named_);
            }
        }
        isTyping = true;
        tempTyping = true;
        if (auto* typewriter = dialogueBox->object().get<UITextTypeWriter>()) {
            typewriter->StartTyping(dialogue);
        } else {
            dialogueBox->text = dialogue;
            isTyping = false;
        }
    }
    refreshNameBox();
}

// The name box only changes with the speaker, so it is set when the speaker changes (and when
// the screen comes back) instead of reading the store every frame.
void DialogueManager::refreshNameBox() {
    if (!nameBox || (!nameBoxStale_ && characterName == nameShownFor_)) return;
    nameBoxStale_ = false;
    nameShownFor_ = characterName;
    nameBox->text = shownName(characterName);
}

std::string DialogueManager::shownName(std::string_view speaker) const {
    if (speaker == "System") return {};
    if (speaker == "Kara") {
        PersistentData* data = playerData();
        return data ? data->Player_Name() : std::string(speaker);
    }
    if (auto shown = shownNames.find(speaker); shown != shownNames.end()) return shown->second;
    return std::string(speaker);
}

std::string DialogueManager::withPlayerName(std::string_view text) {
    std::string named;
    withPlayerName(text, named);
    return named;
}

void DialogueManager::withPlayerName(std::string_view text, std::string& into) {
    if (PersistentData* data = playerData()) {
        replaceAll(text, "Kara", data->Player_Name(), into);
    } else {
        into.assign(text);
    }
}

void DialogueManager::onUpdate() {
    engine::Input& input = scene()->input();
    if (input.pointerPressed && !playerTalking && !isAnimationPlaying && !isTyping) {
        GamePlayPanel* stage = panel();
        if (stage && stage->gemsText) stage->gemsText->object().setActive(false);
        if (stage && stage->mobile && stage->mobile->activeSelf()) stage->mobile->setActive(false);
        tempTyping = false;
        holdBeforeBreak_ = true;
        ParseLine();
        holdBeforeBreak_ = false;
        // The chapter's end may have left the story screen.
        if (!isActiveAndEnabled()) return;
        // The held line is not on screen yet: the one before it stays as it is.
        if (heldForBreak_) tempTyping = true;
        ++lineNum;
        if (lineNum % kLinesPerBreak == 0) {
            // A counter read from the save may stand at the top of its range already.
            if (lineBreakCount < std::numeric_limits<int32_t>::max())
                ++lineBreakCount;
            else
                engine::log("DialogueManager: lineBreakCount is at its top (" +
                            std::to_string(lineBreakCount) + "); it stays there");
            (void)scene()->store().setInt(keys::lineBreakCount, lineBreakCount);
            CustomAnalytics::logDesignEvent(
                *scene(), "level_" + std::to_string(chapter()) + "_lb_" +
                              std::to_string(scene()->store().getInt(keys::lineBreakCount, 0)));
        }
        if (lineNum % kLinesPerBreak == 0) startBreak();
    }
    UpdateUI();
    if (lineNum != lookedAheadFrom_ && parser && scene()->ports().resources) {
        lookedAheadFrom_ = lineNum;
        if (GamePlayPanel* stage = panel())
            prepareComingPictures(*parser, lineNum, *stage, scene()->resources());
    }
    if (input.backPressed) leaveStory();
}

void DialogueManager::startBreak() {
    if (GamePlayPanel* stage = panel(); stage && stage->AdPopup) stage->AdPopup->setActive(true);
    isAnimationPlaying = true;
    invoke(&DialogueManager::ShowAdOnStart, kBreakStepSeconds);
}

void DialogueManager::ShowAdOnStart() {
    engine::log("Ad is Showing..");
    invoke(&DialogueManager::CloseAdScreenStart, kBreakStepSeconds);
}

void DialogueManager::CloseAdScreenStart() {
    engine::log("Ad Screen Disablesis Showing..");
    if (GamePlayPanel* stage = panel(); stage && stage->AdPopup) stage->AdPopup->setActive(false);
    isAnimationPlaying = false;
    // The line held back when the break started is the one played now; lineNum already counts
    // it, so the line on screen (lineNum - 1) is what a save during the break resumes on.
    if (heldForBreak_) {
        heldForBreak_ = false;
        --lineNum;
    }
    // The tap that led to the break has already used this flag; the line played now is typed too.
    tempTyping = false;
    ParseLine();
    ++lineNum;
}

void DialogueManager::onPauseButtonClicked() {
    clock().setTimeScale(0);
    if (pausePopup) pausePopup->setActive(true);
}

void DialogueManager::onResumeButtonClicked() {
    clock().setTimeScale(1);
    if (pausePopup) pausePopup->setActive(false);
}

void DialogueManager::OnHomeButtonPressed() { leaveStory(); }

void DialogueManager::leaveStory() {
    clock().setTimeScale(1);
    CustomAnalytics::logDesignEvent(*scene(), "Chapter_" + std::to_string(chapter()) + "_Pause");
    savePosition();
    // A popup over the story (the settings) closes first, or chapter selection would replace
    // only the popup and leave the story showing beneath it.
    MenuManager& mm = made<MenuManager>();
    while (mm.navigationStack.size() > 1 && mm.NavigationStackPeek() != GameState::GameplayScreen)
        mm.PopMenu();
    mm.PushMenu(GameState::LevelSelection);
}

// lineNum is the next line to play, so the one on screen is the line before it.
void DialogueManager::savePosition() {
    PersistentData* data = playerData();
    if (!data) return;
    data->CurrentLineNumber(std::max(0, lineNum - 1));
    data->CurrentSavedLevel(chapter());
}

void DialogueManager::onAppPause(bool paused) {
    if (paused) savePosition();
}

void DialogueManager::onEnable() {
    lineBreakCount = scene()->store().getInt(keys::lineBreakCount, 0);
    engine::log("DialogueManager: lineBreakCount " + std::to_string(lineBreakCount));
    nameBoxStale_ = true;
}

void DialogueManager::onStart() {
    AdsManager::ShowBannerAd();
    parser = DialogueParser::Instance();
    if (!parser) engine::log("DialogueManager: there is no script loader; the story is empty");
    lineNum = 0;
    PersistentData* data = playerData();
    if (data && chapter() == data->CurrentSavedLevel()) {
        int32_t saved = data->CurrentLineNumber();
        int32_t records = parser ? parser->count() : 0;
        if (saved < 0 || (saved > 0 && saved >= records)) {
            engine::log("DialogueManager: the saved line " + std::to_string(saved) +
                        " is not in chapter " + std::to_string(chapter()) + " (" +
                        std::to_string(records) + " records); it starts from its first line");
            saved = 0;
        }
        lineNum = saved;
        CustomAnalytics::logDesignEvent(*scene(),
                                        "Chapter_" + std::to_string(chapter()) + "_Resume");
    }
    dialogue.clear();
    characterName.clear();
    expression = 0;
    position.clear();
    playerTalking = false;
    ParseLine();
    ++lineNum;
}

}  // namespace lovelines
