/*
 * Follows a hoarder through its two ways out: leaving by itself after a warning, or being killed
 * during that warning. The fixture counts dispatched events, builds a HUD with a single floating
 * text and starts the hoarder's own behaviour beside a second creep. The tests then step the host
 * to chosen times and compare the effects, the text, the counters and the match's enemy list.
 */
#include "EnemyScene.h"

#include "enemies/creeps/Hoarder.h"

#include "core/LocalizationKey.h"
#include "core/LocalizationManager.h"
#include "core/QuestEventDispatcher.h"
#include "ui/UIInGame.h"

#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"

#include "engine/render/ParticleSystem.h"

#include <any>

namespace {
// The listeners are captureless lambdas turned into plain function pointers by the unary plus, so
// they cannot reach fixture members and count here instead. GoogleTest builds a new fixture for
// each test, and its constructor sets both counters back to zero.
int hoarderReports = 0;
int killReports = 0;

struct HoarderTest : EnemyScene {
    HoarderTest() {
        hoarderReports = killReports = 0;
        QuestEventDispatcher::Instance()->RegisterListener(
            EventID::NOTI_HOADER_KILLER, +[](const std::any&) { ++hoarderReports; });
        QuestEventDispatcher::Instance()->RegisterListener(
            EventID::NOTI_ENEMY_KILLED, +[](const std::any&) { ++killReports; });
        // The language tables are loaded at start-up in the game.
        Localization::LocalizationManager::Instance();
        host.Step();
        // An empty string here would let the later text comparisons pass with nothing shown.
        EXPECT_FALSE(Localized(LocalizationKey::txt_hoarder_die).empty());
        // The HUD's ring of floating texts, one entry long.
        auto canvasTransform = std::make_unique<engine::RectTransform>();
        // Taken before the move below, which leaves the unique_ptr empty.
        engine::RectTransform* canvas = canvasTransform.get();
        engine::GameObject* hudObject =
            engine::GameObject::Create("HUD", nullptr, std::move(canvasTransform));
        canvas->setSizeDelta({720, 1280});
        hud = hudObject->AddComponent<UIInGame>();
        engine::GameObject* entry =
            engine::GameObject::Create("ItemText", canvas, std::make_unique<engine::RectTransform>());
        floating = entry->AddComponent<engine::Text>();
        hud->itemTextObjects.emplace_back(entry);
        hud->itemNameTexts.emplace_back(floating);
        hoarder = Spawn<Hoarder>("Hoarder", {0, 3, 0}, 200);
        other = Spawn("Worker1", {1, 3, 0});
        hoarder->goldCarry = 120;
        Show(hoarder);
        hoarder->StartSelfBehavior();
    }
    // The floating text stands where the HUD puts a text shown at that world position.
    bool ShownAt(engine::Vector3 world) {
        auto* rect = static_cast<engine::RectTransform*>(hud->itemTextObjects.front()->transform());
        // Copied first, because the next call moves this same rect. A false result therefore
        // leaves the text at the probed place.
        engine::Vector2 shown = rect->anchoredPosition();
        hud->ShowGetItemText(floating->text(), world);
        return rect->anchoredPosition() == shown;
    }
    static std::string Localized(LocalizationKey key) {
        return Localization::LocalizationManager::Instance()->GetLocalizedValue(key);
    }
    Hoarder* hoarder = nullptr;
    BaseEnemy* other = nullptr;
    engine::Text* floating = nullptr;
    UIInGame* hud = nullptr;
};
} // namespace

TEST_F(HoarderTest, LeftAloneItWarnsAfterTenSecondsAndBlinksAwayWithItsGoldAtThirteen) {
    // The steps add up to 9.9 s and 10.1 s around the start of the warning, then 12.9 s and 13.1 s
    // around its end.
    host.StepSeconds(9.9);
    EXPECT_FALSE(hoarder->vanishing);
    host.StepSeconds(0.2);
    EXPECT_TRUE(hoarder->vanishing);
    EXPECT_TRUE(hoarder->blinkCast->isPlaying());
    EXPECT_FALSE(hoarder->isBobing);
    host.StepSeconds(2.8);
    EXPECT_TRUE(hoarder->gameObject()->activeSelf()) << "still warning at 12.9 s";
    host.StepSeconds(0.2);
    EXPECT_FALSE(hoarder->gameObject()->activeSelf());
    ASSERT_EQ(match->enemies.size(), 1u);
    EXPECT_EQ(match->enemies.front().get(), other);
    EXPECT_EQ(ActiveCount("Hoarder_FX_Blink"), 1);
    EXPECT_EQ(ActiveCount("Hoarder_Explode"), 0);
    EXPECT_TRUE(match->items.empty()) << "its gold goes with it";
    // A retreat raises the hoarder event but does not count as a kill; a death raises both.
    EXPECT_EQ(hoarderReports, 1);
    EXPECT_EQ(killReports, 0);
    EXPECT_FALSE(Localized(LocalizationKey::txt_hoarder_retreated).empty());
    EXPECT_EQ(floating->text(), Localized(LocalizationKey::txt_hoarder_retreated));
    EXPECT_TRUE(ShownAt({0, 3, 0}));
    host.StepSeconds(1.1);
    EXPECT_EQ(ActiveCount("Hoarder_FX_Blink"), 0) << "the blink is parked after a second";
}

TEST_F(HoarderTest, KilledInItsWarningItExplodesAndNeverRetreats) {
    hoarder->goldCarry = 0;
    host.StepSeconds(11);
    ASSERT_TRUE(hoarder->vanishing);
    // Moved off its spawn point, so a text placed at (0, 3) would fail the check below.
    hoarder->myTransform()->setPosition({-1, 2, 0});
    hoarder->TakeDamage(200);
    EXPECT_EQ(ActiveCount("Hoarder_Explode"), 1);
    EXPECT_EQ(floating->text(), Localized(LocalizationKey::txt_hoarder_die));
    EXPECT_TRUE(ShownAt({-1, 2, 0})) << "where it was hit, not where it is parked";
    // Guards the check above, which would also pass if the HUD ignored the position it is given.
    EXPECT_FALSE(ShownAt({2, -4, 0})) << "the HUD places texts by their world position";
    // The probe at (2, -4) moved the only text, so it is put back where the hit was.
    hud->ShowGetItemText(floating->text(), {-1, 2, 0});
    EXPECT_FALSE(hoarder->vanishing);
    EXPECT_FALSE(hoarder->blinkCast->isPlaying());
    EXPECT_EQ(hoarderReports, 1);
    EXPECT_EQ(killReports, 1);
    // 11 s and 3 s more pass the 13 s mark, so a retreat still pending after the death would show
    // up here.
    host.StepSeconds(3);
    EXPECT_EQ(ActiveCount("Hoarder_FX_Blink"), 0);
    EXPECT_EQ(hoarderReports, 1) << "one report on either way out";
    EXPECT_EQ(floating->text(), Localized(LocalizationKey::txt_hoarder_die)) << "no retreat text";
    EXPECT_EQ(match->enemies.size(), 1u);
}
