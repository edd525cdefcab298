// A busy moment of a level: enemies in formation, thousands of bullets both ways, pick-ups falling,
// all colliding under the game's layer matrix, stepped frame by frame at 60 fps with the fixed step.
//
// BM_BusyMomentFlat does the same work on plain arrays (same scene, same random draws, same grid and
// enter/stay/exit bookkeeping, same reactions) and checks that every frame launches, hits and loses
// as many bullets as the engine's run: it is what this frame costs on this machine without objects.
#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/shots/BulletMover.h"
#include "engine/testing/TestHost.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <box2d/b2_settings.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <map>
#include <string>
#include <time.h>
#include <vector>

using namespace engine;

namespace {
// Plays one crowded scene twice, as engine objects and as plain arrays, and times each frame on
// the thread's own clock. Both runs draw launches from the same functions, add to the global
// counts and read the global field width, so that width must be set before anything is placed. The
// engine run leaves its counts in a map keyed by scale, and the flat run compares itself with
// them, starting an engine run first if the scale is absent. The remaining benchmarks time
// unloading that scene, and the collision step alone against an all-pairs count.
constexpr float kMaxY = 6.4f;
// Two seconds of play. A player shot covers the 13.3 units from its launch to the upper limit in
// about 1.1 s, so relaunches are already part of the frames before measuring starts.
constexpr int kWarmFrames = 120;
constexpr int kMeasuredFrames = 600;
constexpr float kShotRadius = 0.06f, kEnemyShotRadius = 0.08f, kItemRadius = 0.15f, kEnemyRadius = 0.15f;
constexpr float kShipRadius = 0.3f;
constexpr float kShotSpeed = 12, kEnemyShotSpeed = 3, kItemSpeed = 1;
// The field widens with the scene's scale, so that every scale has the base case's density and the
// figures show how the work grows with the number of objects.
float kMaxX = 3.6f;

// What happened in one frame; the flat run must match the engine's frame by frame.
struct Counts {
    int launches = 0, hits = 0, escapes = 0;
    bool operator==(const Counts&) const = default;
};
// Shared by both runs: zeroed before each frame and copied out after it, so a frame's events must
// all be added in between.
Counts counts;

// The margin of one unit keeps a coin launched on the top edge, y = 6.4, in play: it escapes only
// beyond 7.4, or beyond 4.6 sideways at scale 1.
bool Escaped(Vector3 p) {
    return p.x < -kMaxX - 1 || p.x > kMaxX + 1 || p.y < -kMaxY - 1 || p.y > kMaxY + 1;
}

// Bullets and pick-ups that leave the field, or are used up, are parked and put back in play by the
// spawner, as a pool would.
struct Reuse : Component {
    void Update() override {
        if (Escaped(transform()->position())) {
            ++counts.escapes;
            gameObject()->SetActive(false);
        }
    }
};

// What a hit target does with the bullet that touched it: takes it out of play.
struct Target : Component {
    // Only the bullet is parked, so the enemy or ship stays for the whole run. Coins carry no tag
    // and pass through without counting.
    void OnTriggerEnter2D(Collider2D* other) override {
        if (other->CompareTag("Bullet")) {
            ++counts.hits;
            other->gameObject()->SetActive(false);
        }
    }
};

// An enemy bullet that a player bullet touches: both go. The layer is looked up once, as game code does.
struct Shootable : Component {
    int playerBullet = LayerMask::NameToLayer("PlayerBullet");
    // Player bullets have no such handler, so a meeting of two bullets counts as one hit although
    // both are parked.
    void OnTriggerEnter2D(Collider2D* other) override {
        if (other->gameObject()->layer() == playerBullet) {
            ++counts.hits;
            other->gameObject()->SetActive(false);
            gameObject()->SetActive(false);
        }
    }
};

// Where a parked bullet or pick-up goes back into play, drawn in this order.
struct Launch {
    Vector2 at;
    // In degrees, 0 being up and growing anticlockwise: 90 flies left and 180 straight down.
    float angle;
};
Launch PlayerShotLaunch() {
    float x = Random::Range(-kMaxX * 0.6f, kMaxX * 0.6f);
    return {{x, -kMaxY + 0.5f}, Random::Range(-8.f, 8.f)};
}
// The draws are x, y, then angle. Changing their order or number shifts every later random value
// in both runs. Angles from 110 to 250 all point downwards, by at least a third of the speed.
Launch EnemyShotLaunch() {
    float x = Random::Range(-kMaxX, kMaxX);
    float y = Random::Range(1.f, kMaxY);
    return {{x, y}, Random::Range(110.f, 250.f)};
}
Launch ItemLaunch() {
    return {{Random::Range(-kMaxX, kMaxX), kMaxY}, 180};
}

// Relaunches whatever it finds inactive, list by list. The flat run walks its lists in the same
// order, which keeps the random draws aligned. Everything starts parked, so the first update
// launches all 2,060 bodies at scale 1.
struct Spawner : Component {
    std::vector<GameObject*> playerBullets, enemyBullets, items;
    void Update() override {
        for (GameObject* b : playerBullets)
            if (!b->activeSelf())
                Put(b, PlayerShotLaunch(), kShotSpeed);
        for (GameObject* b : enemyBullets)
            if (!b->activeSelf())
                Put(b, EnemyShotLaunch(), kEnemyShotSpeed);
        for (GameObject* i : items)
            if (!i->activeSelf())
                Put(i, ItemLaunch(), kItemSpeed);
    }
    // The position is set while the object is still inactive, so it comes back into play at its
    // launch place and not where it was parked.
    static void Put(GameObject* go, Launch launch, float speed) {
        ++counts.launches;
        go->transform()->setPosition(launch.at);
        go->SetActive(true);
        go->GetComponent<BulletMover>()->Begin(launch.angle, speed, 0);
    }
};

GameObject* Body(const char* name, const char* layer, Vector2 at, float radius) {
    auto* go = GameObject::Create(name);
    go->setLayer(LayerMask::NameToLayer(layer));
    go->transform()->setPosition(at);
    go->AddComponent<CircleCollider2D>()->setRadius(radius);
    return go;
}

// Returned inactive, which is what makes the spawner launch it. Without the bullet flag the object
// stays untagged and targets ignore it.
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

int EnemyCount(int scale) {
    return 300 * scale;
}
// Columns grow with the field's width, so the spacing stays 7.2 / 20 = 0.36 and there are 15 rows
// at every scale. With a radius of 0.15, neighbours never overlap.
int Columns(int scale) {
    return 20 * scale;
}
// At scale 1, enemy 25 falls in column 5 of row 1: x = -3.6 + 7.2 * 5.5 / 20 = -1.62 and y = 0.85.
Vector2 EnemyPlace(int i, int scale) {
    int columns = Columns(scale);
    float x = -kMaxX + (2 * kMaxX) * (static_cast<float>(i % columns) + 0.5f) / static_cast<float>(columns);
    return {x, 0.5f + 0.35f * static_cast<float>(i / columns)};
}
constexpr Vector2 kShipPlace{0, -5};

// Builds the scene at `scale` times the base counts: 300 enemies, 1,000 player and 1,000 enemy
// bullets, 60 pick-ups and the ship.
void BuildScene(int scale) {
    // Must come first: the enemy places below and every later launch read it. It keeps this value
    // until another scene is built.
    kMaxX = 3.6f * static_cast<float>(scale);
    auto* spawner = GameObject::Create("spawner")->AddComponent<Spawner>();
    for (int i = 0; i < EnemyCount(scale); ++i)
        Body("enemy", "Enemy", EnemyPlace(i, scale), kEnemyRadius)->AddComponent<Target>();
    Body("ship", "Ship", kShipPlace, kShipRadius)->AddComponent<Target>();
    // Player and enemy bullets are created in turn. The flat run adds its entries in the same
    // order, since creation order decides which contact is handled first.
    for (int i = 0; i < 1000 * scale; ++i) {
        spawner->playerBullets.push_back(Moving("shot", "PlayerBullet", kShotRadius, true));
        spawner->enemyBullets.push_back(Moving("enemyShot", "EnemyBullet", kEnemyShotRadius, true));
        spawner->enemyBullets.back()->AddComponent<Shootable>();
    }
    for (int i = 0; i < 60 * scale; ++i)
        spawner->items.push_back(Moving("coin", "Item", kItemRadius, false));
}

// A scene that is already warmed up once constructed. Its frame list includes the warm-up, so
// entry 120 is the first measured frame.
struct Scene {
    engine::testing::TestHost host{42};
    std::vector<Counts> frames; // what each frame did, from the first
    explicit Scene(int scale) {
        SceneManager::Register("Busy", [scale] { BuildScene(scale); });
        host.LoadScene("Busy");
        // Room for all 720 frames at once, so that recording a frame does not add to the
        // allocations being counted.
        frames.reserve(kWarmFrames + kMeasuredFrames);
        for (int i = 0; i < kWarmFrames; ++i) // every bullet in flight, every list at its working size
            Step();
    }
    void Step() {
        counts = {};
        host.Step(1, 1.0 / 60);
        frames.push_back(counts);
    }
};

// Time on this thread only: the machine is shared, and a frame runs on one core.
double ThreadMicros() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Takes a copy because it sorts. The index is p times the size, held to the last element: of 600
// values, 0.5 picks index 300 and 0.99 picks 594. The list must not be empty.
double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// The engine's frame-by-frame counts at each scale, kept for the flat run's check.
std::map<int, std::vector<Counts>>& EngineFrames() {
    // Lives as long as the process, so counts outlast the scene and the benchmark that produced
    // them.
    static std::map<int, std::vector<Counts>> frames;
    return frames;
}

// The allocation figure must cover the measured frames of a single run, as it is divided by their
// number and not by the iterations.
void ReportFrames(benchmark::State& state, const std::vector<double>& frames, size_t allocated, int scale) {
    state.counters["median_us"] = Percentile(frames, 0.5);
    state.counters["p99_us"] = Percentile(frames, 0.99);
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / kMeasuredFrames;
    // At scale 1 this is 300 enemies, 2,000 bullets, 60 coins and the ship: 2,361.
    state.counters["colliders"] = static_cast<double>(300 * scale + 2000 * scale + 60 * scale + 1);
}

// Either pointer may be null when only the frame counts are wanted. Building and warming the scene
// happen before the first allocation reading.
void RunEngine(int scale, std::vector<double>* frames, size_t* allocated) {
    Scene scene(scale);
    size_t before = bench::Allocations();
    for (int i = 0; i < kMeasuredFrames; ++i) {
        double t0 = ThreadMicros();
        scene.Step();
        if (frames)
            frames->push_back(ThreadMicros() - t0);
    }
    if (allocated)
        *allocated = bench::Allocations() - before;
    // Copied after the allocation reading, because the copy itself allocates.
    EngineFrames()[scale] = scene.frames;
}

void BM_BusyMoment(benchmark::State& state) {
    int scale = static_cast<int>(state.range(0));
    std::vector<double> frames;
    frames.reserve(kMeasuredFrames);
    size_t allocated = 0;
    for (auto _ : state)
        RunEngine(scale, &frames, &allocated);
    ReportFrames(state, frames, allocated, scale);
    // These totals cover all 720 frames, warm-up included, while the times cover only the last
    // 600.
    Counts total;
    for (const Counts& c : EngineFrames()[scale]) {
        total.launches += c.launches;
        total.hits += c.hits;
        total.escapes += c.escapes;
    }
    state.counters["hits"] = total.hits;
    state.counters["escapes"] = total.escapes;
}
// One iteration is a whole run with scene building and warm-up, so the per-frame cost is in the
// counters and not in the benchmark's own time.
BENCHMARK(BM_BusyMoment)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// The same frame on plain arrays: one entry per collider, in the engine's creation order.
class FlatMoment {
public:
    // An entry's index is its creation order, which the pair sorting relies on. At scale 1 the
    // enemies are 0 to 299, the ship 300, the first player shot 301 and the first enemy shot 302.
    explicit FlatMoment(int scale) : scale_(scale) {
        kMaxX = 3.6f * static_cast<float>(scale);
        int bodies = EnemyCount(scale) + 1 + 2060 * scale;
        for (auto* v : {&x_, &y_, &dx_, &dy_, &radius_})
            v->reserve(static_cast<size_t>(bodies));
        for (int i = 0; i < EnemyCount(scale); ++i)
            Add(EnemyPlace(i, scale), kEnemyRadius, "Enemy", Kind::Target, true);
        Add(kShipPlace, kShipRadius, "Ship", Kind::Target, true);
        for (int i = 0; i < 1000 * scale; ++i) {
            playerShots_.push_back(Add({}, kShotRadius, "PlayerBullet", Kind::PlayerShot, false));
            enemyShots_.push_back(Add({}, kEnemyShotRadius, "EnemyBullet", Kind::EnemyShot, false));
        }
        for (int i = 0; i < 60 * scale; ++i)
            items_.push_back(Add({}, kItemRadius, "Item", Kind::Item, false));
        playerBulletLayer_ = LayerMask::NameToLayer("PlayerBullet");
        cell_ = Physics2D::cellSize();
        size_t n = x_.size();
        boxes_.resize(n);
        cellOf_.resize(n);
        byLayer_.resize(n);
        justLaunched_.resize(n);
        for (auto* v : {&found_, &contacts_, &merged_})
            v->reserve(n);
    }

