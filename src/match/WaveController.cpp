/*
 * Brings a built wave onto the field and runs it until OnWaveEnd. StartWave spawns the bodies
 * hidden and sends them in by carrier, leap or path; their arrival ends in EnemyReachEndPoint,
 * which picks what follows by the formation's wave type: phase two once all have arrived, another
 * loop, removal, or the body's own behaviour. Phase two sets the formation swinging or swapping
 * and starts the wave behaviours. The routines share the match's live list, and since bodies can
 * vanish during a wait, they hold Ref handles and check again afterwards.
 */
#include "match/WaveController.h"

#include "arena/HudFace.h"
#include "bosses/framework/Boss.h"
#include "bosses/minibosses/MiniBoss.h"
#include "core/Pooling.h"
#include "core/Static.h"
#include "data/GameData.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EnemyCarrier.h"
#include "enemies/Obstacle.h"
#include "match/BehaviorTable.h"
#include "match/GameController.h"
#include "match/WaveBehavior.h"

#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/Tweens.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

using namespace engine;

namespace {
GameController& Match() {
    return *GameController::Instance();
}

// "x.y" of a slot id; (0, 0) for an id the content check would have refused.
std::pair<int, int> CellOf(const std::string& slotId) {
    int x = 0, y = 0;
    auto dot = slotId.find('.');
    if (dot == std::string::npos)
        return {0, 0};
    // A part that is not a number leaves its 0 in place: "3.12" gives (3, 12), "3.a" gives (3, 0).
    std::from_chars(slotId.data(), slotId.data() + dot, x);
    std::from_chars(slotId.data() + dot + 1, slotId.data() + slotId.size(), y);
    return {x, y};
}

std::string CellId(int x, int y) {
    return fmt::format("{}.{}", x, y);
}

// A body whose object still exists and that the controller still lists.
bool IsLive(BaseEnemy* body) {
    auto& live = Match().enemies;
    return body && std::find(live.begin(), live.end(), Ref<BaseEnemy>(body)) != live.end();
}

// Check points delay Floating waves alone. Another wave type, an index outside the list (such as
// -1 for none) or a negative entry gives no delay.
float CheckPointDelay(WaveType kind, const Formation& formation, int checkPoint) {
    if (kind != WaveType::Floating || checkPoint < 0 ||
        checkPoint >= static_cast<int>(formation.spawnCheckPoints.size()))
        return 0;
    float delay = formation.spawnCheckPoints[static_cast<size_t>(checkPoint)];
    return delay > 0 ? delay : 0;
}
} // namespace

void WaveController::Awake() {
    current = this;
}

void WaveController::OnDestroy() {
    // A newer controller may already have registered itself in Awake; its registration must
    // survive the end of this one.
    if (current.get() == this)
        current = nullptr;
}

engine::Transform* WaveController::EnemyContainer() const {
    return enemyContainer.get();
}

// ---------------------------------------------------------------- wave start and spawning

