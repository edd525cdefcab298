/*
 * Moves the band from the top edge to the bottom at even speed, then switches its object off.
 */
#include "match/BackgroundSwitch.h"

#include "core/Static.h"

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"

void BackgroundSwitch::OnEnable() {
    engine::Transform* band = transform();
    band->setPosition({0, Static::MaxY(), 0});
    engine::GameObject* object = gameObject();
    engine::Tweens::Move(band, engine::Vector3{0, Static::MinY(), 0}, sweepSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([object] { object->SetActive(false); });
}

void BackgroundSwitch::OnDisable() {
    // Stops a sweep still under way, so that the next switch-on starts with one tween alone.
    engine::Tweens::Kill(transform());
}
