#include "ui/ingame/PopupWarning.h"

#include "core/InGameSound.h"
#include "core/SoundManager.h"
#include "ui/UIInGame.h"

#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"

void PopupWarning::OnEnable() {
    // The boss announcement takes the wave banner's place: a rating still fading would sit under it.
    if (UIInGame* hud = UIInGame::Instance(); hud && hud->waveBanner)
        hud->waveBanner->SetActive(false);
    if (auto* animator = GetComponent<engine::Animator>())
        animator->SetTrigger("Warning");
    StartRoutine(HidePopup());
}

void PopupWarning::OnDisable() {
    // Hidden before its clip switched the warning loop off: the loop must not outlive the banner.
    InGameSound* sound = InGameSound::Instance();
    if (sound && SoundManager::Instance())
        sound->BossWarningSound(false);
}

void PopupWarning::Show() {
    // A banner already showing keeps its period; the routine starts with each activation.
    gameObject()->SetActive(true);
}

engine::Routine PopupWarning::HidePopup() {
    co_await engine::WaitForSeconds(timeShow);
    gameObject()->SetActive(false);
}