void WaveController::StartWave(const GameWave& newWave) {
    // A running wave refuses a second start; OnWaveEnd opens the way for the next one.
    if (waveStarted)
        return;
    wave = newWave;
    // The wave's own copy of its behaviour's difficulty, made as it starts: the copy grows in place
    // while the wave runs, and the level's wave is left as it was built.
    wave.mobDifficult = std::make_shared<MobBehaviorDifficult>(*newWave.mobDifficult);
    waveStarted = true;
    waveAtPhaseTwo = false;
    MobBehaviorDifficult_ = *wave.mobDifficult;
    if (enemyContainer)
        enemyContainer->setLocalPosition({0, 0, 0});
    GameData* data = GameData::Instance();
    formation = data->formations[wave.formationName];
    const DifficultScaling& scaling = data->difficultScaling;

    carriers.clear();
    // Carriers are made before the bodies and in entry order, because a slot names its carrier by
    // its index in this list.
    for (const Entry& entry : formation->carrierEntries) {
        GameObject* object = Pooling::Instance()->SpawnObject("EnemyCarrier", "EnemyEntry/");
        auto* carrier = object->GetComponent<EnemyCarrier>();
        // Stays -1 when the id is not a number, which CheckPointDelay reads as no delay.
        int checkPoint = -1;
        std::from_chars(entry.spawnCheckPointId.data(),
                        entry.spawnCheckPointId.data() + entry.spawnCheckPointId.size(), checkPoint);
        carrier->Init(entry, CheckPointDelay(wave.waveType, *formation, checkPoint));
        object->transform()->SetParent(carrierEntryContainer.get(), true);
        carriers.emplace_back(carrier);
    }

    const auto& enemyRecords = *wave.enemies;
    const auto& slots = *wave.enemySlots;
    bool hoarderPaid = false;
    for (size_t i = 0; i < enemyRecords.size() && i < slots.size(); ++i) {
        const Enemy& record = enemyRecords[i];
        const EnemySlot& slot = slots[i];
        GameObject* object = Pooling::Instance()->SpawnEnemy(record.enemyName, true);
        // The body stays hidden while it waits for its turn; the entry routines switch it on once
        // its delay is over.
        object->SetActive(false);
        auto* body = object->GetComponent<BaseEnemy>();
        if (!slot.enemyPath.empty())
            object->transform()->setPosition(slot.enemyPath[0]);
        body->Init(record, slot);
        body->SetProp(record, *wave.mobDifficult, slot, scaling);
        body->MakeShotsAhead();
        body->atEndPoint = false;
        // hoarderGold is the amount for one hoarder, so the first one found takes it and a second
        // gets nothing here.
        if (record.enemyName == "Hoarder" && !hoarderPaid) {
            body->goldCarry = static_cast<int>(wave.hoarderGold);
            hoarderPaid = true;
        }
        // Listing comes before the entry routines: one without a delay reaches its IsLive check at
        // once and would give up on an unlisted body. Listed with atEndPoint false, a body still
        // waiting also holds back phase two.
        Match().AddEnemy(body);
        // In a Floating wave a check point of 4 s and a slot delay of 1.5 s make 5.5 s; in other
        // waves just the 1.5 s count.
        float delay = CheckPointDelay(wave.waveType, *formation, slot.spawnCheckPointId) + slot.spawnDelay;
        if (CarriedIn(body, slot))
            continue;
        if (slot.entryType == EntryType::LeapEntry || slot.entryType == EntryType::InLoopEntry)
            StartRoutine(EnemyLeap(delay, body, slot, slot.entryType == EntryType::LeapEntry));
        else
            StartRoutine(SpawnEnemy(delay, body, slot));
    }
    // Carriers set off after the loop, when the bodies they bring have been added to them.
    for (auto& carrier : carriers)
        if (carrier)
            carrier->Spawn();
    SpawnObstacles(wave, *formation);
    // Needs the complete live list, since both the number of carrying bodies and the draw are
    // taken from it.
    ShareWaveGold();
    Match().StartWave();
    AttachWaveBehaviors();
    // Arrivals in a Free formation do not lead to phase two, so its free shooting has to be
    // started here.
    if (wave.waveType == WaveType::Free &&
        std::count(wave.behaviorTypes->begin(), wave.behaviorTypes->end(), BehaviorType::FreeShooting))
        if (auto it = waveBehaviors.find(BehaviorType::FreeShooting); it != waveBehaviors.end() && it->second)
            it->second->StartWaveBehavior();
    // A Sequence wave does not wait for its bodies to form up; movement and behaviours begin with
    // the wave.
    if (wave.waveType == WaveType::Sequence)
        FormationSequenceStart();
}

bool WaveController::CarriedIn(BaseEnemy* body, const EnemySlot& slot) {
    // On false the body enters by its own path instead, so a slot with no carrier ("-1"), an index
    // out of range or a refusal by the carrier still brings its body in. An entryId of "2.1" means
    // carrier 2, group 1.
    if (slot.entryType != EntryType::CarrierEntry || slot.entryId == "-1")
        return false;
    auto [carrier, group] = CellOf(slot.entryId);
    return carrier >= 0 && carrier < static_cast<int>(carriers.size()) &&
           carriers[static_cast<size_t>(carrier)] &&
           carriers[static_cast<size_t>(carrier)]->AddEnemy(body, slot, group);
}

void WaveController::SpawnObstacles(const GameWave& forWave, const Formation& forFormation) {
    for (const ObstacleObject& group : forFormation.obstacleObjects) {
        GameObject* object = Pooling::Instance()->SpawnObject("Obstacle", "Obstacles/");
        object->transform()->SetParent(obstacleContainer.get(), false);
        auto* obstacle = object->GetComponent<Obstacle>();
        obstacle->Init(group, *forWave.waveDifficult);
        obstacle->FallingDown(forWave.waveType == WaveType::Floating);
    }
}

