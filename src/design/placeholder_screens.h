#pragma once
// Stand-ins for the loading screen and chapter selection, so the game starts and the story has
// somewhere to go home to. Chapter selection's buttons "Play 1" to "Play 9" start the chapters.
#include <cstdint>
#include <memory>

#include "flow/base_menu.h"

namespace lovelines::design {

class PlaceholderLoadingScreen : public BaseMenu {
public:
    void ShowChapterSelection();

protected:
    void onStart() override;
};

class PlaceholderChapterSelection : public BaseMenu {
public:
    void LevelSelectionBtnCallBack(int32_t levelID);
};

std::unique_ptr<engine::Object> loadingScreenTemplate();
std::unique_ptr<engine::Object> chapterSelectionTemplate();

}  // namespace lovelines::design
