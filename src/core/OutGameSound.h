#pragma once

#include "core/SoundManager.h"

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string_view>

// The menu sounds, placed in the first scene and kept across scene loads; a second copy removes
// itself. In-game callers test Instance() first: it is null until a menu scene has made one.
class OutGameSound : public engine::Component {
public:
    using Clip = SoundManager::Clip;

    static OutGameSound* Instance() { return instance.get(); }

    void Awake() override;

    void PlaySoundClickButton();
    void PlayEffectEvolve();
    void PlaySoundGacha(bool x5);
    void StopSoundGacha(bool x5);
    void PlayEffectUpgrade(bool success);
    void PlayEvolveSound();
    void PlayUnlockSound();
    void PlaySoundClaimGem();
    void PlaySoundClaimCoin();
    void PlayEffChangeScreen();
    void PlayButtonBackSound();
    void PlayButtonPlayHome();
    void PlaySoundTrackHome();
    void StopSoundTrackHome();
    void FadeOutBgMusicsHome();
    void PlayFadeInBgMusicsHome();
    void StopAllSound();

    Clip effBtnClick = Load("menu_click");
    Clip trackHome = Load("track_home");
    Clip upgrade = Load("upgrade");
    Clip upgrade_fail = Load("upgrade_fail");
    Clip effChangeScreen = Load("change_screen");
    Clip gachaSound = Load("gacha_open");
    Clip gachax5Sound = Load("gacha_open_x5");
    Clip evolveSound = Load("evolve");
    Clip unlockSound = Load("unlock");
    Clip buttonPlayHome = Load("button_play_home");
    Clip buttonBack = Load("menu_back");
    Clip claimCoinReward = Load("claim_coin");
    Clip claimGemReward = Load("claim_gem");

private:
    static Clip Load(std::string_view name);
    static void OneShot(Clip clip, float volume);

    static inline engine::Ref<OutGameSound> instance;
};
