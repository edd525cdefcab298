#include "support/ThreatField.h"

#include "arena/LaserBeamBase.h"
#include "arena/Seeking.h"
#include "bosses/Angel/AngelSword.h"
#include "bosses/Angel/AngelSwordPiece.h"
#include "bosses/minibosses/RazorBall/RazorBallBehavior.h"
#include "core/Static.h"
#include "enemies/elites/ToxicZone.h"
#include "enemies/hazards/CreepMine.h"
#include "enemies/hazards/FastAsteroidEnemy.h"
#include "match/GameController.h"
#include "ships/craft/ShipController.h"
#include "ships/weapons/Lightning.h"

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/shots/BulletMover.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {
// The ship keeps this far from anything it could touch: the hit tests run at physics steps, which
// the samples do not match exactly.
constexpr float kHardMargin = 0.05f;
// Closer than this costs a little, more the closer: a player keeps clear, not a pixel away.
constexpr float kNear = 0.35f;
// Touching anything outweighs any closeness: a way that touches nothing always wins over one that does.
// Many things close at one moment cost more than one, up to a cap.
constexpr float kTouchCost = 1000, kNearCost = 2, kNearCap = 3;
// Faster than this between two readings is a pooled object put somewhere new, not a motion.
constexpr float kMaxSpeed = 60;
// Motion is measured over this much of the past: bodies moved by physics steps and bodies moved
// every frame both go a whole number of steps in it.
constexpr double kMotionSpan = 0.1;
// A line drawn by the enemies' side (a beam, a barrier's arm, a warning) is this thick at least.
constexpr float kLineHalfWidth = 0.1f;
// A firing beam hits along its middle line, but a player keeps off the whole of what is drawn.
constexpr float kBeamHalfWidth = 0.15f;
// A warning whose end is not yet known is taken to end this soon.
constexpr float kUnknownWarning = 0.2f;
// A warning is taken to end this much sooner than it seems to: its end is read a frame late, and what
// it fires tests the ship where the last physics step left it.
constexpr float kWarningSlack = 2 * ThreatField::kFrame;

// A sword's blade: the most its pieces lie apart, half their width, and how near the line of a draw or
// an impale its tip is when it is on it.
constexpr float kBladeSpacing = 0.7f, kBladeHalfWidth = 0.2f, kOnTheLine = 0.3f;

// The distance from p to the segment a-b.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float length2 = Vector2::Dot(ab, ab);
    float t = length2 > 0 ? std::clamp(Vector2::Dot(p - a, ab) / length2, 0.f, 1.f) : 0.f;
    return (a + ab * t - p).magnitude();
}

Vector2 Min(Vector2 a, Vector2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}
Vector2 Max(Vector2 a, Vector2 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}
Vector2 Abs(Vector2 v) {
    return {std::abs(v.x), std::abs(v.y)};
}

// The player's own lines: its beams and rail trails, its lightning, anything on the ship's rig.
bool IsPlayers(GameObject& object, const LineRenderer& line) {
    return line.sortingLayerName() == "PlayerBullet" || object.GetComponent<Lightning>() ||
           object.transform()->root()->gameObject()->GetComponent<ShipController>();
}

// A line read with what draws it: a rock's warning line, a beam's own line or its warning.
bool ReadWithItsOwner(GameObject& object, const LineRenderer& line) {
    Transform* parent = object.transform()->parent();
    if (!parent)
        return false;
    if (parent->gameObject()->GetComponent<FastAsteroidEnemy>())
        return true;
    auto* laser = parent->gameObject()->GetComponent<LaserBeamBase>();
    return laser && (laser->laserWarningRenderer.get() == &line || laser->lineRenderer.get() == &line);
}

// The beam a line renderer draws, when it is drawn.
bool Drawn(const LineRenderer* line, Vector2& start, Vector2& end) {
    if (!line || !line->enabled() || line->positionCount() < 2)
        return false;
    start = Vector2(line->GetPosition(0));
    end = Vector2(line->GetPosition(1));
    return true;
}

