/*
 * Gives the menu screens one call per sound and passes each on to SoundManager. Effects go through
 * OneShot with a clip and a volume, while the home track is started, faded and stopped as music
 * through one shared clip. The field initialisers load the clips, so they are set before Awake
 * claims the instance.
 */
#include "core/OutGameSound.h"

#include "core/PersistentInstance.h"

#include "engine/audio/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"

OutGameSound::Clip OutGameSound::Load(std::string_view name) {
    return engine::AudioClip::Load(name);
}

void OutGameSound::OneShot(Clip clip, float volume) {
    SoundManager::Instance()->PlaySound(clip, volume, 1.0f);
}

void OutGameSound::Awake() {
    ClaimPersistentInstance(instance, this);
}

void OutGameSound::PlaySoundClickButton() {
    OneShot(effBtnClick, 0.5f);
}

// Shares the button click at its half volume; the evolve clip belongs to PlayEvolveSound.
void OutGameSound::PlayEffectEvolve() {
    PlaySoundClickButton();
}

void OutGameSound::PlaySoundGacha(bool x5) {
    OneShot(x5 ? gachax5Sound : gachaSound, 1.0f);
}

// x5 must match the value given to PlaySoundGacha: after a start with true, a stop with false
// names gachaSound, not the clip that was started.
void OutGameSound::StopSoundGacha(bool x5) {
    SoundManager::Instance()->StopSound(x5 ? gachax5Sound : gachaSound);
}

void OutGameSound::PlayEffectUpgrade(bool success) {
    OneShot(success ? upgrade : upgrade_fail, 1.0f);
}

void OutGameSound::PlayEvolveSound() {
    OneShot(evolveSound, 1.0f);
}

void OutGameSound::PlayUnlockSound() {
    OneShot(unlockSound, 1.0f);
}

void OutGameSound::PlaySoundClaimGem() {
    OneShot(claimGemReward, 1.0f);
}

void OutGameSound::PlaySoundClaimCoin() {
    OneShot(claimCoinReward, 1.0f);
}

void OutGameSound::PlayEffChangeScreen() {
    OneShot(effChangeScreen, 1.0f);
}

void OutGameSound::PlayButtonBackSound() {
    OneShot(buttonBack, 1.0f);
}

void OutGameSound::PlayButtonPlayHome() {
    OneShot(buttonPlayHome, 1.0f);
}

void OutGameSound::PlaySoundTrackHome() {
    SoundManager::Instance()->PlayMusic(trackHome, 0.4f, 1.0f, true);
}

void OutGameSound::StopSoundTrackHome() {
    SoundManager::Instance()->StopMusic(trackHome);
}

void OutGameSound::FadeOutBgMusicsHome() {
    SoundManager::Instance()->FadeOutMusic(trackHome, 1.0f, nullptr);
}

void OutGameSound::PlayFadeInBgMusicsHome() {
    SoundManager::Instance()->FadeInMusic(trackHome, 1.0f);
}

// Names no clip, so it is not limited to the sounds started here.
void OutGameSound::StopAllSound() {
    SoundManager::Instance()->StopAllSoundAndMusic();
}
