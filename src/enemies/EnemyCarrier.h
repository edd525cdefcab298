#pragma once

#include "data/content/EnemySlot.h"
#include "data/content/FormationEnums.h"

#include "engine/loop/Routine.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <vector>

class BaseEnemy;
class Entry;

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// A pooled carrier entry of a formation: it waits, opens its portal where the enemies are to
// appear, hands its queued enemies group by group to the wave engine at that point, closes and goes
// back to the pool. Every kind of entry releases its groups this way.
class EnemyCarrier : public engine::Component {
public:
    struct EntryGroup {
        float groupDelay = 0;      // seconds from the opening to the group's first enemy
        float enemySpawnDelay = 0; // seconds between two enemies of the group
        std::vector<engine::Ref<BaseEnemy>> carryEnemies;
        std::vector<EnemySlot> enemySlots; // index-matched with carryEnemies
    };

    engine::Transform* myTransform() const { return mytransform; }

    engine::Ref<engine::GameObject> portal;
    // The lengths of the portal's clips time the opening and the closing.
    float portalOpenClip = 0;
    float portalCloseClip = 0;
    CarrierEntry carrierEntryType = CarrierEntry::Portal;
    EntryLocation spawnLocationEnum = EntryLocation::TopRight;
    engine::Vector3 startPosition{0, 0, 0};
    engine::Vector3 spawnPosition{0, 1, 0};
    bool useCustomPosition = false;
    float checkPointDelay = 0;
    float spawnDelay = 0;
    float flySpeed = 0;
    std::vector<EntryGroup> entryGroups;

    void Awake() override;

    void Init(const Entry& entry, float checkPointDelay);
    // False when groupIndex names no group; the caller then brings the enemy in by its own path.
    bool AddEnemy(BaseEnemy* baseEnemy, const EnemySlot& enemySlot, int groupIndex);
    // Starts the entry after its delays.
    void Spawn();
    // How long the portal stays open: the longest group from the opening to its last enemy's delay.
    float OpenTime() const;

private:
    engine::Routine PortalAction();
    engine::Routine Release(size_t group);

    engine::Transform* mytransform = nullptr;
};
