/*
 * Builds one node of an obstacle from its description, then turns and slides it each frame and
 * reports its death to the parent. Setup is the entry point: it resets what an earlier use left,
 * hides the old arms and lets BuildArms switch on or spawn the ones needed. Arms live under the
 * first two children, the ends in one and the lasers in the other, paired by index.
 */
#include "enemies/hazards/Barrier.h"

#include "enemies/hazards/BarrierLaser.h"

#include "core/Pooling.h"
#include "core/Static.h"
#include "enemies/Obstacle.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"

#include <cmath>
#include <string>

namespace {
constexpr const char* kFolder = "Obstacles/";
constexpr const char* kArmEnd = "ArmEnd";
constexpr const char* kArmLaser = "BarrierLazer";
} // namespace

void Barrier::Setup(int id, float nodeHealth, const ObstacleNode& node, Obstacle* obstacle) {
    nodeId = id;
    parentObstacle = obstacle;
    health.SetHealth(nodeHealth);
    health.SetMaxHealth(nodeHealth);
    enemyType = EnemyType::Obstacle;
    atEndPoint = false;
    goldCarry = 0;
    isRotating = node.isRotate;
    engine::Transform* self = transform();
    self->setLocalPosition(node.localPosition);
    self->setLocalRotationZ(0);
    // The earlier use may have had more arms than this one, so they are hidden first and BuildArms
    // shows only those it needs.
    HideArms();
    if (isRotating)
        BuildArms(node.armCount, node.startAngle);
    isMoving = node.isMoving;
    if (isMoving) {
        moveDirection = node.moveDirection;
        moveSpeed = node.moveSpeed;
        looping = node.looping;
        // `offSet` keeps the full length of the slide while `moveRange` counts down what is left
        // of it.
        offSet = moveRange = node.offset;
    }
}

void Barrier::HideArms() {
    engine::Transform* self = transform();
    // Only the first two children hold arms; any further child keeps its state.
    for (int c = 0; c < 2 && c < self->childCount(); ++c) {
        engine::Transform* container = self->GetChild(c);
        for (int i = 0; i < container->childCount(); ++i)
            container->GetChild(i)->gameObject()->SetActive(false);
    }
}

void Barrier::BuildArms(int armCount, float startAngle) {
    engine::Transform* self = transform();
    // Needs both containers and at least one arm, which also keeps the division by `armCount`
    // below away from zero.
    if (self->childCount() < 2 || armCount <= 0)
        return;
    engine::Transform* ends = self->GetChild(0);
    engine::Transform* lasers = self->GetChild(1);
    // With a start angle of 30 and four arms, the directions here are 30, 120, 210 and 300 degrees
    // clockwise from up; the turn after the loop makes them 60, 150, 240 and 330.
    engine::Vector2 v = Static::VectorByRotateAngle(-startAngle, engine::Vector2::up());
    for (int i = 0; i < armCount; ++i) {
        engine::GameObject* end = nullptr;
        engine::GameObject* laser = nullptr;
        // An arm is reused only if both containers have one at this index, so ends and lasers stay
        // paired. Spawned arms stay under the containers and are found here at the next Setup.
        if (i < ends->childCount() && i < lasers->childCount()) {
            end = ends->GetChild(i)->gameObject();
            laser = lasers->GetChild(i)->gameObject();
            end->SetActive(true);
            laser->SetActive(true);
        } else {
            Pooling* pool = Pooling::Instance();
            end = pool->SpawnObject(kArmEnd, kFolder);
            end->transform()->SetParent(ends, false);
            laser = pool->SpawnObject(kArmLaser, kFolder);
            laser->transform()->SetParent(lasers, false);
        }
        const engine::Vector3 tip = Static::GetPointFromPoint(kArmLength, {v.x, v.y, 0}, {0, 0, 0});
        end->transform()->setLocalPosition(tip);
        const float length = tip.magnitude();
        engine::Transform* beam = laser->transform();
        // The beam is centred halfway along the arm and reaches half its length each way on its
        // own x axis: an arm 4 long has its centre 2 out and its points at -2 and 2.
        beam->setLocalPosition(tip * 0.5f);
        if (auto* line = laser->GetComponent<engine::LineRenderer>()) {
            line->setPositionCount(2);
            line->SetPosition(0, {-length / 2, 0, 0});
            line->SetPosition(1, {length / 2, 0, 0});
        }
        // Aims at the end piece's world position, so that piece has to be placed first.
        Static::LookAtDirection2D(beam, end->transform()->position());
        if (auto* box = laser->GetComponent<engine::BoxCollider2D>())
            box->setSize({length, kLaserWidth});
        if (auto* arm = laser->GetComponent<BarrierLaser>())
            arm->Init(nullptr, nullptr);
        // A negative angle steps clockwise; four arms are 90 degrees apart.
        v = Static::VectorByRotateAngle(-360.0f / static_cast<float>(armCount), v);
    }
    // Both turns apply: in the obstacle's frame the first arm lies twice the start angle clockwise
    // from up.
    self->setLocalRotationZ(-startAngle);
}

void Barrier::Update() {
    const float dt = engine::Time::deltaTime();
    engine::Transform* self = transform();
    if (isRotating)
        self->Rotate(rotateSpeed * dt);
    if (!isMoving)
        return;
    // Slides in the parent's frame, so the node goes along with its obstacle. The direction is not
    // normalised here, so its length scales the speed.
    const engine::Vector3 from = self->localPosition();
    const engine::Vector3 to{from.x + moveDirection.x * moveSpeed * dt,
                             from.y + moveDirection.y * moveSpeed * dt, 0};
    // Every step counts its own length, so a diagonal slide ends like a straight one.
    moveRange -= engine::Vector3::Distance(from, to);
    self->setLocalPosition(to);
    if (moveRange > 0)
        return;
    // A looping node covers the full range again the other way: with offset 3, speed 2 and a
    // direction of length 1 it turns round about every 1.5 s. Otherwise it stops where it is and
    // may go on rotating.
    if (looping) {
        moveRange = offSet;
        moveDirection = -moveDirection;
    } else {
        isMoving = false;
    }
}

void Barrier::Explode() {
    Pooling* pool = Pooling::Instance();
    engine::GameObject* effect =
        pool->SpawnObject(explodeEffectName, transform()->position(), true, "Effects/");
    // The effect is a pooled object of its own with a delayed return, so it can play on after the
    // barrier is gone.
    pool->ReturnObject(explodeEffectName, effect, kExplodeParkDelay);
}

void Barrier::Die(bool killed) {
    // The parent knows its nodes by the id as text, so node 7 reports "7"; without a parent the
    // report is skipped.
    if (Obstacle* obstacle = parentObstacle.get())
        obstacle->NodeDestroyed(std::to_string(nodeId));
    BaseEnemy::Die(killed);
}
