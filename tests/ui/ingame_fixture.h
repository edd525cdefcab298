#pragma once

#include "data/GameData.h"
#include "data/save/DataKeeper.h"
#include "match/GameController.h"
#include "shell/AssetLoader.h"
#include "ships/craft/ShipController.h"
#include "state/UIPlayerInfor.h"
#include "ui/UINaviInGame.h"
#include "ui/ingame/PopupDefeat.h"
#include "ui/ingame/PopupGameOverEndless.h"
#include "ui/ingame/PopupVictory.h"

#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/testing/TestHost.h"

#include "support/LevelScene.h"
#include "support/ScriptedPilot.h"
#include "support/TapByName.h"

#include <gtest/gtest.h>

#include <string>

// Keeps the player's guns silent (a test cheat): the starter levels past 1 fly level 1's waves, but
// their later waves would call for kinds the game does not have yet, so a test that dies there keeps
// the first wave alive.
class HoldFire : public engine::Component {
public:
    void Update() override {
        GameController* match = GameController::Instance();
        if (ShipController* ship = match ? match->PlayerShip() : nullptr)
            ship->ShipStopShooting();
    }
    static void Begin() { engine::GameObject::Create("HoldFire")->AddComponent<HoldFire>(); }
};

// A level scene of the real game on the host, with the player's save at hand, the scripted pilot, taps
// by name and the back key.
struct InGameFixture : ::testing::Test {
    engine::testing::TestHost host{21};

    static constexpr double kLevelLimit = 240;

    static DataKeeper& Keeper() { return *GameData::Instance()->dataKeeper; }
    static UIPlayerInfor& Play() { return *UIPlayerInfor::Instance(); }
    static GameController& Match() { return *GameController::Instance(); }
    static UINaviInGame& Navi() { return *UINaviInGame::Instance(); }
    static ShipController& Ship() { return *GameController::Instance()->PlayerShip(); }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }
    static bool Active(const std::string& name) { return engine::GameObject::Find(name) != nullptr; }
    template <typename C> static bool Shown(const engine::Ref<C>& popup) {
        return popup && popup->gameObject()->activeInHierarchy();
    }
    static bool Shown(const engine::Ref<engine::GameObject>& popup) {
        return popup && popup->activeInHierarchy();
    }

    // The registry and the save exist once a level has been opened; `setup` then changes the save
    // before the level wanted opens. Levels 2, 3 and 5 fly level 1's waves.
    template <typename Setup> void OpenLevel(int level, Setup setup) {
        testsupport::OpenLevel(host, 1);
        CopyLevels();
        setup(Keeper());
        testsupport::OpenLevel(host, level);
    }
    void OpenLevel(int level) {
        OpenLevel(level, [](DataKeeper&) {});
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

    // Waits until the ship flies (a revive brings it back unbeatable for a while), then kills it.
    void Kill() {
        ASSERT_TRUE(host.StepUntil(
            [] {
                GameController* match = GameController::Instance();
                ShipController* ship = match ? match->PlayerShip() : nullptr;
                return ship && !ship->isDead && !ship->invulnerable;
            },
            10));
        Ship().TurnOffShield();
        Ship().ShipGetHit();
    }

    static void CopyLevels() {
        for (int copy : {2, 3, 5})
            testsupport::LevelOneAs(copy);
    }

    // Waits for the next scene of the match to have loaded its level. The loading screen is the first
    // of the game's to load the content in a test, so the copied levels are put back after it.
    bool AwaitNewMatch(const UINaviInGame* before) {
        bool copied = false;
        return host.StepUntil(
            [before, &copied] {
                if (!copied && AssetLoader::Instance() && AssetLoader::Instance()->isLoaded) {
                    CopyLevels();
                    copied = true;
                }
                UINaviInGame* navi = UINaviInGame::Instance();
                return navi && navi != before && ActiveScene() == "SceneInGame" &&
                       GameController::Instance() && GameController::Instance()->currentLevel;
            },
            20);
    }
};
