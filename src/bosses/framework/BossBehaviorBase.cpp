/*
 * Gives boss routines their tools: moving along paths, turning, firing guns by name, playing
 * pooled effects and shutting the fight down on death. Awake collects the components and Start the
 * guns and screen limits, so the gun and coordinate helpers need Start to have run. Moves and
 * rotations end up in TweenPath and TweenRotation, which list the object's id while the tween
 * runs; IsObjectMoving and IsObjectRotating read those lists. CheckPhase stands apart from the
 * fight: it rejects a template whose phases name parts it lacks.
 */
#include "bosses/framework/BossBehaviorBase.h"

#include "arena/MatchFace.h"
#include "arena/ShipFace.h"
#include "bosses/framework/BossMovement.h"
#include "core/Pooling.h"
#include "core/Static.h"
#include "data/GameData.h"
#include "enemies/BaseEnemy.h"

#include "engine/io/ContentError.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <fmt/format.h>

namespace {
// The death effects, made when the boss object is made so that a death builds nothing.
constexpr const char* kPrewarmedEffects[] = {"BossExplode_Die1", "BossExplode_Die2", "BossExplode_Object",
                                             "BossExplode_Phase", "Miniboss_Die"};
constexpr float kEffectWithoutParticles = 1;

// Removes a single entry: an object given two moves is listed twice and still counts as moving
// after the first ends. An id that is not listed is ignored, as after Start has cleared the lists.
void Forget(std::vector<engine::ObjectId>& ids, engine::ObjectId id) {
    if (auto it = std::find(ids.begin(), ids.end(), id); it != ids.end())
        ids.erase(it);
}
} // namespace

void BossBehaviorBase::Awake() {
    mytransform = transform();
    animator = gameObject()->GetComponentInChildren<engine::Animator>(true);
    baseEnemy = GetComponent<BaseEnemy>();
    bossMovement = GetComponent<BossMovement>();
    Pooling* pool = Pooling::Instance();
    for (const char* name : kPrewarmedEffects)
        pool->ReturnObject(name, pool->SpawnObject(name, false, "Effects/"), 0);
}

void BossBehaviorBase::Start() {
    guns.clear();
    // Keyed by object name, so of two guns with the same name the later one is kept.
    for (engine::BaseShot* gun : ActiveParts<engine::BaseShot>())
        guns[gun->name()] = gun;
    maxX = Static::MaxX();
    maxY = Static::MaxY();
    movingObjects.clear();
    rotatingObjects.clear();
}

std::vector<engine::Vector3>
BossBehaviorBase::PathFromOriginalPath(std::string_view pathName,
                                       const engine::Transform* objTransform) const {
    const auto& points = GameData::Instance()->paths[std::string(pathName)]->path;
    std::vector<engine::Vector3> path(points.size());
    if (points.empty())
        return path;
    // The whole path slides by one offset: with points (0, 5) and (2, 3) and the object at (1, 6),
    // the shift is (1, 1) and the path runs from (1, 6) to (3, 4).
    const engine::Vector3 shift = objTransform->position() - points[0];
    path[0] = objTransform->position();
    for (size_t i = 1; i < points.size(); ++i)
        path[i] = points[i] + shift;
    return path;
}

void BossBehaviorBase::MoveObject(engine::Transform* objTransform, std::span<const engine::Vector3> path,
                                  float duration, Action onMoveFinish) {
    MoveObject(objTransform, path, duration, engine::PathType::CatmullRom, engine::Ease::OutQuad,
               std::move(onMoveFinish));
}

void BossBehaviorBase::MoveObject(engine::Transform* objTransform, std::span<const engine::Vector3> path,
                                  float duration, engine::PathType pathType, engine::Ease ease,
                                  Action onMoveFinish, int resolution) {
    TweenPath(objTransform, path, duration, pathType, ease, std::move(onMoveFinish), resolution, false);
}

void BossBehaviorBase::MoveObjectLocal(engine::Transform* objTransform, std::span<const engine::Vector3> path,
                                       float duration, Action onMoveFinish) {
    MoveObjectLocal(objTransform, path, duration, engine::PathType::CatmullRom, engine::Ease::OutQuad,
                    std::move(onMoveFinish));
}

