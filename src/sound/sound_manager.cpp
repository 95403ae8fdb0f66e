/*
 * Plays music and one-shot sounds through two separate sources, so a new effect does not interrupt
 * the music. Muting acts on both and the volume on the music alone; a missing source is skipped.
 */
#include "sound/sound_manager.h"

#include "flow/single_instance.h"

namespace lovelines {
SoundManager* SoundManager::Instance() { return lookUpInstance<SoundManager>(); }

void SoundManager::onStart() { keepIfFirst(*this, "SoundManager"); }

// Chapters count from 1, so chapter 3 reads entry 2. Numbers outside 1 to 9 give a static empty
// string, which keeps the returned reference valid after the call.
const std::string& SoundManager::levelBGM(int chapter) const {
    static const std::string none;
    const std::array<const std::string*, 9> clips{&level1BGM, &level2BGM, &level3BGM,
                                                  &level4BGM, &level5BGM, &level6BGM,
                                                  &level7BGM, &level8BGM, &level9BGM};
    if (chapter < 1 || chapter > 9) return none;
    return *clips[static_cast<size_t>(chapter - 1)];
}

void SoundManager::Play_BGM(const std::string& clip) {
    if (!BGM) return;
    BGM->clip = clip;
    BGM->play();
}

void SoundManager::Play_OneShot(const std::string& clip) {
    if (!oneshot) return;
    // Cuts off the previous effect so that two do not overlap.
    oneshot->stop();
    oneshot->playOneShot(clip);
}

void SoundManager::MutesAllSounds() {
    if (BGM) BGM->setMute(true);
    if (oneshot) oneshot->setMute(true);
}

void SoundManager::UnmutesAllSounds() {
    if (BGM) BGM->setMute(false);
    if (oneshot) oneshot->setMute(false);
}

void SoundManager::SetBGMVolume(float volume) {
    // Uses the looked-up instance's source, not this object's own, and does nothing when no
    // instance is found.
    if (SoundManager* sm = Instance(); sm && sm->BGM) sm->BGM->setVolume(volume);
}

}  // namespace lovelines