    // Collisions run first, on the positions left by the previous frame; then parked entries are
    // relaunched, and last the others move. A frame may run no fixed step, one or several, as the
    // accumulator carries the remainder.
    void Frame(double seconds) {
        fixedAccumulator_ += seconds;
        // The small tolerance lets a step run on time when rounding in the sum leaves it a hair
        // short of a full step.
        while (fixedAccumulator_ + 1e-9 >= Time::kFixedDeltaTime) {
            fixedAccumulator_ -= Time::kFixedDeltaTime;
            Step();
        }
        auto dt = static_cast<float>(seconds);
        // An entry launched in this frame stays at its launch place until the next one; the flag
        // makes the movement loop skip it.
        std::fill(justLaunched_.begin(), justLaunched_.end(), 0);
        for (uint32_t b : playerShots_)
            if (!active_[b])
                Put(b, PlayerShotLaunch(), kShotSpeed);
        for (uint32_t b : enemyShots_)
            if (!active_[b])
                Put(b, EnemyShotLaunch(), kEnemyShotSpeed);
        for (uint32_t b : items_)
            if (!active_[b])
                Put(b, ItemLaunch(), kItemSpeed);
        for (size_t i = 0; i < x_.size(); ++i) {
            if (!active_[i] || justLaunched_[i] || kind_[i] == Kind::Target)
                continue;
            float step = speed_[i] * dt;
            x_[i] += dx_[i] * step;
            y_[i] += dy_[i] * step;
            if (Escaped({x_[i], y_[i], 0})) {
                ++counts.escapes;
                Park(static_cast<uint32_t>(i));
            }
        }
    }

private:
    enum class Kind : uint8_t { Target, PlayerShot, EnemyShot, Item };
    struct Box {
        float x0, y0, x1, y1;
    };
    struct Pair {
        uint32_t a, b;   // a created first
        uint32_t ga, gb; // each side's park count when found: a park since ends the pair
        // Touching in the previous step and in this one: only "is" means the contact begins, both
        // mean it lasts, only "was" means it has ended.
        bool was, is;
        // Park counts are left out of the order, so the same two entries compare as equal. Merging
        // drops outdated pairs before it compares.
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
    };

