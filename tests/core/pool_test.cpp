/*
 * Pins down how Pooling hands out objects and takes them back. Plain objects sit in a folder named
 * after the key they were returned with and leave it oldest first; bullets and flares stay in
 * lists and are matched by name and a set inPool flag; explosions have lists too, where inactive
 * means free. A spawn that finds nothing free builds from a template and throws ContentError when
 * there is none. Returns take a delay in real seconds, and 0 acts at once. The pool belongs to its
 * scene and goes with it.
 */
#include "arena/Bullet.h"
#include "core/Pooling.h"
#include "ships/weapons/Flare.h"

#include "engine/io/ContentError.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Scene.h"
#include "engine/object/Template.h"
#include "engine/testing/TestHost.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {
struct PoolTest : ::testing::Test {
    engine::testing::TestHost host;
    PoolTest() {
        // Spawn calls complete the path themselves: SpawnObject takes the part after Prefabs/ from
        // the caller, SpawnEnemy uses Enemies/, SpawnBullet Bullets/ and SpawnFlare Flares/. A
        // name may hold a further path, as BossBullet/EnemyBullet does.
        engine::Templates::Register("Prefabs/Effects/Spark", [](GameObject&) {});
        engine::Templates::Register("Prefabs/Enemies/Creep", [](GameObject&) {});
        engine::Templates::Register("Prefabs/Bullets/Shot",
                                    [](GameObject& root) { root.AddComponent<Bullet>(); });
        engine::Templates::Register("Prefabs/Bullets/BossBullet/EnemyBullet",
                                    [](GameObject& root) { root.AddComponent<Bullet>(); });
        engine::Templates::Register("Prefabs/Flares/Clone",
                                    [](GameObject& root) { root.AddComponent<Flare>(); });
        engine::SceneManager::Register("PoolA", [] {});
        engine::SceneManager::Register("PoolB", [] {});
        host.LoadScene("PoolA");
    }
    // The time scale outlives the test, and this runs even when an ASSERT returns early, so a
    // paused test cannot freeze the next one.
    ~PoolTest() override { engine::Time::setTimeScale(1); }
    Transform* FolderOf(const char* name) { return Pooling::Instance()->myTransform()->Find(name); }
};
} // namespace

TEST_F(PoolTest, FoldersHandOutFirstInFirstOutUnderTheNameTheyWereReturnedWith) {
    Pooling* pool = Pooling::Instance();
    EXPECT_EQ(pool->gameObject()->name(), "Pooling");
    EXPECT_EQ(pool->myTransform()->position(), (Vector3{0, 15, 0}));
    for (const char* container :
         {"BulletContainer", "BulletExplodeContainer", "FlareContainer", "FlareExplodeContainer"})
        EXPECT_NE(pool->myTransform()->Find(container), nullptr) << container;

    GameObject* first = pool->SpawnObject("Spark", "Effects/");
    ASSERT_NE(FolderOf("Spark"), nullptr) << "the first spawn makes the folder";
    EXPECT_EQ(FolderOf("Spark")->childCount(), 0);
    EXPECT_EQ(first->name(), "Spark");
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform()->parent(), nullptr);

    GameObject* second = pool->SpawnObject("Spark", Vector3{1, 2, 0}, false, "Effects/");
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(second->transform()->position(), (Vector3{1, 2, 0}));

    // Moved away from the origin so the zero local position below shows that parking resets it.
    first->transform()->setPosition({5, 5, 0});
    pool->ReturnObject("Spark", first, 0);
    pool->ReturnObject("Spark", second, 0);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->transform()->parent(), FolderOf("Spark"));
    EXPECT_EQ(first->transform()->localPosition(), (Vector3{}));

    // first was returned before second, so it comes out first, with the position and rotation of
    // this call.
    EXPECT_EQ(pool->SpawnObject("Spark", Vector3{3, 4, 0}, 90, true, "Effects/"), first);
    EXPECT_EQ(first->transform()->position(), (Vector3{3, 4, 0}));
    EXPECT_FLOAT_EQ(first->transform()->rotationZ(), 90);
    EXPECT_EQ(first->transform()->parent(), nullptr);
    EXPECT_EQ(pool->SpawnObject("Spark", "Effects/"), second);

    // A folder key wins over the object's own name, "/" and all.
    pool->ReturnObject("Boss/Spark", second, 0);
    EXPECT_EQ(second->name(), "Boss/Spark");
    // No template is registered at Prefabs/Effects/Boss/Spark, so this can only succeed by finding
    // the renamed object.
    EXPECT_EQ(pool->SpawnObject("Boss/Spark", "Effects/"), second);
    // Both earlier objects have left the Spark folder by now, so a new one is built.
    EXPECT_NE(pool->SpawnObject("Spark", "Effects/"), second);

    GameObject* creep = pool->SpawnEnemy("Creep", false);
    EXPECT_EQ(creep->name(), "Creep");
    EXPECT_FALSE(creep->activeSelf());
    EXPECT_THROW(pool->SpawnObject("Nothing", "Others/"), engine::ContentError);
}

