#include "design/game_setup.h"

#include <string>
#include <utility>
#include <vector>

#include "data/persistent_data.h"
#include "data/reading_settings.h"
#include "design/ads_setup.h"
#include "design/content_tables.h"
#include "design/interlude.h"
#include "design/managers.h"
#include "design/screens_templates.h"
#include "design/story_screen.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "story/dialogue_parser.h"
#include "story/game_play_panel.h"
#include "ui/motion/calm_motion.h"

namespace lovelines::design {
namespace {

// The writer's warp: once the menu manager has shown its first screen, starts the chapter as
// chapter selection would, so going home from the story lands on chapter selection.
class WriterWarp : public engine::Component {
public:
    int32_t chapter = 0;
    int32_t line = 0;

protected:
    void onUpdate() override {
        scene()->destroy(object());
        if (!startChapter(chapter) || line <= 0) return;
        showBackgroundAt(line);
    }

private:
    // A warp into the middle of a chapter shows the background its lines set before that point,
    // as a player who read up to there would see it.
    static void showBackgroundAt(int32_t target) {
        DialogueParser* parser = DialogueParser::Instance();
        GamePlayPanel* story = GamePlayPanel::Instance();
        if (!parser || !story || !story->bg) return;
        int32_t last = -1;
        for (int32_t i = 0; i < target && i < parser->count(); ++i)
            if (parser->GetName(i) == "BG") last = parser->GetBGIndex(i);
        if (last < 0 || !story->scene()->resources().hasPicture(backgroundPicture(last))) return;
        story->bg->picture = backgroundPicture(last);
        GameManager::Instance()->persistentData->CurrentBGIndex(last);
    }
};

}  // namespace

void buildGame(engine::Scene& scene, const StartOptions& options) {
    int32_t warp = options.chapter.value_or(0);
    if (options.chapter && (warp < 1 || warp > 9)) {
        engine::log("--chapter " + std::to_string(warp) +
                    " is not a chapter (1 to 9); the game starts as usual");
        warp = 0;
    }

    std::vector<std::unique_ptr<engine::Object>> screens;
    screens.push_back(loadingScreenTemplate());
    screens.push_back(consentPopupTemplate());
    screens.push_back(synopsisScreenTemplate());
    screens.push_back(nameEntryTemplate());
    screens.push_back(chapterSelectionTemplate());
    screens.push_back(withdrawPopupTemplate());
    screens.push_back(chapterCompleteTemplate());
    screens.push_back(endingScreenTemplate());
    screens.push_back(storyScreenTemplate());
    screens.push_back(settingsPopupTemplate());
    Managers managers = buildManagers(
        scene, warp ? GameState::LevelSelection : GameState::LoadingPanel, std::move(screens));
    buildAds(scene);
    scene.system<CalmMotion>().wanted = [&scene] {
        return ReadingSettings::stored(scene.store()).reducedMotion;
    };

    registerInterludes(scene);
    sayChapterCompletePictures(scene.resources());

    if (options.scriptsDir) managers.parser->scriptsFolder = *options.scriptsDir;
    // Stored as picking it in the game would; a name that is none of the five is refused by the
    // loader when a chapter starts.
    if (options.lang) managers.data->CurrentLanguage(*options.lang);

    if (options.line && !warp) engine::log("--line needs --chapter; it is ignored");
    if (!warp) return;
    if (int32_t line = options.line.value_or(0); options.line && line < 0) {
        engine::log("--line " + std::to_string(line) +
                    " is not a line (lines count from 0); it is ignored");
    } else if (options.line) {
        // The story player resumes the saved chapter at the saved line.
        managers.data->CurrentSavedLevel(warp);
        managers.data->CurrentLineNumber(line);
    }
    auto& warper = scene.create("WriterWarp").add<WriterWarp>();
    warper.chapter = warp;
    warper.line = options.line.value_or(0);
}

}  // namespace lovelines::design