// Each sample's weight: the frames it stands for, less the further ahead it lies (what is far ahead
// can still be dodged later).
float Weight(int sample) {
    float span = sample < ThreatField::kFineSamples ? 1.f : 2.f;
    return span / (1 + 3 * ThreatField::SampleTime(sample));
}

// Where a body moving along one axis inside ±edge, bouncing off both ends, is when it would be at u.
float Fold(float u, float edge) {
    float period = 4 * edge;
    float p = std::fmod(u + edge, period);
    if (p < 0)
        p += period;
    return (p > 2 * edge ? period - p : p) - edge;
}
} // namespace

float ThreatField::SampleTime(int sample) {
    int frames = sample < kFineSamples ? sample + 1 : kFineSamples + 2 * (sample - kFineSamples + 1);
    return static_cast<float>(frames) * kFrame;
}

void ThreatField::Read(const Ship& ship) {
    ship_ = ship;
    ship_.half = ship.half + Vector2{kHardMargin, kHardMargin};
    now_ = Time::timeAsDouble();
    threats_.clear();
    seekers_.clear();
    beams_.clear();
    ReadColliders();
    ReadObjects();
    // Where each threat is at each sample, and the box it may be in over the horizon.
    table_.resize(threats_.size() * kSamples);
    Vector2 grow = ship_.half + Vector2{kNear, kNear};
    for (size_t i = 0; i < threats_.size(); ++i) {
        Threat& threat = threats_[i];
        Vector2 lo = threat.at, hi = threat.at;
        for (int j = 0; j < kSamples; ++j) {
            float t = std::max(0.f, SampleTime(j) - threat.start);
            Vector2 at = threat.at + threat.velocity * t + threat.acceleration * (0.5f * t * t);
            if (threat.bounce.x > 0)
                at = {Fold(at.x, threat.bounce.x), Fold(at.y, threat.bounce.y)};
            table_[i * kSamples + j] = at;
            lo = Min(lo, at);
            hi = Max(hi, at);
        }
        if (threat.seeker >= 0) {
            const Seeker& seeker = seekers_[static_cast<size_t>(threat.seeker)];
            float horizon = SampleTime(kSamples - 1);
            float reach = seeker.speed * horizon;
            lo = threat.at - Vector2{reach, reach};
            hi = threat.at + Vector2{reach, reach};
        }
        threat.sweptMin = lo - threat.bound - grow;
        threat.sweptMax = hi + threat.bound + grow;
    }
}

void ThreatField::ReadColliders() {
    static const int layers = LayerMask::GetMask({"Enemy", "EnemyBullet"});
    Vector2 field{2 * Static::MaxX() + 2, 2 * Static::MaxY() + 2};
    Physics2D::OverlapBoxAll({0, 0}, field, 0, found_, layers);
    GameController* match = GameController::Instance();
    const Transform* shipTransform = match ? match->ShipTransform() : nullptr;
    nextTracks_.clear();
    for (Collider2D* collider : found_) {
        GameObject& object = *collider->gameObject();
        // A slowing zone only slows; toxic zones and rocks are read with the objects.
        if (!collider->enabled() || !object.activeInHierarchy() || object.CompareTag("SlowZone") ||
            object.GetComponent<ToxicZone>() || object.GetComponent<FastAsteroidEnemy>())
            continue;
        Rect box = collider->bounds();
        Threat threat;
        threat.at = box.center();
        threat.bound = box.size() / 2;
        threat.half = threat.bound;
        if (collider->kind() == Collider2D::Kind::Circle) {
            threat.round = true;
            threat.half.x = threat.bound.x;
        } else if (auto* boxCollider = dynamic_cast<BoxCollider2D*>(collider)) {
            // A turned box hits with its own shape, much thinner than the box around it.
            float degrees = object.transform()->rotationZ();
            if (std::fmod(std::abs(degrees), 90.f) > 1) {
                Vector2 scale = Abs(Vector2(object.transform()->lossyScale()));
                Vector2 size = boxCollider->size();
                threat.half = {size.x * scale.x / 2, size.y * scale.y / 2};
                threat.cos = std::cos(degrees * Mathf::Deg2Rad);
                threat.sin = std::sin(degrees * Mathf::Deg2Rad);
            }
        }
        if (auto* mine = object.GetComponent<CreepMine>()) {
            // A mine blows up around itself when it is shot down, and the ship's guns never stop.
            threat.round = true;
            threat.half.x = std::max(threat.half.x, mine->explodeAoe);
            threat.bound = {threat.half.x, threat.half.x};
        }
        threat.velocity = Motion(*collider, threat.at);
        if (auto* ball = object.GetComponentInParent<RazorBallBehavior>())
            ReadRazorBall(*ball, *collider, threat);
        if (auto* mover = object.GetComponent<BulletMover>(); mover && mover->moving()) {
            threat.velocity = mover->direction() * mover->speed();
            threat.acceleration = mover->direction() * mover->acceleration();
        }
        if (auto* seeking = object.GetComponent<Seeking>();
            seeking && seeking->isSeeking && shipTransform && seeking->target.get() == shipTransform) {
            threat.seeker = static_cast<int>(seekers_.size());
            Seeker seeker;
            seeker.direction = seeking->moveDirection;
            seeker.speed = seeking->speed;
            seeker.turn = seeking->rotSpeed * Mathf::Deg2Rad / Time::kFixedDeltaTime;
            seekers_.push_back(seeker);
        }
        threats_.push_back(threat);
    }
    std::sort(nextTracks_.begin(), nextTracks_.end(),
              [](const Track& a, const Track& b) { return a.serial < b.serial; });
    std::swap(tracks_, nextTracks_);
}