TEST_F(PoolTest, TypedListsReuseOnlyParkedEntriesOfTheName) {
    Pooling* pool = Pooling::Instance();
    // The list grows in the order things are built: a, b, boss, then c. Each spawn walks it from
    // the front and takes the first entry whose name fits and whose inPool is set.
    Bullet* a = pool->SpawnBullet<Bullet>("Shot");
    EXPECT_FALSE(a->inPool);
    EXPECT_EQ(a->gameObject()->name(), "Shot");
    EXPECT_EQ(a->myTransform()->parent()->name(), "BulletContainer");

    Bullet* b = pool->SpawnBullet<Bullet>("Shot");
    EXPECT_NE(a, b) << "an entry with inPool clear is skipped";
    Bullet* boss = pool->SpawnBullet<Bullet>("BossBullet/EnemyBullet");
    pool->ReturnBullet(boss, 0);
    pool->ReturnBullet(b, 0);
    EXPECT_TRUE(b->inPool);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(b->myTransform()->parent()->name(), "BulletContainer");

    a->inPool = false;
    EXPECT_EQ(pool->SpawnBullet<Bullet>("Shot"), b)
        << "the first parked entry of the name, not another name's";
    pool->ReturnBullet(a, 0);
    pool->ReturnBullet(b, 0);
    EXPECT_EQ(pool->SpawnBullet<Bullet>("Shot"), a) << "list order, not parking order";
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(pool->SpawnBullet<Bullet>("Shot"), b);
    Bullet* c = pool->SpawnBullet<Bullet>("Shot");
    EXPECT_TRUE(c != a && c != b);
    pool->ReturnBullet(c, 0);
    EXPECT_EQ(pool->SpawnBullet<Bullet>("Shot"), c) << "past a parked bullet of another name";
    EXPECT_EQ(pool->SpawnBullet<Bullet>("BossBullet/EnemyBullet"), boss) << "which is still found";

    Flare* clone = pool->SpawnFlare<Flare>("Clone");
    EXPECT_EQ(clone->myTransform()->parent()->name(), "FlareContainer");
    pool->ReturnFlare(clone, 0);
    EXPECT_TRUE(clone->inPool);
    EXPECT_EQ(pool->SpawnFlare<Flare>("Clone"), clone);
    EXPECT_THROW(pool->SpawnBullet<Bullet>("Missing"), engine::ContentError);

    // Explosions are bare Transforms with no inPool flag; the active state of the object decides
    // whether one is free.
    Transform* blast = pool->SpawnBulletExplode("Spark", {1, 1, 0});
    EXPECT_EQ(blast->parent()->name(), "BulletExplodeContainer");
    EXPECT_EQ(blast->position(), (Vector3{1, 1, 0}));
    EXPECT_NE(pool->SpawnBulletExplode("Spark", {0, 0, 0}), blast) << "an active explosion is in use";
    pool->ReturnBulletExplode(blast, 0);
    EXPECT_FALSE(blast->gameObject()->activeSelf());
    EXPECT_EQ(pool->SpawnBulletExplode("Spark", {2, 3, 0}), blast);
    EXPECT_EQ(blast->position(), (Vector3{2, 3, 0}));
    EXPECT_NE(pool->SpawnFlareExplode("Spark", {0, 0, 0}), blast) << "flare explosions have their own list";
}

