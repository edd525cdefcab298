// The boss and mini-boss frameworks on small hand-built bosses in the real level scene: phase health,
// hit boxes, the swing, the difficulty clamp, the scaling reader and its content check, and the
// template check over every boss template.
#include "arena/ShipTemplateParts.h"
#include "bosses/BossBullet.h"
#include "bosses/framework/Boss.h"
#include "bosses/framework/BossHitBox.h"
#include "bosses/framework/BossMovement.h"
#include "bosses/framework/BossScaling.h"
#include "bosses/framework/BossTemplateParts.h"
#include "bosses/framework/MobBehavior.h"
#include "bosses/framework/TemplateBossBehavior.h"
#include "bosses/minibosses/ExplodeZone.h"
#include "bosses/minibosses/MiniBoss.h"
#include "bosses/minibosses/MiniBossHitBox.h"
#include "bosses/minibosses/MiniBossRoutines.h"
#include "bosses/minibosses/MinibossBehavior.h"
#include "core/Pooling.h"
#include "data/GameData.h"
#include "data/content/ContentCheck.h"
#include "enemies/elites/ToxicZone.h"
#include "engine/gui/Image.h"
#include "match/GameController.h"
#include "ui/UIInGame.h"

#include "engine/io/ContentError.h"
#include "engine/io/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/shots/LinearShot.h"
#include "engine/testing/TestHost.h"

#include "support/BossFight.h"
#include "support/LevelScene.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using engine::GameObject;
using namespace BossTemplateParts;

namespace {
// The framework's boss behaviour with each phase armed as it starts, as every boss script does.
struct PhasedBoss : MobBehavior {
    void StartNewPhase() override { StartPhase(); }
};

// A level scene (pool, match, HUD) with no wave running into the hand-built bosses.
struct Framework : ::testing::Test {
    engine::testing::TestHost host{31};
    Framework() { testsupport::OpenLevel(host, 1); }
    ~Framework() override { engine::Log::SetSink({}); }

    // Built from a template, as the pool builds bosses, so Awake sees the finished tree.
    GameObject* Build(const std::string& name, std::function<void(GameObject&)> build) {
        engine::Templates::Register("Prefabs/Test/" + name, std::move(build));
        return engine::Instantiate(*engine::Templates::Load("Prefabs/Test/" + name));
    }
    // A mini-boss of that health whose phases are given; its hit boxes are A, B and C.
    MinibossBehavior* MiniBossWith(float health, std::vector<MiniBossPhase> phases) {
        GameObject* root = Build("MiniBoss", [phases](GameObject& r) {
            Body(r, "miniboss_unarmed", Animator({}));
            r.AddComponent<MiniBoss>()->boxCollider = r.GetComponent<engine::BoxCollider2D>();
            r.AddComponent<MinibossBehavior>()->phases = phases;
            for (const char* name : {"A", "B", "C"})
                HitBox<MiniBossHitBox>(r, name, {0, 0, 0}, {0.5f, 0.5f});
        });
        return Start(root, health)->GetComponent<MinibossBehavior>();
    }
    MobBehavior* BossWith(float health, std::vector<MobPhase> phases) {
        GameObject* root = Build("Boss", [phases](GameObject& r) {
            Body(r, "boss_template", Animator({}));
            r.AddComponent<Boss>()->boxCollider = r.GetComponent<engine::BoxCollider2D>();
            r.AddComponent<PhasedBoss>()->phases = phases;
            for (const char* name : {"A", "B"})
                HitBox<BossHitBox>(r, name, {0, 0, 0}, {0.5f, 0.5f});
        });
        return Start(root, health)->GetComponent<MobBehavior>();
    }
    // Spawned and started as a wave does; its hit boxes vulnerable once the phase's delay is over.
    GameObject* Start(GameObject* root, float health) {
        // Out of the ship's line of fire: only the test's hits count.
        root->transform()->setPosition({30, 0, 0});
        auto* body = root->GetComponent<BaseEnemy>();
        body->health.SetMaxHealth(health);
        body->health.SetHealth(health);
        if (auto* boss = dynamic_cast<Boss*>(body))
            boss->SpawnBoss();
        else
            static_cast<MiniBoss*>(body)->SpawnMiniBoss();
        host.Step();
        body->StartSelfBehavior();
        host.StepSeconds(0.1);
        return root;
    }
    static int ActiveNamed(const std::string& name) {
        int count = 0;
        for (GameObject* o : GameObject::All())
            count += o && o->activeInHierarchy() && o->name() == name;
        return count;
    }
};

template <typename Phase> Phase PhaseOf(float percent, std::vector<std::string> boxes, float delay = 0) {
    return MakePhase<Phase>(percent, std::move(boxes), delay);
}
} // namespace