void WaveController::ShareWaveGold() {
    auto& live = Match().enemies;
    if (wave.waveType == WaveType::Boss || wave.waveType == WaveType::MiniBoss) {
        // The boss carries the wave's gold and is readied for its fight as the wave starts.
        for (auto& body : live)
            if (body && (body->enemyType == EnemyType::Boss || body->enemyType == EnemyType::MiniBoss)) {
                body->goldCarry = static_cast<int>(wave.waveGold);
                if (wave.waveType == WaveType::Boss) {
                    if (auto* boss = dynamic_cast<Boss*>(body.get()))
                        boss->SpawnBoss();
                } else if (auto* miniBoss = dynamic_cast<MiniBoss*>(body.get())) {
                    miniBoss->SpawnMiniBoss();
                }
                // One boss takes the whole amount, so the search ends at the first.
                break;
            }
        return;
    }
    // Example with 12 live bodies, of which 2 are elites and 1 a hoarder: 30% of the 10 others is
    // 3, drawn from the 9 regular ones. With the elites that makes 5 carrying bodies, and 203 gold
    // gives 40 each, the fraction being dropped. Hoarders are left out of the draw so that their
    // own gold is not overwritten.
    pickScratch.clear();
    int elites = 0;
    for (auto& body : live)
        if (body && body->enemyType == EnemyType::Elite)
            ++elites;
    for (auto& body : live)
        if (body && body->enemyType != EnemyType::Elite && body->enemyName != "Hoarder")
            pickScratch.push_back(body.get());
    // n of the regular bodies, drawn at random (a partial shuffle), then every elite.
    auto n = static_cast<size_t>(static_cast<float>(static_cast<int>(live.size()) - elites) * 30.0f / 100.0f);
    // The 30% is taken from a count that includes hoarders, which are missing from the scratch
    // list, so n is held to the bodies really there.
    n = std::min(n, pickScratch.size());
    for (size_t i = 0; i < n; ++i)
        std::swap(pickScratch[i], pickScratch[static_cast<size_t>(Random::Range(
                                      static_cast<int>(i), static_cast<int>(pickScratch.size())))]);
    pickScratch.resize(n);
    for (auto& body : live)
        if (body && body->enemyType == EnemyType::Elite)
            pickScratch.push_back(body.get());
    // Reached without elites when the 30% rounds down to 0, as with three bodies (0.9). Leaving
    // here also avoids a division by zero.
    if (pickScratch.empty())
        return;
    int share = static_cast<int>(wave.waveGold / static_cast<float>(pickScratch.size()));
    for (BaseEnemy* body : pickScratch)
        body->goldCarry = share;
}

void WaveController::AttachWaveBehaviors() {
    // Components are kept from wave to wave, so they drop what the previous wave told them before
    // NameInWave is called for this one. Doing this inside the loop below would wipe names already
    // given when two entries share a component.
    for (auto& [key, behavior] : waveBehaviors)
        if (behavior)
            behavior->PrepareForWave();
    const DifficultScaling& scaling = GameData::Instance()->difficultScaling;
    for (BehaviorType entry : *wave.behaviorTypes) {
        auto route = BehaviorTable::RouteOf(entry);
        if (!route)
            continue;
        // The component is made at the first wave that needs it. A key without a maker leaves an
        // empty slot behind, which is why later lookups test the pointer as well as the iterator.
        auto& slot = waveBehaviors[route->key];
        if (!slot)
            if (BehaviorTable::WaveMaker make = BehaviorTable::WaveMakerOf(route->key))
                slot = make(*gameObject());
        if (!slot)
            continue;
        slot->setEnabled(true);
        slot->NameInWave(entry);
        // Rates are set but nothing starts yet; StartWave, StartNamedBehaviors and the wave type
        // decide when.
        slot->SetSkillRate(*wave.mobDifficult, scaling, wave.behaviorScript);
    }
}

// For a body that enters without delay. It must already be on the live list, or the routine leaves
// it inactive.
void WaveController::SpawnEnemy(BaseEnemy* baseEnemy, const EnemySlot& enemy) {
    StartRoutine(SpawnEnemy(0, baseEnemy, enemy));
}

float WaveController::PathSpeed(float moveSpeed) const {
    // Read when a path starts, so growth from IncreaseMobDiff reaches paths begun later, not one
    // already under way.
    return moveSpeed * wave.mobDifficult->formationSpeed;
}

void WaveController::FollowPath(BaseEnemy* body, const std::vector<Vector3>& points, int pathType,
                                float moveSpeed) {
    // The tween can finish after the body has gone; the handle is then null and EnemyReachEndPoint
    // ignores it.
    Ref<BaseEnemy> handle = body;
    Tweens::LocalPath(body->transform(), points, PathSpeed(moveSpeed),
                      pathType == 1 ? PathType::CatmullRom : PathType::Linear, 5)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .OnComplete([this, handle] { EnemyReachEndPoint(handle.get()); });
}

