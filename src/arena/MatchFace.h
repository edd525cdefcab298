#pragma once

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <memory>
#include <string>
#include <vector>

class BaseEnemy;
class Bullet;
class Item;
class ShipController;
class ShipFace;
class Difficult;

namespace engine {
class Transform;
}

// What ships, enemies and bosses may ask of the match they play in: where the player is, the live
// enemies, the enemy bullets and pick-ups, the death report and the drops, and the few switches of the
// level they read or set. The match's referee implements it and registers itself as the current one,
// so the pieces of play never depend on the referee's own floor.
class MatchFace : public engine::Component {
public:
    // The match of the current scene, or null outside play.
    static MatchFace* Current() { return current.get(); }

    // --- The player ---
    virtual ShipController* PlayerShip() const = 0;
    // The same ship through its face: what enemies and bosses may do to it.
    virtual ShipFace* PlayerShipFace() const = 0;
    // The player ship's transform: where enemy shots, dives and stalks aim.
    virtual engine::Transform* ShipTransform() const = 0;

    // --- The live enemies ---
    virtual const std::vector<engine::Ref<BaseEnemy>>& Enemies() const = 0;
    virtual void AddEnemy(BaseEnemy* baseEnemy) = 0;
    virtual void RemoveEnemy(BaseEnemy* enemy, bool killed) = 0;
    virtual void EnemyDie(BaseEnemy* enemy) = 0;
    // The nearest live on-screen enemy, or null.
    virtual engine::Transform* EnemyNearestToObject(const engine::Transform* source) = 0;
    // Every live on-screen enemy, nearest first; the list is the match's own and holds until the next call.
    virtual const std::vector<engine::Transform*>& EnemysNearestToObject(const engine::Transform* source) = 0;
    // Every live on-screen enemy in the list's order; the list is the match's own and holds until the
    // next call.
    virtual const std::vector<engine::Transform*>& EnemiesOnScreen() = 0;

    // --- Bullets and drops ---
    virtual void AddEnemyBullet(Bullet* bullet) = 0;
    virtual void RemoveEnemyBullet(Bullet* bullet) = 0;
    virtual void RemoveBullet(Bullet* bullet) = 0;
    virtual void DropGold(BaseEnemy* enemy, engine::Vector3 position) = 0;
    virtual void DropCertainItem(const std::string& itemName) = 0;
    virtual void RemoveDropItem(Item* item) = 0;

    // --- The level ---
    virtual bool isEndless() const = 0;
    virtual bool isTestShip() const = 0;
    virtual bool IsLastWave() const = 0;
    virtual bool isGameEnd() const = 0;
    virtual std::shared_ptr<Difficult> CurrentWaveDifficult() const = 0;
    virtual int CurrentLevelNumber() const = 0;
    virtual void StartLevel() = 0;
    virtual void StartWaveTimer() = 0;
    virtual void LevelWin() = 0;
    virtual void GameLose() = 0;

    // --- Switches of the level that play reads or sets ---
    virtual bool ShowTutorial() const = 0;
    virtual void ShowTutorial(bool value) = 0;
    virtual void WaveTiming(bool value) = 0;
    virtual int CollectedGold() const = 0;
    virtual void AddCollectedGold(int gold) = 0;
    virtual float BossDifficult() const = 0;
    virtual void BossDifficult(float value) = 0;
    virtual float PowerupCountDownRate() const = 0;
    virtual float DropItemDisappearRate() const = 0;
    virtual void DropItemDisappearRate(float value) = 0;
    virtual void DropItemPauseCountDownWhileWaveEnd(bool value) = 0;

    // --- The first level's tutorial handing play to the player ---
    // Its pointer has shown: the ship follows the finger.
    virtual void LetShipMove() = 0;
    // Its kill-all panel has gone: the ship is revived, vulnerable and shooting, and the wave in
    // formation starts its second phase.
    virtual void ReleaseTutorialWave() = 0;

protected:
    static inline engine::Ref<MatchFace> current;
};
