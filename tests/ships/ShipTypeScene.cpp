/*
 * Flies in a ship chosen by its record id and counts the shots it has in play. FlyInShip can hold
 * the guns, so that a test decides which of them fires and when.
 */
#include "ShipTypeScene.h"

#include "ships/craft/BaseShip.h"
#include "ships/craft/ShipController.h"

#include "engine/object/GameObject.h"
#include "engine/physics/LayerMask.h"

void ShipTypeScene::HoldGuns(BaseShip& type) {
    // Both values are needed: the cool-down holds back the next shot and the interval the ones
    // after it.
    type.attackCoolDown = type.currentAttackSpeed = kHeld;
    type.turretAttackCoolDown = type.currentTurretAttackSpeed = kHeld;
    type.subTurretAttackCoolDown = type.currentSubTurretAttackSpeed = kHeld;
}

void ShipTypeScene::FlyInShip(const std::string& shipId, int evolve, bool holdGuns) {
    ship->SetupShip(shipId, 1, evolve);
    if (holdGuns)
        HoldGuns(*ship->CurrentShip());
    // Cleared so that a second entry in the same test is waited for; an old count would end the
    // wait at once.
    match->startLevelCalls = 0;
    ship->CurrentShip()->PlayFlyinAnimation();
    ASSERT_TRUE(host.StepUntil([this] { return match->startLevelCalls > 0; }, 3));
    ship->invulnerable = true;
}

int ShipTypeScene::ShotsInPlay() {
    // The layer numbers are looked up once, on the first call, and kept.
    static const int player = engine::LayerMask::NameToLayer("PlayerBullet");
    static const int weapon = engine::LayerMask::NameToLayer("PlayerWeapon");
    int count = 0;
    for (engine::GameObject* object : engine::GameObject::All()) {
        if (!object || !object->activeInHierarchy() || !object->CompareTag("Bullet"))
            continue;
        if (object->layer() != player && object->layer() != weapon)
            continue;
        // The ring blades and shields ride on the rig.
        if (object->transform()->root()->gameObject()->GetComponent<ShipController>())
            continue;
        ++count;
    }
    return count;
}
