#pragma once
// The parts of the story screen, one builder each, in the order they are drawn. Each makes its
// objects under the screen's root (or the story player's object) and sets the fields of the
// screen and the story player that refer to them. Canvas units: 1080 x 1920, y up.
#include <string_view>

#include "design/ui_words.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace engine {
class Registry;
}  // namespace engine

namespace lovelines {
class ChapterHistory;
class DialogueManager;
class HistoryWindow;
class GamePlayPanel;
class ReadAloud;
class ReadingComfort;
class TransitionMove;
class UITextTypeWriter;
}  // namespace lovelines

namespace lovelines::design::stage {

// The story screen's art, by resource path; a picture that is missing draws nothing.
namespace path {
inline constexpr std::string_view speechBox = "UI/SpeechBox";
inline constexpr std::string_view thinkingBox = "UI/ThinkingBox";
inline constexpr std::string_view storyBox = "UI/StoryBox";
inline constexpr std::string_view namePlate = "UI/NamePlate";
inline constexpr std::string_view thinkingLayer = "UI/ThinkingLayer";
inline constexpr std::string_view choiceButton = "UI/ChoiceButton";
inline constexpr std::string_view choiceWindow = "UI/ChoiceWindow";
inline constexpr std::string_view pauseButton = "UI/PauseButton";
inline constexpr std::string_view pauseWindow = "UI/PauseWindow";
inline constexpr std::string_view gemCounter = "UI/GemCounter";
inline constexpr std::string_view gem = "UI/Gem";
inline constexpr std::string_view breakScreen = "UI/BreakScreen";
inline constexpr std::string_view wrapLeft = "UI/WrapLeft";
inline constexpr std::string_view wrapRight = "UI/WrapRight";
inline constexpr std::string_view clockFace = "UI/ClockFace";
inline constexpr std::string_view clockHandLong = "UI/ClockHandLong";
inline constexpr std::string_view clockHandShort = "UI/ClockHandShort";
inline constexpr std::string_view phoneFrame = "UI/PhoneFrame";
inline constexpr std::string_view primaryButton = "UI/ButtonPrimary";
inline constexpr std::string_view secondaryButton = "UI/ButtonSecondary";
}  // namespace path

inline constexpr engine::Color kInk{0.26f, 0.13f, 0.30f, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kRose{0.84f, 0.25f, 0.50f, 1};
inline constexpr engine::Color kDim{0.10f, 0.02f, 0.10f, 0.62f};

// A picture by path that never takes presses (the story hears every press anyway).
engine::Image& art(engine::Object& object, std::string_view picture);
// A plain colour, for backdrops.
engine::Image& tint(engine::Object& object, engine::Color colour, bool takesPresses = false);

// The background, wide enough to turn from one side to the other; returns its turn.
TransitionMove& buildBackground(engine::Object& root, GamePlayPanel& panel);
// The six figures, each a body with its expression drawn exactly over it.
void buildFigures(engine::Object& root, GamePlayPanel& panel);
// The thought haze, and the text box with the name plate and the typed line.
struct TextBox {
    engine::Image* plate = nullptr;
    engine::Text* name = nullptr;
    engine::Text* line = nullptr;
    UITextTypeWriter* typewriter = nullptr;
};
TextBox buildBoxes(engine::Object& root, GamePlayPanel& panel);
// Narration has no speaker: the name plate shows only while it holds a name. On the story
// player's object, after the player, so the plate changes in the frame the name does.
void showPlateOnlyWithAName(engine::Object& host, const TextBox& box);
// The choice window under the story player's object, and the template of its buttons.
void buildChoices(engine::Object& playerObject, GamePlayPanel& panel, DialogueManager& player);
void buildPhone(engine::Object& root, GamePlayPanel& panel);
void buildClock(engine::Object& root, GamePlayPanel& panel);
// The gem counter and the pause button at the top.
void buildTopBar(engine::Object& root, GamePlayPanel& panel, DialogueManager& player,
                 engine::Registry& game);
void buildWrapUps(engine::Object& root, GamePlayPanel& panel);
// Calmed, the wipes fade in where they stand instead of sliding in; their time is the same.
void calmTheWipes(ReadingComfort& comfort, GamePlayPanel& panel);
void buildBreak(engine::Object& root, GamePlayPanel& panel, const UiWords& words);
// The pause window; its history button opens `history`'s window.
void buildPauseWindow(engine::Object& root, DialogueManager& player, ChapterHistory& history,
                      const UiWords& words);
// The chapter's history on the story player's object after the player.
ChapterHistory& buildHistory(engine::Object& playerObject, DialogueManager& player);
// The history's window, over the rest of `parent` (the pause window).
HistoryWindow& buildHistoryWindow(engine::Object& parent, ChapterHistory& history,
                                  const UiWords& words);
// Reading aloud, on the story player's object after the player; the phone must be built.
ReadAloud& buildReadAloud(engine::Object& playerObject, GamePlayPanel& panel,
                          DialogueManager& player, const TextBox& box);
// The reading settings' hold on the typewriter, the text box, the name plate and the clock.
void buildReadingComfort(engine::Object& root, GamePlayPanel& panel, const TextBox& box);

}  // namespace lovelines::design::stage
