// The choice set: one button per entry, laid out over the choice window, and their removal.
#include "ads/ads_manager.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "story/choice_button.h"
#include "story/dialogue_manager.h"
#include "story/game_play_panel.h"

namespace lovelines {
namespace {

constexpr std::string_view kPremiumMarker = "_PREMIUM";

struct WindowLayout {
    engine::Vec3 position;
    engine::Vec2 size;
};

WindowLayout windowFor(size_t entries) {
    if (entries == 2) return {{0, 86, 0}, {1002, 759}};
    if (entries == 3) return {{0, 180, 0}, {960, 976}};
    return {{0, -21, 0}, {960, 322}};
}

// Everything between the first and the second ':'.
std::string actionPart(const std::string& entry) {
    size_t first = entry.find(':');
    if (first == std::string::npos) return {};
    size_t second = entry.find(':', first + 1);
    return entry.substr(first + 1,
                        second == std::string::npos ? std::string::npos : second - first - 1);
}

}  // namespace

// The premium marker is expected at the very end of the shown part.
std::string shownChoiceText(std::string_view entry) {
    std::string text(entry.substr(0, entry.find(':')));
    if (text.find(kPremiumMarker) != std::string::npos)
        text.resize(text.size() - kPremiumMarker.size());
    return text;
}

void DialogueManager::CreateButtons() {
    AdsManager::HideBannerAd();
    GamePlayPanel* stage = panel();
    // A pick that leads straight into another choice set leaves its buttons behind: no frame
    // without a waiting choice set came between to clear them.
    ClearButtons();
    WindowLayout layout = windowFor(options.size());
    if (stage && stage->optionsPopup) {
        stage->optionsPopup->localPosition = layout.position;
        stage->optionsPopup->rect.size = layout.size;
    }
    if (choiceBox) {
        for (size_t i = 0; i < options.size(); ++i) {
            std::unique_ptr<engine::Object> made = choiceBox();
            auto* choice = made ? made->get<ChoiceButton>() : nullptr;
            if (!choice) {
                engine::log("DialogueManager: the choice button template makes no ChoiceButton");
                break;
            }
            made->name = "choice" + std::to_string(i + 1);
            if (auto* image = made->get<engine::Image>()) image->picture = simpleChoiceBtnImage;
            choice->SetText(shownChoiceText(options[i]));
            choice->SetOption(actionPart(options[i]));
            choice->entry = options[i];
            choice->box = this;
            made->localPosition = {0, -25 + 200 * static_cast<float>(i), 0};
            made->localScale = {1, 1, 1};
            scene()->adopt(std::move(made), &object());
            buttons.emplace_back(choice);
        }
    }
    TurnOffAllCharacters();
    if (stage && stage->optionsPopup) stage->optionsPopup->setActive(true);
    if (stage && stage->current_box) stage->current_box->object().setActive(false);
}

void DialogueManager::ClearButtons() {
    if (buttons.empty()) return;
    for (auto& button : buttons) {
        engine::log("Clearing buttons");
        if (ChoiceButton* live = button.get()) scene()->destroy(live->object());
    }
    buttons.clear();
}

}  // namespace lovelines
