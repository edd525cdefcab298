#pragma once

#include "match/GameController.h"
#include "match/RandomBehavior.h"

#include "engine/loop/Random.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// The referee of an endless run: waves are generated one ahead by rule instead of read from a level.
// Formation buckets by wave kind, a weighted script choice that never repeats the last script, a
// mini-boss every tenth wave from the fifth and a boss every tenth, a difficulty that grows
// geometrically with the wave number, and a run that ends only with the ship.
class EndlessController : public GameController {
public:
    // The asset the weighted choices come from.
    static constexpr const char* kBehaviorAsset = "EndlessBehaviorConfig";

    int currentWave = 1;
    int realWave = 1;
    engine::Ref<engine::GameObject> switchBG;
    GameWave currentGameWave;
    std::shared_ptr<Formation> currentFormation;
    std::vector<RandomBehavior> randomBehaviors; // the scene's data, from kBehaviorAsset
    bool hoarderSpawnLastWave = false;
    bool lastWaveWasBoss = false;
    std::vector<std::shared_ptr<Formation>> normalFormations, freeFormations, meteorFormations,
        eliteFormations, miniBossFormations, bossFormations, stalkFormations;
    std::vector<std::string> creepNames, bossNames, minibossNames, meteorsNames, eliteEnemyNames;
    int normalWaveCount = 0, eliteWaveCount = 0, miniBossWaveCount = 0, bossWaveCount = 0,
        hoarderWaveCount = 0;
    int normalIndex = 0, freeIndex = 0, meteorIndex = 0, eliteIndex = 0, miniBossIndex = 0, bossIndex = 0,
        stalkIndex = 0;
    int miniBossNameIndex = 0;
    float waveBehaviorMod = 0.65f;
    float modChange = 0.35f;
    BehaviorScript lastBehaviorScript = BehaviorScript::BossWave;
    // The run's own draws, seeded from the engine's random source so that a seeded run repeats.
    engine::RandomGenerator random;

    // How long the background change after a boss or mini-boss wave takes, in its two steps.
    static constexpr float kSwitchBackgroundTime = 1.0f;
    static constexpr float kNextMapTime = 1.16f;

    bool isEndless() const override { return true; }
    bool IsLastWave() const override { return false; }
    GameWave CurrentGameWave() const override { return currentGameWave; }
    int CurrentWaveNumber() const { return currentWave; }

    void Start() override;

    // --- Wave generation ---
    void InitEndless();
    void LoadEnemyToPool();
    void LoadWave();
    void LoadWaveWithFormation(const std::shared_ptr<Formation>& formation);
    static void SetDefaultBehaviorValue(GameWave& wave);
    std::map<int, std::string> EnemyNameByPlaceHolder(WaveType waveType);

    // --- The run ---
    void StartLevel() override;
    engine::Routine WaveEnd() override;
    int StopWaveTiming() override;
    engine::Routine WaveTimer() override;
    void GameLose() override;
    void EnemyDie(BaseEnemy* enemy) override;

    // The buckets, the name lists and the weighted choices can each build a wave; otherwise a content
    // error names the file and the key at fault.
    void CheckContent();

private:
    void FillBuckets();
    void FillNameLists();
    void SetupDropItems();
    // The bucket the next regular wave comes from, by the chosen entry's kind.
    std::vector<std::shared_ptr<Formation>>& BucketFor(WaveType kind, int*& index);
    // Moves index on; at the end of the list it goes back to 0 and the list gets a new order.
    template <typename T> void MoveOn(std::vector<T>& list, int& index);
    template <typename T> void Shuffle(std::vector<T>& list);
};
