#include "match/BehaviorTable.h"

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

// By BehaviorType number. The makers fill in as the behaviour components are built.
struct Row {
    std::optional<BehaviorTable::WaveRoute> route;
    BehaviorTable::WaveMaker waveMaker;
};
constexpr BehaviorTable::WaveRoute kDive{BehaviorType::Dive, true};
constexpr Row kRows[] = {
    /* Dive          */ {kDive, MakeWave<WaveDive>},
    /* Stalk         */
    {BehaviorTable::WaveRoute{BehaviorType::Stalk, true}, MakeWave<WaveStalk>},
    /* Shoot         */
    {BehaviorTable::WaveRoute{BehaviorType::Shoot, true}, MakeWave<WaveAttack>},
    /* Retreat       */ {std::nullopt, nullptr},
    /* SDive         */ {kDive, nullptr},
    /* ODive         */ {kDive, nullptr},
    // Free shooting starts with the wave, not once formed.
    /* FreeShooting  */
    {BehaviorTable::WaveRoute{BehaviorType::FreeShooting, false}, MakeWave<WaveFreeShooting>},
    /* MassDive      */ {kDive, nullptr},
    // Aimed shots tune the shooting behaviour; only a wave that also lists Shoot starts it.
    /* AimShooting   */ {BehaviorTable::WaveRoute{BehaviorType::Shoot, false}, nullptr},
    /* TrainDive     */ {std::nullopt, nullptr},
    /* StickDive     */ {std::nullopt, nullptr},
    /* DragonFlyDive */ {std::nullopt, nullptr},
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