// 30 % of 900 over three boxes is 90 each; a box breaks alone (its bar hidden, its explosion shown);
// the phase ends with the third; a hit of 50 on 20 left costs the body 50; only the decorations of the
// part that broke show.
TEST_F(Framework, MiniBossPartsShareThePhaseAndBreakOneByOne) {
    auto first = PhaseOf<MiniBossPhase>(30, {"A", "B", "C"});
    auto second = PhaseOf<MiniBossPhase>(50, {"A", "B"});
    MinibossBehavior* fight = MiniBossWith(900, {first, second});
    GameObject* scorch = GameObject::Create("Scorch", fight->transform());
    scorch->SetActive(false);
    fight->phases[1].damagedParts.push_back({fight->HitBox("A")->transform(), {scorch}});
    MiniBossHitBox* a = fight->HitBox("A");
    for (const char* name : {"A", "B", "C"}) {
        EXPECT_FLOAT_EQ(fight->HitBox(name)->maxHealth, 90) << name;
        EXPECT_TRUE(fight->HitBox(name)->healthBar->activeSelf()) << name;
    }
    const int explosions = ActiveNamed("BossExplode_Object");
    a->TakeDamage(90);
    EXPECT_TRUE(a->isBroken);
    EXPECT_FALSE(a->healthBar->activeSelf());
    EXPECT_EQ(ActiveNamed("BossExplode_Object"), explosions + 1);
    fight->HitBox("B")->TakeDamage(200);
    EXPECT_EQ(fight->currentPhaseIndex, 0) << "one part still stands";
    fight->HitBox("C")->TakeDamage(90);
    ASSERT_EQ(fight->currentPhaseIndex, 1);
    EXPECT_FLOAT_EQ(fight->baseEnemy->health.CurrentHealth(), 900 - 90 - 200 - 90);

    host.StepSeconds(0.1);
    EXPECT_FLOAT_EQ(a->maxHealth, 225);
    a->TakeDamage(205);
    EXPECT_FLOAT_EQ(fight->baseEnemy->health.CurrentHealth(), 900 - 380) << "only a breaking hit counts";
    a->TakeDamage(50);
    EXPECT_FLOAT_EQ(fight->baseEnemy->health.CurrentHealth(), 900 - 380 - 50);
    EXPECT_TRUE(scorch->activeSelf()) << "A's decoration";
    scorch->SetActive(false);
    fight->HitBox("B")->TakeDamage(225);
    EXPECT_FALSE(scorch->activeSelf()) << "B has none";
    EXPECT_TRUE(fight->Dead());
}

TEST_F(Framework, AMiniBossBarStaysLevelAsItTurns) {
    MinibossBehavior* fight = MiniBossWith(900, {PhaseOf<MiniBossPhase>(30, {"A"})});
    fight->transform()->setRotationZ(45);
    host.Step();
    EXPECT_NEAR(fight->HitBox("A")->healthBar->transform()->rotationZ(), 0, 1e-3f);
    EXPECT_NEAR(fight->HitBox("A")->transform()->rotationZ(), 45, 1e-3f);
}

