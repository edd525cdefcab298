/*
 * Tracks the overlay flagged as the home one, while the show, end and reset methods have empty
 * bodies and the routines finish at once. Awake registers the overlay, Instance hands it out and
 * OnDestroy withdraws it, so Instance gives null before the first registration and after the
 * withdrawal.
 */
#include "progression/TutorialUnlock.h"

namespace {
engine::Ref<TutorialUnlock> home;
}

TutorialUnlock* TutorialUnlock::Instance() {
    return home.get();
}
void TutorialUnlock::Awake() {
    // isHomeOverlay must be set before Awake runs, or this overlay is not registered; a second
    // home overlay replaces the first.
    if (isHomeOverlay)
        home = this;
}
void TutorialUnlock::Start() {}
void TutorialUnlock::OnDestroy() {
    // An old overlay destroyed after its replacement woke must not clear the slot, hence the
    // identity check.
    if (home.get() == this)
        home.reset();
}
void TutorialUnlock::ShowTutUpgradeInHome() {}
void TutorialUnlock::ShowTutUpgradeInMode() {}
void TutorialUnlock::ShowTutPressUpgrade() {}
void TutorialUnlock::ShowCongradeUpgrade() {}
void TutorialUnlock::ShowTutUnlockShop() {}
void TutorialUnlock::EndTutUnlockShop() {}
void TutorialUnlock::ShowTutUnlockGacha() {}
void TutorialUnlock::EndTutUnlockGacha() {}
void TutorialUnlock::ShowTutUnlockQuest() {}
void TutorialUnlock::EndTutUnlockQuest() {}
void TutorialUnlock::ShowTutPressEvolve() {}
void TutorialUnlock::EndTutUnlockEvolve() {}
void TutorialUnlock::ShowTutUnlockEndlessInMode() {}
void TutorialUnlock::ShowTutUnlockEndlessInHome() {}
void TutorialUnlock::EndTutUnlockEndless() {}
void TutorialUnlock::ShowTutUnlockSpifireInMode() {}
void TutorialUnlock::EndTutUnlockSpitFire() {}
void TutorialUnlock::ShowTutUnlockRedtailInMode() {}
void TutorialUnlock::EndTutUnlockRedtail() {}
void TutorialUnlock::ShowTutHasNewShip() {}
void TutorialUnlock::EndTutHasNewShip() {}
void TutorialUnlock::ResetTut() {}
void TutorialUnlock::UpdateSiblingToolTip() {}
void TutorialUnlock::UnlockNextProgress() {}
void TutorialUnlock::ResetAndNextProgress() {}
void TutorialUnlock::HideTutorial() {}
void TutorialUnlock::SwitchTabPlay() {}
engine::Routine TutorialUnlock::PlayTutUpgradeInHome() {
    co_return;
}
engine::Routine TutorialUnlock::PlayTutUpgradeSelectShip() {
    co_return;
}
engine::Routine TutorialUnlock::PlayTutPressUpgrade() {
    co_return;
}
