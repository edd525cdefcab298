#pragma once

#include "data/content/Formation.h"
#include "data/content/Level.h"
#include "data/content/LevelDropItem.h"
#include "match/GameWave.h"

#include "arena/MatchFace.h"

#include "engine/loop/Routine.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class BaseEnemy;
class BaseShip;
class Bullet;
class Item;
class ShipController;
class ShipFace;

namespace engine {
class GameObject;
class Text;
class Transform;
} // namespace engine

// The referee of one campaign level, one per in-game scene: it loads the level and builds its waves,
// runs the wave clock and the ratings, keeps the live lists of enemies, enemy bullets and pick-ups,
// drops power-ups and coins, and decides the win and the loss. The endless and try-ship controllers
// derive from it.
class GameController : public MatchFace {
public:
    GameController() = default;
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    static GameController* Instance() { return static_cast<GameController*>(current.get()); }

    // --- State (the scene sets the names, floatingBG, waveTimerText and the two times) ---
    std::shared_ptr<Level> currentLevel; // the registry's own record
    std::vector<GameWave> waveLists;
    int currentLevelNumber = 0;
    int currentWaveIndex = 0;
    bool gameOver = false;
    bool pausing = false;
    bool showTutorial = true;
    int hoarderCount = 2;
    bool isWon = true;
    engine::Ref<engine::GameObject> floatingBG;
    float nextWaveDelay = 1;
    float waveTimer = 0;
    bool difficultIncreaseTriggered = false;
    bool waveTiming = false;
    engine::Ref<engine::Text> waveTimerText;
    float maxTimePerWave = 30;
    float totalPlayTime = 0;
    int greatRatingCount = 0, coolRatingCount = 0;
    std::vector<std::string> effectNames, bulletNames, itemNames;
    int collectedGold = 0;
    std::vector<LevelDropItem> levelDropItems;
    engine::Ref<ShipController> playerShip;
    std::vector<engine::Ref<BaseEnemy>> enemies;
    std::vector<engine::Ref<Bullet>> enemyBullets;
    float bossDifficult = 0;
    // Set as each wave starts, from the level and the wave.
    int seedRandomWaveMeteorNew = 0;
    std::vector<engine::Ref<Item>> items;
    float defaultPowerUpDropRate = 5;
    float powerupDropRateIncreasePerSec = 4; // per physics step once the scene has started
    float currentPowerUpDropRate = 5;
    float dropItemDisappearRate = 1;
    bool dropItemPauseCountDownWhileWaveEnd = false;
    float powerupCountDownRate = 1;

    // --- Accessors ---
    std::vector<GameWave>& WaveLists() { return waveLists; }
    bool GameOver() const { return gameOver; }
    void GameOver(bool value) { gameOver = value; }
    bool DifficultIncreaseTriggered() const { return difficultIncreaseTriggered; }
    ShipController* PlayerShip() const;
    ShipFace* PlayerShipFace() const override;
    // The player ship's transform: where enemy shots, dives and stalks aim.
    engine::Transform* ShipTransform() const;

    virtual bool isEndless() const { return false; }
    virtual bool isTestShip() const { return false; }
    virtual bool IsLastWave() const;
    // A copy of the wave being played.
    virtual GameWave CurrentGameWave() const;

    // --- What play reads and sets of the level ---
    const std::vector<engine::Ref<BaseEnemy>>& Enemies() const override { return enemies; }
    std::shared_ptr<Difficult> CurrentWaveDifficult() const override {
        return CurrentGameWave().waveDifficult;
    }
    int CurrentLevelNumber() const override { return currentLevelNumber; }
    bool ShowTutorial() const override { return showTutorial; }
    void ShowTutorial(bool value) override { showTutorial = value; }
    void WaveTiming(bool value) override { waveTiming = value; }
    int CollectedGold() const override { return collectedGold; }
    void AddCollectedGold(int gold) override { collectedGold += gold; }
    int MeteorSeed() const override { return seedRandomWaveMeteorNew; }
    float BossDifficult() const override { return bossDifficult; }
    void BossDifficult(float value) override { bossDifficult = value; }
    float PowerupCountDownRate() const override { return powerupCountDownRate; }
    float DropItemDisappearRate() const override { return dropItemDisappearRate; }
    void DropItemDisappearRate(float value) override { dropItemDisappearRate = value; }
    void LetShipMove() override;
    void ReleaseTutorialWave() override;
    void DropItemPauseCountDownWhileWaveEnd(bool value) override {
        dropItemPauseCountDownWhileWaveEnd = value;
    }

    // --- Set-up and level load ---
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    void InitNormalMode();
    void RegisterEvent();
    void LoadObjectToPool();
    // Loads a campaign level and its waves, sets the ship up and starts its entry. A level the table
    // lacks is a content error.
    void LoadLevel(int levelNumber);

