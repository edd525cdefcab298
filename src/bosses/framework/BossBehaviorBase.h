#pragma once

#include "engine/loop/Routine.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/shots/BaseShot.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenPool.h"

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class BaseEnemy;
class BossMovement;
namespace engine {
class Animator;
class GameObject;
class Transform;
} // namespace engine

// What the boss and the mini-boss behaviours share: the parts found on the boss object when the fight
// is set up (animator, body, swing, guns), the path, rotation and gun helpers their attack routines
// are written with, the death effects, and the steps every death takes. A phase logic of its own
// comes with each framework.
class BossBehaviorBase : public engine::Component {
public:
    using Action = std::function<void()>;

    bool Dead() const { return dead; }
    engine::Transform* myTransform() const { return mytransform; }

    bool dead = false;
    engine::Ref<engine::Animator> animator;
    engine::Ref<BossMovement> bossMovement;
    std::map<std::string, engine::Ref<engine::BaseShot>, std::less<>> guns;
    float maxX = 0, maxY = 0;
    engine::Ref<BaseEnemy> baseEnemy;
    std::string bossExplodeDie1;
    std::string bossExplodeDie2;
    std::string bossExplodeObject = "BossExplode_Object";
    std::string bossExplodePhase = "BossExplode_Phase";
    std::string miniBossDie = "Miniboss_Die";
    std::vector<engine::ObjectId> movingObjects;
    std::vector<engine::ObjectId> rotatingObjects;

    void Awake() override;
    void Start() override;

    // The content path of that name moved so that its first point is the object's position.
    std::vector<engine::Vector3> PathFromOriginalPath(std::string_view pathName,
                                                      const engine::Transform* objTransform) const;
    // Through the points (world or local positions) from the first, Catmull-Rom with an ease-out
    // unless told otherwise; onMoveFinish at the end.
    void MoveObject(engine::Transform* objTransform, std::span<const engine::Vector3> path, float duration,
                    Action onMoveFinish);
    void MoveObject(engine::Transform* objTransform, std::span<const engine::Vector3> path, float duration,
                    engine::PathType pathType, engine::Ease ease, Action onMoveFinish, int resolution = 10);
    void MoveObjectLocal(engine::Transform* objTransform, std::span<const engine::Vector3> path,
                         float duration, Action onMoveFinish);
    void MoveObjectLocal(engine::Transform* objTransform, std::span<const engine::Vector3> path,
                         float duration, engine::PathType pathType, engine::Ease ease, Action onMoveFinish,
                         int resolution = 10);
    bool IsObjectMoving(engine::ObjectId id) const;
    bool IsObjectRotating(engine::ObjectId id) const;
    // The object's place in percent of the half-screen.
    engine::Vector2 GetObjCoordinate(const engine::Transform* objTransform) const;
    // To the angle of a clock hand: hour 6 is 0 (facing down), 3 is 90, 9 is -90.
    void Rotate(engine::Transform* objTransform, int hour, float duration, Action actionOnFinish);
    void Rotate(engine::Transform* objTransform, bool clockwise, float degree, float duration,
                Action actionOnFinish);
    // By `degree` from the current angle; positive turns clockwise.
    void Rotate(engine::Transform* objTransform, float degree, float duration, Action actionOnFinish);
    void RotateToCoordinate(engine::Transform* objTransform, engine::Vector2 desDiretion, float offset,
                            float duration, Action actionOnFinish);
    // Plays the gun's muzzle effect (the particles of its first child) and fires it.
    static void FireWithMuzzle(engine::BaseShot* gun);
    // Fires the gun once and waits until it is done.
    engine::Routine Shoot(std::string gunName, float countDown);
    bool GunIsShooting(std::string_view gunName) const;
    // The named gun, or null (the template check makes sure every name a phase uses is there).
    engine::BaseShot* Gun(std::string_view gunName) const;

    // An effect of "Effects/" played at a position and parked again after its particles' duration;
    // returns that duration.
    static float PlayEffect(const std::string& name, engine::Vector3 position);

protected:
    // The steps every death takes before its own sequence: the guns stop, the wave clock stops, and on
    // the level's last wave the ship stops shooting and can no longer be hit.
    void DieCommon();
    // The components of that kind on the object and below, on objects switched on themselves: the body
    // is still parked (switched off) when a wave spawns it.
    template <typename T> std::vector<T*> ActiveParts() const;
    // A template that has no phase, more phases than its behaviour runs, a phase without hit boxes, or
    // a phase naming a hit box or gun it lacks cannot be fought to its end: a content error naming the
    // template, the phase and the name. HitBox is the framework's hit box class.
    template <typename HitBox, typename Phase>
    void CheckPhases(std::string_view templateName, const std::vector<Phase>& phases, size_t maxPhases) const;
    // The object names of the parts of that kind (hit boxes, guns), as the fight will key them.
    template <typename T> std::vector<std::string> PartNames() const;

    engine::Transform* mytransform = nullptr;

private:
    void TweenPath(engine::Transform* objTransform, std::span<const engine::Vector3> path, float duration,
                   engine::PathType pathType, engine::Ease ease, Action onMoveFinish, int resolution,
                   bool local);
    void TweenRotation(engine::Transform* objTransform, float z, float duration, Action actionOnFinish);
    static bool ActiveBelow(const engine::GameObject* object, const engine::GameObject* root);
    void CheckPhase(std::string_view templateName, size_t index, const std::vector<std::string>& hitBoxNames,
                    const std::vector<std::string>& phaseGuns, const std::vector<std::string>& hitBoxes,
                    const std::vector<std::string>& gunNames) const;
    [[noreturn]] static void FailTemplate(std::string_view templateName, const std::string& where,
                                          const std::string& problem);
};

template <typename T> std::vector<T*> BossBehaviorBase::ActiveParts() const {
    std::vector<T*> parts;
    for (T* part : gameObject()->GetComponentsInChildren<T>(true))
        if (ActiveBelow(part->gameObject(), gameObject()))
            parts.push_back(part);
    return parts;
}

template <typename T> std::vector<std::string> BossBehaviorBase::PartNames() const {
    std::vector<std::string> names;
    for (T* part : ActiveParts<T>())
        names.push_back(part->name());
    return names;
}

template <typename HitBox, typename Phase>
void BossBehaviorBase::CheckPhases(std::string_view templateName, const std::vector<Phase>& phases,
                                   size_t maxPhases) const {
    if (phases.empty())
        FailTemplate(templateName, "phases", "no phase");
    if (phases.size() > maxPhases)
        FailTemplate(templateName, "phases",
                     std::to_string(phases.size()) + " phases; its behaviour runs at most " +
                         std::to_string(maxPhases));
    const std::vector<std::string> hitBoxes = PartNames<HitBox>();
    const std::vector<std::string> gunNames = PartNames<engine::BaseShot>();
    for (size_t i = 0; i < phases.size(); ++i)
        CheckPhase(templateName, i, phases[i].hitBoxNames, phases[i].phaseGuns, hitBoxes, gunNames);
}
