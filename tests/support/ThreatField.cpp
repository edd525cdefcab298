#include "support/ThreatField.h"

#include "arena/LaserBeamBase.h"
#include "arena/Seeking.h"
#include "core/Static.h"
#include "enemies/hazards/FastAsteroidEnemy.h"
#include "ships/craft/ShipController.h"
#include "ships/weapons/Lightning.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {
// Half the ship's hit box, with a little room: a player keeps clear, not a pixel away.
constexpr Vector2 kShipHalf{0.225f + 0.1f, 0.275f + 0.1f};
// Faster than this between two frames is a pooled object put somewhere new, not a motion.
constexpr float kMaxSpeed = 60;
// A line drawn by the enemies' side (a warning, a beam, a barrier's arm) is kept at least this far.
constexpr float kLineHalfWidth = 0.25f;
// A homing shot that seems to stand still is taken to start at this speed.
constexpr float kSlowestHoming = 3;
// A rock in flight: how much of its track lies ahead, and half its width.
constexpr float kRockTrack = 20, kRockHalfWidth = 0.45f;

Vector2 Motion(const std::unordered_map<const void*, Vector2>& last, const void* key, Vector2 at, float dt) {
    auto found = last.find(key);
    if (found == last.end() || dt <= 0)
        return {};
    Vector2 v = (at - found->second) / dt;
    return v.magnitude() > kMaxSpeed ? Vector2{} : v;
}

Vector2 Min(Vector2 a, Vector2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}
Vector2 Max(Vector2 a, Vector2 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The distance from p to the segment a-b.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float length2 = Vector2::Dot(ab, ab);
    float t = length2 > 0 ? std::clamp(Vector2::Dot(p - a, ab) / length2, 0.f, 1.f) : 0.f;
    return (a + ab * t - p).magnitude();
}

// The player's own lines: its beams and rail trails, its lightning, anything on the ship's rig.
bool IsPlayers(GameObject& object, const LineRenderer& line) {
    return line.sortingLayerName() == "PlayerBullet" || object.GetComponent<Lightning>() ||
           object.transform()->root()->gameObject()->GetComponent<ShipController>();
}

// The beam a line renderer draws, when it is drawn.
bool Drawn(const LineRenderer* line, Vector2& start, Vector2& end) {
    if (!line || !line->enabled() || line->positionCount() < 2)
        return false;
    start = Vector2(line->GetPosition(0));
    end = Vector2(line->GetPosition(1));
    return true;
}
} // namespace

void ThreatField::Read() {
    float dt = Time::deltaTime();
    bodies_.clear();
    beams_.clear();
    nextAt_.clear();
    static const int threats = LayerMask::GetMask({"Enemy", "EnemyBullet"});
    Vector2 field{2 * Static::MaxX() + 2, 2 * Static::MaxY() + 2};
    Physics2D::OverlapBoxAll({0, 0}, field, 0, found_, threats);
    for (Collider2D* collider : found_) {
        if (!collider->enabled() || !collider->gameObject()->activeInHierarchy())
            continue;
        Rect box = collider->bounds();
        Body body{box.center(), {}, box.size() / 2, collider->GetComponent<Seeking>() != nullptr, {}, {}};
        body.velocity = Motion(lastAt_, collider, body.at, dt);
        nextAt_[collider] = body.at;
        Vector2 reach = body.homing
                            ? Vector2{1, 1} * (body.velocity.magnitude() * kHorizon)
                            : Vector2{std::abs(body.velocity.x), std::abs(body.velocity.y)} * kHorizon;
        Vector2 later = body.at + body.velocity * kHorizon;
        body.sweptMin = (body.homing ? body.at - reach : Min(body.at, later)) - body.half - kShipHalf;
        body.sweptMax = (body.homing ? body.at + reach : Max(body.at, later)) + body.half + kShipHalf;
        bodies_.push_back(body);
    }
    std::swap(lastAt_, nextAt_);

    nextBeam_.clear();
    // One walk over the objects finds the beams, the warning lines and the rocks in flight.
    for (GameObject* object : GameObject::All()) {
        if (!object || !object->activeInHierarchy())
            continue;
        if (auto* laser = object->GetComponent<LaserBeamBase>()) {
            Vector2 start, end;
            // The warning line shows where the beam will be; a firing beam is drawn by its own line.
            if (laser->shooting && !(laser->lineRenderer && IsPlayers(*object, *laser->lineRenderer)) &&
                (Drawn(laser->laserWarningRenderer.get(), start, end) ||
                 Drawn(laser->lineRenderer.get(), start, end)))
                AddBeam(laser, start, end, laser->laserWidth / 2, dt);
            continue;
        }
        if (auto* rock = object->GetComponent<FastAsteroidEnemy>(); rock && rock->canMove) {
            // A rock in flight goes straight on, faster and faster: its whole track is in the way.
            Vector2 at = rock->transform()->position();
            AddBeam(rock, at, at + Vector2(rock->direction) * kRockTrack, kRockHalfWidth, 0);
            continue;
        }
        auto* line = object->GetComponent<LineRenderer>();
        if (!line || IsPlayers(*object, *line))
            continue;
        Vector2 start, end;
        if (Drawn(line, start, end))
            AddBeam(line, start, end, std::max(kLineHalfWidth, line->startWidth / 2), dt);
    }
    std::swap(lastBeam_, nextBeam_);
}

void ThreatField::AddBeam(const void* key, Vector2 start, Vector2 end, float halfWidth, float dt) {
    Beam beam{start, end, {}, {}, halfWidth};
    if (auto last = lastBeam_.find(key); last != lastBeam_.end() && dt > 0) {
        beam.startVelocity = (start - last->second.first) / dt;
        beam.endVelocity = (end - last->second.second) / dt;
    }
    nextBeam_[key] = {start, end};
    beams_.push_back(beam);
}

bool ThreatField::Touches(const Body& body, Vector2 ship, float t) {
    Vector2 at = body.at + body.velocity * t;
    if (body.homing) {
        Vector2 toShip = ship - body.at;
        float distance = toShip.magnitude();
        float travel = std::min(distance, std::max(body.velocity.magnitude(), kSlowestHoming) * t);
        at = distance > 0 ? body.at + toShip * (travel / distance) : body.at;
    }
    return std::abs(at.x - ship.x) < body.half.x + kShipHalf.x &&
           std::abs(at.y - ship.y) < body.half.y + kShipHalf.y;
}

bool ThreatField::Touches(const Beam& beam, Vector2 ship, float t) {
    Vector2 a = beam.start + beam.startVelocity * t, b = beam.end + beam.endVelocity * t;
    return SegmentDistance(ship, a, b) < beam.halfWidth + kShipHalf.magnitude();
}

float ThreatField::Danger(Vector2 from, Vector2 to, float speed) const {
    Vector2 way = to - from;
    float length = way.magnitude();
    Vector2 lo = Min(from, to), hi = Max(from, to);
    float danger = 0;
    auto along = [&](float t) { return length <= 0 ? to : from + way * std::min(1.f, speed * t / length); };
    for (const Body& body : bodies_) {
        if (body.sweptMax.x < lo.x || body.sweptMin.x > hi.x || body.sweptMax.y < lo.y ||
            body.sweptMin.y > hi.y)
            continue;
        for (float t = 0; t <= kHorizon; t += kSample)
            if (Touches(body, along(t), t))
                danger += 1 / (1 + 4 * t);
    }
    for (const Beam& beam : beams_)
        for (float t = 0; t <= kHorizon; t += kSample)
            if (Touches(beam, along(t), t))
                danger += 1 / (1 + 4 * t);
    return danger;
}
