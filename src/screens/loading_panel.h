#pragma once
// The first screen of every run: asks for consent when none is on record, starts the remote
// values once it is, applies the stored sound switch and moves on to the synopsis.
#include <cstdint>
#include <string>

#include "flow/base_menu.h"

namespace engine {
class Text;
}

namespace lovelines {

class LoadingPanel : public BaseMenu {
public:
    int32_t dotsCount = 0;
    engine::Text* loadingText = nullptr;
    std::string loadingWord = "Loading";  // the set-up gives the player's language's word

    // Opens the synopsis (not chapter selection: that follows the synopsis).
    void PushLevelSelection();
    // One step of "Loading", "Loading.", "Loading..", "Loading..." (in `loadingWord`).
    void LoadingAnim();

protected:
    void onStart() override;
};

}  // namespace lovelines