void BossBehaviorBase::MoveObjectLocal(engine::Transform* objTransform, std::span<const engine::Vector3> path,
                                       float duration, engine::PathType pathType, engine::Ease ease,
                                       Action onMoveFinish, int resolution) {
    TweenPath(objTransform, path, duration, pathType, ease, std::move(onMoveFinish), resolution, true);
}

void BossBehaviorBase::TweenPath(engine::Transform* objTransform, std::span<const engine::Vector3> path,
                                 float duration, engine::PathType pathType, engine::Ease ease,
                                 Action onMoveFinish, int resolution, bool local) {
    // With no points nothing moves and onMoveFinish is not called.
    if (path.empty())
        return;
    const engine::ObjectId id = objTransform->id();
    movingObjects.push_back(id);
    if (local)
        objTransform->setLocalPosition(path[0]);
    else
        objTransform->setPosition(path[0]);
    auto tween = local ? engine::Tweens::LocalPath(objTransform, path, duration, pathType, resolution)
                       : engine::Tweens::Path(objTransform, path, duration, pathType, resolution);
    // The id is dropped before the callback runs, so a callback that asks IsObjectMoving or starts
    // the next move sees this one as finished. The id is captured instead of the transform, so the
    // list can be updated without touching the object.
    tween.SetEase(ease).OnComplete([this, id, onMoveFinish = std::move(onMoveFinish)] {
        Forget(movingObjects, id);
        if (onMoveFinish)
            onMoveFinish();
    });
}

bool BossBehaviorBase::IsObjectMoving(engine::ObjectId id) const {
    return std::find(movingObjects.begin(), movingObjects.end(), id) != movingObjects.end();
}

bool BossBehaviorBase::IsObjectRotating(engine::ObjectId id) const {
    return std::find(rotatingObjects.begin(), rotatingObjects.end(), id) != rotatingObjects.end();
}

// The origin is 0 and the screen edge 100: with maxX at 4, x = -2 gives -50. Before Start both
// limits are 0 and the division has no usable result.
engine::Vector2 BossBehaviorBase::GetObjCoordinate(const engine::Transform* objTransform) const {
    const engine::Vector3 at = objTransform->position();
    return {at.x / maxX * 100, at.y / maxY * 100};
}

// A clock hour is 30 degrees and the result is an absolute angle: hour 4 gives -(120 - 180) = 60,
// whatever the object's angle was.
void BossBehaviorBase::Rotate(engine::Transform* objTransform, int hour, float duration,
                              Action actionOnFinish) {
    TweenRotation(objTransform, -(30.0f * static_cast<float>(hour) - 180), duration,
                  std::move(actionOnFinish));
}

void BossBehaviorBase::Rotate(engine::Transform* objTransform, bool clockwise, float degree, float duration,
                              Action actionOnFinish) {
    Rotate(objTransform, clockwise ? degree : -degree, duration, std::move(actionOnFinish));
}

// Angles grow counter-clockwise, so subtracting turns clockwise: from 90, a degree of 30 ends at
// 60. The target is fixed from the angle at the time of the call.
void BossBehaviorBase::Rotate(engine::Transform* objTransform, float degree, float duration,
                              Action actionOnFinish) {
    TweenRotation(objTransform, objTransform->rotationZ() - degree, duration, std::move(actionOnFinish));
}

// desDiretion is used as a direction, not as a point to face: the object's position is not
// subtracted. Negating both vectors keeps the angle between them, so up (0, 1) and direction (1,
// 0) give 90. Angle has no sign, so AngleDir supplies the side; offset is added after that and
// turns clockwise when positive.
void BossBehaviorBase::RotateToCoordinate(engine::Transform* objTransform, engine::Vector2 desDiretion,
                                          float offset, float duration, Action actionOnFinish) {
    const engine::Vector3 up = objTransform->up();
    const engine::Vector2 down{-up.x, -up.y};
    const engine::Vector2 towards{-desDiretion.x, -desDiretion.y};
    float angle = engine::Vector2::Angle(down, towards);
    if (Static::AngleDir(down, towards) > 0)
        angle = -angle;
    Rotate(objTransform, angle + offset, duration, std::move(actionOnFinish));
}

