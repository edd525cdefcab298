#pragma once

#include "engine/math/Vector.h"
#include "engine/object/Component.h"

enum class BossMovementType { Teleport = 0, Swing = 1 };

// The endless side-to-side swing of a boss or mini-boss between -swingX and +swingX at the height it
// had when the swing started, first towards -swingX. The legs are tweens of the boss's own transform,
// so pausing or killing its tweens pauses or ends the swing.
class BossMovement : public engine::Component {
public:
    engine::Transform* myTransform = nullptr;
    float swingX = 0;         // half-width of the swing
    float swingSpeed = 0.55f; // world units per second
    int direction = -1;

    void Awake() override;

    // A swing needs a width and a speed: with either at 0 every leg would take no time and start the
    // next at once, without end, so the boss then stays where it is.
    void StartMovement(BossMovementType type);
    void StopMovement();
    void PauseMovement();
    void PlayMovement();
    // One leg to endPoint in `duration` seconds; at its end the next leg goes back the other way.
    void Swing(float s, float duration, engine::Vector3 endPoint);

private:
    float legWidth_ = 0;
    float legDuration_ = 0;
    engine::Vector3 legEnd_;
};
