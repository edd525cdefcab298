/*
 * Sends the formation's creeps out on dives and keeps count of those still out. SetSkillRate has
 * to run after the wave has named its dive kinds, since it turns them into the weight table that
 * each single dive draws from. Orders from single and group dives pass through Order, which lists
 * the enemy in divingEnemies; the DIVE_END event takes it off again, and that frees room under
 * divingLimit. Orders are spread over time by routines or by start delays, so enemies are checked
 * again just before a routine orders them.
 */
#include "match/WaveDive.h"

#include "match/BehaviorCount.h"
#include "match/GameController.h"

#include "core/EventDispatcher.h"
#include "core/Static.h"
#include "data/GameData.h"
#include "data/content/DifficultScaling.h"
#include "enemies/Dive.h"

#include "engine/loop/Random.h"
#include "engine/object/GameObject.h"

#include <algorithm>
#include <cmath>

using engine::Vector2;
using engine::Vector3;

namespace {
// The first two gaps are seconds between orders; kTrainSpacing is a distance, turned into a delay
// by dividing it by diveSpeed.
constexpr float kSingleDiveGap = 0.5f;
constexpr float kLastDiveGap = 0.2f;
constexpr float kTrainSpacing = 0.75f;

// Null both when the enemy has no Dive entry and when the entry holds another behaviour class, so
// callers use it as a filter as well as a lookup.
Dive* DiveOf(BaseEnemy* enemy) {
    auto it = enemy->behaviors.find(BehaviorType::Dive);
    return it != enemy->behaviors.end() ? dynamic_cast<Dive*>(it->second.get()) : nullptr;
}

float PlaneDistance(Vector3 a, Vector3 b) {
    return Vector2::Distance({a.x, a.y}, {b.x, b.y});
}

std::vector<engine::Ref<BaseEnemy>>& LiveDivers() {
    return GameController::Instance()->enemies;
}
} // namespace

void WaveDive::Start() {
    divingEnemies.reserve(EnemyPick::kCapacity);
    engine::Ref<WaveDive> self = this;
    // The callback holds a Ref and tests it first, so an event that comes when the component is
    // gone is dropped. The pointer form of any_cast gives null for a payload of another type,
    // which is ignored rather than thrown.
    EventDispatcherExtension::RegisterListener(
        this, EventID::DIVE_END,
        EventDispatcher::Callback(this, "EnemyEndDive", [self](const std::any& param) {
            if (!self)
                return;
            if (auto* enemy = std::any_cast<BaseEnemy*>(&param))
                self->EnemyEndDive(*enemy);
        }));
}

// Both factors go back to 1 first, so a script without a case here runs unscaled and nothing
// carries over from the previous call.
void WaveDive::SetModifier(BehaviorScript behaviorScript) {
    diveAmountMod = 1;
    diveSpeedMod = 1;
    switch (behaviorScript) {
    case BehaviorScript::MixedDiveFocus:
    case BehaviorScript::DiveOnlyHoming:
        diveAmountMod = 1.5f;
        break;
    case BehaviorScript::MixedShootFocus:
        diveAmountMod = 0.5f;
        diveSpeedMod = 0.75f;
        break;
    case BehaviorScript::DiveOnlyStraight:
        diveAmountMod = 1.75f;
        diveSpeedMod = 1.25f;
        break;
    case BehaviorScript::MixedBalanceWeak:
        diveAmountMod = 0.5f;
        break;
    default:
        break;
    }
}

int WaveDive::WeightOf(BehaviorType kind) {
    return kind == BehaviorType::SDive || kind == BehaviorType::ODive ? 5 : 100;
}

void WaveDive::NameInWave(BehaviorType entry) {
    if (std::find(diveTypes.begin(), diveTypes.end(), entry) == diveTypes.end())
        diveTypes.push_back(entry);
}

void WaveDive::SetSkillRate(const MobBehaviorDifficult& difficult, const DifficultScaling& diffScaling,
                            BehaviorScript behaviorScript) {
    // Must come first: the limit, speed and acceleration below are multiplied by the factors it
    // sets. The turn rate is left unscaled.
    SetModifier(behaviorScript);
    divingLimit = BehaviorCount::FromAmount(difficult.diveMaxNumber *
                                            static_cast<float>(diffScaling.maxDiveNumber) * diveAmountMod);
    coolDown = 0;
    // The row's value divides, so a larger one shortens the wait: 6 over 1.5 gives 4.
    defaultCoolDown = diffScaling.diveCoolDown / difficult.diveCoolDown;
    diveSpeed = diffScaling.initialSpeed * difficult.initialSpeed * diveSpeedMod;
    const float turnRate = diffScaling.turnRate * difficult.diveTurnRate;
    const float accel = diffScaling.diveAcceleration * difficult.acceleration * diveSpeedMod;
    // Only enemies listed at this moment receive the new figures; this loop does not reach one
    // added later.
    for (auto& enemy : LiveDivers())
        if (Dive* dive = enemy ? DiveOf(enemy.get()) : nullptr)
            dive->SetDiveStat(diveSpeed, turnRate, accel);
    // Running totals make the weighted draw a simple comparison. With Dive then SDive named, the
    // totals are 100 and 105, so draws 0 to 99 give Dive and 100 to 104 give SDive.
    diveChoosenRate.fill(0);
    totalRandomValue = 0;
    for (BehaviorType kind : diveTypes) {
        totalRandomValue += WeightOf(kind);
        diveChoosenRate[static_cast<size_t>(kind)] = totalRandomValue;
    }
}

