#pragma once

#include "engine/loop/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
}

// The credits roll: waits, rises at a steady speed to its end, waits, and starts again from the top.
class CreditsController : public engine::Component {
public:
    static constexpr float kWaitSeconds = 2.5f;
    static constexpr float kRiseSpeed = 50;
    static constexpr float kEndY = 1590;
    static constexpr float kStartY = 280;
    static constexpr float kOffsetX = 50;
    static constexpr float kRewindDelay = 0.5f;

    // The scrolling block of text: a rectangle with a fader.
    engine::Ref<engine::GameObject> contentView;
    bool isAuto = false;
    float countTimeStart = 0;
    float countTimeEnd = 0;

    void Start() override;
    void Update() override;

    // Stops the roll where it is; with resetPosStart it also rewinds it to the top.
    void ResetAutoMove(bool resetPosStart);
    void CloseButton();

private:
    engine::Routine DelayAction();
};