// Body and slot are taken by value because the routine goes on after its caller has returned; a
// reference to a slot in the caller's list could dangle by then.
Routine WaveController::SpawnEnemy(float spawnDelay, Ref<BaseEnemy> baseEnemy, EnemySlot enemy) {
    if (!baseEnemy)
        co_return;
    baseEnemy->atEndPoint = false;
    baseEnemy->transform()->SetParent(enemyContainer.get(), false);
    if (!enemy.enemyPath.empty())
        baseEnemy->transform()->setLocalPosition(enemy.enemyPath[0]);
    if (spawnDelay > 0)
        co_await WaitForSeconds(spawnDelay);
    // The body may have been removed during the delay, and a removed one must not be switched on
    // again.
    if (!IsLive(baseEnemy.get()))
        co_return;
    baseEnemy->gameObject()->SetActive(true);
    if (baseEnemy->boxCollider)
        baseEnemy->boxCollider->setEnabled(true);
    // A single point leaves no stretch to travel, so the body counts as arrived after 0.1 s.
    // EnemyReachEndPoint does its own null check for a body lost in that time.
    if (enemy.enemyPath.size() == 1) {
        co_await WaitForSeconds(0.1f);
        EnemyReachEndPoint(baseEnemy.get());
        co_return;
    }
    FollowPath(baseEnemy.get(), enemy.enemyPath, enemy.pathType, enemy.moveSpeed);
}

// Expects at least two path points: the body leaps from the first to the second, then follows the
// rest, if any. Like SpawnEnemy it keeps its own copies across the waits.
Routine WaveController::EnemyLeap(float spawnDelay, Ref<BaseEnemy> baseEnemy, EnemySlot enemy,
                                  bool useLeapTrail) {
    if (!baseEnemy)
        co_return;
    baseEnemy->atEndPoint = false;
    baseEnemy->transform()->SetParent(enemyContainer.get(), false);
    baseEnemy->transform()->setLocalPosition(enemy.enemyPath[0]);
    if (spawnDelay > 0)
        co_await WaitForSecondsRealtime(spawnDelay);
    if (!IsLive(baseEnemy.get()))
        co_return;
    baseEnemy->gameObject()->SetActive(true);
    GameObject* trail = nullptr;
    if (useLeapTrail) {
        trail = Pooling::Instance()->SpawnObject("EnemyLeapTrail", "EnemyEntry/");
        trail->transform()->SetParent(baseEnemy->transform(), false);
        trail->transform()->setLocalPosition({0, 0, 0});
    }
    // No collisions while leaping; the landing callback switches the collider back on.
    if (baseEnemy->boxCollider)
        baseEnemy->boxCollider->setEnabled(false);
    // The tween may outlive this routine (the scene goes first), so the flag is shared with it.
    auto landed = std::make_shared<bool>(false);
    Ref<BaseEnemy> handle = baseEnemy;
    // A trail leap has one fixed speed whatever the difficulty, while an in-loop entry uses the
    // slot's speed scaled by the wave.
    Tweens::LocalMove(baseEnemy->transform(), enemy.enemyPath[1],
                      useLeapTrail ? Static::leapSpeed : PathSpeed(enemy.moveSpeed))
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .OnComplete([handle, landed] {
            if (handle && handle->boxCollider)
                handle->boxCollider->setEnabled(true);
            *landed = true;
        });
    // A body removed mid-leap has its tweens killed: the wait ends with it.
    while (!*landed) {
        co_await NextFrame();
        if (!IsLive(baseEnemy.get())) {
            // The trail is a pooled object hung on the body, so this early exit has to hand it
            // back too.
            if (trail)
                Pooling::Instance()->ReturnObject("EnemyLeapTrail", trail, 0);
            co_return;
        }
    }
    if (trail) {
        co_await WaitForSeconds(0.18f);
        Pooling::Instance()->ReturnObject("EnemyLeapTrail", trail, 0);
    }
    // Checked once more, because the body may have been removed while the trail was fading.
    if (!IsLive(baseEnemy.get()))
        co_return;
    if (enemy.enemyPath.size() <= 2) {
        EnemyReachEndPoint(baseEnemy.get());
        co_return;
    }
    // The start point is used up: a path A, B, C, D becomes B, C, D, so later rounds begin at the
    // landing point. Storing the slot on the body lets LoopPath and CheckLoopEnemy see the
    // shortened path, and the cleared delay keeps a new round from waiting again.
    enemy.enemyPath.erase(enemy.enemyPath.begin());
    enemy.spawnDelay = 0;
    baseEnemy->enemySlot = enemy;
    if (enemy.entryType == EntryType::InLoopEntry &&
        (wave.waveType == WaveType::Free || wave.waveType == WaveType::Floating)) {
        // This path restarts without end, so the body is reported as arrived straight away.
        // Otherwise its atEndPoint would stay false and CheckLoopEnemy would hold back the others
        // for good.
        LoopPath(baseEnemy.get());
        EnemyReachEndPoint(baseEnemy.get());
        co_return;
    }
    FollowPath(baseEnemy.get(), enemy.enemyPath, enemy.pathType, enemy.moveSpeed);
}