TEST_F(PoolTest, DelayedReturnsCountRealTimeThroughAPause) {
    Pooling* pool = Pooling::Instance();
    Bullet* bullet = pool->SpawnBullet<Bullet>("Shot");
    GameObject* spark = pool->SpawnObject("Spark", "Effects/");
    Transform* blast = pool->SpawnFlareExplode("Spark", {});
    // With the time scale at 0 game time stands still, so a delay counted in it would never run
    // out.
    engine::Time::setTimeScale(0);
    pool->ReturnBullet(bullet, 1.5f);
    pool->ReturnObject("Spark", spark, 1.5f);
    pool->ReturnFlareExplode(blast, 1.5f);

    // The two waits reach 1.4 s and 1.6 s, one on each side of the 1.5 s delay.
    host.StepSeconds(1.4);
    EXPECT_TRUE(bullet->gameObject()->activeSelf());
    EXPECT_FALSE(bullet->inPool);
    EXPECT_TRUE(spark->activeSelf());
    EXPECT_TRUE(blast->gameObject()->activeSelf());

    host.StepSeconds(0.2);
    EXPECT_TRUE(bullet->inPool);
    EXPECT_FALSE(bullet->gameObject()->activeSelf());
    EXPECT_EQ(spark->transform()->parent(), FolderOf("Spark"));
    EXPECT_FALSE(blast->gameObject()->activeSelf());
    EXPECT_EQ(pool->SpawnBullet<Bullet>("Shot"), bullet);
}

TEST_F(PoolTest, ADelayedReturnLapsesWhenTheObjectWasHandedOutAgain) {
    Pooling* pool = Pooling::Instance();
    Bullet* bullet = pool->SpawnBullet<Bullet>("Shot");
    GameObject* spark = pool->SpawnObject("Spark", "Effects/");
    Transform* blast = pool->SpawnBulletExplode("Spark", {});

    pool->ReturnBullet(bullet, 1);
    pool->ReturnObject("Spark", spark, 1);
    pool->ReturnBulletExplode(blast, 1);
    // Timeline: the returns are due at 1.0 s, the objects come back and go out again at 0.5 s, and
    // the check runs at 1.5 s.
    host.StepSeconds(0.5);
    // Back early and handed out again while the first returns still wait.
    pool->ReturnBullet(bullet, 0);
    pool->ReturnObject("Spark", spark, 0);
    pool->ReturnBulletExplode(blast, 0);
    // ASSERT, because the checks below say nothing unless the very same objects are in use again.
    // inPool alone cannot tell the two hand-outs apart: it is clear both when the return was asked
    // for and when it falls due.
    ASSERT_EQ(pool->SpawnBullet<Bullet>("Shot"), bullet);
    ASSERT_EQ(pool->SpawnObject("Spark", "Effects/"), spark);
    ASSERT_EQ(pool->SpawnBulletExplode("Spark", {}), blast);

    host.StepSeconds(1);
    EXPECT_FALSE(bullet->inPool) << "the stale return must not park a bullet in use";
    EXPECT_TRUE(bullet->gameObject()->activeSelf());
    EXPECT_TRUE(spark->activeSelf());
    EXPECT_EQ(spark->transform()->parent(), nullptr);
    EXPECT_TRUE(blast->gameObject()->activeSelf());

    // A delayed return made for the current hand-out still applies.
    pool->ReturnBullet(bullet, 0.5f);
    host.StepSeconds(0.6);
    EXPECT_TRUE(bullet->inPool);
}

TEST_F(PoolTest, ASceneChangeBringsANewEmptyPool) {
    Pooling* old = Pooling::Instance();
    // A Ref, because a raw pointer could not be tested once the scene has taken the object.
    engine::Ref<GameObject> parked = old->SpawnObject("Spark", "Effects/");
    Bullet* bullet = old->SpawnBullet<Bullet>("Shot");
    old->ReturnObject("Spark", parked, 0);
    old->ReturnBullet(bullet, 5); // pending when the scene goes
    engine::Ref<Pooling> oldRef = old;

    engine::SceneManager::LoadScene("PoolB");
    host.Step();
    EXPECT_FALSE(oldRef);
    EXPECT_FALSE(parked) << "parked objects go with the pool";

    Pooling* fresh = Pooling::Instance();
    EXPECT_EQ(fresh->myTransform()->position(), (Vector3{0, 15, 0}));
    // A folder is made by the first spawn of its name, so a new pool has none, whatever the old
    // one held.
    EXPECT_EQ(fresh->myTransform()->Find("Spark"), nullptr);
    GameObject* spark = fresh->SpawnObject("Spark", "Effects/");
    EXPECT_EQ(spark->name(), "Spark");
    // Runs past the 5 s return asked of the old pool. Nothing is checked afterwards; the point is
    // that the steps finish with that pool gone.
    host.StepSeconds(6);
}