// Walks diveTypes in the same order that built the totals, so the first total above r marks the
// drawn kind. Changing diveTypes without rebuilding the table would break that match.
BehaviorType WaveDive::KindFor(int r) const {
    for (BehaviorType kind : diveTypes)
        if (diveChoosenRate[static_cast<size_t>(kind)] > r)
            return kind;
    return BehaviorType::Dive;
}

// With the list and the group flag cleared, a DIVE_END that arrives late from the finished wave
// changes nothing.
void WaveDive::StopWaveBehavior() {
    WaveBehavior::StopWaveBehavior();
    diveTypes.clear();
    divingEnemies.clear();
    groupDive = false;
    groupDiving = false;
}

void WaveDive::Action() {
    SingleDive();
}

// Only creeps that are free and already in their places qualify; one still flying its entry is
// left alone.
void WaveDive::SingleDive() {
    candidates.clear();
    for (auto& enemy : LiveDivers())
        if (enemy && DiveOf(enemy.get()) && enemy->isFree() && enemy->atEndPoint &&
            enemy->enemyType == EnemyType::Creep)
            candidates.push_back(enemy.get());
    // Divers still out use up the limit: with a limit of 4 and 3 diving, one more may go. The
    // difference can be negative when the limit has dropped during a wave, hence the floor at
    // zero.
    int room = divingLimit - static_cast<int>(divingEnemies.size());
    candidates.resize(room > 0 ? static_cast<size_t>(room) : 0);
    Static::Shuffle(candidates);
    coolDown = defaultCoolDown;
    // The routine takes its own copy of the pick, so the next wake-up can refill candidates while
    // this one is still waiting between orders.
    StartRoutine(StartSingleDive(candidates));
}

void WaveDive::Order(BaseEnemy* enemy, std::span<const std::any> args) {
    divingEnemies.push_back(enemy);
    if (Dive* dive = DiveOf(enemy))
        dive->Action(args);
}

engine::Routine WaveDive::StartSingleDive(EnemyPick enemies) {
    for (const auto& enemy : enemies) {
        // Half a second passes between orders, in which an enemy may have died or become busy. A
        // skipped one costs no wait.
        if (!enemy || !enemy->gameObject()->activeInHierarchy() || !enemy->isFree())
            continue;
        // With no kinds named the total is 0, and the draw is avoided in favour of KindFor's
        // fallback.
        int r = totalRandomValue > 0 ? engine::Random::Range(0, totalRandomValue) : 0;
        std::any order[] = {KindFor(r)};
        Order(enemy.get(), order);
        co_await engine::WaitForSeconds(kSingleDiveGap);
    }
}

// An enemy that is not listed is simply not removed. During a group dive the cooldown restarts
// once the last listed diver is back, not at each return.
void WaveDive::EnemyEndDive(BaseEnemy* baseEnemy) {
    auto it = std::find(divingEnemies.begin(), divingEnemies.end(), engine::Ref<BaseEnemy>(baseEnemy));
    if (it != divingEnemies.end())
        divingEnemies.erase(it);
    if (groupDiving && divingEnemies.empty()) {
        groupDiving = false;
        coolDown = defaultCoolDown;
    }
}

void WaveDive::GroupDive() {
    std::vector<BaseEnemy*> group;
    for (auto& enemy : LiveDivers())
        if (enemy && DiveOf(enemy.get()) && enemy->atEndPoint && enemy->enemyType == EnemyType::Creep &&
            static_cast<int>(group.size()) < divingLimit)
            group.push_back(enemy.get());
    // An empty group starts no manoeuvre, yet the request is still cleared and the cooldown still
    // begins.
    if (!group.empty()) {
        std::vector<Vector3>& stored = GameData::Instance()->paths["TD_1"]->path;
        if (engine::Random::value() < 0.5f)
            for (Vector3& point : stored)
                point.x = -point.x;
        std::vector<Vector3> path = stored;
        if (engine::Random::value() < 1)
            TrainDive(group, path, true);
        else
            StickDive(group, path, true);
        groupDiving = true;
    }
    groupDive = false;
    coolDown = defaultCoolDown;
}