// One tween per round, with its completion starting the next, so the speed is worked out afresh
// each time. The chain ends when the handle finds the body gone.
void WaveController::LoopPath(BaseEnemy* baseEnemy) {
    Ref<BaseEnemy> handle = baseEnemy;
    const EnemySlot& slot = baseEnemy->enemySlot;
    Tweens::LocalPath(baseEnemy->transform(), slot.enemyPath, PathSpeed(slot.moveSpeed),
                      slot.pathType == 1 ? PathType::CatmullRom : PathType::Linear, 5)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .OnComplete([this, handle] {
            if (handle)
                LoopPath(handle.get());
        });
}

// ---------------------------------------------------------------- arrival, phase two, loops

void WaveController::EnemyReachEndPoint(BaseEnemy* baseEnemy) {
    if (!baseEnemy || !formation)
        return;
    baseEnemy->atEndPoint = true;
    bool inLoop = baseEnemy->enemySlot.entryType == EntryType::InLoopEntry;
    // The formation's wave type decides here, not the type of the running wave.
    switch (formation->waveType) {
    case WaveType::Formation:
    case WaveType::Elite:
    case WaveType::Stalk:
        CheckIsAllEnemyAtEndPoint();
        break;
    case WaveType::Free:
    case WaveType::Meteor:
        if (inLoop && formation->waveType == WaveType::Free) {
            if (formation->looping)
                CheckLoopEnemy();
        } else if (formation->looping) {
            // Back to the start of its path, where it waits until CheckLoopEnemy finds the whole
            // group arrived.
            if (!baseEnemy->enemySlot.enemyPath.empty())
                baseEnemy->transform()->setLocalPosition(baseEnemy->enemySlot.enemyPath[0]);
            CheckLoopEnemy();
        } else {
            // Without looping, the end of the path is the end of the body: it leaves the match.
            Match().RemoveEnemy(baseEnemy, false);
        }
        break;
    case WaveType::Boss:
    case WaveType::MiniBoss:
        baseEnemy->StartSelfBehavior();
        break;
    case WaveType::Floating:
        // An in-loop body is already kept moving by LoopPath, so it must not start floating as
        // well.
        if (!inLoop)
            baseEnemy->Floating(baseEnemy->enemySlot.floatSpeed);
        break;
    case WaveType::Sequence:
        // Creeps need nothing here: the formation's movement and behaviours were started by
        // FormationSequenceStart.
        if (baseEnemy->enemyType == EnemyType::Boss || baseEnemy->enemyType == EnemyType::MiniBoss ||
            baseEnemy->enemyType == EnemyType::Elite)
            baseEnemy->StartSelfBehavior();
        break;
    }
}

void WaveController::CheckIsAllEnemyAtEndPoint() {
    // Phase two belongs to the running wave: a wave that has ended has nothing left to start.
    if (!waveStarted)
        return;
    // One body still on its way postpones phase two. An empty list passes the test.
    for (auto& body : Match().enemies)
        if (body && !body->atEndPoint)
            return;
    // Set before the phase begins, so that a body dying through what FormationPhaseTwo starts does
    // not make EnemyDie start it again.
    waveAtPhaseTwo = true;
    FormationPhaseTwo();
}

void WaveController::EnemyDie(BaseEnemy* /*enemy*/) {
    // The body that died may have been the last one travelling: once it is off the live list, nine
    // arrived out of ten are enough for phase two.
    if (!waveAtPhaseTwo)
        CheckIsAllEnemyAtEndPoint();
}

void WaveController::CheckLoopEnemy() {
    if (!formation || !formation->looping ||
        (formation->waveType != WaveType::Free && formation->waveType != WaveType::Meteor))
        return;
    auto& live = Match().enemies;
    // A new round begins for the group together, which keeps the spacing given by the slots'
    // delays. In-loop bodies pass this test because they were reported as arrived when their loop
    // began.
    for (auto& body : live)
        if (body && !body->atEndPoint)
            return;
    for (auto& body : live) {
        if (!body || body->enemySlot.entryType == EntryType::InLoopEntry)
            continue;
        const EnemySlot& slot = body->enemySlot;
        if (!slot.enemyPath.empty())
            body->transform()->setPosition(slot.enemyPath[0]);
        // Cleared before the new round, so the next arrival does not find the whole group
        // apparently finished.
        body->atEndPoint = false;
        // Just the slot's own delay is repeated; the check point delay from StartWave counted for
        // the first entry.
        if (slot.spawnDelay > 0)
            StartRoutine(SpawnEnemy(slot.spawnDelay, body, slot));
        else
            FollowPath(body.get(), slot.enemyPath, slot.pathType, slot.moveSpeed);
    }
}

void WaveController::MoveFormation() {
    // A Swap formation exchanges places whatever the wave says. A Swing formation does so in
    // addition to swinging if the wave asks for it and is not a Stalk wave.
    switch (formation->fMovement) {
    case FormationMovement::Swap:
        StartSwap(true);
        break;
    case FormationMovement::Swing:
        StartSwing(true);
        if (wave.waveType != WaveType::Stalk && wave.swap)
            StartSwap(true);
        break;
    default:
        break;
    }
}

