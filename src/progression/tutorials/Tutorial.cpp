/*
 * Runs two panels, each faded in on a match event and faded out by a tap. A show routine raises
 * its flag when its fade is done, and Update takes a tap only while a flag is up. The hide routine
 * then lets the match go on: the first starts the level, the second releases the wave and starts
 * its timer. The fades use unscaled time, so a slowed or stopped game clock does not hold them up.
 */
#include "progression/tutorials/Tutorial.h"

#include "arena/MatchFace.h"
#include "core/EventDispatcher.h"

#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/input/Input.h"
#include "engine/io/SettingsStore.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

using namespace engine;

void Tutorial::Start() {
    EventDispatcher::Instance()->RegisterListener(
        EventID::ShipInPosition, EventDispatcher::Callback(this, &Tutorial::OnShipInPosition));
    EventDispatcher::Instance()->RegisterListener(
        EventID::EnemyInFormation, EventDispatcher::Callback(this, &Tutorial::OnEnemyInFormation));
    listening_ = true;
}

void Tutorial::OnDisable() {
    // Listeners exist only after Start has run, and at shutdown the dispatcher may already be
    // gone, so both are checked before removing.
    if (!listening_ || !EventDispatcher::HasInstance())
        return;
    EventDispatcher::Instance()->RemoveListener(EventID::ShipInPosition,
                                                EventDispatcher::Callback(this, &Tutorial::OnShipInPosition));
    EventDispatcher::Instance()->RemoveListener(
        EventID::EnemyInFormation, EventDispatcher::Callback(this, &Tutorial::OnEnemyInFormation));
    listening_ = false;
}

void Tutorial::Update() {
    if (!Input::GetMouseButtonDown(0))
        return;
    if (showPointer) {
        // Lowered before the routine starts; otherwise a second tap during the fade would start it
        // again and call StartLevel twice.
        showPointer = false;
        StartRoutine(HidePointer());
    }
    if (showKillEnemy) {
        showKillEnemy = false;
        StartRoutine(HideKillEnemyPanel());
    }
}

void Tutorial::OnShipInPosition(const std::any&) {
    StartRoutine(ShowPointer());
}

void Tutorial::OnEnemyInFormation(const std::any&) {
    StartRoutine(ShowKillEnemyPanel());
}

Routine Tutorial::ShowPointer() {
    if (pointerPanel)
        pointerPanel->SetActive(true);
    MatchFace* match = MatchFace::Current();
    Transform* ship = match ? match->ShipTransform() : nullptr;
    if (ship && pointer) {
        // Next to the ship in the world; the pointer is a UI object, whose position is on the screen.
        Vector3 at = ship->position();
        // A ship at (1, 2) gives the world point (1.8, 1.6), which is then projected to the
        // screen.
        Vector2 screen = Canvas::WorldToScreen({at.x + kPointerOffset.x, at.y + kPointerOffset.y, 0});
        pointer->transform()->setPosition({screen.x, screen.y, 0});
    }
    if (pointerCanvas) {
        pointerCanvas->alpha = 0;
        // At 1 per second the loop ends after about 0.95 s; frame steps seldom land on exactly 1,
        // so the value is set afterwards.
        while (pointerCanvas->alpha < 0.95f) {
            pointerCanvas->alpha += Time::unscaledDeltaTime() * kFadeInPerSecond;
            co_await NextFrame();
        }
        pointerCanvas->alpha = 1;
    }
    showPointer = true;
    // Looked up again, because the match found above may have ended during the fade.
    if (MatchFace* now = MatchFace::Current())
        now->LetShipMove();
}

Routine Tutorial::HidePointer() {
    if (pointerCanvas) {
        // Falls at 2 per second, so fading out takes about half as long as fading in.
        while (pointerCanvas->alpha > 0.05f) {
            pointerCanvas->alpha -= Time::unscaledDeltaTime() * kFadeOutPerSecond;
            co_await NextFrame();
        }
        pointerCanvas->alpha = 0;
    }
    if (pointerPanel)
        pointerPanel->SetActive(false);
    if (MatchFace* match = MatchFace::Current())
        match->StartLevel();
}

Routine Tutorial::ShowKillEnemyPanel() {
    if (killAllEnemy) {
        killAllEnemy->gameObject()->SetActive(true);
        killAllEnemy->alpha = 0;
        while (killAllEnemy->alpha < 0.95f) {
            killAllEnemy->alpha += Time::unscaledDeltaTime() * kFadeInPerSecond;
            co_await NextFrame();
        }
        killAllEnemy->alpha = 1;
    }
    // Raised even without a panel, so that a tap can still release the wave.
    showKillEnemy = true;
}

Routine Tutorial::HideKillEnemyPanel() {
    if (killAllEnemy) {
        while (killAllEnemy->alpha > 0.05f) {
            killAllEnemy->alpha -= Time::unscaledDeltaTime() * kFadeOutPerSecond;
            co_await NextFrame();
        }
        killAllEnemy->alpha = 0;
        killAllEnemy->gameObject()->SetActive(false);
    }
    if (MatchFace* match = MatchFace::Current()) {
        match->ReleaseTutorialWave();
        match->StartWaveTimer();
        match->ShowTutorial(false);
    }
    // Outside the match check, so the setting is cleared even if the match ended during the fade.
    SettingsStore::SetInt("ShowTutorial", 0);
}
