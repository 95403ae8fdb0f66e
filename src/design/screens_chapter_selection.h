#pragma once
// Chapter selection's popups (rate, exit, replay, rewarded offer, languages), built into the
// screen's copy by the screen's own set-up.
#include "design/screens_kit.h"

namespace lovelines {
class LevelSelectionPanel;
}

namespace lovelines::design {

void buildChapterSelectionPopups(engine::Object& root, LevelSelectionPanel& screen,
                                 kit::Wording& wording);

}  // namespace lovelines::design
