#pragma once

#include "data/content/BehaviorType.h"
#include "data/content/EnemySlot.h"
#include "data/content/Formation.h"
#include "match/GameWave.h"

#include "arena/WaveFace.h"

#include "engine/loop/Routine.h"
#include "engine/object/Ref.h"

#include <map>
#include <memory>
#include <optional>

class BaseEnemy;
class EnemyCarrier;
class WaveBehavior;

namespace engine {
class Transform;
}

// The wave engine of an in-game scene: it brings a prepared wave's bodies out of the pool and along
// their entries, shares the wave's gold, attaches and starts the wave behaviours, moves the formation
// once it has formed, grows the difficulty of a long wave and tears the wave down at its end.
class WaveController : public WaveFace {
public:
    WaveController() = default;
    WaveController(const WaveController&) = delete;
    WaveController& operator=(const WaveController&) = delete;

    static WaveController* Instance() { return static_cast<WaveController*>(current.get()); }

    GameWave wave;
    std::shared_ptr<Formation> formation;
    // The scene's containers.
    engine::Ref<engine::Transform> enemyContainer;
    engine::Ref<engine::Transform> obstacleContainer;
    engine::Ref<engine::Transform> carrierEntryContainer;
    // The wave behaviour components on this object, by the key that serves them (Dive, Stalk, Shoot,
    // FreeShooting); made on first need and kept for the scene.
    std::map<BehaviorType, engine::Ref<WaveBehavior>> waveBehaviors;
    // The wave's carrier entries, by their index in the formation's list.
    std::vector<engine::Ref<EnemyCarrier>> carriers;
    bool difficultIncreasing = false;
    bool waveStarted = false;
    bool waveAtPhaseTwo = false;
    bool swinging = false;
    bool movingRight = false;
    float swingSpeed = 0.55f;
    bool swapping = false;
    // The enemy-behaviour row of the wave being started; unset until the wave engine starts one.
    std::optional<MobBehaviorDifficult> MobBehaviorDifficult_;

    const Formation* CurrentFormation() const { return formation.get(); }
    engine::Transform* EnemyContainer() const override;
    const MobBehaviorDifficult* StartedMobDifficult() const override {
        return MobBehaviorDifficult_ ? &*MobBehaviorDifficult_ : nullptr;
    }
    bool MovingRight() const { return movingRight; }
    float SwingSpeed() const { return swingSpeed; }

    void Awake() override;
    void OnDestroy() override;

    // --- Wave start and spawning ---
    // Ignored while a wave is running.
    void StartWave(const GameWave& newWave);
    // The path entry of a body released by a carrier, with no start delay.
    void SpawnEnemy(BaseEnemy* baseEnemy, const EnemySlot& enemy) override;
    engine::Routine SpawnEnemy(float spawnDelay, engine::Ref<BaseEnemy> baseEnemy, EnemySlot enemy);
    engine::Routine EnemyLeap(float spawnDelay, engine::Ref<BaseEnemy> baseEnemy, EnemySlot enemy,
                              bool useLeapTrail);
    void LoopPath(BaseEnemy* baseEnemy);
    // One pooled obstacle group per group of the formation, falling in a Floating wave.
    void SpawnObstacles(const GameWave& forWave, const Formation& forFormation);

    // --- Arrival, phase two, loops and sequences ---
    void EnemyReachEndPoint(BaseEnemy* baseEnemy);
    void CheckIsAllEnemyAtEndPoint();
    void EnemyDie(BaseEnemy* enemy);
    void CheckLoopEnemy();
    void FormationPhaseTwo() override;
    void FormationSequenceStart();
    void StartSwing(bool start);
    void CancelSwing();
    void StartSwap(bool start);
    void CancelSwap();

    // --- Difficulty growth and teardown ---
    void DifficultIncrease();
    engine::Routine IncreaseMobDiff();
    void ReassignMobBevior();
    void OnWaveEnd();

private:
    // A carrier-entry body queued into its carrier's group; false when it takes its own path entry.
    bool CarriedIn(BaseEnemy* body, const EnemySlot& slot);
    void ShareWaveGold();
    void AttachWaveBehaviors();
    // Starts the behaviours that the wave's entries start once formed (phase two, sequence start).
    void StartNamedBehaviors();
    void MoveFormation();
    // The path tween of an entry, from where the body stands through the slot's points.
    void FollowPath(BaseEnemy* body, const std::vector<engine::Vector3>& points, int pathType,
                    float moveSpeed);
    float PathSpeed(float moveSpeed) const;
    engine::Routine Swing();
    engine::Routine Swap();
    engine::Routine HoarderSwap(engine::Ref<BaseEnemy> hoarder);
    // A random neighbour cell of (x, y) that is not (x, y) when 8 draws allow.
    std::pair<int, int> DrawNeighbourCell(int x, int y) const;
    BaseEnemy* FreeCreepAt(const std::string& slotId) const;
    void ExchangePlaces(BaseEnemy* mover, BaseEnemy* partner, bool moverStaysBusy);

    engine::RoutineHandle swapRoutine;
    engine::RoutineHandle increaseRoutine;
    std::vector<BaseEnemy*> pickScratch;
};
