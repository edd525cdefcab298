// The in-game screens driven as a player drives them: the pause menu, the revive offer and its prices,
// the defeat and a retry through the level confirmation, played in the real level scene.
#include "ui/ingame_fixture.h"

#include "app/GameScenes.h"
#include "app/SceneInGame.h"
#include "core/SoundManager.h"
#include "shell/LayerManager.h"
#include "ui/ingame/PopupDefeat.h"
#include "ui/ingame/PopupDieCountDown.h"
#include "ui/ingame/PopupMenuInGame.h"
#include "ui/popups/PopupLevelConfirm.h"

#include "engine/gui/Button.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"
#include "engine/gui/Toggle.h"
#include "engine/io/SettingsStore.h"
#include "engine/loop/Application.h"
#include "engine/loop/Time.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {
struct MatchFlow : InGameFixture {
    PopupDieCountDown& Offer() { return *Navi().popupDieCountDown->GetComponent<PopupDieCountDown>(); }
    bool OfferShown() { return Shown(Navi().popupDieCountDown); }
    bool Paused() {
        return Shown(Navi().popupMenu) && Time::timeScale() == 0 && Match().pausing && !Ship().moveAble;
    }
    bool Playing() { return !Shown(Navi().popupMenu) && Time::timeScale() == 1 && !Match().pausing; }
};
} // namespace

TEST_F(MatchFlow, PauseByButtonBackKeyAndFocusLossAndResume) {
    OpenLevel(2);
    host.StepSeconds(2);
    ASSERT_TRUE(Tap("btnPause"));
    EXPECT_TRUE(Paused());
    auto* menu = Navi().popupMenu->GetComponent<PopupMenuInGame>();
    // Loaded without firing: the switches show the stored settings, the sound knob stands on.
    EXPECT_TRUE(menu->tog_sound->isOn());
    EXPECT_FLOAT_EQ(menu->tog_sound->transform()->GetChild(1)->localPosition().x, PopupMenuInGame::kKnobOnX);
    ASSERT_TRUE(Tap("lbl_toggle_sound_switch"));
    EXPECT_FALSE(SoundManager::Instance()->SoundOn());
    EXPECT_EQ(SettingsStore::GetInt("SoundOn", 1), 0);
    EXPECT_FLOAT_EQ(menu->tog_sound->transform()->GetChild(1)->localPosition().x, PopupMenuInGame::kKnobOffX);
    ASSERT_TRUE(Tap("btnResume"));
    EXPECT_TRUE(Playing());
    EXPECT_FALSE(SoundManager::Instance()->SoundOn()) << "switched off stays off after Resume";

    BackKey();
    EXPECT_TRUE(Paused());
    BackKey();
    EXPECT_TRUE(Playing());

    Application::NotifyFocus(false);
    host.Step();
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(Shown(Navi().popupMenu));
    Application::NotifyFocus(true);
    host.Step();
    EXPECT_TRUE(Paused());
    ASSERT_TRUE(Tap("btnResume"));
    // The ship follows the finger again.
    Vector3 before = Ship().myTransform()->position();
    ScriptedPilot::Fly();
    EXPECT_TRUE(
        host.StepUntil([&] { return (Ship().myTransform()->position() - before).magnitude() > 0.5f; }, 5));
}

// A window is focused as it opens, before the level scene has started: the level still begins, as it
// does without a window, and a later focus still pauses it.
TEST_F(MatchFlow, TheWindowsFirstFocusDoesNotHoldTheLevel) {
    RegisterGameScenes();
    SetSceneInGameLevel(1);
    host.LoadScene("SceneInGame");
    SetSceneInGameLevel(std::nullopt);
    Application::NotifyFocus(true);
    EXPECT_TRUE(host.StepUntil([] { return GameController::Instance()->waveTiming; }, 20))
        << "the ship never left its parking place";
    EXPECT_TRUE(Playing());
    Application::NotifyFocus(false);
    Application::NotifyFocus(true);
    host.Step();
    EXPECT_TRUE(Paused());
}