    uint32_t Add(Vector2 at, float radius, const char* layer, Kind kind, bool active) {
        x_.push_back(at.x);
        y_.push_back(at.y);
        dx_.push_back(0);
        dy_.push_back(0);
        speed_.push_back(0);
        radius_.push_back(radius);
        int l = LayerMask::NameToLayer(layer);
        layer_.push_back(static_cast<uint8_t>(l));
        // A bit mask of the layers this entry's layer collides with, tested by shifting it by the
        // other layer's number.
        touches_.push_back(LayerMatrix::Get().MaskOf(l));
        kind_.push_back(kind);
        active_.push_back(active);
        parks_.push_back(0);
        return static_cast<uint32_t>(x_.size() - 1);
    }

    void Put(uint32_t b, Launch launch, float speed) {
        ++counts.launches;
        x_[b] = launch.at.x;
        y_[b] = launch.at.y;
        float radians = launch.angle * Mathf::Deg2Rad;
        dx_[b] = -std::sin(radians);
        dy_[b] = std::cos(radians);
        speed_[b] = speed;
        active_[b] = 1;
        justLaunched_[b] = 1;
    }
    // The count exposes a park even after a relaunch. A bullet parked and launched again is
    // active, but its count went from 4 to 5, so pairs recorded with 4 stay cancelled.
    void Park(uint32_t b) {
        active_[b] = 0;
        ++parks_[b];
    }
    bool Cancelled(const Pair& p) const { return parks_[p.a] != p.ga || parks_[p.b] != p.gb; }

