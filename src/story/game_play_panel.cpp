/*
 * Dresses the story screen for a chapter start. PlaySound starts the chapter's music, picks the
 * saved or the opening background, then walks a table of four characters to put on their stored
 * dresses. Pictures are set by name on images that may be null, and a bad index or an unknown
 * picture is logged and leaves the old picture in place.
 */
#include "story/game_play_panel.h"

#include "data/persistent_data.h"
#include "flow/game_manager.h"
#include "flow/single_instance.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "sound/sound_manager.h"
#include "story/phone_items.h"

namespace lovelines {
namespace {

// A persisted dress: the character and where its pictures and index are.
struct StoredDress {
    const char* name;
    // Pointers to members, so one constant table serves whichever panel PlaySound runs on.
    engine::Image* GamePlayPanel::*body;
    std::vector<std::string> GamePlayPanel::*dresses;
    int32_t (*stored)(PersistentData&);
};

// The order in which a chapter start puts them on.
constexpr StoredDress kStoredDresses[] = {
    {"Kara", &GamePlayPanel::kara, &GamePlayPanel::karaDressesSprite,
     [](PersistentData& d) { return d.KaraDress(); }},
    {"Sara", &GamePlayPanel::sara, &GamePlayPanel::saraDressesSprite,
     [](PersistentData& d) { return d.SaraDress(); }},
    {"Blake", &GamePlayPanel::blake, &GamePlayPanel::blakeDressesSprite,
     [](PersistentData& d) { return d.BlakeDress(); }},
    {"Alex", &GamePlayPanel::alex, &GamePlayPanel::alexDressesSprite,
     [](PersistentData& d) { return d.AlexDress(); }},
};

void showBackground(GamePlayPanel& panel, int32_t number) {
    std::string picture = "Bg/" + std::to_string(number);
    engine::Scene* s = panel.scene();
    // The resources port is tested before resources() is called, so a panel outside a scene, or a
    // scene without that port, ends in the log line.
    if (!s || !s->ports().resources || !s->resources().hasPicture(picture)) {
        engine::log("GamePlayPanel: there is no background picture " + picture +
                    "; the background stays as it is");
        return;
    }
    if (panel.bg) panel.bg->picture = picture;
}

}  // namespace

GamePlayPanel* GamePlayPanel::Instance() { return lookUpInstance<GamePlayPanel>(); }

void GamePlayPanel::onCreate() {
    if (gemsText) gemsText->text = std::to_string(made<GameManager>().data().Total_Gems());
}

void GamePlayPanel::PlaySound(int32_t levelID) {
    GameManager& gm = made<GameManager>();
    PersistentData& data = gm.data();
    // Outside chapters 1 to 9 there is no opening background, and music and background are left
    // alone; the dresses below are still put on.
    if (std::optional<int> start = chapterStartBackground(levelID)) {
        SoundManager& sound = made<SoundManager>();
        sound.Play_BGM(sound.levelBGM(levelID));
        if (gm.currentLevelID == data.CurrentSavedLevel()) {
            showBackground(*this, data.CurrentBGIndex());
        } else {
            showBackground(*this, *start);
            // A chapter that is not resumed overwrites the saved background index: chapter 8 shows
            // "Bg/22" and stores 22.
            data.CurrentBGIndex(*start);
        }
    }
    for (const StoredDress& dress : kStoredDresses) {
        engine::Image* body = this->*dress.body;
        const std::vector<std::string>& pictures = this->*dress.dresses;
        int32_t index = dress.stored(data);
        if (!body) continue;
        if (index < 0 || static_cast<size_t>(index) >= pictures.size()) {
            engine::log(std::string("GamePlayPanel: the stored dress ") + std::to_string(index) +
                        " of " + dress.name + " has no picture (the dresses are 0 to " +
                        std::to_string(static_cast<int64_t>(pictures.size()) - 1) + "); " +
                        dress.name + " keeps the picture " + body->picture);
            continue;
        }
        body->picture = pictures[static_cast<size_t>(index)];
    }
}

}  // namespace lovelines