    // --- Wave building ---
    void LoadEnemyByDifficult(int levelNumber);
    void SetEnemyByWaveDiffcult(std::vector<EnemySlot>& eses, std::vector<Enemy>& enms,
                                const Formation& formation, const Difficult& waveDifficult);
    void ReplaceCreepWithHoarder(std::vector<Enemy>& enms, GameWave& gameWave, float hoarderGold);
    static int GetEnemyPoint(const std::vector<Enemy>& enemyList);
    void LoadEnemyToPool(const std::map<std::string, int>& enemyList);
    void LoadObstacleAndEntryToPool(const Level& level);
    // As many obstacle and entry objects as the busiest of these formations needs.
    void LoadObstacleAndEntryToPool(const std::vector<const Formation*>& formations);

    // --- Waves, clock and ratings ---
    // Boss and mini-boss waves.
    static bool IsBossKind(WaveType type);
    virtual void StartLevel();
    virtual void StartWave();
    void StartWaveTimer();
    virtual engine::Routine WaveTimer();
    // 1 great, 2 cool, 3 none.
    virtual int StopWaveTiming();
    virtual engine::Routine WaveEnd();

    // --- Enemy list, drops and coins ---
    void AddEnemy(BaseEnemy* baseEnemy);
    void RemoveEnemy(BaseEnemy* enemy, bool killed);
    virtual void EnemyDie(BaseEnemy* enemy);
    void ClearAllEnemy();
    void ClearAllEnemyCheckWaveEnd();
    // The nearest live on-screen enemy, or null.
    engine::Transform* EnemyNearestToObject(const engine::Transform* source);
    // Every live on-screen enemy, nearest first; the list is the controller's own and holds until the
    // next call.
    const std::vector<engine::Transform*>& EnemysNearestToObject(const engine::Transform* source);
    // Every live on-screen enemy in the list's order; the list is the controller's own and holds
    // until the next call.
    const std::vector<engine::Transform*>& EnemiesOnScreen() override;

    void AddEnemyBullet(Bullet* bullet);
    // Every way an enemy bullet leaves play: off the list and back into the bullet store.
    void RemoveEnemyBullet(Bullet* bullet);
    void RemoveBullet(Bullet* bullet);

    void DropItem(BaseEnemy* enemy, engine::Vector3 position);
    void HoarderDropItem(BaseEnemy* hoarder, engine::Vector3 position);
    void DropCertainItem(const std::string& itemName);
    void DropGold(BaseEnemy* enemy, engine::Vector3 position);
    void AddDropItem(Item* item);
    void RemoveDropItem(Item* item);

    // --- Win and loss ---
    // The level is as good as over: the last wave has no enemy left, or its boss is dead.
    bool isGameEnd() const;
    void GameWin();
    virtual void LevelWin();
    virtual void GameLose();

protected:
    // What every mode's start shares before its level loads: the data, the wave-end listener and the
    // pool's stock. False when the developer's level picker is shown instead: the level waits for a pick.
    bool PrepareMatch();
    // What every level load shares: the drop candidates, the waves with their pool pre-fill, and the
    // floating background, for currentLevel.
    void LoadLevelContent(int levelNumber);
    // The set-up ship flies in.
    void PlayShipFlyIn();
    // What every level load ends with: the engine, wind and music, and the level marked as played.
    void OpenLevel(int levelNumber);
    // The wave clock, once per frame while the wave is timed: it counts the frame's time, shows it
    // when `showCount`, and the first time it reaches the limit marks the wave long and, when
    // `growsHarder`, makes the wave harder.
    engine::Routine RunWaveClock(bool showCount, bool growsHarder);
    // After a wave's end: the next wave's power-up drop, its banner or boss warning, and its start.
    void StartNextWave();
    // The chosen ship, at its level and evolve (a developer run keeps the rig's ship).
    void SetupShip();
    // Fills the pool at load with what play makes most, and with the ship's own shots.
    void MakeAhead(const BaseShip* ship);
    // The ended wave's rating by its clock, counted into the tallies: 1 great (an untimed wave, or
    // 15 s at most), 2 cool (22 s at most), 3 none.
    int RateWave(bool untimed);

private:
    // The level record that a level number plays (level 1 follows "inuselevel").
    std::shared_ptr<Level> ChooseLevel(int levelNumber);
    // The kept candidates' running weights and their total; the pick then spawns at position.
    bool PickDropItem(engine::Vector3 position);
    Item* SpawnItem(const std::string& name, engine::Vector3 position);
    void SpawnCoin(int value, int templateDigit, engine::Vector3 position);
    float CurrentWaveShare() const;
    // The phase (from 1) of the boss fight the ship died in; 4 when the boss is already gone, 0
    // outside a boss wave.
    int BossPhaseAtDeath() const;
    // Orders the on-screen live enemies by distance from source into nearestScratch.
    void SortByDistance(const engine::Transform* source);

    struct Candidate {
        const LevelDropItem* item;
        int cumulative;
    };
    std::vector<Candidate> candidateScratch;
    std::vector<std::pair<float, engine::Transform*>> distanceScratch;
    std::vector<engine::Transform*> nearestScratch;
    std::vector<engine::Transform*> onScreenScratch;
};
