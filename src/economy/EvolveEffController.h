#pragma once

#include "engine/loop/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Animator.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine

// The full-screen effect after an evolve or an unlock. Its animation changes the ship picture to the new
// look and then ends; from then on a tap, the continue button or Back closes it. Should the end event
// never come, the effect becomes closable anyway a moment after its clip's length.
class EvolveEffController : public engine::Component, public engine::AnimationEventReceiver {
public:
    engine::Ref<engine::Image> sprShipUpgrade;
    engine::Ref<engine::GameObject> objBtnConti;
    int idShip = 0;
    int curEvolve = 0;
    bool canClose = false;
    // The clip's length and the margin after which the effect closes without its end event.
    float clipSeconds = 2;
    float endMarginSeconds = 0.5f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void ShowPopup(int idShip);
    void Close();
    void NotiChangeSpriteNextUpgrade();
    void NotiEndAnimation();

private:
    engine::Routine EndAfterClip();
    bool IsUnlock() const;
};