void WaveController::StartNamedBehaviors() {
    for (BehaviorType entry : *wave.behaviorTypes) {
        auto route = BehaviorTable::RouteOf(entry);
        // Entries not marked startsWhenFormed are left alone here; they wait for another trigger.
        // Two entries on one component do no harm, as the base StartWaveBehavior ignores a second
        // call while playing.
        if (!route || !route->startsWhenFormed)
            continue;
        if (auto it = waveBehaviors.find(route->key); it != waveBehaviors.end() && it->second)
            it->second->StartWaveBehavior();
    }
}

void WaveController::FormationPhaseTwo() {
    if (!formation)
        return;
    MoveFormation();
    // Copies: a body's own behaviour may take bodies out of the list.
    pickScratch.clear();
    for (auto& body : Match().enemies)
        if (body)
            pickScratch.push_back(body.get());
    for (size_t i = 0; i < pickScratch.size(); ++i) {
        Ref<BaseEnemy> body = pickScratch[i];
        if (!body)
            continue;
        if (body->enemyType == EnemyType::MiniBoss || body->enemyType == EnemyType::Elite)
            body->StartSelfBehavior();
        // The handle is tested again because the behaviour started just above may have removed the
        // body.
        if (body && body->enemyName == "Hoarder")
            body->StartSelfBehavior();
    }
    StartNamedBehaviors();
}

void WaveController::FormationSequenceStart() {
    if (!formation)
        return;
    // Same movement and wave behaviours as phase two, but without starting the bodies' own
    // behaviours, which follow at their arrival.
    MoveFormation();
    StartNamedBehaviors();
}

void WaveController::StartSwing(bool start) {
    if (!start) {
        // Clearing the flag is enough: at its next step the routine sees it, puts the container
        // back in the centre and ends.
        swinging = false;
        return;
    }
    // Phase two can be reached more than once in a wave; a second routine would move the same
    // container twice per frame.
    if (swinging)
        return;
    swinging = true;
    StartRoutine(Swing());
}

void WaveController::CancelSwing() {
    swinging = false;
}

Routine WaveController::Swing() {
    co_await WaitForSecondsRealtime(1);
    Transform* container = enemyContainer.get();
    if (!container) {
        swinging = false;
        co_return;
    }
    container->setLocalPosition({0, 0, 0});
    // How far the container may shift before the outer column is 0.4 short of MaxX. With MaxX 4, 7
    // columns and a spacing of 0.8, the outer column sits 2.4 from the centre, so 4 - 2.4 - 0.4 =
    // 1.2 remains.
    float offset = Static::MaxX() -
                   (static_cast<float>(formation->columnCount) * 0.5f - 0.5f) * formation->spacingX - 0.4f;
    // This is speed squared over offset, 0.3025 / 1.2 or about 0.252 in that example. Braking at
    // this rate over the outer half of the way, 0.6, uses up 2 * 0.252 * 0.6 = 0.3025, so the
    // speed is down to about zero just as the edge is reached.
    float a = 0.55f / (offset / 0.55f);
    movingRight = false;
    swingSpeed = 0.55f;
    while (true) {
        // With nobody left or the flag cleared, the container goes back to the centre, since body
        // positions are local to it.
        if (!swinging || Match().enemies.empty()) {
            swinging = false;
            container->setLocalPosition({0, 0, 0});
            co_return;
        }
        float dt = Time::deltaTime();
        float half = offset * 0.5f;
        Vector3 p = container->localPosition();
        float x = movingRight ? p.x + swingSpeed * dt : p.x - swingSpeed * dt;
        // Constant speed in the middle, braking in the outer half towards an edge, and the same
        // rate of gain on the way back. The direction turns once the container has passed the
        // edge.
        if (movingRight) {
            if (x > half) {
                swingSpeed -= a * dt;
                if (x > offset)
                    movingRight = false;
            } else if (x < -half) {
                swingSpeed += a * dt;
            }
        } else {
            if (x > half) {
                swingSpeed += a * dt;
            } else if (x < -half) {
                swingSpeed -= a * dt;
                if (x < -offset)
                    movingRight = true;
            }
        }
        container->setLocalPosition({x, p.y, p.z});
        co_await NextFrame();
    }
}

void WaveController::StartSwap(bool start) {
    if (!start) {
        swapping = false;
        return;
    }
    if (swapping)
        return;
    swapping = true;
    swapRoutine = StartRoutine(Swap());
    // The first hoarder found gets a routine of its own, because it keeps moving on a fixed rhythm
    // while Swap picks creeps at random.
    for (auto& body : Match().enemies)
        if (body && body->enemyName == "Hoarder") {
            StartRoutine(HoarderSwap(body));
            break;
        }
}

