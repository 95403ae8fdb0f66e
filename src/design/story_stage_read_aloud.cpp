/*
 * Adds the read-aloud component to the player object and wires it to the dialogue player, the name
 * box and the phone. It also hands over a function that turns a phone picture into the messages on
 * it, with the text looked up afresh at each call. panel.mobile is copied here, so buildPhone has
 * to run first for the phone to be known.
 */
#include <sstream>

#include "data/persistent_data.h"
#include "design/story_stage.h"
#include "design/ui_words.h"
#include "platform/scene.h"
#include "story/dialogue_manager.h"
#include "story/game_play_panel.h"
#include "story/read_aloud.h"
#include "ui/text/ui_text_type_writer.h"

namespace lovelines::design::stage {
namespace {

// The messages the phone picture shows, from the language's Phone.txt (`Picture;Sender;Message`
// a line), each as "Sender: Message" with the player's name in place of Kara's.
std::vector<std::string> phoneMessages(engine::Scene& game, std::string_view picture) {
    constexpr std::string_view kFolder = "MobileScreen/";
    if (picture.starts_with(kFolder)) picture.remove_prefix(kFolder.size());
    std::vector<std::string> said;
    std::istringstream lines(languageText(
        game.resources(), PersistentData::knownLanguage(game.registry()), "Phone.txt"));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find(';');
        // With no first semicolon the second search is skipped, since npos + 1 would wrap round to
        // 0.
        size_t second = first == std::string::npos ? first : line.find(';', first + 1);
        if (second == std::string::npos || std::string_view(line).substr(0, first) != picture)
            continue;
        // Only the first two semicolons split the line, so "Chat;Mum;Yes; now" gives "Mum: Yes;
        // now".
        said.push_back(DialogueManager::withPlayerName(line.substr(first + 1, second - first - 1)) +
                       ": " + DialogueManager::withPlayerName(line.substr(second + 1)));
    }
    return said;
}

}  // namespace

ReadAloud& buildReadAloud(engine::Object& playerObject, GamePlayPanel& panel,
                          DialogueManager& player, const TextBox& box) {
    auto& voice = playerObject.add<ReadAloud>();
    voice.player = &player;
    voice.nameBox = box.name;
    voice.phone = panel.mobile;
    voice.phoneMessages = [&voice](std::string_view picture) {
        return phoneMessages(*voice.scene(), picture);
    };
    return voice;
}

}  // namespace lovelines::design::stage