    // Limits are tested before the cast, so values outside the grid land in an edge cell. With
    // origin -1, size 1 and 3 cells, 0.7 gives cell 1 and 2.5 gives cell 2.
    static int CellOf(float v, float origin, float size, int count) {
        float f = (v - origin) / size;
        return !(f > 0) ? 0 : f >= static_cast<float>(count - 1) ? count - 1 : static_cast<int>(f);
    }

    // Each stage needs the one before it. Reactions cancel later pairs as they go: if shot 301
    // touches enemies 0 and 1, pair (0, 301) parks it and (1, 301) is skipped, giving one hit.
    void Step() {
        Grid();
        FindPairs();
        Merge();
        for (Pair& p : contacts_) {
            if (Cancelled(p) || p.was || !p.is)
                continue;
            React(p.a, p.b);
            // The second side reacts only if the first parked neither of them, or one meeting
            // could be handled twice.
            if (!Cancelled(p))
                React(p.b, p.a);
        }
    }

    // Plays the part of the trigger handlers: self is the object that owns the handler, other the
    // one that touched it. Player shots and coins have no reaction of their own.
    void React(uint32_t self, uint32_t other) {
        bool otherIsBullet = kind_[other] == Kind::PlayerShot || kind_[other] == Kind::EnemyShot;
        if (kind_[self] == Kind::Target && otherIsBullet) {
            ++counts.hits;
            Park(other);
        } else if (kind_[self] == Kind::EnemyShot && layer_[other] == playerBulletLayer_) {
            ++counts.hits;
            Park(other);
            Park(self);
        }
    }

