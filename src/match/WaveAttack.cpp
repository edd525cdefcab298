/*
 * Chooses which creeps fire in each attack of a wave and hands them their orders one after
 * another. SetSkillRate has to come first, as it turns the difficulty and the wave's script into
 * the bullet limit, the cooldown and the mass-shoot choice that Action works from. Action gathers
 * the candidates, picks shooters by free bullet room or by column, and leaves the firing to the
 * StartAttack routine.
 */
#include "match/WaveAttack.h"

#include "match/BehaviorCount.h"
#include "match/GameController.h"
#include "match/WaveController.h"

#include "core/Static.h"
#include "data/content/DifficultScaling.h"
#include "enemies/EnemyBehavior.h"

#include "engine/object/GameObject.h"

#include <algorithm>
#include <any>
#include <charconv>

namespace {
// Ends the picking when the candidates left stand in none of the listed columns, where the count
// would never reach zero.
constexpr int kMassShootPasses = 50;

struct Modifiers {
    float speed, amount, coolDown;
    bool mass;
};

// Factors on bullet speed, bullet limit and cooldown: ShootOnlyStraight gives 1.25 times the
// speed, 1.5 times the limit and half the wait. Scripts without a case stay neutral.
Modifiers ModifiersOf(BehaviorScript script) {
    switch (script) {
    case BehaviorScript::MixedDiveFocus:
    case BehaviorScript::MixedBalanceWeak:
        return {0.5f, 1, 1, false};
    case BehaviorScript::MixedShootFocus:
        return {1.25f, 1, 1, false};
    case BehaviorScript::ShootOnlyStraight:
        return {1.25f, 1.5f, 0.5f, true};
    case BehaviorScript::ShootOnlyAim:
        return {1.25f, 1.25f, 0.75f, true};
    case BehaviorScript::AimedShotOnlyWeak:
        return {0.5f, 0.5f, 1, false};
    default:
        return {1, 1, 1, false};
    }
}
} // namespace

// Reads the number after the first dot: "3.12" gives 12, while "3", "3." and "3.1a" give -1, which
// matches no formation column.
int WaveAttack::ColumnOf(std::string_view slotId) {
    auto dot = slotId.find('.');
    if (dot == std::string_view::npos)
        return -1;
    int column = -1;
    const char* first = slotId.data() + dot + 1;
    const char* last = slotId.data() + slotId.size();
    auto [end, error] = std::from_chars(first, last, column);
    return error == std::errc() && end == last && first != last ? column : -1;
}

void WaveAttack::SetModifier(BehaviorScript behaviorScript) {
    Modifiers m = ModifiersOf(behaviorScript);
    bulletSpeedMod = m.speed;
    bulletAmountMod = m.amount;
    bulletCoolDownMod = m.coolDown;
    massShoot = m.mass;
}

void WaveAttack::NameInWave(BehaviorType entry) {
    if (entry == BehaviorType::AimShooting)
        aimShooting = true;
}

// Clears the aim flag too, or the next wave would inherit aimed shots it never named.
void WaveAttack::StopWaveBehavior() {
    WaveBehavior::StopWaveBehavior();
    aimShooting = false;
}

void WaveAttack::SetSkillRate(const MobBehaviorDifficult& difficult, const DifficultScaling& diffScaling,
                              BehaviorScript behaviorScript) {
    // Comes first because the limit, the cooldown and the reassigned speed below all use its
    // factors.
    SetModifier(behaviorScript);
    bulletLimit = BehaviorCount::FromAmount(
        difficult.bulletMaxNumber * static_cast<float>(diffScaling.maxBulletNumber) * bulletAmountMod);
    coolDown = 0;
    // A larger value in the difficulty row shortens the wait: 4 / 2 with a factor of 0.5 gives 1.
    defaultCoolDown = diffScaling.bulletCoolDown / difficult.bulletCoolDown * bulletCoolDownMod;
    // Enemies already in the list take the new values as well, not just those that join later.
    if (GameController* match = GameController::Instance())
        for (auto& enemy : match->enemies)
            if (enemy && enemy->behaviors.contains(BehaviorType::Shoot))
                enemy->ReassignMobBevior(difficult, diffScaling, bulletSpeedMod);
}

void WaveAttack::Action() {
    GameController* match = GameController::Instance();
    int count = BehaviorCount::Draw(bulletLimit);
    candidates.clear();
    for (auto& enemy : match->enemies)
        if (enemy && enemy->enemyType == EnemyType::Creep && enemy->behaviors.contains(BehaviorType::Shoot) &&
            enemy->isFree() && enemy->inScreen)
            candidates.push_back(enemy.get());
    EnemyPick shooters;
    if (!massShoot) {
        // Enemy bullets still in flight use up the drawn count: 8 drawn with 5 flying leaves room
        // for 3. The room can go negative, so it is checked before the unsigned cast. Mass
        // shooting ignores bullets in flight.
        int room = count - static_cast<int>(match->enemyBullets.size());
        shooters = candidates;
        shooters.resize(room > 0 ? static_cast<size_t>(room) : 0);
        Static::Shuffle(shooters);
    } else {
        // Without a formation the column count is 0, so nobody is picked.
        const Formation* formation =
            WaveController::Instance() ? WaveController::Instance()->CurrentFormation() : nullptr;
        PickOverColumns(count, formation ? formation->columnCount : 0, candidates, shooters);
    }
    coolDown = defaultCoolDown;
    StartRoutine(StartAttack(shooters));
}

// Takes one random shooter per column in each pass, in shuffled column order, so fire spreads
// across the formation: 5 shots over 3 full columns fall as 3, then 2. Picked enemies are moved
// out of `from`, so none is chosen twice.
void WaveAttack::PickOverColumns(int count, int columnCount, EnemyPick& from, EnemyPick& shooters) {
    columnOrder.clear();
    for (int c = 0; c < columnCount; ++c)
        columnOrder.push_back(c);
    Static::Shuffle(columnOrder);
    count = std::min(count, static_cast<int>(from.size()));
    EnemyPick group;
    for (int pass = 0; pass < kMassShootPasses && count >= 1 && !from.empty(); ++pass) {
        for (int column : columnOrder) {
            if (count == 0 || from.empty())
                break;
            group.clear();
            for (const auto& enemy : from)
                if (enemy && ColumnOf(enemy->enemySlot.slotId) == column)
                    group.push_back(enemy.get());
            // An empty column costs nothing from the count; its share goes to the others.
            if (group.empty())
                continue;
            Static::Shuffle(group);
            BaseEnemy* picked = group[0].get();
            for (size_t i = 0; i < from.size(); ++i)
                if (from[i].get() == picked) {
                    shooters.push_back(from.take(i));
                    break;
                }
            --count;
        }
    }
}

// Takes the list by value because the routine outlives the Action call that made it.
engine::Routine WaveAttack::StartAttack(EnemyPick enemies) {
    for (const auto& enemy : enemies) {
        // Checked again at each turn, since an enemy may have died or become busy during the gaps.
        if (enemy && enemy->gameObject()->activeInHierarchy() && enemy->isFree()) {
            auto it = enemy->behaviors.find(BehaviorType::Shoot);
            if (it != enemy->behaviors.end() && it->second) {
                std::any order[] = {aimShooting ? ActionType::AimShoot : ActionType::Shoot};
                it->second->Action(order);
            }
        }
        // Waits even after a skipped enemy, so the rhythm of the volley holds.
        co_await engine::WaitForSeconds(BehaviorCount::OrderGap());
    }
}
