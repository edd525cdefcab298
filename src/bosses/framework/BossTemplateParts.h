#pragma once

#include "bosses/framework/HitBoxType.h"

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"

#include <memory>
#include <string>
#include <vector>

class BossHitBoxBase;
class LaserBeam;
namespace engine {
class BaseShot;
class LineRenderer;
} // namespace engine

// The pieces every boss and mini-boss template is built from: the body with its animated model, hit
// boxes with their bars and flashes, guns with muzzle effects, and the shared state machine.
namespace BossTemplateParts {

// One clip of a boss's state machine: its slot ("Idle", "Attack1" ...), length, looping, events.
struct Clip {
    std::string slot;
    float length = 1;
    bool loop = false;
    std::vector<engine::AnimationEvent> events;
};

// Idle, Flying, Stunned and Dead, and Attack1 to Attack5 and Action1 to Action3 taken by the body's
// attack and action triggers with their index; the clips given replace the default ones by slot.
std::shared_ptr<const engine::AnimatorController> Animator(const std::vector<Clip>& clips);

// The root's tag, layer and (switched-off) own collider, and child 0, the animated model with its
// shape and a hit flash. Returns the model.
engine::GameObject* Body(engine::GameObject& root, const std::string& sprite,
                         std::shared_ptr<const engine::AnimatorController> animator);

// A hit box child: collider, physics body, its health bar (child 0) and flash; T is the framework's
// hit box class.
template <typename T>
T* HitBox(engine::GameObject& root, const std::string& name, engine::Vector3 localPosition,
          engine::Vector2 size, HitBoxType type = HitBoxType::Vunerable);

// A gun child of kind T at a local position, firing `bullet`, with its muzzle effect as child 0.
template <typename T>
T* Gun(engine::GameObject& root, const std::string& name, engine::Vector3 localPosition,
       const std::string& bullet, engine::Color muzzle);

// A laser child at a local position, turned to fire straight down, hitting the ship only: its beam,
// its narrowing warning line, and the glow at its mouth and where it strikes.
LaserBeam* Laser(engine::GameObject& root, const std::string& name, engine::Vector3 localPosition,
                 engine::Color beam, float width);

// "Prefabs/Effects/" + name: a burst of dots of that colour and size lasting `duration` seconds.
void RegisterEffect(const std::string& name, engine::Color color, float size, float duration);

// A phase record (MobPhase or MiniBossPhase) with its share, hit boxes and invulnerable delay.
template <typename Phase> Phase MakePhase(float percent, std::vector<std::string> hitBoxNames, float delay) {
    Phase phase;
    phase.phaseHealthPercento = percent;
    phase.hitBoxNames = std::move(hitBoxNames);
    phase.invulnerableHitBoxDelay = delay;
    return phase;
}

// The two-point warning line of an area blast, switched off until a warning shows; its colour is
// that of the sprite catalogue's entry of that name.
engine::LineRenderer* WarningLine(engine::GameObject& root, const std::string& sprite,
                                  engine::Vector3 localPosition);

// An animation event by name at a time of its clip.
engine::AnimationEvent Event(float time, std::string function);

// The untyped halves of the templates above.
engine::GameObject* HitBoxObject(engine::GameObject& root, const std::string& name,
                                 engine::Vector3 localPosition, engine::Vector2 size);
void FinishHitBox(BossHitBoxBase& hitBox, HitBoxType type);
engine::GameObject* GunObject(engine::GameObject& root, const std::string& name,
                              engine::Vector3 localPosition, engine::Color muzzle);
void FinishGun(engine::BaseShot& gun, const std::string& bullet);

template <typename T>
T* HitBox(engine::GameObject& root, const std::string& name, engine::Vector3 localPosition,
          engine::Vector2 size, HitBoxType type) {
    engine::GameObject* object = HitBoxObject(root, name, localPosition, size);
    T* hitBox = object->AddComponent<T>();
    FinishHitBox(*hitBox, type);
    return hitBox;
}

template <typename T>
T* Gun(engine::GameObject& root, const std::string& name, engine::Vector3 localPosition,
       const std::string& bullet, engine::Color muzzle) {
    T* gun = GunObject(root, name, localPosition, muzzle)->template AddComponent<T>();
    FinishGun(*gun, bullet);
    return gun;
}

} // namespace BossTemplateParts