    void Grid() {
        placed_.clear();
        // The bounds start inside out so that the first box sets all four. Enemies and the ship
        // are never parked, so there is always a box.
        float lx = b2_maxFloat, ly = b2_maxFloat, hx = -b2_maxFloat, hy = -b2_maxFloat;
        for (uint32_t i = 0; i < x_.size(); ++i) {
            if (!active_[i])
                continue;
            float r = radius_[i];
            boxes_[i] = {x_[i] - r, y_[i] - r, x_[i] + r, y_[i] + r};
            lx = std::min(lx, boxes_[i].x0);
            ly = std::min(ly, boxes_[i].y0);
            hx = std::max(hx, boxes_[i].x1);
            hy = std::max(hy, boxes_[i].y1);
            placed_.push_back(i);
        }
        // Cells grow when the base size would need more than 256 on an axis. With a base of 1, an
        // extent of 8 gives 9 cells of size 1; an extent of 512 gives size 2 and 257 cells, cut to
        // 256.
        auto axis = [this](float lo, float hi, float& origin, float& size, int& count) {
            origin = lo;
            size = std::max(cell_, (hi - lo) / 256);
            count = std::clamp(static_cast<int>((hi - lo) / size) + 1, 1, 256);
        };
        axis(lx, hx, originX_, cellX_, nx_);
        axis(ly, hy, originY_, cellY_, ny_);
        // A counting sort by layer. Counts go one slot up, so the running sum turns them into
        // start positions: layers 2, 0, 2 give start 0 for layer 0 and start 1 for layer 2.
        // Entries of one layer keep their creation order.
        std::array<uint32_t, LayerMatrix::kLayerCount + 1> fill{};
        for (uint32_t i : placed_)
            ++fill[layer_[i] + 1u];
        for (size_t l = 1; l < fill.size(); ++l)
            fill[l] += fill[l - 1];
        for (uint32_t i : placed_)
            byLayer_[fill[layer_[i]]++] = i;
        size_t cells = static_cast<size_t>(nx_) * static_cast<size_t>(ny_);
        // An entry is counted in every cell its box covers. After the running sum, cell c owns the
        // items from cellStart_[c] up to cellStart_[c + 1].
        cellStart_.assign(cells + 1, 0);
        for (uint32_t i : placed_) {
            const Box& b = boxes_[i];
            cellOf_[i] = {CellX(b.x0), CellY(b.y0), CellX(b.x1), CellY(b.y1)};
            for (int y = cellOf_[i][1]; y <= cellOf_[i][3]; ++y)
                for (int x = cellOf_[i][0]; x <= cellOf_[i][2]; ++x)
                    ++cellStart_[static_cast<size_t>(y * nx_ + x) + 1];
        }
        for (size_t c = 1; c <= cells; ++c)
            cellStart_[c] += cellStart_[c - 1];
        cellItems_.resize(cellStart_[cells]);
        // Filling advances these positions, so it works on a copy; the pair search still needs the
        // original starts.
        cellFill_.assign(cellStart_.begin(), cellStart_.end() - 1);
        for (size_t k = 0; k < placed_.size(); ++k) {
            // Taken in layer order, which leaves each cell's items grouped by layer, as the pair
            // search requires.
            uint32_t i = byLayer_[k];
            for (int y = cellOf_[i][1]; y <= cellOf_[i][3]; ++y)
                for (int x = cellOf_[i][0]; x <= cellOf_[i][2]; ++x)
                    cellItems_[cellFill_[static_cast<size_t>(y * nx_ + x)]++] = i;
        }
    }
    int CellX(float v) const { return CellOf(v, originX_, cellX_, nx_); }
    int CellY(float v) const { return CellOf(v, originY_, cellY_, ny_); }

