/*
 * Plays a boss or mini-boss fight headless: it writes a one-wave level into the loaded game data,
 * opens it and steps the host while reading the fight's state. Open comes first, since it prepares
 * the data, the scene and the pilot; Start adds the wait for the first phase. The queries look the
 * body up again on each call and answer null, -1 or false when it is not in the match. ReachPhase
 * and FightToDeath repeat HitCurrentPhase between steps, and WinLevel carries on from the death to
 * the home scene.
 */
#include "support/BossFight.h"

#include "arena/ShipTemplateParts.h"
#include "bosses/framework/Boss.h"
#include "bosses/framework/BossBehaviorBase.h"
#include "bosses/framework/BossHitBox.h"
#include "bosses/framework/BossMovement.h"
#include "bosses/framework/BossTemplateParts.h"
#include "bosses/framework/MobBehavior.h"
#include "bosses/framework/TemplateBossBehavior.h"
#include "bosses/minibosses/MiniBossHitBox.h"
#include "bosses/minibosses/MinibossBehavior.h"
#include "data/GameData.h"
#include "data/save/DataKeeper.h"
#include "match/GameController.h"
#include "ships/craft/ShipController.h"
#include "support/LevelScene.h"
#include "ui/UINaviInGame.h"
#include "ui/ingame/PopupVictory.h"

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

#include "support/LevelScene.h"
#include "support/ScreenshotImage.h"
#include "support/ScriptedPilot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

using engine::GameObject;