void WaveController::CancelSwap() {
    // This ends Swap at once, but not HoarderSwap, whose handle is not kept, nor moves already
    // under way, which still finish and store their new slot ids.
    swapping = false;
    StopRoutine(swapRoutine);
}

std::pair<int, int> WaveController::DrawNeighbourCell(int x, int y) const {
    int columns = formation->columnCount;
    int rows = formation->rowCount;
    int nx = x, ny = y;
    // Up to 8 draws to find a cell other than the given one. It can still return the same cell, so
    // callers compare before using it.
    for (int draw = 0; draw < 8 && nx == x && ny == y; ++draw) {
        int lowX = x == 0 ? x : x - 1;
        int highX = x == columns - 1 ? x : x + 1;
        // The upper bound of Range is exclusive, hence the + 1. With 5 columns and 3 rows, cell
        // (2, 1) gives an x from 1 to 3 and a y of 0; cell (0, 2) gives an x of 0 or 1 and a y of
        // 1 or 2.
        nx = Random::Range(lowX, highX + 1);
        int lowY = y == 0 ? y : y - 1;
        int highY = y >= rows - 1 ? y + 1 : y; // exclusive: a row is never raised
        // At y 0 with several rows the range is empty, so y stays and x alone can change.
        ny = highY > lowY ? Random::Range(lowY, highY) : y;
    }
    return {nx, ny};
}

BaseEnemy* WaveController::FreeCreepAt(const std::string& slotId) const {
    // Null covers a cell that is empty as well as one whose creep is busy. The match relies on the
    // slot ids that ExchangePlaces updates.
    for (auto& body : Match().enemies)
        if (body && body->enemyType == EnemyType::Creep && body->isFree() && body->enemySlot.slotId == slotId)
            return body.get();
    return nullptr;
}

void WaveController::ExchangePlaces(BaseEnemy* mover, BaseEnemy* partner, bool moverStaysBusy) {
    Ref<BaseEnemy> a = mover, b = partner;
    // Ids and positions of both are noted before either moves, as each needs the other's old ones.
    std::string slotA = mover->enemySlot.slotId, slotB = partner->enemySlot.slotId;
    Vector3 posA = mover->transform()->localPosition(), posB = partner->transform()->localPosition();
    // Both are marked busy for the one second of the move, so that nothing else claims them
    // halfway.
    mover->isDoingSomething = true;
    partner->isDoingSomething = true;
    Tweens::LocalMove(mover->transform(), {posB.x, posB.y, 0}, 1).OnComplete([a, slotB, moverStaysBusy] {
        if (!a)
            return;
        a->isDoingSomething = moverStaysBusy;
        // The new id is written on landing, so until then the body is found under its old cell.
        // The two callbacks are independent: if one body dies on the way, the other still lands
        // and becomes usable again.
        a->enemySlot.slotId = slotB;
    });
    Tweens::LocalMove(partner->transform(), {posA.x, posA.y, 0}, 1).OnComplete([b, slotA] {
        if (!b)
            return;
        b->isDoingSomething = false;
        b->enemySlot.slotId = slotA;
    });
}

Routine WaveController::Swap() {
    while (true) {
        size_t live = Match().enemies.size();
        // With nobody left the routine has nothing to wait for.
        if (live == 0)
            break;
        // Fewer bodies swap less often: 20 of them wait 0.5 s between turns, 4 wait 2.5 s.
        co_await WaitForSeconds(10.0f / static_cast<float>(live));
        // Filled after the wait, because other methods use the same scratch list and bodies may
        // have gone in the meantime.
        pickScratch.clear();
        for (auto& body : Match().enemies)
            if (body && body->enemyType == EnemyType::Creep && body->isFree())
                pickScratch.push_back(body.get());
        if (!pickScratch.empty()) {
            BaseEnemy* picked =
                pickScratch[static_cast<size_t>(Random::Range(0, static_cast<int>(pickScratch.size())))];
            auto [x, y] = CellOf(picked->enemySlot.slotId);
            auto [nx, ny] = DrawNeighbourCell(x, y);
            std::string target = CellId(nx, ny);
            // If the cell is not part of the formation, or has no free creep, this turn passes
            // without an exchange.
            if ((nx != x || ny != y) && formation->matrix.ContainsKey(target))
                if (BaseEnemy* partner = FreeCreepAt(target))
                    ExchangePlaces(picked, partner, false);
        }
        // Two bodies are the least an exchange needs, so the routine ends below that or when the
        // flag is cleared.
        if (!swapping || Match().enemies.size() < 2)
            break;
    }
}