// Level 3: the first revive is free, the second costs 2 crystals, the third (4) cannot be paid, so the
// player gives up; the defeat counts the share up, and Retry goes through the confirmation to a new match.
TEST_F(MatchFlow, RevivesThenSurrenderThenRetry) {
    OpenLevel(3, [](DataKeeper& keeper) {
        keeper.AddCrystal(2 - keeper.Crystal());
        keeper.AddFreeRevive(-keeper.GetNumberFreeRevive());
    });
    HoldFire::Begin();
    host.StepSeconds(2);
    Kill();
    ASSERT_TRUE(host.StepUntil([&] { return OfferShown(); }, 5));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FLOAT_EQ(Offer().priceRevive, 0);
    ASSERT_TRUE(Tap("btn_Revive"));
    EXPECT_FALSE(OfferShown());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Navi().reviveCount, 2);
    EXPECT_EQ(Keeper().Crystal(), 2);

    Kill();
    ASSERT_TRUE(host.StepUntil([&] { return OfferShown(); }, 5));
    EXPECT_FLOAT_EQ(Offer().priceRevive, 2);
    EXPECT_TRUE(Offer().btn_Revive->interactable);
    ASSERT_TRUE(Tap("btn_Revive"));
    EXPECT_EQ(Keeper().Crystal(), 0);
    EXPECT_EQ(Navi().reviveCount, 1);

    Kill();
    ASSERT_TRUE(host.StepUntil([&] { return OfferShown(); }, 5));
    EXPECT_FLOAT_EQ(Offer().priceRevive, 4);
    EXPECT_FALSE(Offer().btn_Revive->interactable) << "4 crystals with none held";
    ASSERT_TRUE(Tap("btn_Surrender"));
    ASSERT_TRUE(Shown(Navi().popupLose));
    EXPECT_TRUE(Match().GameOver());
    EXPECT_EQ(Navi().reviveCount, 1) << "a surrender spends no revive";

    ASSERT_TRUE(Tap("btnRetry"));
    ASSERT_TRUE(Active("Popup_level_booster(Clone)"));
    EXPECT_EQ(PopupLevelConfirm::GetInstance()->curLevel, 3);
    const UINaviInGame* before = &Navi();
    ASSERT_TRUE(Tap("btnPlayLevel"));
    ASSERT_TRUE(AwaitNewMatch(before));
    HoldFire::Begin();
    EXPECT_EQ(Match().currentLevelNumber, 3);
    EXPECT_EQ(Navi().reviveCount, UINaviInGame::kRevivesPerLevel);
}

// The wave clock counts game time: the two seconds of the death and the second of the fly-back count
// against the wave, the revive offer (time held still) does not, and behind the defeat it runs on.
TEST_F(MatchFlow, TheWaveClockCountsTheDeathButNotTheReviveOffer) {
    OpenLevel(3, [](DataKeeper& keeper) { keeper.AddFreeRevive(-keeper.GetNumberFreeRevive()); });
    HoldFire::Begin();
    ASSERT_TRUE(host.StepUntil([] { return Match().waveTiming && Match().waveTimer > 3; }, 20));
    Kill();
    const float atDeath = Match().waveTimer;
    ASSERT_TRUE(host.StepUntil([&] { return OfferShown(); }, 5));
    const float atOffer = Match().waveTimer;
    EXPECT_NEAR(atOffer, atDeath + 2, 0.05f) << "the death counts";
    host.StepSeconds(3);
    EXPECT_FLOAT_EQ(Match().waveTimer, atOffer) << "the offer holds the clock with time";
    ASSERT_TRUE(Tap("btn_Revive")) << "the first revive of level 3 is free";
    ASSERT_TRUE(host.StepUntil([] { return !Ship().isDead; }, 5));
    EXPECT_NEAR(Match().waveTimer, atOffer + 1, 0.05f) << "the fly-back counts";

    Kill();
    ASSERT_TRUE(host.StepUntil([&] { return OfferShown(); }, 5));
    ASSERT_TRUE(Tap("btn_Surrender"));
    ASSERT_TRUE(Shown(Navi().popupLose));
    const float atDefeat = Match().waveTimer;
    host.StepSeconds(2);
    EXPECT_NEAR(Match().waveTimer, atDefeat + 2, 0.05f) << "nothing ended the wave";
}