    // Boxes reject distant pairs before the square root. Overlap gives a negative gap, raised to
    // zero: radii 0.06 and 0.15 touch at distance 0.2 but not at 0.22.
    bool Touch(uint32_t p, uint32_t q) const {
        const Box &a = boxes_[p], &b = boxes_[q];
        if (b.x0 - a.x1 > 0 || b.y0 - a.y1 > 0 || a.x0 - b.x1 > 0 || a.y0 - b.y1 > 0)
            return false;
        float ddx = x_[q] - x_[p], ddy = y_[q] - y_[p];
        float gap = std::sqrt(ddx * ddx + ddy * ddy) - radius_[p] - radius_[q];
        return std::max(0.f, gap) < 10 * b2_epsilon;
    }

    void FindPairs() {
        found_.clear();
        struct Group {
            uint32_t begin, end;
            int layer;
        };
        // One slot per layer is enough, because a layer's items are contiguous within a cell.
        std::array<Group, LayerMatrix::kLayerCount> groups;
        size_t cells = static_cast<size_t>(nx_) * static_cast<size_t>(ny_);
        for (size_t c = 0; c < cells; ++c) {
            uint32_t begin = cellStart_[c], end = cellStart_[c + 1];
            if (end - begin < 2)
                continue;
            size_t count = 0;
            for (uint32_t m = begin; m < end; ++m) {
                int layer = layer_[cellItems_[m]];
                if (count == 0 || groups[count - 1].layer != layer)
                    groups[count++] = {m, m, layer};
                groups[count - 1].end = m + 1;
            }
            for (size_t g = 0; g < count; ++g) {
                // The group's first item speaks for all of them, as they share a layer.
                uint32_t touches = touches_[cellItems_[groups[g].begin]];
                for (size_t h = g; h < count; ++h) {
                    if (!(touches >> groups[h].layer & 1u))
                        continue;
                    for (uint32_t m = groups[g].begin; m < groups[g].end; ++m) {
                        uint32_t p = cellItems_[m];
                        // Within one group the inner loop starts after m, so no entry meets itself
                        // and no pair comes up twice.
                        for (uint32_t k = h == g ? m + 1 : groups[h].begin; k < groups[h].end; ++k) {
                            uint32_t q = cellItems_[k];
                            // Two entries may share several cells, but only the one at the larger
                            // of their low corners reports them. If p covers columns 2 to 4 and q
                            // 3 to 5 in one row, column 3 reports and column 4 does not.
                            size_t corner = static_cast<size_t>(std::max(cellOf_[p][1], cellOf_[q][1]) * nx_ +
                                                                std::max(cellOf_[p][0], cellOf_[q][0]));
                            if (corner == c && Touch(p, q)) {
                                uint32_t a = std::min(p, q), b = std::max(p, q);
                                found_.push_back({a, b, parks_[a], parks_[b], false, true});
                            }
                        }
                    }
                }
            }
        }
        // Cells yield pairs in grid order. Merging needs them sorted, and the reactions must run
        // in creation order.
        std::sort(found_.begin(), found_.end());
    }

