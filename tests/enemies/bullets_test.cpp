/*
 * Tests how enemy bullets leave play. Fire takes a bullet from the pool, launches it downwards and
 * enters it in the match's list; each way out must then take it off that list and return it to the
 * pool. The second test shows that a CreepBullet stays when a player's shot overlaps it.
 */
#include "EnemyScene.h"

#include "enemies/CreepBullet.h"
#include "enemies/EnemyBullet.h"

#include "core/Pooling.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SpriteRenderer.h"

#include <any>

using engine::GameObject;
using engine::Vector3;

namespace {
struct BulletTest : EnemyScene {
    BulletTest() {
        if (!engine::Templates::Exists("Prefabs/Effects/BulletExplode"))
            engine::Templates::Register("Prefabs/Effects/BulletExplode", [](GameObject&) {});
        engine::Templates::Register("Prefabs/Bullets/TestCreepBullet", [](GameObject& root) {
            root.setTag("Bullet");
            root.setLayer(engine::LayerMask::NameToLayer("EnemyBullet"));
            root.AddComponent<engine::SpriteRenderer>("enemy_bullet");
            root.AddComponent<engine::BoxCollider2D>()->setSize({0.2f, 0.2f});
            // Names the effect that is counted below, so one check serves both kinds of bullet.
            root.AddComponent<CreepBullet>()->bullletExplodeName = "EnemyBulletExplode";
        });
        engine::Templates::Register("Prefabs/Bullets/TestPlayerShot", [](GameObject& root) {
            root.setTag("Bullet");
            root.setLayer(engine::LayerMask::NameToLayer("PlayerBullet"));
            root.AddComponent<engine::BoxCollider2D>()->setSize({0.2f, 0.2f});
            root.AddComponent<Bullet>();
        });
    }
    // A bullet in the match's live list, flying down from the position.
    Bullet* Fire(const char* name, Vector3 position, float speed) {
        Bullet* bullet = Pooling::Instance()->SpawnBullet<Bullet>(name);
        bullet->Setup({0, -1}, speed, 10);
        bullet->transform()->setPosition(position);
        // LiveBullets reads this list, so the bullet has to be entered here to be counted.
        match->AddEnemyBullet(bullet);
        return bullet;
    }
};
} // namespace

TEST_F(BulletTest, EveryWayOutTakesTheBulletOffTheListAndBackIntoTheStore) {
    struct Case {
        const char* name;
        const char* way;
    };
    // TestCreepBullet has no row for being shot down, because the player's fire does not stop it,
    // as the next test checks.
    for (Case c : {Case{"EnemyBullet", "off screen"}, Case{"EnemyBullet", "ship hit"},
                   Case{"EnemyBullet", "shot down"}, Case{"TestCreepBullet", "off screen"},
                   Case{"TestCreepBullet", "ship hit"}}) {
        SCOPED_TRACE(std::string(c.name) + " " + c.way);
        std::string way = c.way;
        // The off-screen case starts low at speed 10 to be gone within the second below; the
        // others stand still at the centre, so that the staged hit is what removes them.
        Bullet* bullet = Fire(c.name, {0, way == "off screen" ? -5.5f : 0, 0}, way == "off screen" ? 10 : 0);
        host.Step(2);
        ASSERT_EQ(LiveBullets().size(), 1u);
        Bullet* shot = nullptr;
        if (way == "ship hit") {
            // Called directly with no target, twice, to act out two contact reports in one step.
            bullet->HitEnemy(nullptr);
            bullet->HitEnemy(nullptr);
            EXPECT_EQ(ActiveCount("EnemyBulletExplode"), 1) << "a second report of the same hit does nothing";
        } else if (way == "shot down") {
            shot = Pooling::Instance()->SpawnBullet<Bullet>("TestPlayerShot");
            shot->Setup({0, 1}, 0, 10);
            shot->transform()->setPosition({0, 0, 0});
        }
        host.StepSeconds(1);
        EXPECT_TRUE(LiveBullets().empty());
        EXPECT_TRUE(bullet->inPool);
        EXPECT_FALSE(bullet->gameObject()->activeSelf());
        if (shot) {
            EXPECT_TRUE(shot->inPool) << "the player's projectile is used up too";
        }
        // Waits for the explosion to be parked, so that the next row counts its own alone.
        host.StepSeconds(1.1);
        EXPECT_EQ(ActiveCount("EnemyBulletExplode"), 0);
    }
}

TEST_F(BulletTest, ACreepBulletIsNotStoppedByThePlayersFire) {
    Bullet* bullet = Fire("TestCreepBullet", {0, 0, 0}, 0);
    Bullet* shot = Pooling::Instance()->SpawnBullet<Bullet>("TestPlayerShot");
    shot->Setup({0, 1}, 0, 10);
    shot->transform()->setPosition({0, 0, 0});
    // Three steps give the overlap time to be reported before its lack of effect is checked.
    host.Step(3);
    EXPECT_EQ(LiveBullets().size(), 1u);
    EXPECT_FALSE(bullet->inPool);
}
