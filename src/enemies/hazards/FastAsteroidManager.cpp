/*
 * Runs a wave as two routines that take turns. Volleys draws a flight direction, spawns the rocks
 * and starts StartMoveMeteor, then waits on canAttack; StartMoveMeteor launches the rocks one by
 * one, pauses, and either sets canAttack for the next volley or removes the base enemy. Both work
 * on listMeteor, which is refilled only after canAttack has come back, so the list stays unchanged
 * during the launch loop.
 */
#include "enemies/hazards/FastAsteroidManager.h"

#include "enemies/hazards/FastAsteroidBaseEnemy.h"
#include "enemies/hazards/FastAsteroidEnemy.h"

#include "arena/MatchFace.h"
#include "arena/WaveFace.h"
#include "core/MobBehaviorDifficult.h"
#include "core/Pooling.h"
#include "core/Static.h"
#include "data/GameData.h"

#include "engine/io/Log.h"
#include "engine/object/GameObject.h"

#include <cmath>

using engine::Vector3;

namespace {
constexpr const char* kRockName = "FastAsteroid";
// The rock sizes: 1 - u/10 for a whole u from 0 to 4.
constexpr int kScaleSteps = 5;
} // namespace

void FastAsteroidManager::SetConfig(int seed) {
    // The subtraction is done unsigned, so the lowest int does not overflow: -7 gives 7, and
    // -2147483648 gives 2147483648.
    waveSeed = seed < 0 ? 0u - static_cast<uint32_t>(seed) : static_cast<uint32_t>(seed);
    meteorNewBaseEnemy = GetComponent<FastAsteroidBaseEnemy>();
    countTurnFight = 0;
    transform()->setPosition({0, 0, 0});
    borderBigx = Static::MaxX() + 1;
    borderBigy = Static::MaxY() + 1;
    canAttack = true;
    numberMeteorPerVolley = fiA1;
    StartRoutine(Volleys());
}

// With 3 and 5 as the first two terms, indexes 1 to 4 give 3, 5, 8 and 13; an index below 1 counts
// as 1.
int FastAsteroidManager::GetNumberMeteor(int index) const {
    if (index <= 1)
        return fiA1;
    if (index == 2)
        return fiA2;
    return GetNumberMeteor(index - 1) + GetNumberMeteor(index - 2);
}

Vector3 FastAsteroidManager::GetPositionMeteorRandomByType(int type, float offset, int index) {
    const float jitter = static_cast<float>(random.NextDouble()) * offset - offset / 2;
    // A slot covers index + 0.5 to index + 1.5 spacings along the edge: at a spacing of 2, the
    // first rock lands 1 to 3 units from the corner.
    const float along = static_cast<float>(index + 1) * offset + jitter;
    switch (type) {
    case 0:
        return {-borderBigx + along, borderBigy, 0};
    case 1:
        return {-borderBigx, -borderBigy + along, 0};
    case 2:
        return {borderBigx, -borderBigy + along, 0};
    default:
        return {0, 0, 0};
    }
}

float FastAsteroidManager::GetHealthMeteor(int /*id*/) const {
    return kRockHealth;
}

engine::Routine FastAsteroidManager::Volleys() {
    speedMeteor = kDefaultSpeed;
    const WaveFace* waves = WaveFace::Current();
    if (const MobBehaviorDifficult* started = waves ? waves->StartedMobDifficult() : nullptr)
        speedMeteor = started->fastAsteroidSpeed * GameData::Instance()->difficultScaling.fastAsteroidSpeed;
    while (true) {
        canAttack = false;
        ++countTurnFight;
        // Starting over from the seed and taking as many draws as the volley's number makes volley
        // 3 use the third draw, however many the earlier volleys consumed.
        random = engine::RandomGenerator(waveSeed);
        float v = 0;
        for (int i = 0; i < countTurnFight; ++i)
            v = static_cast<float>(random.NextDouble());

        const float x = -borderBigx + v * 2 * borderBigx;
        const int kind = x < -kStraightDown ? 1 : (x > kStraightDown ? 2 : 0);
        // The aim height equals the largest x, so the flight leans at most 45 degrees from
        // straight down; a draw of 0.5 gives x = 0 and a volley from the top alone.
        const Vector3 aim{x, borderBigx, 0};
        const Vector3 dir = (-aim).normalized();
        // The angle between the aim point and the up axis.
        const float theta = std::acos(aim.normalized().y);
        const int n = numberMeteorPerVolley;
        int nTop = n;
        // A leaning volley is shared out by the width each edge shows across the flight: half
        // extents of 4 and 6 at 45 degrees give the top 4/10, so 8 rocks split into 3, cut down
        // from 3.2, and 5 for the side.
        if (kind != 0) {
            const float top = std::fabs(borderBigx * std::cos(theta));
            const float side = std::fabs(borderBigy * std::sin(theta));
            nTop = static_cast<int>(top / (top + side) * static_cast<float>(n));
        }
        const int nSide = n - nTop;
        listMeteor.clear();
        if (nTop > 0)
            SpawnGroup(nTop, 0, 2 * borderBigx / static_cast<float>(nTop), dir);
        if (nSide > 0)
            SpawnGroup(nSide, kind, 2 * borderBigy / static_cast<float>(nSide), dir);
        numberMeteorPerVolley = GetNumberMeteor(countTurnFight);

        // A new rock's Start resets its warning time and canMove, so it has to run before the
        // warnings begin.
        co_await engine::NextFrame();
        Static::Shuffle(listMeteor);
        engine::Log::Info("listMeteor Size: {}", listMeteor.size());
        engine::Log::Info("countTurnFight: {}", countTurnFight);
        engine::Log::Info("number turn end wave: {}", numberTurnEndWave);
        StartRoutine(StartMoveMeteor());
        co_await engine::WaitUntil([this] { return canAttack; });
    }
}

void FastAsteroidManager::SpawnGroup(int count, int type, float offset, Vector3 dir) {
    MatchFace* match = MatchFace::Current();
    for (int i = 0; i < count; ++i) {
        // The size is drawn before the jitter; swapping the two would change the wave that a seed
        // produces.
        const int u = random.Next(0, kScaleSteps);
        engine::GameObject* object = Pooling::Instance()->SpawnObject(kRockName, "Enemies/");
        auto* rock = object->GetComponent<FastAsteroidEnemy>();
        engine::Transform* place = object->transform();
        place->setPosition(GetPositionMeteorRandomByType(type, offset, i));
        const float scale = 1 - static_cast<float>(u) / 10;
        place->setLocalScale({scale, scale, scale});
        rock->CreateMeteor(dir, speedMeteor, accelSpeed);
        rock->SetProp(GetHealthMeteor(i));
        if (match)
            match->AddEnemy(rock);
        listMeteor.emplace_back(rock);
    }
}

engine::Routine FastAsteroidManager::StartMoveMeteor() {
    for (auto& rock : listMeteor) {
        if (rock)
            rock->ShowAoeWarning(time_warning);
        co_await engine::WaitForSeconds(delayTimeBetweenMoveMeteor);
    }
    co_await engine::WaitForSeconds(cooldownAttack);
    // With 4 as the limit, volleys 1 to 4 set canAttack and volley 5 ends here, leaving Volleys
    // waiting.
    if (countTurnFight > numberTurnEndWave) {
        if (MatchFace* match = MatchFace::Current())
            match->RemoveEnemy(meteorNewBaseEnemy.get(), false);
        co_return;
    }
    canAttack = true;
}