    // Last step's lasting pairs against this step's, both in creation order.
    void Merge() {
        // An ended pair stays in the list for one step with "is" false and is removed here in the
        // next.
        std::erase_if(contacts_, [this](const Pair& p) { return Cancelled(p) || !p.is; });
        merged_.clear();
        size_t i = 0, j = 0;
        // Old (1,5), (2,7) and found (2,7), (3,4) give (1,5) ended, (2,7) lasting and (3,4) new.
        // Neither list may hold duplicates.
        while (i < contacts_.size() || j < found_.size()) {
            if (j == found_.size() || (i < contacts_.size() && contacts_[i] < found_[j])) {
                merged_.push_back(contacts_[i++]);
                merged_.back().was = true;
                merged_.back().is = false;
            } else if (i == contacts_.size() || found_[j] < contacts_[i]) {
                merged_.push_back(found_[j++]);
            } else {
                merged_.push_back(contacts_[i++]);
                merged_.back().was = true;
                ++j;
            }
        }
        // Swapping keeps the capacity of both lists for the next step.
        contacts_.swap(merged_);
    }

    int scale_;
    std::vector<float> x_, y_, dx_, dy_, speed_, radius_;
    std::vector<uint8_t> layer_, active_, justLaunched_;
    std::vector<uint32_t> touches_, parks_;
    std::vector<Kind> kind_;
    std::vector<uint32_t> playerShots_, enemyShots_, items_;
    int playerBulletLayer_ = 0;
    double fixedAccumulator_ = 0;
    float cell_ = 1, originX_ = 0, originY_ = 0, cellX_ = 1, cellY_ = 1;
    int nx_ = 0, ny_ = 0;
    std::vector<Box> boxes_;
    // The cells covered by each entry's box, inclusive: low column, low row, high column, high
    // row.
    std::vector<std::array<int, 4>> cellOf_;
    std::vector<uint32_t> placed_, byLayer_, cellStart_, cellFill_, cellItems_;
    std::vector<Pair> found_, contacts_, merged_;
};

void BM_BusyMomentFlat(benchmark::State& state) {
    int scale = static_cast<int>(state.range(0));
    // Covers the case where the engine's benchmark was filtered out or has not run at this scale.
    if (!EngineFrames().contains(scale))
        RunEngine(scale, nullptr, nullptr);
    const std::vector<Counts> expected = EngineFrames()[scale];
    std::vector<double> frames;
    std::vector<Counts> got;
    size_t allocated = 0;
    for (auto _ : state) {
        // Must exist before the first frame, because every launch draws from the source it seeds.
        engine::testing::TestHost host{42}; // the same random source, seeded the same way
        FlatMoment flat(scale);
        got.clear();
        got.reserve(expected.size());
        for (int i = 0; i < kWarmFrames + kMeasuredFrames; ++i) {
            // Holds the starting count during the run and is turned into the difference after the
            // loop.
            if (i == kWarmFrames)
                allocated = bench::Allocations();
            counts = {};
            double t0 = ThreadMicros();
            flat.Frame(1.0 / 60);
            if (i >= kWarmFrames)
                frames.push_back(ThreadMicros() - t0);
            got.push_back(counts);
        }
        allocated = bench::Allocations() - allocated;
    }
    ReportFrames(state, frames, allocated, scale);
    // Passing both ends makes a difference in length safe to compare. The index reported counts
    // from the first warm-up frame.
    auto differ = std::mismatch(got.begin(), got.end(), expected.begin(), expected.end());
    if (differ.first != got.end()) {
        static std::string why;
        why = "the flat run and the engine differ from frame " + std::to_string(differ.first - got.begin());
        state.SkipWithError(why.c_str());
    }
}
BENCHMARK(BM_BusyMomentFlat)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// Unloading the scene: every object and its colliders, routines and contacts go.
void BM_UnloadBusyScene(benchmark::State& state) {
    int scale = static_cast<int>(state.range(0));
    SceneManager::Register("Empty", [] {});
    // Each iteration builds and warms a new scene, but only the unload is reported as its time,
    // converted from microseconds to seconds.
    for (auto _ : state) {
        Scene scene(scale);
        double t0 = ThreadMicros();
        SceneManager::LoadSceneNow("Empty");
        state.SetIterationTime((ThreadMicros() - t0) / 1e6);
    }
    // The 2,360 scaled objects, plus the ship and the spawner.
    state.counters["objects"] = static_cast<double>(2360 * scale + 2);
}
BENCHMARK(BM_UnloadBusyScene)->Arg(1)->Arg(4)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The collision step alone, over pairs that each step enter, stay in and leave contact: probes step
// through three places (apart, touching, touching) against fixed targets, a third of them in each.
struct ContactScene {
    engine::testing::TestHost host{42};
    std::vector<Transform*> probes;
    std::vector<Vector2> homes;
    int phase = 0;
    explicit ContactScene(int scale) {
        SceneManager::Register("Contacts", [this, scale] {
            for (int i = 0; i < 1000 * scale; ++i) {
                // Homes are 2 apart, 40 to a row, so a probe moved by at most 0.8 can reach no
                // target but its own.
                Vector2 home{2.f * static_cast<float>(i % 40), 2.f * static_cast<float>(i / 40)};
                Body("target", "Enemy", home, 0.2f);
                probes.push_back(Body("probe", "PlayerBullet", home, 0.1f)->transform());
                probes.back()->gameObject()->AddComponent<Rigidbody2D>();
                homes.push_back(home);
            }
        });
        host.LoadScene("Contacts");
        host.Step(2);
    }
    void Move() {
        ++phase;
        for (size_t i = 0; i < probes.size(); ++i) {
            // Apart, then touching twice: each step some pairs start, some last and some end.
            static constexpr float kOffsets[3] = {0.8f, 0.1f, 0.25f};
            // The radii add up to 0.3, so 0.8 is apart while 0.1 and 0.25 touch. Adding the index
            // spreads the probes over the three places.
            probes[i]->setPosition(homes[i] + Vector2{kOffsets[(phase + i) % 3], 0});
        }
    }
};

void BM_CollisionStep(benchmark::State& state) {
    ContactScene scene(static_cast<int>(state.range(0)));
    // Moving the probes is part of the measured time. Without it the same contacts would simply
    // last.
    for (auto _ : state) {
        scene.Move();
        Physics2D::Step();
    }
    state.counters["contacts"] = static_cast<double>(Physics2D::contactCount());
    state.counters["colliders"] = static_cast<double>(scene.probes.size() * 2);
}
BENCHMARK(BM_CollisionStep)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

// The same colliders tested pair by pair, for what the grid saves.
void BM_CollisionBruteForce(benchmark::State& state) {
    ContactScene scene(static_cast<int>(state.range(0)));
    // The probes move once and then stand still, so every all-pairs pass must find the number the
    // grid found here.
    scene.Move();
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