void BossBehaviorBase::TweenRotation(engine::Transform* objTransform, float z, float duration,
                                     Action actionOnFinish) {
    const engine::ObjectId id = objTransform->id();
    rotatingObjects.push_back(id);
    engine::Tweens::Rotate(objTransform, z, duration, engine::RotateMode::Fast)
        .OnComplete([this, id, actionOnFinish = std::move(actionOnFinish)] {
            Forget(rotatingObjects, id);
            if (actionOnFinish)
                actionOnFinish();
        });
}

// gunName is taken by value so that it lives in the coroutine's frame; the wait below keeps a
// pointer to it across frames, and a view or reference could outlive the caller's string.
engine::Routine BossBehaviorBase::Shoot(std::string gunName, float /*countDown*/) {
    engine::BaseShot* gun = Gun(gunName);
    if (!gun)
        co_return;
    gun->Shot();
    co_await engine::WaitWhile([this, name = &gunName] { return GunIsShooting(*name); });
}

// A gun that is missing counts as not shooting, which ends a wait in Shoot rather than holding it
// forever.
bool BossBehaviorBase::GunIsShooting(std::string_view gunName) const {
    engine::BaseShot* gun = Gun(gunName);
    return gun && gun->shooting();
}

engine::BaseShot* BossBehaviorBase::Gun(std::string_view gunName) const {
    auto it = guns.find(gunName);
    return it == guns.end() ? nullptr : it->second.get();
}

float BossBehaviorBase::PlayEffect(const std::string& name, engine::Vector3 position) {
    Pooling* pool = Pooling::Instance();
    engine::GameObject* effect = pool->SpawnObject(name, position, true, "Effects/");
    float duration = kEffectWithoutParticles;
    if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) {
        particles->Play();
        duration = particles->duration;
    }
    pool->ReturnObject(name, effect, duration);
    return duration;
}

// Null is accepted, so the result of Gun can be passed straight in.
void BossBehaviorBase::FireWithMuzzle(engine::BaseShot* gun) {
    if (!gun)
        return;
    if (gun->transform()->childCount() > 0)
        if (auto* muzzle = gun->transform()->GetChild(0)->GetComponent<engine::ParticleSystem>())
            muzzle->Play();
    gun->Shot();
}

void BossBehaviorBase::DieCommon() {
    for (auto& [name, gun] : guns)
        if (gun) {
            gun->StopShot();
            gun->StopAllRoutines();
        }
    MatchFace* match = MatchFace::Current();
    if (!match)
        return;
    match->WaveTiming(false);
    if (match->IsLastWave())
        if (ShipFace* ship = match->PlayerShipFace()) {
            ship->ShipStopShooting();
            ship->invulnerable = true;
            ship->DisableAllHitBox();
        }
}

// Tests activeSelf on the object and its parents below root, leaving root out: activeInHierarchy
// would be false for the whole parked body. A gun that is on but sits under a switched-off arm is
// refused.
bool BossBehaviorBase::ActiveBelow(const engine::GameObject* object, const engine::GameObject* root) {
    for (const engine::GameObject* o = object; o && o != root;
         o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr)
        if (!o->activeSelf())
            return false;
    return true;
}

// Throws on the first problem found, so later ones are not reported with it. A phase may have no
// guns but needs a hit box. The index in the message counts from 0.
void BossBehaviorBase::CheckPhase(std::string_view templateName, size_t index,
                                  const std::vector<std::string>& hitBoxNames,
                                  const std::vector<std::string>& phaseGuns,
                                  const std::vector<std::string>& hitBoxes,
                                  const std::vector<std::string>& gunNames) const {
    const std::string where = fmt::format("phase {}", index);
    if (hitBoxNames.empty())
        FailTemplate(templateName, where, "no hit box, so the phase could never end");
    for (const std::string& name : hitBoxNames)
        if (std::find(hitBoxes.begin(), hitBoxes.end(), name) == hitBoxes.end())
            FailTemplate(templateName, where, fmt::format("hit box \"{}\" is not in the template", name));
    for (const std::string& name : phaseGuns)
        if (std::find(gunNames.begin(), gunNames.end(), name) == gunNames.end())
            FailTemplate(templateName, where, fmt::format("gun \"{}\" is not in the template", name));
}

void BossBehaviorBase::FailTemplate(std::string_view templateName, const std::string& where,
                                    const std::string& problem) {
    throw engine::ContentError(fmt::format("boss template \"{}\": {}: {}", templateName, where, problem));
}
