#pragma once

#include "app/CoreScenes.h"
#include "app/GameScenes.h"
#include "data/GameData.h"
#include "shell/FaderScene.h"
#include "state/CheckLiveTime.h"
#include "state/UIPlayerInfor.h"
#include "support/ScreenshotImage.h"
#include "support/TapByName.h"
#include "ui/screens/UINavigatorController.h"

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/testing/TestHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// The real game booted headless up to its home scene, with the player's save set up first.
struct HomeFixture : ::testing::Test {
    engine::testing::TestHost host;

    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }
    static DataKeeper& Keeper() { return *GameData::Instance()->dataKeeper; }
    static bool Active(const std::string& name) { return Find(name) != nullptr; }
    static engine::GameObject* Find(const std::string& name) { return engine::GameObject::Find(name); }

    // Start-up until the home scene (a new player's first level is left at once), then `setup` on the
    // save, then the home scene again (entered for the level map when `forMap`), given a second and a
    // half to settle. Called again, it goes home once more from where the game is.
    void BootHome(const std::function<void(DataKeeper&)>& setup = {}, bool forMap = false) {
        if (!booted) {
            RegisterGameScenes();
            host.LoadScene(CoreScenes::kStartScene);
            ASSERT_TRUE(host.StepUntil([] { return ActiveScene() != CoreScenes::kStartScene; }, 20));
            // A first start would offer the daily gift; the tests that want it ask for it.
            CheckLiveTime::Instance()->isDailyGiftShowed = true;
            Keeper().PlayLevel(1);
            EnterHome();
            booted = true;
        }
        if (setup)
            setup(Keeper());
        UIPlayerInfor::Instance()->IsAtlevelMap(forMap);
        if (forMap)
            UIPlayerInfor::Instance()->CurModePlay(MODE_PLAY::CAMPAIGN);
        EnterHome();
    }
    // Goes home and waits until the scene's fade has finished.
    void EnterHome() {
        engine::Ref<UINavigatorController> before = UINavigatorController::Instance();
        FaderScene::Instance()->GotoScreen(SCREEN_NAME::HOME);
        ASSERT_TRUE(host.StepUntil([&before] { return !before && UINavigatorController::Instance(); }, 10));
        host.StepSeconds(1.5);
    }
    bool booted = false;

    // Wins `count` levels from level 1 with the given stars, as the victory popup records them.
    static void WinLevels(DataKeeper& keeper, int count, int stars = 3) {
        for (int level = 1; level <= count; ++level) {
            keeper.PlayLevel(level);
            keeper.UpdateLevelProgress(level, true, stars);
        }
    }

    bool Tap(const std::string& name) {
        bool found = testsupport::TapByName(host, name);
        host.Step(2);
        return found;
    }
    void BackKey() {
        engine::Input::QueueKeyDown(engine::Key::Escape);
        host.Step(2);
    }
};