Routine WaveController::HoarderSwap(Ref<BaseEnemy> hoarder) {
    // Ends the routine when the hoarder is gone or switched off, or when nobody is left to change
    // places with. The swapping flag plays no part here.
    auto stillOn = [&] {
        return hoarder && hoarder->gameObject()->activeInHierarchy() && Match().enemies.size() >= 2;
    };
    if (!hoarder)
        co_return;
    // Stays set for the whole routine, which is why ExchangePlaces is told to leave the mover busy
    // after landing.
    hoarder->isDoingSomething = true;
    auto [x, y] = CellOf(hoarder->enemySlot.slotId);
    while (true) {
        auto [nx, ny] = DrawNeighbourCell(x, y);
        // A formation where every draw is the hoarder's own cell (one column) waits between draws.
        if (nx != x || ny != y) {
            // The routine's own x and y are the record of where the hoarder belongs, and the slot
            // id is brought into line with them before an exchange reads it.
            hoarder->enemySlot.slotId = CellId(x, y);
            std::string target = CellId(nx, ny);
            if (formation->matrix.ContainsKey(target))
                if (BaseEnemy* partner = FreeCreepAt(target)) {
                    ExchangePlaces(hoarder.get(), partner, true);
                    // Moved on at once, though the slot id follows a second later, when the move
                    // lands.
                    x = nx;
                    y = ny;
                }
        }
        // Longer than the one-second move, so an exchange has landed before the next draw.
        co_await WaitForSeconds(1.5f);
        if (!stillOn())
            co_return;
    }
}

// ---------------------------------------------------------------- difficulty growth and teardown

void WaveController::DifficultIncrease() {
    if (Match().GameOver())
        return;
    if (HudFace* hud = HudFace::Current())
        hud->WarningUI(true);
    // The first growth happens within this call, as a routine runs to its first wait when started.
    // The handle lets OnWaveEnd stop it.
    increaseRoutine = StartRoutine(IncreaseMobDiff());
}

Routine WaveController::IncreaseMobDiff() {
    difficultIncreasing = true;
    const auto& rows = GameData::Instance()->difficultScaling.mobBehaviorDifficults;
    while (true) {
        MobBehaviorDifficult grown;
        // Compounds every two seconds on the wave's own copy: 2 becomes 2.3, then 2.645.
        grown.difficulty = wave.mobDifficult->difficulty * 1.15f;
        // At the end of the table the last row is taken as it stands and the flag is cleared, so
        // the loop ends after handing these values out once more.
        if (grown.difficulty >= rows.back().difficulty) {
            float last = rows.back().difficulty;
            grown = MobBehaviorDifficult::From(rows.back());
            grown.difficulty = last;
            difficultIncreasing = false;
        } else {
            // Below the first row no pair fits: the multipliers stay at their defaults while the
            // difficulty still grows, so a later round can reach the table.
            for (size_t i = 0; i + 1 < rows.size(); ++i)
                if (rows[i].difficulty <= grown.difficulty && grown.difficulty <= rows[i + 1].difficulty) {
                    grown.CalculateDifficult(rows[i], rows[i + 1], 0);
                    break;
                }
        }
        *wave.mobDifficult = grown;
        // The wave behaviours received their rates through SetSkillRate when the wave began, so
        // new values have to be passed to them again.
        ReassignMobBevior();
        co_await WaitForSeconds(2);
        if (!difficultIncreasing)
            co_return;
    }
}

void WaveController::ReassignMobBevior() {
    const DifficultScaling& scaling = GameData::Instance()->difficultScaling;
    for (BehaviorType entry : *wave.behaviorTypes) {
        auto route = BehaviorTable::RouteOf(entry);
        if (!route)
            continue;
        // Looks up without creating: components that AttachWaveBehaviors did not make are skipped,
        // and the names it gave stay as they are.
        if (auto it = waveBehaviors.find(route->key); it != waveBehaviors.end() && it->second)
            it->second->SetSkillRate(*wave.mobDifficult, scaling, wave.behaviorScript);
    }
}

void WaveController::OnWaveEnd() {
    // Swing has no kept handle and ends by this flag at its next step; Swap and the difficulty
    // growth are stopped directly below. Entry routines still waiting end by their own IsLive
    // check once their bodies are off the list.
    swapping = false;
    swinging = false;
    StopRoutine(swapRoutine);
    StopRoutine(increaseRoutine);
    difficultIncreasing = false;
    // The components are stopped but not destroyed, so the next wave can take them up again.
    for (auto& [key, behavior] : waveBehaviors)
        if (behavior)
            behavior->StopWaveBehavior();
    if (HudFace* hud = HudFace::Current())
        hud->WarningUI(false);
    // Cleared last, so StartWave is refused until the teardown is done. From here on a late
    // arrival cannot start phase two either.
    waveStarted = false;
}