// The boss's shared phase health: the invulnerable delay keeps the boxes from damage and flash, a box
// in two phases is re-armed, shares over 100 % still end with the last phase, and a phase of no
// health shows an empty HUD fill rather than 0 / 0.
TEST_F(Framework, BossPhasesShareHealthAcrossTheirBoxes) {
    MobBehavior* fight = BossWith(1000, {PhaseOf<MobPhase>(0, {"A"}), PhaseOf<MobPhase>(80, {"A", "B"}, 0.5f),
                                         PhaseOf<MobPhase>(80, {"B"})});
    BossHitBox* a = fight->HitBox("A");
    a->TakeDamage(1);
    EXPECT_EQ(UIInGame::Instance()->bossHealthPhases[0]->fillAmount(), 0);
    ASSERT_EQ(fight->currentPhaseIndex, 1);
    EXPECT_TRUE(a->invulnerable) << "re-armed for the second phase";
    EXPECT_FALSE(a->isBroken);
    host.Step(8); // the first phase's flash has faded
    ASSERT_FALSE(a->flashing);
    a->TakeDamage(500);
    EXPECT_FLOAT_EQ(fight->baseEnemy->health.CurrentHealth(), 999) << "no damage in the delay";
    EXPECT_FALSE(a->flashing) << "nor a flash";
    host.StepSeconds(0.6);
    fight->HitBox("B")->TakeDamage(800);
    ASSERT_EQ(fight->currentPhaseIndex, 2);
    host.StepSeconds(0.1);
    fight->HitBox("B")->TakeDamage(400);
    EXPECT_LT(fight->baseEnemy->health.CurrentHealth(), 0) << "the body's health is gone";
    EXPECT_FALSE(fight->Dead()) << "the last share is not";
    fight->HitBox("B")->TakeDamage(400);
    EXPECT_TRUE(fight->Dead());
}

// The swing from x = 2 with swingX 3: 5 units left in 5 / 0.55 s, then 6 units each way in 6 / 0.55 s;
// a width or speed of 0 gives no swing instead of legs that take no time.
TEST(BossSwing, LegsAndASwingThatCannotMove) {
    engine::testing::TestHost host{32};
    engine::SceneManager::Register("SwingScene", [] {});
    host.LoadScene("SwingScene");
    struct Case {
        float swingX, swingSpeed;
        std::vector<std::pair<double, float>> xAt; // seconds from the start, x there
    };
    const Case cases[] = {
        {3, 0.55f, {{5 / 0.55, -3}, {5 / 0.55 + 6 / 0.55, 3}, {5 / 0.55 + 12 / 0.55, -3}}},
        {0, 0.55f, {{2, 2}}},
        {3, 0, {{2, 2}}},
    };
    for (const Case& c : cases) {
        GameObject* boss = GameObject::Create("Swinger");
        boss->transform()->setPosition({2, 1, 0});
        auto* swing = boss->AddComponent<BossMovement>();
        swing->swingX = c.swingX;
        swing->swingSpeed = c.swingSpeed;
        host.Step();
        swing->StartMovement(BossMovementType::Swing);
        double clock = 0;
        for (auto [at, x] : c.xAt) {
            host.StepSeconds(at - clock, 1.0 / 120);
            clock = at;
            EXPECT_NEAR(boss->transform()->position().x, x, 0.02f)
                << c.swingX << " " << c.swingSpeed << " " << at;
            EXPECT_FLOAT_EQ(boss->transform()->position().y, 1);
        }
        swing->StopMovement();
    }
}

TEST_F(Framework, TheBossDifficultyIsClampedIntoTheBalanceRange) {
    DifficultScaling& scaling = GameData::Instance()->difficultScaling;
    const DifficultScaling kept = scaling;
    scaling.minBossDifficult = 1;
    scaling.maxBossDifficult = 3;
    for (auto [given, clamped] : {std::pair{0.5f, 1.f}, {3.7f, 3.f}, {2.2f, 2.2f}}) {
        GameController::Instance()->bossDifficult = given;
        EXPECT_FLOAT_EQ(Boss::ClampBossDifficulty(), clamped) << given;
        EXPECT_FLOAT_EQ(GameController::Instance()->bossDifficult, clamped) << given;
    }
    scaling = kept;
}

namespace {
struct Probe {
    float speed = -1;
    int amount = -1;
};
const BossScaling<Probe> kSpeedScaling{"SuperDiver", {{"as_bulletspeed", &Probe::speed}}};
const BossScaling<Probe> kAmountScaling{"SuperShooter", {{"ae_amount", nullptr, &Probe::amount}}};
} // namespace

