/*
 * Builds the long-lived objects one by one, wiring each before the scene adopts it, and returns
 * plain pointers to their components while the scene owns the objects. Screen templates are split
 * in two: one component owns them, the menu manager only points at them. startChapter later
 * reaches the same managers through their instances, so it needs buildManagers to have run.
 */
#include "design/managers.h"

#include "data/persistent_data.h"
#include "design/content_tables.h"
#include "flow/menu_manager.h"
#include "flow/single_instance.h"
#include "platform/audio_source.h"
#include "platform/resources.h"
#include "sound/sound_manager.h"
#include "story/dialogue_parser.h"
#include "story/game_play_panel.h"

namespace lovelines::design {
namespace {

// Owns the screen templates; they stay out of the running scene.
class ScreenTemplates : public engine::Component {
public:
    // The menu manager's `menus` are raw pointers into these objects, so the templates must live
    // as long as it does; both components sit on one object for that.
    std::vector<std::unique_ptr<engine::Object>> templates;
};

}  // namespace

SoundManager& buildSoundManager(engine::Scene& scene) {
    auto object = engine::Object::create("SoundManager");
    object->tag = "SoundManager";
    auto& sound = object->add<SoundManager>();
    sound.BGM = &object->add<engine::AudioSource>("music");
    sound.BGM->loop = true;
    sound.oneshot = &object->add<engine::AudioSource>("effects");
    sound.mainBgm = menuMusic();
    // Pointers to the nine separate fields let the loop fill them by number: n = 1 writes
    // "Audio/Music/Chapter1" through chapters[0] into level1BGM.
    std::string* chapters[] = {&sound.level1BGM, &sound.level2BGM, &sound.level3BGM,
                               &sound.level4BGM, &sound.level5BGM, &sound.level6BGM,
                               &sound.level7BGM, &sound.level8BGM, &sound.level9BGM};
    for (int n = 1; n <= 9; ++n) *chapters[n - 1] = chapterMusic(n);
    sound.oneShotClips = oneShotClips();
    scene.adopt(std::move(object));
    return sound;
}

Managers buildManagers(engine::Scene& scene, GameState initialState,
                       std::vector<std::unique_ptr<engine::Object>> screenTemplates) {
    Managers made;

    auto canvas = engine::Object::create("Canvas");
    canvas->tag = "Canvas";
    canvas->rect.anchorMin = {0, 0};
    canvas->rect.anchorMax = {1, 1};
    canvas->rect.size = {0, 0};
    // The screens on it belong to the menu manager, which outlives scene loads too.
    scene.keepAlive(scene.adopt(std::move(canvas)));

    auto game = engine::Object::create("GameManager");
    game->tag = "GameManager";
    made.data = &game->add<PersistentData>();
    made.game = &game->add<GameManager>();
    // Set before the scene adopts the object, so the game manager has its player data from its
    // first moment there.
    made.game->persistentData = made.data;
    made.game->initialState = initialState;
    scene.adopt(std::move(game));
    // Pictures with words come in the player's language; the language is read once here and
    // followed from then on without a store read per picture.
    made.data->CurrentLanguage();
    // The registry is captured by reference and asked at each call, so a later change of language
    // is followed.
    scene.resources().setLanguage(
        [&game = scene.registry()] { return PersistentData::knownLanguage(game); });

    auto menu = engine::Object::create("MenuManager");
    menu->tag = "MenuManager";
    made.menu = &menu->add<MenuManager>();
    made.menu->mode = MenuManager::Mode::Templates;
    auto& owner = menu->add<ScreenTemplates>();
    for (auto& screen : screenTemplates) {
        // Taken before the move below empties `screen`; the object itself stays where it is, so
        // the pointer remains good. A template without a BaseMenu is kept but not listed.
        if (auto* bm = screen->get<BaseMenu>()) made.menu->menus.push_back(bm);
        owner.templates.push_back(std::move(screen));
    }
    scene.adopt(std::move(menu));

    made.sound = &buildSoundManager(scene);

    auto loader = engine::Object::create("DialogueParser");
    made.parser = &loader->add<DialogueParser>();
    scene.keepAlive(scene.adopt(std::move(loader)));
    return made;
}

// The level is stored before its range is checked, so currentLevelID changes even when the result
// is false: 0 or 10 is stored, but no script is loaded. The panel is looked up only after init
// succeeds, because the music and background belong to the story screen that init brings up.
bool startChapter(int32_t levelID) {
    made<GameManager>().currentLevelID = levelID;
    if (levelID < 1 || levelID > 9) return false;
    if (!made<DialogueParser>().init(levelID)) return false;
    if (GamePlayPanel* story = GamePlayPanel::Instance()) story->PlaySound(levelID);
    return true;
}

}  // namespace lovelines::design
