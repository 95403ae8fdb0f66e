/*
 * Chooses the next step from the stored consent flag: a nonzero flag starts the remote values and
 * opens the synopsis after one second, while 0 opens the consent popup at once. Both paths then
 * apply the stored sound switch.
 */
#include "screens/loading_panel.h"

#include "data/persistent_data.h"
#include "flow/menu_manager.h"
#include "flow/single_instance.h"
#include "platform/store/key_value_store.h"
#include "platform/ui.h"
#include "services/remote_values.h"
#include "sound/sound_manager.h"

namespace lovelines {

void LoadingPanel::onStart() {
    if (!scene()->store().hasKey(keys::GDRPEnable))
        (void)scene()->store().setInt(keys::GDRPEnable, 0);
    if (scene()->store().getInt(keys::GDRPEnable, 0) != 0) {
        RemoteValues::Instance(*scene()).iniliaze();
        invoke(&LoadingPanel::PushLevelSelection, 1.0);
    } else {
        made<MenuManager>().PushMenu(GameState::GDPRPopup);
    }
    SoundManager& sound = made<SoundManager>();
    if (made<GameManager>().data().IsSoundOn() == "True") {
        sound.UnmutesAllSounds();
    } else {
        sound.MutesAllSounds();
    }
}

void LoadingPanel::PushLevelSelection() { made<MenuManager>().PushMenu(GameState::SynopsisPanel); }

void LoadingPanel::LoadingAnim() {
    // The range check keeps a negative count from turning into a huge string length. After three
    // dots the count returns to 0, giving a cycle of four steps.
    if (loadingText && dotsCount >= 0 && dotsCount <= 3)
        loadingText->text = loadingWord + std::string(static_cast<size_t>(dotsCount), '.');
    dotsCount = dotsCount == 3 ? 0 : dotsCount + 1;
}

}  // namespace lovelines
