#pragma once
// The set-up's content tables: the pictures of each character's dresses and expressions, the
// sounds, the backgrounds. The story screen is built from them and storycheck checks scripts
// against them, so the two can never disagree.
#include <string>
#include <string_view>
#include <vector>

namespace lovelines::design {

struct CastMember {
    std::string name;
    int dresses;
    int expressions;
};

// Alex, Blake, Kara, Sara, Dad, Max: the order of the story screen's figures.
const std::vector<CastMember>& cast();
const CastMember* castMember(std::string_view name);

// "Characters/<name>/Dress1" ... in order; the script's dress number n is entry n - 1.
std::vector<std::string> dressPictures(std::string_view name);
// "Characters/<name>/Expression1" ... in order; expression n is entry n - 1 (1 neutral).
std::vector<std::string> expressionPictures(std::string_view name);

// The one-shot clips; effect number n plays entry n - 1.
std::vector<std::string> oneShotClips();
std::string menuMusic();
std::string chapterMusic(int chapter);  // 1 to 9

inline constexpr int kBackgrounds = 25;  // Bg/0 to Bg/24
std::string backgroundPicture(int number);

// Where the story's words are drawn, so scripts can be checked to fit at the game's sizes.
struct TextBox {
    float width, height, fontSize;
};
inline constexpr TextBox kDialogueText{860, 250, 46};  // inside the speech, thought and story box
inline constexpr TextBox kChoiceText{800, 120, 44};    // a choice button's label
inline constexpr TextBox kClockText{900, 120, 60};     // the clock's "... Later"
// The same at the large text size: the words a quarter larger, the boxes as wide (the canvas
// has no more room) and taller.
inline constexpr TextBox kDialogueTextLarge{860, 410, 57.5f};
inline constexpr TextBox kChoiceTextLarge{800, 150, 55};
inline constexpr TextBox kClockTextLarge{900, 150, 75};

// The interludes that "scene" choices load, by their number ("Scene1").
std::vector<int> interludeScenes();

}  // namespace lovelines::design
