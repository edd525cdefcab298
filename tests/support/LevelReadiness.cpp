/*
 * Walks a level's waves to collect the template paths they call for, then keeps the paths the
 * template registry lacks; the set drops repeats between waves, so each missing path is reported
 * once and in sorted order.
 */
#include "support/LevelReadiness.h"

#include "data/GameData.h"

#include "engine/object/Template.h"

#include <set>

namespace testsupport {

std::vector<std::string> MissingTemplates(const Level& level) {
    GameData* data = GameData::Instance();
    std::set<std::string> needed{"Prefabs/Enemies/Hoarder"};
    for (const LevelWave& wave : level.levelWaves) {
        // The name is dereferenced unchecked: each wave must name a formation the registry holds.
        const Formation& formation = *data->formations[wave.formationName];
        for (const EnemySlot& slot : formation.enemyList)
            if (const std::string* name = wave.enemyBinds.Find(slot.placeHolder); name && *name != "Empty") {
                // An evolving wave may bring the evolved kinds too.
                for (std::string kind = *name;; kind = data->enemies[kind]->evolveTo) {
                    // If A evolves to B and B is not EvolveAble, both paths go in and the loop
                    // stops at B. A chain must therefore end in such a kind.
                    needed.insert("Prefabs/Enemies/" + kind);
                    if (!data->enemies[kind]->EvolveAble())
                        break;
                }
            }
        for (const ObstacleObject& group : formation.obstacleObjects) {
            needed.insert("Prefabs/Obstacles/Obstacle");
            for (const ObstacleNode& node : group.obstacleNodes)
                needed.insert("Prefabs/Obstacles/" + node.obstacleName);
        }
        if (!formation.carrierEntries.empty())
            needed.insert("Prefabs/EnemyEntry/EnemyCarrier");
        for (const EnemySlot& slot : formation.enemyList)
            if (slot.entryType == EntryType::LeapEntry)
                needed.insert("Prefabs/EnemyEntry/EnemyLeapTrail");
    }
    std::vector<std::string> missing;
    for (const std::string& path : needed)
        if (!engine::Templates::Exists(path))
            missing.push_back(path);
    return missing;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    // The separator goes in only once text is non-empty, so one name stays bare and no names give
    // "".
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

} // namespace testsupport
