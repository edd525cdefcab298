/*
 * Carries a set of enemies to a spawn point and releases them in timed groups. Init copies the
 * entry and creates the groups, AddEnemy fills them, and Spawn starts the routine, so the calls
 * must come in that order. PortalAction opens the portal, runs one Release per group side by side,
 * waits for the longest and returns the object to the pool.
 */
#include "enemies/EnemyCarrier.h"

#include "enemies/BaseEnemy.h"

#include "arena/WaveFace.h"
#include "core/Pooling.h"
#include "data/content/Entry.h"

#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"

#include <algorithm>

void EnemyCarrier::Awake() {
    mytransform = transform();
}

// Resets a carrier for use: the portal is hidden and the old groups are dropped before the new,
// still empty ones are added.
void EnemyCarrier::Init(const Entry& entry, float delay) {
    mytransform = transform();
    if (portal)
        portal->SetActive(false);
    carrierEntryType = entry.carrierEntryType;
    spawnLocationEnum = entry.spawnLocationEnum;
    startPosition = entry.startPosition;
    spawnPosition = entry.spawnPosition;
    useCustomPosition = entry.useCustomPosition;
    spawnDelay = entry.spawnDelay;
    flySpeed = entry.flySpeed;
    checkPointDelay = delay;
    entryGroups.clear();
    for (const Entry::EntryGroup& group : entry.entryGroups)
        entryGroups.push_back({group.groupDelay, group.enemySpawnDelay, {}, {}});
    mytransform->setPosition(startPosition);
}

// Enemy and slot go in together, because Release pairs the two lists by index. An unknown group
// gives false and stores nothing.
bool EnemyCarrier::AddEnemy(BaseEnemy* baseEnemy, const EnemySlot& enemySlot, int groupIndex) {
    if (groupIndex < 0 || groupIndex >= static_cast<int>(entryGroups.size()))
        return false;
    EntryGroup& group = entryGroups[static_cast<size_t>(groupIndex)];
    group.carryEnemies.emplace_back(baseEnemy);
    group.enemySlots.push_back(EnemySlot::Copy(enemySlot));
    return true;
}

void EnemyCarrier::Spawn() {
    switch (carrierEntryType) {
    case CarrierEntry::Portal:
    case CarrierEntry::WormHole:
    case CarrierEntry::Carrier:
        StartRoutine(PortalAction());
        break;
    }
}

// A group with a delay of 1 s and three enemies 0.5 s apart needs 2.5 s; the slowest group
// decides. Release also waits after its last enemy, which matches this sum.
float EnemyCarrier::OpenTime() const {
    float open = 0;
    for (const EntryGroup& group : entryGroups)
        open = std::max(open, group.groupDelay +
                                  group.enemySpawnDelay * static_cast<float>(group.carryEnemies.size()));
    return open;
}

engine::Routine EnemyCarrier::PortalAction() {
    co_await engine::WaitForSeconds(spawnDelay + checkPointDelay);
    mytransform->setPosition(spawnPosition);
    if (portal)
        portal->SetActive(true);
    co_await engine::WaitForSeconds(portalOpenClip);
    // The groups start together and count their own delays, so OpenTime takes the longest rather
    // than the sum.
    for (size_t i = 0; i < entryGroups.size(); ++i)
        StartRoutine(Release(i));
    co_await engine::WaitForSeconds(OpenTime());
    if (portal)
        if (auto* animator = portal->GetComponent<engine::Animator>())
            animator->SetTrigger("Close");
    co_await engine::WaitForSeconds(portalCloseClip);
    if (portal)
        portal->SetActive(false);
    Pooling::Instance()->ReturnObject(gameObject()->name(), gameObject(), 0);
}

engine::Routine EnemyCarrier::Release(size_t index) {
    // This reference is held across waits, so entryGroups must not be cleared or resized until the
    // release is over.
    EntryGroup& group = entryGroups[index];
    co_await engine::WaitForSeconds(group.groupDelay);
    WaveFace* waves = WaveFace::Current();
    for (size_t i = 0; i < group.carryEnemies.size(); ++i) {
        // A missing enemy is skipped but its delay still runs, which keeps the later ones on time.
        if (BaseEnemy* enemy = group.carryEnemies[i].get(); enemy && waves) {
            const engine::Vector3 at = mytransform->position();
            enemy->transform()->setPosition(at);
            EnemySlot& slot = group.enemySlots[i];
            // The wave engine places the body in its container's space.
            engine::Transform* container = waves->EnemyContainer();
            // With an unrotated, unscaled container at (0, 2), a carrier at (1, 5) gives a start
            // of (1, 3). It replaces the path's first point, so the enemy sets out from the
            // carrier.
            const engine::Vector3 start = container ? container->InverseTransformPoint(at) : at;
            if (slot.enemyPath.empty())
                slot.enemyPath.push_back(start);
            else
                slot.enemyPath[0] = start;
            waves->SpawnEnemy(enemy, slot);
        }
        co_await engine::WaitForSeconds(group.enemySpawnDelay);
    }
}
