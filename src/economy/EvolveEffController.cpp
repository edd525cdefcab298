/*
 * Runs the evolve or unlock effect from its opening to its dismissal. ShowPopup activates the
 * object and picks the first picture; animation events then swap the picture and set canClose, the
 * flag that both Update and Close check before hiding anything. The home soundtrack stops on
 * enable and starts again in Close.
 */
#include "economy/EvolveEffController.h"

#include "core/OutGameSound.h"
#include "data/GameData.h"
#include "data/config/UIConfig.h"
#include "shell/widgets/BackKey.h"

#include "engine/gui/Image.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"

using namespace engine;

namespace {
std::string EvolveLook(int ship, int evolve) {
    return UIConfig::Instance().GetUpgradeConfig().GetSpriteEvoleShip(ship, evolve);
}
} // namespace

void EvolveEffController::Awake() {
    OnAnimationEvent("NotiChangeSpriteNextUpgrade",
                     [this](const AnimationEvent&) { NotiChangeSpriteNextUpgrade(); });
    OnAnimationEvent("NotiEndAnimation", [this](const AnimationEvent&) { NotiEndAnimation(); });
}

bool EvolveEffController::IsUnlock() const {
    // The object's name chooses the sound, case-sensitively, so renaming the object can change
    // what is heard.
    return gameObject()->name().find("Unlock") != std::string::npos;
}

void EvolveEffController::OnEnable() {
    if (OutGameSound* sound = OutGameSound::Instance()) {
        IsUnlock() ? sound->PlayUnlockSound() : sound->PlayEvolveSound();
        sound->StopSoundTrackHome();
    }
    // The object is reused, so the flag and button of the previous showing are reset here.
    canClose = false;
    if (objBtnConti)
        objBtnConti->SetActive(false);
    StartRoutine(EndAfterClip());
}

Routine EvolveEffController::EndAfterClip() {
    // With the default values this waits 2 + 0.5 = 2.5 seconds; if the end event has already come,
    // nothing more happens.
    co_await WaitForSeconds(clipSeconds + endMarginSeconds);
    if (!canClose)
        NotiEndAnimation();
}

void EvolveEffController::ShowPopup(int ship) {
    gameObject()->SetActive(true);
    GameData* data = GameData::Instance();
    // The stored stage is taken as the one just reached: at stage 3 the effect opens with look 2
    // and the event switches to look 3. At stage 0 there is no earlier look, so the picture stays
    // hidden until the event.
    curEvolve = data && data->dataKeeper ? data->dataKeeper->GetShipEvolve(ship) : 0;
    if (sprShipUpgrade) {
        sprShipUpgrade->gameObject()->SetActive(curEvolve > 0);
        if (curEvolve > 0)
            sprShipUpgrade->setSprite(EvolveLook(ship, curEvolve - 1));
    }
    idShip = ship;
}

void EvolveEffController::NotiChangeSpriteNextUpgrade() {
    if (!sprShipUpgrade)
        return;
    sprShipUpgrade->gameObject()->SetActive(true);
    sprShipUpgrade->setSprite(EvolveLook(idShip, curEvolve));
}

void EvolveEffController::NotiEndAnimation() {
    canClose = true;
    if (objBtnConti)
        objBtnConti->SetActive(true);
}

void EvolveEffController::Update() {
    if (!canClose)
        return;
    // The effect covers the screen, so any tap lands on it.
    bool tapped = Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began;
    if (BackKey::Down() || tapped)
        Close();
}

void EvolveEffController::Close() {
    if (!canClose)
        return;
    gameObject()->SetActive(false);
    if (OutGameSound* sound = OutGameSound::Instance())
        sound->PlaySoundTrackHome();
}