void ThreatField::ReadRazorBall(const RazorBallBehavior& ball, const Collider2D& collider, Threat& threat) {
    // Its blades reach out to the second stage's circle at once when the stage comes: a player who has
    // seen it keeps out of that circle all along.
    if (&collider == ball.cirCollider.get()) {
        threat.half.x = std::max(threat.half.x, RazorBallBehavior::kStage2Radius);
        threat.bound = {threat.half.x, threat.half.x};
    }
    // It flies straight and bounces off the edges of its box.
    if (ball.canMove) {
        threat.velocity = Vector2(ball.direction) * ball.speedMove;
        threat.bounce = {Static::MaxX() - ball.bossRadius, Static::MaxY() - ball.bossRadius};
    }
}

Vector2 ThreatField::Motion(const Collider2D& collider, Vector2 at) {
    Track track;
    track.serial = collider.serial();
    auto last = std::lower_bound(tracks_.begin(), tracks_.end(), track.serial,
                                 [](const Track& t, uint64_t serial) { return t.serial < serial; });
    if (last != tracks_.end() && last->serial == track.serial) {
        track = *last;
        // A jump is a new life of a pooled object: its past is someone else's.
        double since = now_ - track.time[0];
        if ((at - track.at[0]).magnitude() > kMaxSpeed * static_cast<float>(since) + 0.1f)
            track.count = 0;
    }
    // Newest first.
    for (int k = std::min(track.count, kHistory - 1); k > 0; --k) {
        track.at[static_cast<size_t>(k)] = track.at[static_cast<size_t>(k - 1)];
        track.time[static_cast<size_t>(k)] = track.time[static_cast<size_t>(k - 1)];
    }
    track.at[0] = at;
    track.time[0] = now_;
    track.count = std::min(track.count + 1, kHistory);
    nextTracks_.push_back(track);
    int oldest = 0;
    for (int k = 1; k < track.count && now_ - track.time[static_cast<size_t>(k)] <= kMotionSpan + 1e-4; ++k)
        oldest = k;
    double span = now_ - track.time[static_cast<size_t>(oldest)];
    if (oldest == 0 || span <= 0)
        return {};
    return (at - track.at[static_cast<size_t>(oldest)]) / static_cast<float>(span);
}

