// A busy moment of a level: enemies in formation, thousands of bullets both ways, pick-ups falling,
// all colliding under the game's layer matrix, stepped frame by frame at 60 fps with the fixed step.
#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/shots/BulletMover.h"
#include "engine/testing/TestHost.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <time.h>
#include <vector>

using namespace engine;

namespace {
constexpr float kMaxY = 6.4f;
// The field widens with the scene's scale, so that every scale has the base case's density and the
// figures show how the work grows with the number of objects.
float kMaxX = 3.6f;

// Bullets and pick-ups that leave the field, or are used up, are parked and put back in play by the
// spawner, as a pool would.
struct Reuse : Component {
    void Update() override {
        Vector3 p = transform()->position();
        if (p.x < -kMaxX - 1 || p.x > kMaxX + 1 || p.y < -kMaxY - 1 || p.y > kMaxY + 1)
            gameObject()->SetActive(false);
    }
};

// What a hit target does with the bullet that touched it: takes it out of play.
struct Target : Component {
    int hits = 0;
    void OnTriggerEnter2D(Collider2D* other) override {
        if (other->CompareTag("Bullet")) {
            ++hits;
            other->gameObject()->SetActive(false);
        }
    }
};

// An enemy bullet that a player bullet touches: both go.
struct Shootable : Component {
    void OnTriggerEnter2D(Collider2D* other) override {
        if (other->gameObject()->layer() == LayerMask::NameToLayer("PlayerBullet")) {
            other->gameObject()->SetActive(false);
            gameObject()->SetActive(false);
        }
    }
};

struct Spawner : Component {
    std::vector<GameObject*> playerBullets, enemyBullets, items;
    void Update() override {
        for (GameObject* b : playerBullets)
            if (!b->activeSelf())
                Launch(b, {Random::Range(-kMaxX * 0.6f, kMaxX * 0.6f), -kMaxY + 0.5f},
                       Random::Range(-8.f, 8.f), 12);
        for (GameObject* b : enemyBullets)
            if (!b->activeSelf())
                Launch(b, {Random::Range(-kMaxX, kMaxX), Random::Range(1.f, kMaxY)},
                       Random::Range(110.f, 250.f), 3);
        for (GameObject* i : items)
            if (!i->activeSelf())
                Launch(i, {Random::Range(-kMaxX, kMaxX), kMaxY}, 180, 1);
    }
    static void Launch(GameObject* go, Vector2 at, float angle, float speed) {
        go->transform()->setPosition(at);
        go->SetActive(true);
        go->GetComponent<BulletMover>()->Begin(angle, speed, 0);
    }
};

GameObject* Body(const char* name, const char* layer, Vector2 at, float radius) {
    auto* go = GameObject::Create(name);
    go->setLayer(LayerMask::NameToLayer(layer));
    go->transform()->setPosition(at);
    go->AddComponent<CircleCollider2D>()->setRadius(radius);
    return go;
}

GameObject* Moving(const char* name, const char* layer, float radius, bool bullet) {
    auto* go = Body(name, layer, {}, radius);
    if (bullet)
        go->setTag("Bullet");
    go->AddComponent<Rigidbody2D>();
    go->AddComponent<BulletMover>();
    go->AddComponent<Reuse>();
    go->SetActive(false);
    return go;
}

// Builds the scene at `scale` times the base counts: 300 enemies, 1,000 player and 1,000 enemy
// bullets, 60 pick-ups and the ship.
void BuildScene(int scale) {
    kMaxX = 3.6f * static_cast<float>(scale);
    auto* spawner = GameObject::Create("spawner")->AddComponent<Spawner>();
    int enemies = 300 * scale;
    int columns = 20 * scale;
    for (int i = 0; i < enemies; ++i) {
        float x =
            -kMaxX + (2 * kMaxX) * (static_cast<float>(i % columns) + 0.5f) / static_cast<float>(columns);
        float y = 0.5f + 0.35f * static_cast<float>(i / columns);
        Body("enemy", "Enemy", {x, y}, 0.15f)->AddComponent<Target>();
    }
    Body("ship", "Ship", {0, -5}, 0.3f)->AddComponent<Target>();
    for (int i = 0; i < 1000 * scale; ++i) {
        spawner->playerBullets.push_back(Moving("shot", "PlayerBullet", 0.06f, true));
        spawner->enemyBullets.push_back(Moving("enemyShot", "EnemyBullet", 0.08f, true));
        spawner->enemyBullets.back()->AddComponent<Shootable>();
    }
    for (int i = 0; i < 60 * scale; ++i)
        spawner->items.push_back(Moving("coin", "Item", 0.15f, false));
}

struct Scene {
    engine::testing::TestHost host{42};
    explicit Scene(int scale) {
        SceneManager::Register("Busy", [scale] { BuildScene(scale); });
        host.LoadScene("Busy");
        host.Step(120); // every bullet in flight, every list at its working size
    }
};

// Time on this thread only: the machine is shared, and a frame runs on one core.
double ThreadMicros() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

void BM_BusyMoment(benchmark::State& state) {
    int scale = static_cast<int>(state.range(0));
    Scene scene(scale);
    std::vector<double> frames;
    frames.reserve(600);
    size_t allocated = 0;
    for (auto _ : state) {
        frames.clear();
        size_t before = bench::Allocations();
        for (int i = 0; i < 600; ++i) {
            double t0 = ThreadMicros();
            scene.host.Step(1, 1.0 / 60);
            frames.push_back(ThreadMicros() - t0);
        }
        allocated = bench::Allocations() - before;
    }
    state.counters["median_us"] = Percentile(frames, 0.5);
    state.counters["p99_us"] = Percentile(frames, 0.99);
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / 600.0;
    state.counters["colliders"] = static_cast<double>(300 * scale + 2000 * scale + 60 * scale + 1);
    state.counters["contacts"] = static_cast<double>(Physics2D::contactCount());
}
BENCHMARK(BM_BusyMoment)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// The collision step alone, with the grid, against testing every pair of the same colliders.
void BM_CollisionGrid(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state)
        Physics2D::Step();
    state.counters["contacts"] = static_cast<double>(Physics2D::contactCount());
}
BENCHMARK(BM_CollisionGrid)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_CollisionBruteForce(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    Physics2D::Step();
    size_t grid = Physics2D::contactCount(), brute = 0;
    for (auto _ : state) {
        Physics2D::SyncTransforms();
        brute = Physics2D::CountPairsBruteForce();
    }
    if (brute != grid)
        state.SkipWithError("the grid and the all-pairs check found different contacts");
    state.counters["contacts"] = static_cast<double>(brute);
}
BENCHMARK(BM_CollisionBruteForce)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
