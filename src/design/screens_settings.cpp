/*
 * Builds the settings popup from a table of rows. Each row names its word keys, its operation, the
 * screen's list that gets its buttons and the function that applies a value. `addRow` turns a row
 * into a heading and a line of buttons, and a press hands the button's position to that function
 * as the value. The screen keeps each button's image and caption, along with the sprites and inks
 * for chosen and other options.
 */
#include <string>
#include <vector>

#include "design/screens_kit.h"
#include "design/screens_templates.h"
#include "design/ui_words.h"
#include "platform/scene.h"
#include "screens/settings_popup.h"

namespace lovelines::design {
namespace {

using namespace kit;

constexpr engine::Vec2 kCard{940, 1640};  // four rows, then Done below the last
constexpr float kFirstRow = 390;          // from the card's top, below its header band
// Rows start at 390, 620, 850 and 1080. The last row's buttons end at 1080 + 110 + 120 = 1310 and
// Done begins at 1640 - 120 - 150 = 1370, so a fifth row needs a taller card or a smaller pitch.
constexpr float kRowPitch = 230;
constexpr float kHeadingDrop = 30;  // each heading just over its buttons, apart from the row above
constexpr engine::Vec2 kOptionSize{270, 120};

// One setting: its heading and a button per value, bound to `operation` with the value.
struct Row {
    const char* heading;
    const char* operation;
    std::vector<const char*> choices;  // word keys, in the order of the values
    std::vector<SettingsPopup::Option> SettingsPopup::*options;
    // A plain function pointer, so only lambdas without captures fit here; the screen comes in as
    // an argument.
    void (*pick)(SettingsPopup&, int32_t);
};

// Object names are made from the operation, such as "SetTextSpeedHeading" and "SetTextSpeed0", so
// each row needs an operation of its own.
void addRow(engine::Object& card, SettingsPopup& screen, const UiWords& words, const Row& row,
            int index) {
    const float top = kFirstRow + static_cast<float>(index) * kRowPitch;
    text(at(card, std::string(row.operation) + "Heading", {0.5f, 1}, {0, -top - kHeadingDrop},
            {800, 70}),
         words[row.heading], {size::body, colour::soft, engine::FontFace::Title});
    const float count = static_cast<float>(row.choices.size());
    for (size_t i = 0; i < row.choices.size(); ++i) {
        // Centres the row with gaps of 20 between buttons. Three choices land at -290, 0 and 290,
        // two at -145 and 145; the half step for two is why the count is a float.
        const float x = (static_cast<float>(i) - (count - 1) / 2) * (kOptionSize.x + 20);
        const int32_t value = static_cast<int32_t>(i);
        engine::Button& b = captionButton(
            card, std::string(row.operation) + std::to_string(i), {0.5f, 1}, {x, -top - 110},
            kOptionSize, Look::Secondary, words[row.choices[i]], row.operation,
            [&screen, pick = row.pick, value] { pick(screen, value); }, std::to_string(value));
        // A row of three has less room per word than a popup's answers.
        captionOf(b).fontSize = 42;
        (screen.*row.options).push_back({b.object().get<engine::Image>(), &captionOf(b)});
    }
}

std::unique_ptr<engine::Object> buildSettingsPopup(engine::Scene& scene) {
    auto root = screenRoot("SettingsPopup");
    auto& screen = screenOn<SettingsPopup>(*root, GameState::SettingsPopup, true);
    const UiWords words = UiWords::current(scene);
    Popup p = popupOn(*root, kCard, words["SettingsTitle"]);
    screen.window = p.card;
    screen.scaleIn = p.scale;
    // Option buttons are all built in the Secondary look. These sprites and inks repeat the pairs
    // in `captionButton`, so a change to the looks there has to be made here too.
    screen.chosenSprite = "UI/ButtonPrimary";
    screen.otherSprite = "UI/ButtonSecondary";
    screen.chosenInk = colour::white;
    screen.otherInk = colour::rose;

    // The order of the rows is their order on the card, and the order of the choices sets the
    // values. "Off" must stay first, as 0 is what turns a switch off.
    const Row rows[] = {
        {"TextSpeed",
         "SetTextSpeed",
         {"SpeedSlow", "SpeedNormal", "SpeedFast"},
         &SettingsPopup::speedOptions,
         [](SettingsPopup& s, int32_t v) { s.SetTextSpeed(v); }},
        {"TextSize",
         "SetTextSize",
         {"SizeNormal", "SizeLarge"},
         &SettingsPopup::sizeOptions,
         [](SettingsPopup& s, int32_t v) { s.SetTextSize(v); }},
        {"ReadAloud",
         "SetReadAloud",
         {"Off", "On"},
         &SettingsPopup::readAloudOptions,
         [](SettingsPopup& s, int32_t v) { s.SetReadAloud(v != 0); }},
        {"CalmMotion",
         "SetReducedMotion",
         {"Off", "On"},
         &SettingsPopup::motionOptions,
         [](SettingsPopup& s, int32_t v) { s.SetReducedMotion(v != 0); }},
    };
    int index = 0;
    for (const Row& row : rows) addRow(*p.card, screen, words, row, index++);

    captionButton(*p.card, "closeButton", {0.5f, 0}, {0, 120}, kWideButton, Look::Primary,
                  words["Done"], "CloseBtnCallBack", [&screen] { screen.CloseBtnCallBack(); });
    return root;
}

}  // namespace

std::unique_ptr<engine::Object> settingsPopupTemplate() {
    return kit::screenTemplate<SettingsPopup>("SettingsPopup", GameState::SettingsPopup, true,
                                              &buildSettingsPopup);
}

}  // namespace lovelines::design