// The blend at the ends of the range and between them, whole stats truncated; a missing row or
// number keeps the template's value with one error; the load-time check names file, row and key.
TEST_F(Framework, ScalingReadsTheFirstRowOfItsNameAndIsCheckedAtLoad) {
    GameData& data = *GameData::Instance();
    const DifficultScaling& scaling = data.difficultScaling;
    const ContentNode& diver = *BossScalingReader::FindRow("SuperDiver");
    const ContentNode& shooter = *BossScalingReader::FindRow("SuperShooter");
    const float low = diver["as_bulletspeed_min"], high = diver["as_bulletspeed_max"];
    const float lowAmount = shooter["ae_amount_min"], highAmount = shooter["ae_amount_max"];
    const float mid = (scaling.minBossDifficult + scaling.maxBossDifficult) / 2;
    const float third = scaling.minBossDifficult + (scaling.maxBossDifficult - scaling.minBossDifficult) / 3;
    struct Case {
        float difficulty;
        float speed;
        int amount;
    };
    const Case cases[] = {
        {scaling.minBossDifficult, low, static_cast<int>(lowAmount)},
        {scaling.maxBossDifficult, high, static_cast<int>(highAmount)},
        {mid, (low + high) / 2, static_cast<int>(std::trunc((lowAmount + highAmount) / 2))},
        {third, low + (high - low) / 3,
         static_cast<int>(std::trunc(lowAmount + (highAmount - lowAmount) / 3))},
    };
    for (const Case& c : cases) {
        Probe probe;
        kSpeedScaling.Apply(probe, scaling, c.difficulty);
        kAmountScaling.Apply(probe, scaling, c.difficulty);
        EXPECT_NEAR(probe.speed, c.speed, 1e-4f) << c.difficulty;
        EXPECT_EQ(probe.amount, c.amount) << c.difficulty;
    }

    std::vector<std::string> errors;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error)
            errors.emplace_back(line);
    });
    const ContentNode kept = *data.bossScalings;
    for (auto& row : *data.bossScalings)
        if (row["boss_name"] == "SuperDiver")
            row.erase("as_bulletspeed_max");
    Probe probe;
    kSpeedScaling.Apply(probe, scaling, mid);
    EXPECT_EQ(probe.speed, -1) << "the template's value stays";
    for (auto& row : *data.bossScalings)
        if (row["boss_name"] == "SuperDiver")
            row["boss_name"] = "Renamed";
    kSpeedScaling.Apply(probe, scaling, mid);
    EXPECT_EQ(probe.speed, -1);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("as_bulletspeed"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("SuperDiver"), std::string::npos) << errors[1];
    *data.bossScalings = kept;

    EXPECT_NO_THROW(ContentCheck::CheckBossScaling(data, BossScalingKeys::Declared()));
    struct Bad {
        BossScalingKeys table;
        std::string named;
    };
    const Bad bad[] = {{{"NoSuchBoss", {"as_cooldown"}}, "row \"NoSuchBoss\": key \"boss_name\""},
                       {{"SuperDiver", {"no_such_stem"}}, "row \"SuperDiver\": key \"no_such_stem_min\""}};
    for (const Bad& b : bad) {
        try {
            ContentCheck::CheckBossScaling(data, std::vector<BossScalingKeys>{b.table});
            ADD_FAILURE() << b.named;
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("bossscaling.txt"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(b.named), std::string::npos) << e.what();
        }
    }
}

