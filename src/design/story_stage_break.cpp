#include "design/placeholder_art.h"
#include "design/story_stage.h"
#include "design/ui_words.h"
#include "story/game_play_panel.h"

namespace lovelines::design::stage {

// Covers the whole story, pause button included, for the three seconds of the break.
void buildBreak(engine::Object& root, GamePlayPanel& panel, const UiWords& words) {
    engine::Object& pause = stretched(root, "AdPopup");
    art(pause, path::breakScreen).raycastTarget = true;
    // Between the window and the cup of the picture.
    label(placed(pause, "label", {0.5f, 0.5f}, {0, 60}, {900, 160}), words["ShortBreak"], 64, kInk)
        .face = engine::FontFace::Title;
    panel.AdPopup = &pause;
    pause.setActive(false);
}

}  // namespace lovelines::design::stage
