/*
 * Gives the Hoarder a limited stay: Vanish waits, warns with particles and sound, then leaves a
 * blink effect and asks the match to remove the body. A death cuts this short, because Die calls
 * CancelVanish, which stops the routine. A kill and a retreat each show a text of their own.
 */
#include "enemies/creeps/Hoarder.h"

#include "arena/HudFace.h"
#include "arena/MatchFace.h"
#include "core/EventDispatcher.h"
#include "core/InGameSound.h"
#include "core/LocalizationKey.h"
#include "core/LocalizationManager.h"
#include "core/Pooling.h"
#include "data/types/PlayEvents.h"

#include "engine/object/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace {
constexpr const char* kBlinkEffect = "Hoarder_FX_Blink";
constexpr float kBlinkDrop = 0.34f;
constexpr float kBlinkParkDelay = 1;

void ShowText(LocalizationKey key, engine::Vector3 position) {
    if (HudFace* hud = HudFace::Current())
        hud->ShowGetItemText(Localization::LocalizationManager::Instance()->GetLocalizedValue(key), position);
}
} // namespace

void Hoarder::Start() {
    // Not the creep's start: the gold carrier has its own explosion.
    BaseEnemy::Start();
    explodeEffectName = "Hoarder_Explode";
}

void Hoarder::TakeDamage(float damage) {
    // Stored before the damage is applied, since that damage may kill the Hoarder and get it
    // moved.
    lastPositionInPlay = mytransform->position();
    Creep::TakeDamage(damage);
}

void Hoarder::StartSelfBehavior() {
    StartRoutine(Vanish());
}

void Hoarder::Die(bool killed) {
    Creep::Die(killed);
    CancelVanish();
    // Published whether or not the Hoarder was killed; the text below is for a kill only.
    EventDispatcher::Publish(HoarderGone{});
    if (killed)
        ShowText(LocalizationKey::txt_hoarder_die, lastPositionInPlay);
}

void Hoarder::CancelVanish() {
    StopAllRoutines();
    if (blinkCast)
        blinkCast->Stop();
    vanishing = false;
}

engine::Routine Hoarder::Vanish() {
    co_await engine::WaitForSeconds(kIdleTime);
    Bob(false, true);
    vanishing = true;
    if (blinkCast)
        blinkCast->Play();
    if (InGameSound* sound = InGameSound::Instance())
        sound->RetreatCharge();
    co_await engine::WaitForSeconds(kWarningTime);
    if (InGameSound* sound = InGameSound::Instance())
        sound->RetreatCast();
    if (blinkCast)
        blinkCast->Stop();
    // By now 13 s of waiting have passed, so the state is tested again before anything is spawned:
    // a parked or cancelled Hoarder leaves no blink.
    if (!gameObject()->activeInHierarchy() || !vanishing)
        co_return;
    engine::Vector3 position = mytransform->position();
    Pooling* pool = Pooling::Instance();
    engine::GameObject* blink =
        pool->SpawnObject(kBlinkEffect, position - engine::Vector3{0, kBlinkDrop, 0}, true, "Effects/");
    // The pool takes the effect back after 1 s, without the routine waiting for it.
    pool->ReturnObject(kBlinkEffect, blink, kBlinkParkDelay);
    ShowText(LocalizationKey::txt_hoarder_retreated, position);
    if (MatchFace* match = MatchFace::Current())
        match->RemoveEnemy(this, false);
}
