// The HUD's parts in the real level scene: the cool-down dials, the power bar, the boss phase bars, the
// boss warning, and the reward flight effect.
#include "ui/ingame_fixture.h"

#include "core/InGameSound.h"
#include "core/QuestEventDispatcher.h"
#include "core/SoundManager.h"
#include "core/ui/UIBuilder.h"
#include "enemies/BaseEnemy.h"
#include "progression/ProgressionTemplates.h"
#include "shell/effects/CoinEffectController.h"
#include "ui/ItemUI.h"
#include "ui/UIInGame.h"
#include "ui/effects/FloatingText.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/io/Device.h"
#include "engine/object/Template.h"
#include "engine/render/Camera.h"

#include "support/ScreenshotImage.h"

using namespace engine;

namespace {
int TimesPlayed(std::string_view clip) {
    int n = 0;
    for (const auto& play : engine::Audio::recorder()->plays())
        n += play.clip == clip;
    return n;
}

bool Looping(SoundManager::Clip clip) {
    for (const auto& source : SoundManager::Instance()->LoopAudioSources())
        if (source && source->clip == clip && source->isPlaying())
            return true;
    return false;
}

int reports = 0;
void CountReport(const std::any&) {
    ++reports;
}
} // namespace

using HudWidgets = InGameFixture;

TEST_F(HudWidgets, CoolDownDials) {
    OpenLevel(2);
    ItemUI& dials = *ItemUI::Instance();
    auto shown = [](const ItemUI::Dial& dial) { return dial.coolDown->gameObject()->activeSelf(); };
    dials.MagnetCoolDown(10, false);
    host.StepSeconds(5);
    EXPECT_NEAR(dials.magnet.image->fillAmount(), 0.5f, 0.02f);
    // Picked up again: the same routine, refilled.
    dials.MagnetCoolDown(10, true);
    host.Step();
    EXPECT_NEAR(dials.magnet.image->fillAmount(), 1, 0.01f);
    // Started again without reset: the old routine gives way, so the dial empties once, not twice as fast.
    dials.MagnetCoolDown(4, false);
    host.StepSeconds(2);
    EXPECT_NEAR(dials.magnet.image->fillAmount(), 0.5f, 0.02f);

    dials.ShieldCoolDown(10, false);
    EXPECT_EQ(dials.shield.coolDown->GetSiblingIndex(), 0) << "the dial started last stands in front";

    dials.CancelMagnetCoolDown();
    EXPECT_FALSE(shown(dials.magnet));
    host.Step(2);
    EXPECT_FALSE(shown(dials.magnet));

    // A full time of nothing shows no dial and fills nothing with a division by zero.
    dials.OverLoadCoolDown(0, false);
    host.Step(2);
    EXPECT_FALSE(shown(dials.overLoad));
    EXPECT_FALSE(std::isnan(dials.overLoad.image->fillAmount()));
}

