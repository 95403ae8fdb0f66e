#pragma once
// The story player: plays the loaded chapter on the story screen, one line per tap, chaining the
// lines that need no tap, typing dialogue, guarding taps while something runs, breaking after
// every 30th line, and saving the reading position when the player leaves.
//
// What each line asks for comes from a StoryCursor (story_cursor.h), which walks the records on
// its own; this class maps those steps onto the stage. Its operations live in one file per
// concern: dialogue_manager.cpp (state, the mapping, per-frame work, persistence), choices.cpp,
// stage_presentation.cpp, stage_effects.cpp, chapter_end.cpp.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"
#include "platform/sequence.h"

namespace engine {
class Text;
}

namespace lovelines {

class ChoiceButton;
class DialogueParser;
class GamePlayPanel;
struct StoryStep;
class TransitionMove;
class UITextTypeWriter;

class DialogueManager : public engine::Component {
public:
    // Set up with the story screen.
    TransitionMove* bg = nullptr;
    bool isBGLeftAligned = false;
    DialogueParser* parser = nullptr;
    std::string dialogue;
    std::string characterName;
    int32_t lineNum = 0;
    int32_t expression = 0;
    std::string position;
    std::string popupType;
    std::vector<std::string> options;
    int32_t bgIndex = 0;
    bool playerTalking = false;
    std::vector<engine::Ref<ChoiceButton>> buttons;
    engine::Text* dialogueBox = nullptr;  // carries the typewriter
    engine::Text* nameBox = nullptr;
    // What the name box shows for a speaker key in the player's language ("Dad": "Papa"); a key
    // with no entry shows as written. The key itself still picks the figure.
    std::map<std::string, std::string, std::less<>> shownNames;
    std::function<std::unique_ptr<engine::Object>()> choiceBox;  // builds one choice button
    bool isAnimationPlaying = false;
    bool isTyping = false;
    bool tempTyping = false;
    std::string simpleChoiceBtnImage;
    engine::Object* pausePopup = nullptr;
    int32_t lineBreakCount = 0;

    // What the name box shows for `speaker`: nothing for narration, the player's name for Kara.
    std::string shownName(std::string_view speaker) const;
    // `text` with the player's name in Kara's place.
    static std::string withPlayerName(std::string_view text);
    // The same written over `into`, whose room is reused.
    static void withPlayerName(std::string_view text, std::string& into);

    // Line dispatch.
    void ParseLine();
    void ShowDialogue() { ParseLine(); }
    void UpdateUI();

    // Pause window and leaving.
    void onPauseButtonClicked();
    void onResumeButtonClicked();
    void OnHomeButtonPressed();

    // The 30-line break.
    void ShowAdOnStart();
    void CloseAdScreenStart();

    // Choices.
    void CreateButtons();
    void ClearButtons();

    // Stage presentation.
    void TurnOnCharacter(int id);
    void TurnOffAllCharacters();
    void ChangeExpressions();
    void ChangeCharacterDress();

    // Stage effects.
    void ChangeBG();
    void ShowItem();
    void PlaySound();
    void PlayScreenWrapupAnimation(bool isLeft);
    void PlayClockAnimation();
    void CloseAdScreen();
    void EndClockAnimation();
    void EndAnimation();
    void ShowAd();
    void GoToNext();

    // Chapter end.
    void LevelComplete(int32_t currentLevel);

protected:
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onAppPause(bool paused) override;

private:
    void presentSpeaker();
    engine::Sequence ExpressionChange();
    void startBreak();
    void leaveStory();
    void savePosition();
    GamePlayPanel* panel() const;

    // One step of ParseLine's chain, mapped onto the stage; the steps come from a StoryCursor.
    void play(const StoryStep& step);
    void clearLine(std::string_view text, int32_t number);
    void skipBrokenLine(const std::string& what);
    // The stage work of the lines that play on, without moving the story on.
    void showBackground();
    void playEffect();
    void putOnDress();
    // Goes on at the line after the one played, as a line that needs no tap does.
    void playOn();
    bool breakHides(int32_t line) const;
    void refreshNameBox();
    int32_t chapter() const;
    // A fault of the script's content, named by the line being played; the story goes on.
    void reportContent(const std::string& what) const;
    bool pictureExists(const std::string& path) const;
    bool chainRunning_ = false;
    bool chainContinues_ = false;
    bool holdBeforeBreak_ = false;  // this tap's chain stops before a line the break would hide
    bool heldForBreak_ = false;     // the line at lineNum - 1 waits for the break's end
    std::string nameShownFor_;      // the speaker the name box was last set for
    std::string named_;             // the line with the player's name, swapped into dialogue
    bool nameBoxStale_ = true;
    uint64_t expressionRun_ = 0;    // the expression change waiting for its moment
    int32_t lookedAheadFrom_ = -1;  // the next record when the coming pictures were asked for
};

}  // namespace lovelines