// Every boss and mini-boss template of the enemy table, and the test boss, builds and passes its check;
// the faults the check is there for are refused with the template, phase and name.
TEST_F(Framework, TemplateCheckPassesEveryBossAndRefusesTheFaults) {
    testsupport::RegisterTemplateBoss();
    int built = 0;
    for (const auto& [name, enemy] : GameData::Instance()->enemies) {
        if (enemy->enemyType != EnemyType::Boss && enemy->enemyType != EnemyType::MiniBoss)
            continue;
        const engine::Template* source = engine::Templates::Load("Prefabs/Enemies/" + name);
        if (!source)
            continue; // a boss whose fight is not built yet
        GameObject* made = nullptr;
        EXPECT_NO_THROW(made = engine::Instantiate(*source)) << name;
        EXPECT_TRUE(made && made->GetComponent<BossBehaviorBase>()) << name;
        ++built;
    }
    EXPECT_GE(built, 3);

    struct Fault {
        const char* why;
        std::function<void(MinibossBehavior&)> spoil;
        std::string message;
    };
    const Fault faults[] = {
        {"no phase", [](MinibossBehavior& b) { b.phases.clear(); }, "\"Bad\": phases: no phase"},
        {"no hit box", [](MinibossBehavior& b) { b.phases[0].hitBoxNames.clear(); }, "phase 0: no hit box"},
        {"unknown hit box", [](MinibossBehavior& b) { b.phases[0].hitBoxNames.push_back("Tail"); },
         "phase 0: hit box \"Tail\""},
        {"unknown gun", [](MinibossBehavior& b) { b.phases[0].phaseGuns.push_back("GunX"); },
         "phase 0: gun \"GunX\""},
    };
    for (const Fault& f : faults) {
        GameObject* root = Build("Bad", [](GameObject& r) {
            Body(r, "miniboss_unarmed", Animator({}));
            r.AddComponent<MiniBoss>();
            r.AddComponent<MinibossBehavior>()->phases = {PhaseOf<MiniBossPhase>(100, {"A"})};
            HitBox<MiniBossHitBox>(r, "A", {0, 0, 0}, {0.5f, 0.5f});
            Gun<engine::LinearShot>(r, "Gun", {0, 0, 0}, "EnemyBullet", {1, 1, 1, 1});
        });
        auto& behavior = *root->GetComponent<MinibossBehavior>();
        EXPECT_NO_THROW(behavior.CheckTemplate("Bad")) << f.why;
        f.spoil(behavior);
        try {
            behavior.CheckTemplate("Bad");
            ADD_FAILURE() << f.why;
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(f.message), std::string::npos) << f.why << ": " << e.what();
        }
    }
    // The template script has routines for three phases: a fourth would never be fought.
    GameObject* four = Build("Four", [](GameObject& r) {
        Body(r, "boss_template", Animator({}));
        r.AddComponent<Boss>();
        r.AddComponent<TemplateBossBehavior>()->phases.assign(4, PhaseOf<MobPhase>(25, {"A"}));
        HitBox<BossHitBox>(r, "A", {0, 0, 0}, {0.5f, 0.5f});
    });
    EXPECT_THROW(four->GetComponent<MobBehavior>()->CheckTemplate("Four"), engine::ContentError);
}

// The shared mini-boss routines: the stage poll switches at exactly its threshold, the target ring,
// a ring bomb, a patrol lap along the flight path, and two fixed warnings 0.3 s apart on the one line.
TEST_F(Framework, SharedMiniBossRoutines) {
    MinibossBehavior* fight = MiniBossWith(1000, {PhaseOf<MiniBossPhase>(100, {"A", "B"})});
    MiniBossHitBox* a = fight->HitBox("A");
    a->TakeDamage(199.5f); // 300.5 of its 500 left: the share is the body's maximum of 1000
    int switches = 0;
    auto poll =
        fight->StartRoutine(MiniBossRoutines::PollStage(*fight, {0.3f, 0, 2, 0}, [&] { ++switches; }));
    host.StepSeconds(2.5);
    EXPECT_EQ(switches, 0) << "just above";
    a->TakeDamage(0.5f);
    EXPECT_FLOAT_EQ(MiniBossRoutines::StageShare(*fight), 0.3f);
    host.StepSeconds(2);
    EXPECT_EQ(switches, 1) << "at the threshold";
    EXPECT_FALSE(poll.running());

    const auto ring = MiniBossRoutines::TargetRing({1, 2, 0}, 2, 0.5f);
    ASSERT_EQ(ring.size(), 5u);
    EXPECT_NEAR(ring[0].x, 3, 1e-4f);
    EXPECT_NEAR(ring[1].x, 1 + 2 / std::sqrt(10.f), 1e-3f) << "tan of the step is 3";
    EXPECT_NEAR(ring[1].y, 2 + 6 / std::sqrt(10.f), 1e-3f);
    EXPECT_FLOAT_EQ(ring[4].z, 0.5f);

    // A ring bomb marks its spot at once and blasts there `delay` later, then goes back to the pool.
    MiniBossRoutines::RingBomb({1, -2, 0}, 1.25f);
    ToxicZone* bomb = nullptr;
    for (ToxicZone* zone : engine::FindObjectsOfType<ToxicZone>())
        if (zone->gameObject()->name().starts_with("SuperShooterBulletRing"))
            bomb = zone;
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->transform()->position(), (engine::Vector3{1, -2, 0}));
    EXPECT_TRUE(bomb->markingRing->activeSelf());
    EXPECT_FALSE(bomb->circleCollider->enabled()) << "a marking hurts nobody";
    host.StepSeconds(1.2);
    EXPECT_FALSE(bomb->circleCollider->enabled());
    host.StepSeconds(0.1);
    EXPECT_TRUE(bomb->circleCollider->enabled()) << "the blast";
    EXPECT_TRUE(bomb->explodeEffect->activeSelf());
    host.StepSeconds(0.6);
    EXPECT_FALSE(bomb->gameObject()->activeSelf()) << "back in the pool";

    const auto path = fight->PathFromOriginalPath("MinibossFlightPath", fight->transform());
    bool lapped = false;
    MiniBossRoutines::PatrolLap(*fight, path, [&] { lapped = true; });
    host.StepSeconds(5.9);
    EXPECT_FALSE(lapped);
    host.StepSeconds(0.2);
    EXPECT_TRUE(lapped);
    EXPECT_NEAR((fight->transform()->position() - path.back()).magnitude(), 0, 1e-3f);

    GameObject* lineObject = GameObject::Create("AoeWarning", fight->transform());
    auto* line = lineObject->AddComponent<engine::LineRenderer>();
    lineObject->SetActive(false);
    fight->StartRoutine(MiniBossRoutines::WarningLine(*line, {1, -3, 0}, false));
    host.StepSeconds(0.3);
    fight->StartRoutine(MiniBossRoutines::WarningLine(*line, {-2, -4, 0}, false));
    EXPECT_EQ(line->GetPosition(1), (engine::Vector3{-2, -4, 0}));
    host.StepSeconds(0.2);
    EXPECT_TRUE(lineObject->activeSelf());
    host.StepSeconds(0.1);
    EXPECT_FALSE(lineObject->activeSelf()) << "both fade it: hidden about 0.25 s after the second";
}