void ThreatField::ReadObjects() {
    nextBeam_.clear();
    nextWarnings_.clear();
    // One walk over the objects finds the beams, the warning lines, the rocks in flight and the marks
    // of the zones about to land.
    for (GameObject* object : GameObject::All()) {
        if (!object || !object->activeInHierarchy())
            continue;
        if (auto* laser = object->GetComponent<LaserBeamBase>()) {
            Vector2 start, end;
            if (!laser->shooting || (laser->lineRenderer && IsPlayers(*object, *laser->lineRenderer)))
                continue;
            // The warning line shows where the beam will be and narrows until it fires.
            if (Drawn(laser->laserWarningRenderer.get(), start, end))
                AddBeam(laser, start, end, kBeamHalfWidth,
                        WarningLeft(laser, laser->laserWarningRenderer->startWidth));
            else if (Drawn(laser->lineRenderer.get(), start, end))
                AddBeam(laser, start, end, kBeamHalfWidth, 0);
            continue;
        }
        if (auto* rock = object->GetComponent<FastAsteroidEnemy>()) {
            // A rock goes straight along its warning line once the warning ends, faster and faster.
            auto* body = object->GetComponent<CircleCollider2D>();
            bool warned =
                rock->lineRendererWarning && rock->lineRendererWarning->gameObject()->activeInHierarchy();
            if (body && (rock->canMove || warned)) {
                Threat threat;
                threat.at = rock->transform()->position();
                Vector2 scale = Abs(Vector2(rock->transform()->lossyScale()));
                threat.round = true;
                threat.half = Vector2{1, 1} * (body->radius() * std::max(scale.x, scale.y));
                threat.bound = threat.half;
                Vector2 direction(rock->direction);
                threat.velocity = direction * rock->speed;
                threat.acceleration = direction * rock->accelSpeed;
                if (!rock->canMove)
                    threat.start = std::max(0.f, rock->timeShowWarning - Shown(rock) - kWarningSlack);
                threats_.push_back(threat);
            }
            continue;
        }
        if (auto* sword = object->GetComponent<AngelSword>()) {
            ReadSword(*sword);
            continue;
        }
        if (auto* zone = object->GetComponent<ToxicZone>()) {
            // Marked where it lands before it hurts; read here rather than by its collider, which the
            // physics world finds only a step after it is switched on.
            bool live = zone->circleCollider && zone->circleCollider->enabled();
            bool marked = zone->markingRing && zone->markingRing->activeSelf();
            if (zone->circleCollider && (live || marked)) {
                Threat threat;
                threat.at = zone->transform()->position();
                Vector2 scale = Abs(Vector2(zone->transform()->lossyScale()));
                float radius = zone->circleCollider->radius() * std::max(scale.x, scale.y);
                threat.round = true;
                threat.half = {radius, radius};
                threat.bound = threat.half;
                threat.velocity = zone->floating ? zone->floatDirection / Time::kFixedDeltaTime : Vector2{};
                threat.live = live ? 0 : kUnknownWarning;
                threats_.push_back(threat);
            }
            continue;
        }
        auto* line = object->GetComponent<LineRenderer>();
        if (!line || IsPlayers(*object, *line) || ReadWithItsOwner(*object, *line))
            continue;
        Vector2 start, end;
        if (Drawn(line, start, end))
            AddBeam(line, start, end, std::max(kLineHalfWidth, line->startWidth / 2), 0);
    }
    auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::sort(nextBeam_.begin(), nextBeam_.end(), byKey);
    std::swap(lastBeam_, nextBeam_);
    std::sort(nextWarnings_.begin(), nextWarnings_.end(),
              [](const Warning& a, const Warning& b) { return a.key < b.key; });
    std::swap(warnings_, nextWarnings_);
}

const ThreatField::Warning* ThreatField::Remember(const void* key, float width) {
    auto last = std::lower_bound(warnings_.begin(), warnings_.end(), key,
                                 [](const Warning& w, const void* k) { return w.key < k; });
    bool known = last != warnings_.end() && last->key == key;
    nextWarnings_.push_back({key, width, now_, known ? last->since : now_});
    return known ? &*last : nullptr;
}

float ThreatField::Shown(const void* key) {
    const Warning* last = Remember(key, 0);
    return last ? static_cast<float>(now_ - last->since) : 0.f;
}