TEST_F(HudWidgets, PowerBarAndBossBars) {
    OpenLevel(2);
    UINaviInGame& navi = Navi();
    int max = Ship().MaxPowerUp();
    navi.SetNumPowerActivated(max);
    reports = 0;
    QuestEventDispatcher::Instance()->RegisterListener(EventID::NOTI_POWER_UP_COLLECTED, CountReport);
    navi.InCreaseNumPowerActived();
    EXPECT_EQ(navi.numPowerActivated, max) << "at full power nothing more lights";
    EXPECT_FALSE(navi.aniUpPower->activeSelf());
    EXPECT_EQ(reports, 1) << "but the pick-up is still reported";
    navi.SetNumPowerActivated(0);
    EXPECT_FALSE(navi.bar_power->activeSelf());
    Vector3 first = navi.bar_power->transform()->GetChild(0)->position();
    EXPECT_EQ(navi.NextPowerUpPosition(), Canvas::ScreenToWorld(Vector2(first)));
    navi.InCreaseNumPowerActived();
    EXPECT_TRUE(navi.bar_power->activeSelf());
    EXPECT_EQ(navi.bar_power->transform()->GetChild(0)->gameObject()->GetComponent<Image>()->sprite(),
              navi.spPowerActive);
    EXPECT_TRUE(navi.aniUpPower->activeSelf());
    host.StepSeconds(2.6);
    EXPECT_FALSE(navi.aniUpPower->activeSelf());

    UIInGame& hud = *UIInGame::Instance();
    // Laid out again for a boss of fewer phases: the cells left share the bar's width.
    hud.SetBossPhases(4);
    hud.SetBossPhases(3);
    ASSERT_EQ(hud.bossHealthPhases.size(), 3u);
    const float barWidth = dynamic_cast<RectTransform*>(hud.bossHealthBar->transform())->rect().width;
    for (const auto& fill : hud.bossHealthPhases)
        EXPECT_NEAR(dynamic_cast<RectTransform*>(fill->transform()->parent())->rect().width, barWidth / 3,
                    8.5f);
    hud.ShowBossHealthBar(true, true);
    hud.SetBossHealth(1, 0.25f);
    hud.SetBossHealth(-1, 0.5f);
    hud.SetBossHealth(static_cast<int>(hud.bossHealthPhases.size()), 0.5f);
    EXPECT_FLOAT_EQ(hud.bossHealthPhases[1]->fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(hud.bossHealthPhases[0]->fillAmount(), 1);
    hud.HideBossHealthBar();
    hud.ShowBossHealthBar(false, true);
    EXPECT_FALSE(hud.bossHealthBar->activeSelf());
    EXPECT_FLOAT_EQ(hud.bossHealthPhases[1]->fillAmount(), 1);
}

TEST_F(HudWidgets, TheBossWarningHidesItselfAfterItsTime) {
    OpenLevel(2);
    Navi().ShowPopupWarning();
    host.StepSeconds(5.3);
    EXPECT_TRUE(Shown(Navi().popupWarning));
    host.StepSeconds(0.4);
    EXPECT_FALSE(Shown(Navi().popupWarning));
}

// The wave banner comes in with its sound, stays a moment and goes with its sound, leaving the field
// clear while the wave is fought; a rating does the same at the wave's end.
TEST_F(HudWidgets, TheWaveBannerAndTheRatingComeAndGoWithTheirSounds) {
    engine::Audio::Init(engine::Audio::Backend::Null);
    OpenLevel(2);
    GameController& match = Match();
    UIInGame& hud = *UIInGame::Instance();
    ScriptedPilot::Fly();
    ASSERT_TRUE(host.StepUntil([&] { return match.waveTiming; }, 20)) << "the first wave never started";
    EXPECT_TRUE(Shown(hud.waveBanner)) << "the wave is announced";
    EXPECT_NE(hud.BannerText().find("1/"), std::string::npos) << hud.BannerText();
    int in = TimesPlayed("text_in"), out = TimesPlayed("text_out");
    EXPECT_GE(in, 1);
    // Gone within two seconds, while the wave is still being fought.
    auto leaves = [&] {
        return host.StepUntil([&] { return !Shown(hud.waveBanner); }, 2) && match.waveTiming;
    };
    EXPECT_TRUE(leaves()) << "the announcement stays over the wave";
    EXPECT_EQ(TimesPlayed("text_out"), out + 1);

    ASSERT_TRUE(host.StepUntil([&] { return !match.waveTiming; }, 60)) << "the pilot never cleared wave 1";
    ASSERT_GT(match.coolRatingCount, 0) << "a quick wave is rated";
    host.StepSeconds(0.2);
    EXPECT_TRUE(Shown(hud.waveBanner)) << "the rating shows";
    EXPECT_EQ(hud.BannerText().find("1/"), std::string::npos) << hud.BannerText();
    ASSERT_TRUE(host.StepUntil([&] { return match.waveTiming; }, 5)) << "the second wave never started";
    EXPECT_NE(hud.BannerText().find("2/"), std::string::npos) << hud.BannerText();
    EXPECT_TRUE(leaves()) << "the next announcement goes the same way";
}

// The boss warning sounds its loop while it shows and takes the place of a wave banner still fading.
TEST_F(HudWidgets, TheBossWarningTakesTheBannersPlaceAndSoundsItsLoop) {
    OpenLevel(2);
    UIInGame& hud = *UIInGame::Instance();
    InGameSound& sound = *InGameSound::Instance();
    hud.WaveEndText(1);
    ASSERT_TRUE(Shown(hud.waveBanner));
    Navi().ShowPopupWarning();
    host.Step();
    EXPECT_FALSE(Shown(hud.waveBanner)) << "no rating under the warning";
    host.StepSeconds(0.5);
    EXPECT_TRUE(Looping(sound.ClipOf(InGameSound::Event::BossWarning)));
    host.StepSeconds(2.2);
    EXPECT_FALSE(Looping(sound.ClipOf(InGameSound::Event::BossWarning)))
        << "the loop ends with the warning's clip";
    EXPECT_TRUE(Shown(Navi().popupWarning)) << "the banner itself stays its time";

    // Hidden early, it takes the loop with it.
    host.StepSeconds(3);
    Navi().ShowPopupWarning();
    host.StepSeconds(0.5);
    ASSERT_TRUE(Looping(sound.ClipOf(InGameSound::Event::BossWarning)));
    Navi().HideWarning();
    EXPECT_FALSE(Looping(sound.ClipOf(InGameSound::Event::BossWarning)));
}

// A gold effect's icons start within 0.79 s, arrive at the counter by 1.09 s, and the effect goes at
// 1.6 s, leaving the screen it was shown on; without a counter the icons stay and the effect goes too.
TEST_F(HudWidgets, TheRewardFlightReachesItsCounterAndGoes) {
    OpenLevel(2);
    RectTransform* screen = UIBuilder::Canvas("QuestScreen");
    RectTransform* counter = UIBuilder::Node("icon_gold", screen, UIBuilder::kTop, {-200, -60}, {40, 40});
    for (bool withCounter : {true, false}) {
        SCOPED_TRACE(withCounter);
        counter->gameObject()->SetActive(withCounter);
        GameObject* effect = Instantiate(*Templates::Load(ProgressionTemplates::kClaimEffectGold), screen);
        Ref<GameObject> ref = effect;
        Vector3 start = effect->transform()->GetChild(0)->position();
        host.StepSeconds(1.1);
        ASSERT_TRUE(ref);
        for (Transform* icon : effect->transform()->children()) {
            Vector3 at = icon->position();
            if (withCounter) {
                EXPECT_LT((at - counter->position()).magnitude(), 1) << icon->gameObject()->name();
            }
        }
        if (!withCounter) {
            EXPECT_EQ(effect->transform()->GetChild(0)->position(), start);
        }
        host.StepSeconds(0.55);
        EXPECT_FALSE(ref) << "gone at 1.6 s";
        EXPECT_TRUE(screen->gameObject()->activeInHierarchy()) << "its screen stays";
    }
}

// The developer's way home goes through the scene changer, which writes the player's data first.
TEST_F(HudWidgets, TheDeveloperBackSavesOnItsWayHome) {
    OpenLevel(2);
    Keeper().AddGold(1234);
    int gold = Keeper().Gold();
    UIInGame::Instance()->Back();
    ASSERT_TRUE(host.StepUntil([] { return ActiveScene() == "HomeScene"; }, 10));
    EXPECT_EQ(DataKeeper(false, GameData::Instance()->KeeperServices()).Gold(), gold);
}

TEST_F(HudWidgets, AFloatingTextRisesFadesAndGoesAndShownAgainStartsOver) {
    OpenLevel(2);
    UIInGame& hud = *UIInGame::Instance();
    ASSERT_FALSE(hud.itemTextObjects.empty());
    GameObject* entry = hud.itemTextObjects.front().get();
    auto* rect = static_cast<RectTransform*>(entry->transform());
    hud.ShowGetItemText("Treasure", {0, 0, 0});
    const Vector2 placed = rect->anchoredPosition();
    host.StepSeconds(FloatingText::kSeconds / 2);
    EXPECT_GT(rect->anchoredPosition().y, placed.y) << "it rises";
    EXPECT_LT(entry->GetComponent<CanvasGroup>()->alpha, 1) << "and fades";
    // Shown again in its ring turn before it ended: from the new place, at full strength.
    for (size_t i = 0; i < hud.itemTextObjects.size(); ++i)
        hud.ShowGetItemText("Again", {1, 1, 0});
    EXPECT_FLOAT_EQ(entry->GetComponent<CanvasGroup>()->alpha, 1);
    const Vector2 again = rect->anchoredPosition();
    EXPECT_NE(again, placed);
    host.StepSeconds(FloatingText::kSeconds + 0.2);
    EXPECT_NEAR(rect->anchoredPosition().y, again.y + FloatingText::kRise, 0.5f);
    EXPECT_FALSE(entry->activeSelf()) << "no text lingers into later waves";
}

// A gold carrier destroyed high up and the quest notice were drawn over "WAVE 4/5" and the rating.
TEST_F(HudWidgets, NoticesStayClearOfTheWaveBannerAndOnTheScreen) {
    OpenLevel(2);
    UIInGame& hud = *UIInGame::Instance();
    hud.StartWaveText(4, 5);
    host.Step(2);
    auto rectOf = [](GameObject* object) {
        return static_cast<RectTransform*>(object->transform())->screenRect();
    };
    const Rect banner = rectOf(hud.waveBanner.get());
    const Vector2Int screen = Device::ScreenSize();
    // Destroyed in the middle of the banner, and at its right edge.
    for (Vector2 at : {banner.center(), Vector2{banner.x + banner.width, banner.center().y}}) {
        hud.ShowGetItemText("Treasure ship destroyed!", Canvas::ScreenToWorld(at));
        GameObject* entry = hud.itemTextObjects[(hud.currentInuseItemText + hud.itemTextObjects.size() - 1) %
                                                hud.itemTextObjects.size()]
                                .get();
        for (double t = 0; t < FloatingText::kSeconds; t += 0.1) {
            Rect text = rectOf(entry);
            EXPECT_FALSE(text.Overlaps(banner)) << "at " << t << " s";
            EXPECT_GE(text.x, 0);
            EXPECT_LE(text.x + text.width, static_cast<float>(screen.x));
            host.StepSeconds(0.1);
        }
    }
    Navi().popupQuestInGame->SetActive(true);
    host.Step();
    EXPECT_FALSE(rectOf(Navi().popupQuestInGame.get()).Overlaps(banner)) << "the quest notice";
}

// A wave left to run past its time: the overtime notice tells it for a few seconds and goes while the
// wave is still fought, and it sits clear of the enemies.
TEST_F(HudWidgets, TheOvertimeNoticeShowsAFewSecondsClearOfTheField) {
    OpenLevel(2);
    HoldFire::Begin();
    UIInGame& hud = *UIInGame::Instance();
    ASSERT_TRUE(host.StepUntil([&] { return hud.warningUI->activeSelf(); }, 60)) << "the wave's time ran out";
    EXPECT_NEAR(Match().waveTimer, Match().maxTimePerWave, 0.05f);
    host.EnableDrawing();
    ASSERT_TRUE(testsupport::TakeScreenshot(host, "overtime_notice"));
    const Rect notice = static_cast<RectTransform*>(hud.warningUI->transform())->screenRect();
    const Camera& camera = *Camera::main();
    auto onScreen = [&](const Transform* body) {
        const Vector3 at = camera.WorldToScreenPoint(body->position());
        const float half = 0.6f * camera.pixelsPerUnit();
        return Rect{at.x - half, at.y - half, 2 * half, 2 * half};
    };
    ASSERT_FALSE(Match().enemies.empty());
    for (const auto& enemy : Match().enemies)
        EXPECT_FALSE(notice.Overlaps(onScreen(enemy->transform()))) << enemy->gameObject()->name();
    EXPECT_FALSE(notice.Overlaps(onScreen(Ship().myTransform()))) << "the ship";
    host.StepSeconds(2.9);
    EXPECT_TRUE(hud.warningUI->activeSelf());
    host.StepSeconds(0.2);
    EXPECT_FALSE(hud.warningUI->activeSelf()) << "gone after its few seconds";
    EXPECT_TRUE(Match().waveTiming) << "while the wave goes on";
}