namespace testsupport {

namespace {
// The level the fights are played as: past the first level's tutorial, with a first-clear reward.
constexpr int kFightLevel = 2;

// Callers need an open level, because the controller is dereferenced without a check.
GameController& Match() {
    return *GameController::Instance();
}

// Keeps the player's ship from dying, so a fight can be played through whatever the boss fires.
class ShipGuard : public engine::Component {
public:
    // The flag is set again every frame, so game code that clears it has no lasting effect. The
    // ship is looked up each time because it may not be there yet.
    void LateUpdate() override {
        if (GameController* match = GameController::Instance())
            if (ShipController* ship = match->PlayerShip())
                ship->invulnerable = true;
    }
};

void BuildTemplateBoss(GameObject& root) {
    using namespace BossTemplateParts;
    // Body comes first because the Boss below takes the box collider it finds on the root at that
    // moment.
    Body(root, "boss_template", Animator({{"Stunned", 1.5f, true, {}}, {"Dead", 1, false, {}}}));
    root.AddComponent<Boss>()->boxCollider = root.GetComponent<engine::BoxCollider2D>();
    auto* behavior = root.AddComponent<TemplateBossBehavior>();
    // Both clips repeat the names and lengths given to the animator above, so a change to one
    // belongs in both places.
    behavior->stunAnim = {"Stunned", 1.5f, true, {}};
    behavior->deadAnim = {"Dead", 1, false, {}};
    root.AddComponent<BossMovement>()->swingX = 1.5f;
    HitBox<BossHitBox>(root, "HitBoxLeft", {-1.1f, 0.1f, 0}, {0.8f, 0.8f});
    HitBox<BossHitBox>(root, "HitBoxRight", {1.1f, 0.1f, 0}, {0.8f, 0.8f});
    HitBox<BossHitBox>(root, "HitBoxCore", {0, -0.2f, 0}, {1.0f, 1.0f});
    GameObject* scorch = ShipTemplateParts::Child(root, "Scorch", {-1.1f, 0.1f, 0});
    ShipTemplateParts::AddSprite(*scorch, "boss_scorch", "Enemy", 3);
    // Phase 1 breaks the side parts; the core, listed twice, is re-armed for the last phase.
    behavior->phases = {MakePhase<MobPhase>(30, {"HitBoxLeft", "HitBoxRight"}, 1),
                        MakePhase<MobPhase>(30, {"HitBoxCore"}, 1),
                        MakePhase<MobPhase>(40, {"HitBoxCore", "HitBoxLeft"}, 1)};
    // This follows the assignment of the phases, which replaces the whole list and would drop an
    // entry added earlier.
    behavior->phases[0].damagedParts.push_back({scorch->transform(), {scorch}});
    behavior->CheckTemplate("Enemies/TemplateBoss");
}
} // namespace

void RegisterTemplateBoss() {
    // The template is registered on each call, but the row is added only when the data is loaded
    // and lacks it, so a second call leaves the existing row alone.
    engine::Templates::Register(std::string("Prefabs/Enemies/") + kTemplateBoss, BuildTemplateBoss);
    GameData* data = GameData::Instance();
    if (!data || data->enemies.ContainsKey(kTemplateBoss))
        return;
    // The record is a fresh copy, so Diptera's own row keeps its values; whatever is not set below
    // is inherited from it.
    auto record = std::make_shared<Enemy>(*data->enemies["Diptera"]);
    record->enemyName = record->evolveTo = kTemplateBoss;
    record->baseHP = 6000;
    data->enemies.Set(kTemplateBoss, record);
}

BossFight::BossFight(engine::testing::TestHost& host, std::string enemyName, bool keepShipAlive)
    : host(host), enemyName(std::move(enemyName)), keepShipAlive_(keepShipAlive) {}

void BossFight::BuildLevel() const {
    GameData* data = GameData::Instance();
    // The enemy must already have a row in the table, which is why the template boss is registered
    // before this runs.
    const bool isBoss = data->enemies[enemyName]->enemyType == EnemyType::Boss;
    // The wave of a shipped level that fights a boss of that kind, bound to this one.
    LevelWave wave;
    // The search does not stop at a match, so the last fitting wave in the data is the one used.
    for (const auto& [number, level] : data->levels)
        for (const LevelWave& w : level->levelWaves)
            if (w.formationName == (isBoss ? "B_Single" : "MB_Single"))
                wave = w;
    // The shipped wave's binds are cleared first so that none of its own enemies comes along; slot
    // 0 then names the fight's boss.
    wave.enemyBinds = {};
    wave.enemyBinds.Set(0, enemyName);
    // The level is copied and only its waves are replaced, so its reward and other settings stay.
    // The new entry must be in the data before the level is opened.
    auto level = std::make_shared<Level>(*data->levels[kFightLevel]);
    level->levelWaves = {wave};
    data->levels.Set(kFightLevel, level);
}

void BossFight::Open() {
    // The first level's opening makes the registry and the save; the fight's level is then built.
    OpenLevel(host, 1);
    RegisterTemplateBoss();
    BuildLevel();
    // The balance is read before the fight's level opens, so that ExpectWonAndPaid can tell what
    // the fight added.
    goldBefore = GameData::Instance()->dataKeeper->Gold();
    OpenLevel(host, kFightLevel);
    if (keepShipAlive_)
        GameObject::Create("ShipGuard")->AddComponent<ShipGuard>();
    pilot = ScriptedPilot::Fly();
}

bool BossFight::Start(double maxSeconds) {
    Open();
    // An index of 0 or more means that a current phase exists. The result is false when maxSeconds
    // pass first.
    return host.StepUntil([this] { return phaseIndex() >= 0; }, maxSeconds);
}

void BossFight::HoldFire(bool hold) {
    if (ShipController* ship = Match().PlayerShip()) {
        if (hold)
            ship->ShipStopShooting();
        else
            ship->ShipShoot();
    }
}

// Returns the first enemy in the match with the fight's name. The pointer is borrowed from the
// match's list, so look it up again after stepping instead of keeping it.
BaseEnemy* BossFight::body() const {
    for (const auto& enemy : Match().enemies)
        if (enemy && enemy->enemyName == enemyName)
            return enemy.get();
    return nullptr;
}

BossBehaviorBase* BossFight::behavior() const {
    BaseEnemy* b = body();
    return b ? b->GetComponent<BossBehaviorBase>() : nullptr;
}

// Null when there is no body, and also when the behavior is of another kind; phaseIndex and
// HitCurrentPhase use this to tell a boss from a mini-boss.
MobBehavior* BossFight::boss() const {
    return dynamic_cast<MobBehavior*>(behavior());
}

MinibossBehavior* BossFight::miniBoss() const {
    return dynamic_cast<MinibossBehavior*>(behavior());
}

// Gives -1 while the body is absent or has not begun a phase, which callers use as "not fighting
// yet".
int BossFight::phaseIndex() const {
    if (MobBehavior* b = boss())
        return b->currentPhase ? b->currentPhaseIndex : -1;
    if (MinibossBehavior* m = miniBoss())
        return m->currentPhase ? m->currentPhaseIndex : -1;
    return -1;
}

// This is true only while the dying body is still in the match; once the body has left, the answer
// is false again.
bool BossFight::dead() const {
    BossBehaviorBase* b = behavior();
    return b && b->Dead();
}

int BossFight::HitCurrentPhase(float damage) {
    int hit = 0;
    if (MobBehavior* b = boss()) {
        // Copied first: the hit that ends the phase moves the fight on to the next one's list.
        const std::vector<std::string> names = b->currentPhase->hitBoxNames;
        // The flags are read again before each box, because an earlier hit in this loop can break
        // a box or kill the boss. Two open boxes give 2, but only 1 if the first hit kills.
        for (const std::string& name : names)
            if (BossHitBox* box = b->HitBox(name);
                box && !box->isBroken && !box->invulnerable && !b->Dead()) {
                box->TakeDamage(damage);
                ++hit;
            }
    } else if (MinibossBehavior* m = miniBoss()) {
        const std::vector<std::string> names = m->currentPhase->hitBoxNames;
        for (const std::string& name : names)
            if (MiniBossHitBox* box = m->HitBox(name);
                box && !box->isBroken && !box->invulnerable && !m->Dead()) {
                box->TakeDamage(damage);
                ++hit;
            }
    }
    return hit;
}

// The condition deals the damage itself, so the boxes are hit at each check until the phase
// changes. The index must match exactly: asking for phase 1 when the fight is in phase 2 deals no
// damage and returns false at the time limit.
bool BossFight::ReachPhase(int phase, float damage, double maxSeconds) {
    return host.StepUntil(
        [&] {
            if (phaseIndex() < phase)
                HitCurrentPhase(damage);
            return phaseIndex() == phase;
        },
        maxSeconds);
}

// Returns on the time limit as well as on death, so a caller that needs the death must check
// dead(). With the default interval and limit there are at most 120 / 0.25 = 480 rounds of hits.
std::vector<int> BossFight::FightToDeath(float damage, double interval, double maxSeconds) {
    std::vector<int> seen;
    double elapsed = 0;
    while (!dead() && elapsed < maxSeconds) {
        int phase = phaseIndex();
        // A phase is noted only when it differs from the last one noted, so readings of -1, 0, 0,
        // 1, 1, 2 give 0, 1, 2.
        if (phase >= 0 && (seen.empty() || seen.back() != phase))
            seen.push_back(phase);
        HitCurrentPhase(damage);
        host.StepSeconds(interval);
        elapsed += interval;
    }
    return seen;
}

std::unique_ptr<ScreenshotImage> BossFight::Screenshot(const std::string& file) {
    const auto path = host.dataPath() / file;
    const bool shot = host.Screenshot(path);
    // Back to drawing nothing: a fight goes on for minutes of frames after its picture.
    engine::Renderer::Init(engine::Renderer::Backend::Null);
    if (!shot)
        return nullptr;
    // A picture of the same name is overwritten; this form of copy_file throws when the copy
    // fails, for example because the directory does not exist.
    if (const char* dir = std::getenv("STARLANE_SCREENSHOT_DIR"))
        std::filesystem::copy_file(path, std::filesystem::path(dir) / file,
                                   std::filesystem::copy_options::overwrite_existing);
    auto image = std::make_unique<ScreenshotImage>(path);
    return image->ok() ? std::move(image) : nullptr;
}

// Returns 0 when there is no picture or no body as well as when no pixel matches, so only a
// positive count proves anything. No step runs between the picture and the reading of the
// position, so the two agree.
int BossFight::ColourAtBody(const std::string& file, int r, int g, int b, float radius) {
    const std::unique_ptr<ScreenshotImage> image = Screenshot(file);
    BaseEnemy* boss = body();
    if (!image || !boss)
        return 0;
    engine::Camera* camera = engine::Camera::main();
    const engine::Vector3 at = boss->transform()->position();
    // Opposite corners around the body are turned into screen points, giving a square with sides
    // of twice the radius: 2.4 world units for the default 1.2.
    const engine::Vector3 low = camera->WorldToScreenPoint(at - engine::Vector3{radius, radius, 0});
    const engine::Vector3 high = camera->WorldToScreenPoint(at + engine::Vector3{radius, radius, 0});
    return image->Count({low.x, low.y, high.x - low.x, high.y - low.y}, Rgb{r, g, b});
}

int BossFight::WinLevel(double maxSeconds) {
    const bool won = host.StepUntil(
        [] {
            const auto& popup = UINaviInGame::Instance()->popupVictory;
            return popup && popup->gameObject()->activeInHierarchy();
        },
        maxSeconds);
    if (!won)
        return -1;
    // The gold is read before the victory is left, because the match belongs to the level that is
    // then closed.
    const int collected = Match().collectedGold;
    LeaveVictory(host);
    host.StepUntil([] { return engine::SceneManager::GetActiveScene().name() == "HomeScene"; }, 10);
    return collected;
}

// Call this right after the death, while the body is still in play; it ends in the home scene, so
// the fight cannot be used afterwards.
void ExpectWonAndPaid(BossFight& fight) {
    EXPECT_TRUE(fight.dead());
    EXPECT_NE(fight.body(), nullptr) << "the body leaves only at the end of its death";
    EXPECT_TRUE(Match().isGameEnd());
    // The reward is read first, since WinLevel leaves the level that holds it.
    const int reward = Match().currentLevel->levelReward;
    const int collected = fight.WinLevel();
    ASSERT_GE(collected, 0) << "no victory";
    EXPECT_GT(collected, 0) << "the boss's gold is picked up";
    // A second keeper is built over the same services, so the balance compared comes from the save
    // and not from the running keeper. With 100 before, 40 collected and a reward of 50, it must
    // be 190.
    const int saved = std::make_unique<DataKeeper>(false, GameData::Instance()->KeeperServices())->Gold();
    EXPECT_EQ(saved, fight.goldBefore + collected + reward);
}

// Works for bosses with a MobBehavior only; a mini-boss fails the first assertion.
void ExpectShipsGunsReachEveryPhase(BossFight& fight, double opening, double stun) {
    MobBehavior* boss = fight.boss();
    ASSERT_NE(boss, nullptr);
    for (int phase = 0; phase < static_cast<int>(boss->phases.size()); ++phase) {
        SCOPED_TRACE(phase);
        ASSERT_TRUE(fight.ReachPhase(phase));
        fight.host.StepSeconds(phase == 0 ? opening : stun);
        const float before = boss->currentPhase->currentPhaseHealth;
        // A phase with little health may break within the wait: that is a hit too.
        EXPECT_TRUE(fight.host.StepUntil(
            [&] {
                // The phase is compared first, so the next phase's health is never measured
                // against this one's. A loss of exactly 50 is not enough: from 400, health must
                // fall below 350.
                return fight.phaseIndex() != phase || boss->currentPhase->currentPhaseHealth < before - 50;
            },
            8))
            << "the ship's shots hurt it";
    }
}
} // namespace testsupport
