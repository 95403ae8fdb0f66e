/*
 * Feeds the scene's speech voice by comparing, on each update, what the story screen shows with
 * what was last handled. LineStarted only stores a line; onUpdate then deals with that line, the
 * choice buttons and the phone picture in this order, and sayAnew stops the voice before it hands
 * over new texts. If several change in one update, the later one replaces the earlier. The
 * last-seen values move on even while reading aloud is off, so switching it on does not read out
 * what was already there.
 */
#include "story/read_aloud.h"

#include "data/persistent_data.h"
#include "data/reading_settings.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/tracked.h"
#include "platform/ui.h"
#include "story/choice_button.h"
#include "story/dialogue_manager.h"

namespace lovelines {

std::string_view ReadAloud::languageTag(std::string_view language) {
    if (language == "Portuguese") return "pt";
    if (language == "French") return "fr";
    if (language == "Spanish") return "es";
    if (language == "Italian") return "it";
    return "en";
}

bool ReadAloud::wanted() const { return ReadingSettings::stored(scene()->store()).readAloud; }

void ReadAloud::sayAnew(const std::vector<std::string>& texts) {
    engine::Speech& voice = scene()->speech();
    voice.stop();
    const std::string_view language =
        languageTag(PersistentData::knownLanguage(scene()->registry()));
    for (const std::string& text : texts)
        if (!text.empty()) voice.say(text, language);
}

// Holds one line only: a second call before the next update overwrites the first.
void ReadAloud::LineStarted(const std::string& text) {
    pendingLine_ = text;
    linePending_ = true;
}

void ReadAloud::onUpdate() {
    if (linePending_) {
        linePending_ = false;
        const std::string name = nameBox ? nameBox->text : std::string();
        if (wanted()) {
            std::vector<std::string> texts;
            // Lines by Kara, Kara and Blake say a name before the first and the third. An empty
            // name is not said but is still remembered, so the speaker after it is named again.
            if (name != lastName_ && !name.empty()) texts.push_back(name);
            texts.push_back(pendingLine_);
            sayAnew(texts);
        }
        lastName_ = name;
    }

    const ChoiceButton* first =
        player && !player->buttons.empty() ? player->buttons.front().get() : nullptr;
    if (first != choicesSaid_) {
        choicesSaid_ = first;
        if (first && wanted()) {
            std::vector<std::string> entries;
            for (const auto& button : player->buttons)
                if (const ChoiceButton* choice = button.get())
                    if (const auto* label = choice->object().getInChildren<engine::Text>())
                        entries.push_back(label->text);
            sayAnew(entries);
        }
    }

    const engine::Image* screen =
        phone && phone->activeInHierarchy() ? phone->get<engine::Image>() : nullptr;
    const std::string shown = screen ? screen->picture : std::string();
    if (shown != phoneSaid_) {
        phoneSaid_ = shown;
        if (!shown.empty() && phoneMessages && wanted()) sayAnew(phoneMessages(shown));
    }
}

// Forgetting these makes the name, the choices and the phone count as new when updates resume.
void ReadAloud::onDisable() {
    if (engine::Scene* s = scene()) s->speech().stop();
    lastName_.clear();
    choicesSaid_ = nullptr;
    phoneSaid_.clear();
}

}  // namespace lovelines