// Lines the group up at the path's first point, kTrainSpacing apart. The vectors are taken by
// value because they are sorted and extended here.
void WaveDive::TrainDive(std::vector<BaseEnemy*> enemies, std::vector<Vector3> path, bool shootWhileDiving) {
    if (enemies.empty() || path.empty())
        return;
    // Copied, not referenced: the push_back that closes the loop may move the path's storage.
    const Vector3 first = path.front();
    auto sqr = [&](BaseEnemy* e) {
        Vector3 d = e->transform()->position() - first;
        return d.x * d.x + d.y * d.y;
    };
    std::sort(enemies.begin(), enemies.end(), [&](BaseEnemy* a, BaseEnemy* b) { return sqr(a) < sqr(b); });
    path.push_back(first);
    const float farthest = PlaneDistance(enemies.back()->transform()->position(), first);
    int k = 0;
    // Goes from the farthest enemy to the nearest, so the farthest leads with no delay.
    for (auto it = enemies.rbegin(); it != enemies.rend(); ++it, ++k) {
        BaseEnemy* enemy = *it;
        Vector3 at = enemy->transform()->position();
        std::vector<Vector3> own;
        own.reserve(path.size() + 1);
        own.push_back(at);
        own.insert(own.end(), path.begin(), path.end());
        // The second term evens out the distance to the first point, the first one adds the
        // spacing. At speed 3 with the farthest at 6 and the next at 4.5, the next waits 0.25 +
        // 0.5 = 0.75 s and flies 1.5 s, arriving at 2.25 s against the leader's 2 s: 0.75 units
        // behind.
        float delay = static_cast<float>(k) * kTrainSpacing / diveSpeed +
                      (farthest - PlaneDistance(at, first)) / diveSpeed;
        std::any order[] = {BehaviorType::TrainDive, delay, own, shootWhileDiving};
        Order(enemy, order);
    }
}

// Flies the group as a cluster around one randomly chosen enemy, the others on shifted copies of
// its path.
void WaveDive::StickDive(std::vector<BaseEnemy*> enemies, std::vector<Vector3> path, bool shootWhileDiving) {
    if (enemies.empty() || path.empty())
        return;
    BaseEnemy* main =
        enemies[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(enemies.size())))];
    const Vector3 centre = main->transform()->position();
    auto sqr = [&](BaseEnemy* e) {
        Vector3 d = e->transform()->position() - centre;
        return d.x * d.x + d.y * d.y;
    };
    // Descending order puts the farthest in front and the chosen enemy, at distance 0 from the
    // centre, at the back.
    std::sort(enemies.begin(), enemies.end(), [&](BaseEnemy* a, BaseEnemy* b) { return sqr(a) > sqr(b); });
    main = enemies.back();
    // The closing point is added before the main enemy's position goes in front; the other way
    // round, the path would close on that position instead. Even a one-point path now has three
    // points, so a follower's own list is never empty.
    path.push_back(path.front());
    path.insert(path.begin(), main->transform()->position());
    const float farthest = PlaneDistance(enemies.front()->transform()->position(), centre);
    // A draw of 25 to 60 becomes 0.25 to 0.60 with a random sign, which keeps a follower off the
    // main enemy's line on both axes.
    auto offset = [] {
        float r = static_cast<float>(engine::Random::Range(25, 61)) / 100;
        return engine::Random::value() < 0.5f ? -r : r;
    };
    for (BaseEnemy* enemy : enemies) {
        if (enemy == main) {
            // The main enemy waits as long as the farthest one needs to reach the centre: 6 units
            // at speed 3 is 2 s.
            std::any order[] = {BehaviorType::StickDive, farthest / diveSpeed, path, shootWhileDiving};
            Order(enemy, order);
            continue;
        }
        // The follower keeps one offset from the main enemy's path all the way.
        const float dx = offset(), dy = offset();
        std::vector<Vector3> own;
        own.reserve(path.size());
        for (size_t i = 0; i + 1 < path.size(); ++i)
            own.push_back({path[i].x + dx, path[i].y + dy, 0});
        own.push_back(own.front());
        float delay = (farthest - PlaneDistance(enemy->transform()->position(), own.front())) / diveSpeed;
        std::any order[] = {BehaviorType::StickDive, delay, own, shootWhileDiving};
        Order(enemy, order);
    }
}

// Takes elites too, and asks neither for a free enemy nor for one in its place. These dives bypass
// Order, so they are not counted against divingLimit.
void WaveDive::LastDive() {
    candidates.clear();
    for (auto& enemy : LiveDivers())
        if (enemy && DiveOf(enemy.get()) &&
            (enemy->enemyType == EnemyType::Creep || enemy->enemyType == EnemyType::Elite))
            candidates.push_back(enemy.get());
    StartRoutine(StartLastDive(candidates));
}

engine::Routine WaveDive::StartLastDive(EnemyPick enemies) {
    for (const auto& enemy : enemies) {
        if (enemy && enemy->gameObject()->activeInHierarchy())
            if (Dive* dive = DiveOf(enemy.get()))
                dive->SpecialAction({});
        // Waits after a skipped enemy as well, so the rhythm does not depend on who is still
        // alive.
        co_await engine::WaitForSeconds(kLastDiveGap);
    }
}