void ThreatField::ReadSword(const AngelSword& sword) {
    // A blade is a chain of pieces shot out fast: a player reads the whole line it is going along as
    // soon as it starts, not each piece as it comes.
    if (!sword.attacking || sword.pieces.empty() || !sword.pieces.back()->gameObject()->activeSelf())
        return;
    Vector2 tip = sword.pieces.back()->transform()->position();
    const std::vector<AngelSword::SwordSegment>& segments = sword.segments();
    if (!segments.empty()) {
        // An impale: the chain runs along its segment to the edge.
        Vector2 start(segments.back().startPoint), end(segments.back().endPoint);
        if (SegmentDistance(tip, start, end) < kOnTheLine) {
            AddBeam(&sword, start, end, kBladeHalfWidth, 0);
            return;
        }
    }
    // A draw: the blade goes out from the hilt along the sword's down axis.
    Vector2 hilt = sword.transform()->position();
    Vector2 down = Vector2(sword.transform()->up()) * -1.f;
    float length = kBladeSpacing * static_cast<float>(sword.activePieceCount) *
                   std::abs(sword.transform()->lossyScale().y);
    if (SegmentDistance(tip, hilt, hilt + down * length) < kOnTheLine)
        AddBeam(&sword, hilt, hilt + down * length, kBladeHalfWidth, 0);
}

float ThreatField::WarningLeft(const void* key, float width) {
    const Warning* last = Remember(key, width);
    if (!last || last->width <= width || now_ <= last->time)
        return kUnknownWarning;
    float rate = (last->width - width) / static_cast<float>(now_ - last->time);
    return std::max(0.f, width / rate - kWarningSlack);
}

void ThreatField::AddBeam(const void* key, Vector2 start, Vector2 end, float halfWidth, float live) {
    Beam beam{start, end, {}, {}, halfWidth, live};
    float dt = Time::deltaTime();
    auto last = std::lower_bound(lastBeam_.begin(), lastBeam_.end(), key,
                                 [](const auto& entry, const void* k) { return entry.first < k; });
    if (last != lastBeam_.end() && last->first == key && dt > 0) {
        beam.startVelocity = (start - last->second.first) / dt;
        beam.endVelocity = (end - last->second.second) / dt;
        // A beam laid somewhere new has not swept there.
        if (beam.startVelocity.magnitude() > kMaxSpeed || beam.endVelocity.magnitude() > kMaxSpeed)
            beam.startVelocity = beam.endVelocity = {};
    }
    nextBeam_.push_back({key, {start, end}});
    beams_.push_back(beam);
}

float ThreatField::Gap(const Threat& threat, Vector2 at, Vector2 ship) const {
    Vector2 d = ship - at;
    if (threat.round) {
        Vector2 outside = Max(Abs(d) - ship_.half, {0, 0});
        if (outside.x <= 0 && outside.y <= 0)
            return std::max(std::abs(d.x) - ship_.half.x, std::abs(d.y) - ship_.half.y) - threat.half.x;
        return outside.magnitude() - threat.half.x;
    }
    float gap = std::max(std::abs(d.x) - threat.bound.x - ship_.half.x,
                         std::abs(d.y) - threat.bound.y - ship_.half.y);
    if (threat.sin != 0) {
        // The box's own axes separate it from the ship sooner than the screen's do.
        float c = std::abs(threat.cos), s = std::abs(threat.sin);
        float u = std::abs(d.x * threat.cos + d.y * threat.sin) - threat.half.x -
                  (c * ship_.half.x + s * ship_.half.y);
        float v = std::abs(-d.x * threat.sin + d.y * threat.cos) - threat.half.y -
                  (s * ship_.half.x + c * ship_.half.y);
        gap = std::max({gap, u, v});
    }
    return gap;
}

float ThreatField::Gap(const Beam& beam, float t, Vector2 ship) const {
    Vector2 a = beam.start + beam.startVelocity * t, b = beam.end + beam.endVelocity * t;
    Vector2 ab = b - a;
    float length2 = Vector2::Dot(ab, ab);
    float k = length2 > 0 ? std::clamp(Vector2::Dot(ship - a, ab) / length2, 0.f, 1.f) : 0.f;
    Vector2 d = ship - (a + ab * k);
    float distance = d.magnitude();
    // How far the ship's box reaches towards the beam.
    float reach = distance > 0 ? (std::abs(d.x) * ship_.half.x + std::abs(d.y) * ship_.half.y) / distance
                               : std::max(ship_.half.x, ship_.half.y);
    return distance - reach - beam.halfWidth;
}

