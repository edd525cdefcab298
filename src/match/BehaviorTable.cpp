#include "match/BehaviorTable.h"

#include "enemies/Attack.h"
#include "enemies/Dive.h"
#include "enemies/Stalk.h"
#include "match/WaveAttack.h"
#include "match/WaveDive.h"
#include "match/WaveFreeShooting.h"
#include "match/WaveStalk.h"

#include "engine/object/GameObject.h"

#include <iterator>

namespace {
template <typename T> WaveBehavior* MakeWave(engine::GameObject& host) {
    return host.AddComponent<T>();
}
template <typename T> EnemyBehavior* MakeEnemy(engine::GameObject& body) {
    return body.AddComponent<T>();
}

// By BehaviorType number. The makers fill in as the behaviour components are built.
struct Row {
    std::optional<BehaviorTable::WaveRoute> route;
    BehaviorTable::WaveMaker waveMaker;
    BehaviorTable::EnemyMaker enemyMaker;
};
constexpr BehaviorTable::WaveRoute kDive{BehaviorType::Dive, true};
constexpr Row kRows[] = {
    /* Dive          */ {kDive, MakeWave<WaveDive>, MakeEnemy<Dive>},
    /* Stalk         */
    {BehaviorTable::WaveRoute{BehaviorType::Stalk, true}, MakeWave<WaveStalk>, MakeEnemy<Stalk>},
    /* Shoot         */
    {BehaviorTable::WaveRoute{BehaviorType::Shoot, true}, MakeWave<WaveAttack>, MakeEnemy<Attack>},
    /* Retreat       */ {std::nullopt, nullptr, nullptr},
    /* SDive         */ {kDive, nullptr, nullptr},
    /* ODive         */ {kDive, nullptr, nullptr},
    // Free shooting starts with the wave, not once formed.
    /* FreeShooting  */
    {BehaviorTable::WaveRoute{BehaviorType::FreeShooting, false}, MakeWave<WaveFreeShooting>, nullptr},
    /* MassDive      */ {kDive, nullptr, nullptr},
    // Aimed shots tune the shooting behaviour; only a wave that also lists Shoot starts it.
    /* AimShooting   */ {BehaviorTable::WaveRoute{BehaviorType::Shoot, false}, nullptr, nullptr},
    /* TrainDive     */ {std::nullopt, nullptr, nullptr},
    /* StickDive     */ {std::nullopt, nullptr, nullptr},
    /* DragonFlyDive */ {std::nullopt, nullptr, nullptr},
};

const Row* RowOf(BehaviorType type) {
    auto index = static_cast<size_t>(type);
    return index < std::size(kRows) ? &kRows[index] : nullptr;
}
} // namespace

std::optional<BehaviorTable::WaveRoute> BehaviorTable::RouteOf(BehaviorType entry) {
    const Row* row = RowOf(entry);
    return row ? row->route : std::nullopt;
}

BehaviorTable::WaveMaker BehaviorTable::WaveMakerOf(BehaviorType key) {
    const Row* row = RowOf(key);
    return row ? row->waveMaker : nullptr;
}

BehaviorTable::EnemyMaker BehaviorTable::EnemyMakerOf(BehaviorType behavior) {
    const Row* row = RowOf(behavior);
    return row ? row->enemyMaker : nullptr;
}