// The ship's death bursts into a short explosion that swells and fades before the ship flies back in;
// the revive parks what is left of it.
TEST_F(MatchFlow, TheShipsDeathExplodesAndLeavesNothingAfterTheRevive) {
    OpenLevel(1);
    host.StepSeconds(2);
    Kill();
    // The one taken out of the pool, beside the pool's folder of the same name.
    GameObject* effect = nullptr;
    for (GameObject* object : GameObject::All())
        if (object && object->name() == "CharacterDie" && object->activeInHierarchy() &&
            !object->transform()->parent())
            effect = object;
    ASSERT_TRUE(effect) << "no effect where the ship died";
    const float drawn = effect->transform()->localScale().x;
    host.StepSeconds(0.3);
    std::vector<SpriteRenderer*> shapes = effect->GetComponentsInChildren<SpriteRenderer>();
    ASSERT_FALSE(shapes.empty());
    EXPECT_GT(effect->transform()->localScale().x, drawn * 2) << "it swells, no flat disc";
    for (SpriteRenderer* shape : shapes) {
        EXPECT_GT(shape->color.a, 0.2f);
        EXPECT_LT(shape->color.a, 0.8f) << "and fades";
    }
    host.StepSeconds(0.5);
    for (SpriteRenderer* shape : shapes)
        EXPECT_FLOAT_EQ(shape->color.a, 0) << "spent within a second";
    ASSERT_TRUE(host.StepUntil([] { return !Ship().isDead; }, 5)) << "level 1 revives the ship itself";
    EXPECT_FALSE(effect->activeInHierarchy()) << "the revive parks it";
}

// The defeat's count-up: from 0 % at 50 points a second, stopping at the last frame value below the
// share, about 0.7 s after its short wait for a share of 35 %.
TEST_F(MatchFlow, DefeatCountsUpToTheShare) {
    OpenLevel(5);
    PopupDefeat& defeat = *Navi().popupLose;
    defeat.SetPercent(0.35f);
    Navi().ShowPopupLose();
    EXPECT_TRUE(Match().GameOver());
    EXPECT_TRUE(Match().enemies.empty());
    host.Step(3);
    EXPECT_EQ(defeat.lb_percent_killer->text(), "0%");
    host.StepSeconds(0.4);
    int early = std::stoi(defeat.lb_percent_killer->text());
    EXPECT_GT(early, 10);
    EXPECT_LT(early, 30);
    host.StepSeconds(1);
    EXPECT_EQ(defeat.lb_percent_killer->text(), "34%");
    EXPECT_NEAR(defeat.m_progress->value(), 0.34f, 0.01f);
}

// The count-down runs on real time while the game's stands still: [04] for half a second, then [03],
// [02], [01] a second each, and the defeat 3.5 s after the offer opened.
TEST_F(MatchFlow, ReviveCountDownRunsOnRealTime) {
    OpenLevel(5);
    host.StepSeconds(1);
    Kill();
    ASSERT_TRUE(host.StepUntil([&] { return OfferShown(); }, 5));
    double opened = Time::unscaledTimeAsDouble();
    auto label = [&] { return Offer().lb_countDown->text(); };
    EXPECT_EQ(label(), "[04]");
    for (auto [at, want] :
         {std::pair{0.3, "[04]"}, std::pair{0.7, "[03]"}, std::pair{1.7, "[02]"}, std::pair{2.7, "[01]"}}) {
        host.StepUntil([&] { return Time::unscaledTimeAsDouble() - opened >= at; }, 5);
        EXPECT_EQ(label(), want) << at << " s";
        EXPECT_EQ(Time::timeScale(), 0);
    }
    EXPECT_TRUE(host.StepUntil([&] { return Shown(Navi().popupLose); }, 1));
    EXPECT_NEAR(Time::unscaledTimeAsDouble() - opened, 3.5, 0.05);
    EXPECT_EQ(Time::timeScale(), 1);
}

// A charge refused at the press (the crystals went elsewhere meanwhile) revives nothing and leaves the
// offer running; the back key still surrenders, and the same key on the defeat goes to the level map.
TEST_F(MatchFlow, ARefusedChargeRevivesNothing) {
    OpenLevel(5, [](DataKeeper& keeper) {
        keeper.AddCrystal(1 - keeper.Crystal());
        keeper.AddFreeRevive(-keeper.GetNumberFreeRevive());
    });
    host.StepSeconds(1);
    Kill();
    ASSERT_TRUE(host.StepUntil([&] { return OfferShown(); }, 5));
    ASSERT_TRUE(Offer().btn_Revive->interactable);
    Keeper().AddCrystal(-1);
    Offer().Revive_OnClick();
    host.Step();
    EXPECT_TRUE(OfferShown());
    EXPECT_TRUE(Ship().isDead);
    EXPECT_EQ(Navi().reviveCount, UINaviInGame::kRevivesPerLevel);
    EXPECT_EQ(Offer().numRevive, 0);
    BackKey();
    ASSERT_TRUE(Shown(Navi().popupLose));
    BackKey();
    EXPECT_TRUE(host.StepUntil([] { return ActiveScene() == "HomeScene"; }, 10));
}
