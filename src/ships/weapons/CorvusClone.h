#pragma once

#include "ships/weapons/Flare.h"

#include "engine/loop/Routine.h"
#include "engine/object/Ref.h"

#include <vector>

class ShipCorvus;

namespace engine {
class Collider2D;
class GameObject;
class ParticleSystem;
} // namespace engine

// The Corvus's clone: it arms while its wings spread and spin up, then races across the screen,
// passing through enemies and damaging each, and turns at the screen's edges; its fourth counted
// bounce ends it.
class CorvusClone : public Flare {
public:
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    // pars: bounce count (int), speed (float), aim point (Vector2, unused), arming time (float),
    // mother ship (ShipCorvus*).
    void Setup(float damage, std::span<const std::any> pars = {}) override;
    void Disappear();
    engine::Routine CloneReady(engine::Vector2 position, float duration);

    engine::Ref<engine::GameObject> cloneObj;
    engine::Ref<engine::Transform> wings;
    float rotateSpeed = 540;
    float maxRotateSpeed = 540;
    std::vector<engine::Vector3> wingPositions;
    engine::Ref<engine::ParticleSystem> smoke;
    engine::Ref<ShipCorvus> motherShip;
    float minBounceRad = 30; // degrees
    float xEdge = 0, yEdge = 0;
    float radius = 0.3f;
    float moveSpeed = 10;
    int bounceCount = 3;
    bool rotating = false, moving = false;
    float lastBounceTime = 0;

    static constexpr float kMinBounceInterval = 0.35f;

private:
    void Bounce(engine::Vector2 p);
    void SetCollider(bool on);
};
