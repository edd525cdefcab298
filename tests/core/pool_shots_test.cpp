/*
 * Fires shots through the engine and checks where their bullets come from and go back to. Creating
 * Pooling makes it the bullet pool the engine uses, so a shot spawns from it and
 * BulletPool::Current().ReturnBullet() parks the bullet there; once the scene that owned it is
 * gone, the engine falls back to building and destroying. The tests hold the fired objects as
 * Refs, which turn false when the object is destroyed, and that tells parked from destroyed.
 */
#include "arena/Bullet.h"
#include "core/Pooling.h"

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Scene.h"
#include "engine/object/Template.h"
#include "engine/shots/BulletMover.h"
#include "engine/shots/BulletPool.h"
#include "engine/shots/LinearShot.h"
#include "engine/testing/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {
struct PoolShotsTest : ::testing::Test {
    engine::testing::TestHost host;
    PoolShotsTest() {
        // The pool finds the gun's Pellet under this prefix. Two empty scenes are enough for a
        // scene change.
        engine::Templates::Register("Prefabs/Bullets/Pellet",
                                    [](GameObject& root) { root.AddComponent<Bullet>(); });
        engine::SceneManager::Register("ShotsA", [] {});
        engine::SceneManager::Register("ShotsB", [] {});
        host.LoadScene("ShotsA");
    }

    static engine::LinearShot* MakeGun(Vector3 at) {
        GameObject* go = GameObject::Create("gun");
        go->transform()->setPosition(at);
        auto* shot = go->AddComponent<engine::LinearShot>();
        shot->bulletName = "Pellet";
        shot->bulletNum = 3;
        shot->nextLineDelay = 0; // the whole line is fired within Shot()
        return shot;
    }
    static std::vector<Ref<GameObject>> Fired() {
        std::vector<Ref<GameObject>> out;
        for (Bullet* bullet : engine::FindObjectsOfType<Bullet>())
            out.emplace_back(bullet->gameObject());
        return out;
    }
    // Takes copies so sorting leaves the caller's lists alone, and sorts by address because two
    // searches need not list the objects in the same order. std::less gives a total order even for
    // unrelated pointers, which plain < does not promise.
    static bool SameObjects(std::vector<Ref<GameObject>> a, std::vector<Ref<GameObject>> b) {
        auto byAddress = [](const Ref<GameObject>& x, const Ref<GameObject>& y) {
            return std::less<GameObject*>()(x.get(), y.get());
        };
        std::sort(a.begin(), a.end(), byAddress);
        std::sort(b.begin(), b.end(), byAddress);
        return a == b;
    }
};
} // namespace

TEST_F(PoolShotsTest, ShotsTakeTheirBulletsFromThePoolAndGiveThemBackForTheNextShot) {
    Pooling* pool = Pooling::Instance();
    engine::LinearShot* gun = MakeGun({1, 2, 0});
    gun->Shot();
    std::vector<Ref<GameObject>> first = Fired();
    ASSERT_EQ(first.size(), 3u);
    for (const Ref<GameObject>& bullet : first) {
        EXPECT_EQ(bullet->transform()->parent()->name(), "BulletContainer");
        // No step has run since the shot, so the bullets still stand at the gun.
        EXPECT_EQ(bullet->transform()->position(), (Vector3{1, 2, 0}));
        EXPECT_FLOAT_EQ(bullet->transform()->rotationZ(), 180);
        EXPECT_TRUE(bullet->GetComponent<engine::BulletMover>()->moving());
        EXPECT_FALSE(bullet->GetComponent<Bullet>()->inPool);
    }

    // Let the bullets leave the gun first, so that the position check after the next shot proves
    // they were placed again.
    host.Step(5);
    for (const Ref<GameObject>& bullet : first)
        engine::BulletPool::Current().ReturnBullet(bullet.get());
    // A destroyed object is gone by the end of a step, so step before testing the Refs.
    host.Step();
    for (const Ref<GameObject>& bullet : first) {
        ASSERT_TRUE(bullet) << "a returned bullet is parked, not destroyed";
        EXPECT_TRUE(bullet->GetComponent<Bullet>()->inPool);
        EXPECT_FALSE(bullet->activeSelf());
    }

    // A delayed return asked before the bullet went back through the shot must not park it once the
    // next shot has it again.
    pool->ReturnBullet(first[0]->GetComponent<Bullet>(), 0.5f);
    // Moving the gun makes the old and new starting points differ.
    gun->transform()->setPosition({-1, 0, 0});
    gun->Shot();
    std::vector<Ref<GameObject>> second = Fired();
    EXPECT_TRUE(SameObjects(first, second)) << "the next shot reuses the parked bullets";
    for (const Ref<GameObject>& bullet : second) {
        EXPECT_TRUE(bullet->activeSelf());
        EXPECT_EQ(bullet->transform()->position(), (Vector3{-1, 0, 0}));
        EXPECT_TRUE(bullet->GetComponent<engine::BulletMover>()->moving());
    }
    // 0.6 s carries the clock past the 0.5 s delay, so a return that had not lapsed would have
    // parked the bullet by now.
    host.StepSeconds(0.6);
    EXPECT_FALSE(first[0]->GetComponent<Bullet>()->inPool);
    EXPECT_TRUE(first[0]->activeSelf());

    // An object that never came from the pool is not parked in it.
    Ref<GameObject> stranger = GameObject::Create("stranger");
    engine::BulletPool::Current().ReturnBullet(stranger.get());
    host.Step();
    // Not parked means destroyed here: the Ref is empty after the step.
    EXPECT_FALSE(stranger);
}

TEST_F(PoolShotsTest, AfterASceneChangeTheNewScenesPoolServesTheShots) {
    Ref<Pooling> old = Pooling::Instance();
    MakeGun({})->Shot();
    std::vector<Ref<GameObject>> before = Fired();
    ASSERT_EQ(before.size(), 3u);

    // Nothing may call Pooling::Instance() between here and the unpooled shot, since that would
    // create a new pool for the engine to use.
    engine::SceneManager::LoadScene("ShotsB");
    host.Step();
    ASSERT_FALSE(old);
    EXPECT_FALSE(before[0]) << "the old pool's bullets went with it";

    // Without a pool the shots build from a template of the name itself and no longer reach the old one.
    engine::Templates::Register("Pellet", [](GameObject& root) { root.AddComponent<Bullet>(); });
    MakeGun({})->Shot();
    std::vector<Ref<GameObject>> unpooled = Fired();
    ASSERT_EQ(unpooled.size(), 3u);
    EXPECT_EQ(unpooled[0]->transform()->parent(), nullptr);
    for (const Ref<GameObject>& bullet : unpooled)
        engine::BulletPool::Current().ReturnBullet(bullet.get());
    host.Step();
    EXPECT_TRUE(Fired().empty()) << "the default destroys what comes back";

    Pooling* fresh = Pooling::Instance();
    engine::LinearShot* gun = MakeGun({});
    gun->Shot();
    std::vector<Ref<GameObject>> pooled = Fired();
    ASSERT_EQ(pooled.size(), 3u);
    for (const Ref<GameObject>& bullet : pooled)
        EXPECT_EQ(bullet->transform()->parent()->parent(), fresh->myTransform());
    for (const Ref<GameObject>& bullet : pooled)
        engine::BulletPool::Current().ReturnBullet(bullet.get());
    // Fired again without a step: returned bullets can be reused at once, and no extra ones are
    // built.
    gun->Shot();
    EXPECT_TRUE(SameObjects(pooled, Fired()));
}
