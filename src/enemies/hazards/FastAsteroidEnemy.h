#pragma once

#include "enemies/BaseEnemy.h"

#include "engine/math/Vector.h"

#include <vector>

namespace engine {
class LineRenderer;
}

// One rock of a fast-asteroid volley: it waits hidden at an edge behind its warning line, then
// crosses the screen accelerating and leaves play well outside it. It hurts the ship on contact and
// swallows the player's shots; its health is out of reach in practice.
class FastAsteroidEnemy : public BaseEnemy {
public:
    // The spin speed is picked from this range when started; nothing turns the rock by it.
    std::vector<int> rotateRange;
    float rotateSpeed = 0;
    engine::Ref<engine::Transform> stone;
    engine::Ref<engine::LineRenderer> lineRendererWarning;
    engine::Vector3 direction;
    float accelSpeed = 0;
    float speed = 0;
    static constexpr int MIN_SPEED = 2;
    static constexpr int MAX_SPEED = 40;
    bool canMove = false;
    // Beyond ±x or ±y of this the rock leaves play.
    engine::Vector2 borderDestroy;
    bool isPlaySound = false;
    engine::Vector2 borderSound;
    float timeShowWarning = 0.3f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    // A rock never sinks in a floating wave: only its flight moves it.
    void Update() override {}
    void Die(bool killed) override;

    // Still and hidden, its up axis along dir, ready for its warning.
    void CreateMeteor(engine::Vector3 dir, float sp2, float a);
    void SetProp(float meteorHealth);
    // The warning line along the track for twarning seconds, then the flight.
    void ShowAoeWarning(float twarning);
    void StartMove();

    static constexpr float kWarningWidth = 0.15f;
    static constexpr float kWarningReach = 1000;

private:
    engine::Routine Warning(engine::Vector3 endPoint);
};
