/*
 * Spins the box every frame and gives derived boxes a flight along a list of points.
 */
#include "enemies/elites/ToxicBox.h"

#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/Transform.h"

void ToxicBox::Awake() {
    myTransform = transform();
}

void ToxicBox::OnEnable() {
    // Draws a whole number from 4 to 8; at 6 a full turn takes a minute.
    rotationSpeed = static_cast<float>(engine::Random::Range(4, 9));
}

void ToxicBox::Update() {
    myTransform->setRotationZ(myTransform->rotationZ() + rotationSpeed * engine::Time::deltaTime());
}

// The span does not own its points, so the caller must keep them alive until the flight ends.
engine::Routine ToxicBox::Fly(std::span<const engine::Vector3> points) {
    for (const engine::Vector3& point : points) {
        myTransform->setPosition(point);
        co_await engine::NextFrame{};
    }
}