// The blast zone: a warning ring, then a blast that hurts only when it was warned for, a self-destruct
// that an earlier explosion cancels, and back to the pool after the blast.
TEST_F(Framework, ExplodeZoneWarnsBlastsAndGoesBack) {
    auto take = [] {
        return Pooling::Instance()->SpawnObject("ExplodeZone", "Bullets/")->GetComponent<ExplodeZone>();
    };
    ExplodeZone* zone = take();
    zone->ShowWarning({1, 2, 0});
    EXPECT_TRUE(zone->warningRing->activeSelf());
    EXPECT_FALSE(zone->circleCollider->enabled());
    zone->SelfDestruct(0.5f);
    host.StepSeconds(0.45);
    EXPECT_TRUE(zone->warningRing->activeSelf());
    host.StepSeconds(0.1);
    EXPECT_FALSE(zone->warningRing->activeSelf());
    EXPECT_TRUE(zone->explodeEffect->activeSelf());
    EXPECT_TRUE(zone->circleCollider->enabled()) << "a warned blast hurts";
    EXPECT_EQ(zone->transform()->position(), (engine::Vector3{1, 2, 0}));
    host.StepSeconds(zone->explodeTime + 0.05);
    EXPECT_FALSE(zone->gameObject()->activeSelf()) << "parked";

    ExplodeZone* again = take();
    EXPECT_EQ(again, zone) << "the pool hands the parked zone out again";
    again->ShowWarning({0, 0, 0});
    again->SelfDestruct(0.3f);
    again->Explode({-1, 3, 0});
    EXPECT_FALSE(again->circleCollider->enabled()) << "an effect without damage";
    EXPECT_EQ(again->transform()->position(), (engine::Vector3{-1, 3, 0}));
    host.StepSeconds(0.5);
    EXPECT_TRUE(again->explodeEffect->activeSelf()) << "the cancelled self-destruct did not blast again";
}

namespace {
// A boss projectile that only sits where it is put.
struct StillBossBullet : BossBullet {};
} // namespace

// A boss bullet leaving the screen goes back to the bullet store, which hands it out again.
TEST_F(Framework, ABossBulletOffScreenGoesBackToTheStore) {
    engine::Templates::Register("Prefabs/Bullets/TestBossBullet", [](GameObject& root) {
        root.setTag("Bullet");
        ShipTemplateParts::AddSprite(root, "enemy_bullet", "EnemyBullet");
        root.AddComponent<StillBossBullet>();
    });
    auto* bullet = Pooling::Instance()->SpawnBullet<StillBossBullet>("TestBossBullet");
    bullet->transform()->setPosition({0, 0, 0});
    host.Step(2);
    ASSERT_TRUE(bullet->gameObject()->activeSelf());
    bullet->transform()->setPosition({0, 30, 0});
    host.Step(2);
    EXPECT_TRUE(bullet->inPool);
    EXPECT_EQ(Pooling::Instance()->SpawnBullet<StillBossBullet>("TestBossBullet"), bullet);
}