float ThreatField::Cost(Vector2 from, Vector2 to) const {
    // The ship's place at each sample, as it moves a frame at a time (the finger's move reaches it in
    // the next frame), and a frame before: what moves by physics steps, and every beam, meets the ship
    // where the last physics step left it.
    std::array<Vector2, kSamples> path, before;
    float step = ship_.speed * kFrame;
    Vector2 at = from, last = from;
    int frame = 0;
    for (int j = 0; j < kSamples; ++j) {
        int frames = static_cast<int>(std::lround(SampleTime(j) / kFrame));
        for (; frame < frames; ++frame) {
            last = at;
            at = Vector2::MoveTowards(at, to, step);
        }
        path[static_cast<size_t>(j)] = at;
        before[static_cast<size_t>(j)] = last;
    }
    Vector2 lo = Min(from, to), hi = Max(from, to);
    // At each sample: whether the ship touches something, and how close it is to what it does not.
    std::array<bool, kSamples> touch{};
    std::array<float, kSamples> near{};
    auto judge = [&touch, &near](float gap, int j) {
        if (gap < 0)
            touch[static_cast<size_t>(j)] = true;
        else if (gap < kNear)
            near[static_cast<size_t>(j)] += (1 - gap / kNear) * (1 - gap / kNear);
    };
    for (size_t i = 0; i < threats_.size(); ++i) {
        const Threat& threat = threats_[i];
        if (threat.sweptMax.x < lo.x || threat.sweptMin.x > hi.x || threat.sweptMax.y < lo.y ||
            threat.sweptMin.y > hi.y)
            continue;
        if (threat.seeker >= 0) {
            // It turns after the ship as the ship goes, at its own rate.
            Seeker seeker = seekers_[static_cast<size_t>(threat.seeker)];
            Vector2 p = threat.at;
            float t = 0;
            for (int j = 0; j < kSamples; ++j) {
                float next = SampleTime(j), dt = next - t;
                t = next;
                Vector2 toShip = path[static_cast<size_t>(j)] - p;
                if (Vector2::Dot(toShip, toShip) > 1) {
                    float want = std::atan2(toShip.y, toShip.x);
                    float heading = std::atan2(seeker.direction.y, seeker.direction.x);
                    float turn = std::remainder(want - heading, 2 * Mathf::PI);
                    heading += std::clamp(turn, -seeker.turn * dt, seeker.turn * dt);
                    seeker.direction = {std::cos(heading), std::sin(heading)};
                }
                p = p + seeker.direction * (seeker.speed * dt);
                if (t >= threat.live)
                    judge(std::min(Gap(threat, p, path[static_cast<size_t>(j)]),
                                   Gap(threat, p, before[static_cast<size_t>(j)])),
                          j);
            }
            continue;
        }
        const Vector2* places = &table_[i * kSamples];
        for (int j = 0; j < kSamples; ++j)
            if (SampleTime(j) >= threat.live)
                judge(std::min(Gap(threat, places[j], path[static_cast<size_t>(j)]),
                               Gap(threat, places[j], before[static_cast<size_t>(j)])),
                      j);
    }
    for (const Beam& beam : beams_)
        for (int j = 0; j < kSamples; ++j) {
            float t = SampleTime(j);
            if (t >= beam.live)
                judge(std::min(Gap(beam, t, path[static_cast<size_t>(j)]),
                               Gap(beam, t, before[static_cast<size_t>(j)])),
                      j);
        }
    float cost = 0;
    for (int j = 0; j < kSamples; ++j)
        cost += Weight(j) * (touch[static_cast<size_t>(j)]
                                 ? kTouchCost
                                 : kNearCost * std::min(near[static_cast<size_t>(j)], kNearCap));
    return cost;
}
