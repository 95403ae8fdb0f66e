// What a script changes around the speakers: backgrounds, phone items, sounds, the two wrap-ups
// and the clock.
#include "data/persistent_data.h"
#include "flow/game_manager.h"
#include "flow/single_instance.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "sound/sound_manager.h"
#include "story/dialogue_manager.h"
#include "story/dialogue_parser.h"
#include "story/game_play_panel.h"
#include "story/phone_items.h"
#include "ui/motion/transitions.h"

namespace lovelines {
namespace {

// How long a wrap-up or the clock holds the stage before the timer ends it.
constexpr double kAnimationSeconds = 2.5;
constexpr double kBreakStepSeconds = 1.5;

// "Later" in the player's language, for the clock's "Two hours Later".
std::string_view laterIn(std::string_view language) {
    if (language == "Portuguese") return "depois";
    if (language == "French") return "plus tard";
    if (language == "Spanish") return "después";
    if (language == "Italian") return "dopo";
    return "Later";
}

// Parts of the stage may be unset, so a null object is passed over.
void show(engine::Object* o, bool shown) {
    if (o) o->setActive(shown);
}

void hideBox(GamePlayPanel& stage) {
    if (stage.current_box) stage.current_box->object().setActive(false);
}

}  // namespace

void DialogueManager::reportContent(const std::string& what) const {
    std::string script = parser && !parser->scriptName().empty() ? parser->scriptName() : "script";
    engine::log(script + ":" + std::to_string(int64_t{lineNum} + 1) + ": " + what);
}

// A missing scene or resource port counts as a missing picture, so callers take their not-found
// branch and resources() is not called.
bool DialogueManager::pictureExists(const std::string& path) const {
    engine::Scene* s = scene();
    return s && s->ports().resources && s->resources().hasPicture(path);
}

void DialogueManager::ChangeBG() {
    showBackground();
    playOn();
}

// A missing picture changes neither the background nor the stored index, yet the box, the thinking
// layer and the characters are still cleared, as for a background that is found.
void DialogueManager::showBackground() {
    GamePlayPanel* stage = panel();
    if (stage) {
        std::string picture = "Bg/" + std::to_string(bgIndex);
        if (!pictureExists(picture)) {
            reportContent("BG;" + std::to_string(bgIndex) + ": there is no picture " + picture +
                          "; the background stays as it is");
        } else {
            if (stage->bg) stage->bg->picture = picture;
            // Stored only once the picture is known to exist, so a bad number in a script does not
            // reach the player's data.
            made<GameManager>().data().CurrentBGIndex(bgIndex);
        }
        show(stage->thinkingLayer, false);
        hideBox(*stage);
    }
    TurnOffAllCharacters();
    isTyping = false;
}

// Both checks come before the first change to the stage, so a line that is skipped has not half
// replaced what was showing. Unlike ChangeBG, this does not call playOn after a successful change.
void DialogueManager::ShowItem() {
    GamePlayPanel* stage = panel();
    if (!stage) return;
    std::optional<PhoneItem> item = phoneItemFor(dialogue);
    if (!item) return skipBrokenLine("Item;" + dialogue + ": no phone item has that name");
    if (!pictureExists(item->picture))
        return skipBrokenLine("Item;" + dialogue + ": there is no picture " + item->picture);
    if (auto* screen = stage->mobile ? stage->mobile->get<engine::Image>() : nullptr) {
        // The picture is replaced before the phone is switched on below, so the phone does not
        // appear with the previous item.
        screen->picture = item->picture;
        if (item->rotateIn) {
            if (auto* rotate = stage->mobile->get<TransitionRotate>()) rotate->playForward();
        }
    }
    show(stage->mobile, true);
    show(stage->thinkingLayer, false);
    TurnOffAllCharacters();
    isTyping = false;
    hideBox(*stage);
}

void DialogueManager::PlaySound() {
    playEffect();
    playOn();
}

void DialogueManager::playEffect() {
    if (dialogue == "OneShot") {
        SoundManager& sound = made<SoundManager>();
        const size_t clips = sound.oneShotClips.size();
        // Scripts count effects from 1 and the list from 0: expression 1 plays oneShotClips[0],
        // while 0 becomes -1 and is reported. Subtracting in 64 bits keeps the lowest 32-bit
        // number from wrapping round to a large positive index.
        int64_t index = int64_t{expression} - 1;
        if (index < 0 || static_cast<size_t>(index) >= clips) {
            reportContent("Sound;OneShot;" + std::to_string(expression) +
                          ": there is no such effect (the effects are 1 to " +
                          std::to_string(clips) + "); nothing is played");
        } else {
            sound.Play_OneShot(sound.oneShotClips[static_cast<size_t>(index)]);
        }
    }
    // "BGM" and any other kind play nothing.
    TurnOffAllCharacters();
    isTyping = false;
}

// isAnimationPlaying stays set until CloseAdScreen clears it. The timer is started even without a
// panel or an animator, so the script goes on after the same wait when there is nothing to show.
void DialogueManager::PlayScreenWrapupAnimation(bool isLeft) {
    isAnimationPlaying = true;
    isTyping = false;
    GamePlayPanel* stage = panel();
    if (stage) show(stage->thinkingLayer, false);
    TurnOffAllCharacters();
    if (stage) {
        hideBox(*stage);
        engine::Animator* wrap = isLeft ? stage->screenWrapUpLeft : stage->screenWrapUpRight;
        if (wrap) {
            // CloseAdScreen switches this object off after each run, so it has to be switched on
            // again here.
            wrap->object().setActive(true);
            wrap->setEnabled(true);
            wrap->play(isLeft ? "ScreenWraupLeft" : "ScreenWraupRight");
        }
    }
    invoke(&DialogueManager::CloseAdScreen, kAnimationSeconds);
}

// Ends a wrap-up of either side. It is not told which side ran, so it hides both, and the popup
// with them.
void DialogueManager::CloseAdScreen() {
    if (GamePlayPanel* stage = panel()) {
        if (stage->screenWrapUpLeft) show(&stage->screenWrapUpLeft->object(), false);
        if (stage->screenWrapUpRight) show(&stage->screenWrapUpRight->object(), false);
        show(stage->AdPopup, false);
    }
    // The flag is cleared before ParseLine, which therefore does not run under the animation just
    // ended. lineNum moves only afterwards: at 12, ParseLine starts with 12 and the step up
    // follows, which is also why reportContent can add 1 to name the line in hand.
    isAnimationPlaying = false;
    ParseLine();
    ++lineNum;
}

void DialogueManager::PlayClockAnimation() {
    TurnOffAllCharacters();
    GamePlayPanel* stage = panel();
    if (stage) {
        show(stage->thinkingLayer, false);
        hideBox(*stage);
    }
    isAnimationPlaying = true;
    isTyping = false;
    if (stage && stage->timeText) {
        const std::string language = made<GameManager>().data().CurrentLanguage();
        // The script supplies the amount and laterIn the ending: "Deux heures" with French gives
        // "Deux heures plus tard".
        stage->timeText->text = position + " " + std::string(laterIn(language));
    }
    if (stage) show(stage->clockAnimation, true);
    invoke(&DialogueManager::EndClockAnimation, kAnimationSeconds);
}

// Keeps the order of CloseAdScreen: flag, then ParseLine, then the step of lineNum.
void DialogueManager::EndClockAnimation() {
    if (GamePlayPanel* stage = panel()) show(stage->clockAnimation, false);
    isAnimationPlaying = false;
    ParseLine();
    ++lineNum;
}

// Starts a chain of two timed steps: the popup shows, ShowAd follows after 1.5 seconds and
// CloseAdScreen after another 1.5, so the popup stays for about 3 seconds.
void DialogueManager::EndAnimation() {
    if (GamePlayPanel* stage = panel()) show(stage->AdPopup, true);
    invoke(&DialogueManager::ShowAd, kBreakStepSeconds);
}

// Puts nothing on screen itself; it logs and holds the popup for the second step.
void DialogueManager::ShowAd() {
    engine::log("Ad SHwoing");
    invoke(&DialogueManager::CloseAdScreen, kBreakStepSeconds);
}

// Moves on without a timer: CloseAdScreen is called directly and takes the script to its next
// line.
void DialogueManager::GoToNext() {
    if (GamePlayPanel* stage = panel()) {
        if (stage->screenWrapUpLeft) show(&stage->screenWrapUpLeft->object(), false);
        if (stage->screenWrapUpRight) show(&stage->screenWrapUpRight->object(), false);
    }
    CloseAdScreen();
}

}  // namespace lovelines
