#pragma once

#include "engine/loop/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Button;
}

// The unlock-tutorial overlay of the home scene (and a second one in the level HUD). Its Show steps
// raise a process-wide flag and bring the overlay to the front; the End steps record the step as shown
// and, for the shop, gacha and endless, start the next due unlock tutorial through the tab bar.
class TutorialUnlock : public engine::Component {
public:
    // The home scene's overlay, or null.
    static TutorialUnlock* Instance();

    static inline bool isTutUpgradeShowing = false;
    static inline bool isTutShopShowing = false;
    static inline bool isTutQuestShowing = false;
    static inline bool isTutGachaShowing = false;
    static inline bool isTutEvolveShowing = false;
    static inline bool isTutSelectShip = false;
    static inline bool isTutEndlessShowing = false;
    static inline bool isTutUnlockSpitfireShowing = false;
    static inline bool isTutUnlockRedtailShowing = false;

    // Whether this overlay is the one TutorialUnlock::Instance() hands out (the home scene's).
    bool isHomeOverlay = true;
    engine::Ref<engine::Button> btnTabShop, btnTabUpgrade, btnTabQuest, btnTabGacha;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowTutUpgradeInHome();
    void ShowTutUpgradeInMode();
    void ShowTutPressUpgrade();
    void ShowCongradeUpgrade();
    void ShowTutUnlockShop();
    void EndTutUnlockShop();
    void ShowTutUnlockGacha();
    void EndTutUnlockGacha();
    void ShowTutUnlockQuest();
    void EndTutUnlockQuest();
    void ShowTutPressEvolve();
    void EndTutUnlockEvolve();
    void ShowTutUnlockEndlessInMode();
    void ShowTutUnlockEndlessInHome();
    void EndTutUnlockEndless();
    void ShowTutUnlockSpifireInMode();
    void EndTutUnlockSpitFire();
    void ShowTutUnlockRedtailInMode();
    void EndTutUnlockRedtail();
    void ShowTutHasNewShip();
    void EndTutHasNewShip();

    void ResetTut();
    void UpdateSiblingToolTip();
    void UnlockNextProgress();
    void ResetAndNextProgress();
    void HideTutorial();
    void SwitchTabPlay();

    engine::Routine PlayTutUpgradeInHome();
    engine::Routine PlayTutUpgradeSelectShip();
    engine::Routine PlayTutPressUpgrade();
};
