#include "support/LevelScene.h"

#include "app/GameScenes.h"
#include "app/SceneInGame.h"
#include "core/Static.h"
#include "data/GameData.h"
#include "data/content/Formula.h"
#include "data/content/ShipData.h"
#include "state/UIPlayerInfor.h"
#include "ui/UINaviInGame.h"
#include "ui/ingame/PopupVictory.h"

#include "support/TapByName.h"

#include "engine/object/GameObject.h"
#include "engine/testing/TestHost.h"

#include <memory>
#include <optional>

namespace testsupport {

void OpenLevel(engine::testing::TestHost& host, int level) {
    RegisterGameScenes();
    SetSceneInGameLevel(level);
    host.LoadScene("SceneInGame");
    // Only this opening plays the level: later scene changes follow the play state again.
    SetSceneInGameLevel(std::nullopt);
    host.Step(); // the match loads its level as the scene starts
}

bool LeaveVictory(engine::testing::TestHost& host) {
    bool shown = host.StepUntil(
        [] {
            UINaviInGame* navi = UINaviInGame::Instance();
            PopupVictory* victory = navi ? navi->popupVictory.get() : nullptr;
            return victory && victory->g_buttons && victory->g_buttons->activeInHierarchy();
        },
        10);
    if (!shown)
        return false;
    LiftPilot(host);
    return TapByName(host, "btnBack");
}

void LiftPilot(engine::testing::TestHost& host) {
    if (engine::GameObject* pilot = engine::GameObject::Find("ScriptedPilot"))
        engine::Destroy(pilot);
    host.PointerUp({0, 0});
    host.Step();
}

void RaiseShipTo(int level) {
    DataKeeper& keeper = *GameData::Instance()->dataKeeper;
    int id = keeper.CurrentSelectedShipId();
    float rarity = GameData::Instance()->ships[ShipData::IdOf(id)]->rarityMod;
    auto target = static_cast<float>(Formula::GetLevelDifficulty(level));
    for (int guard = 0; guard < 400; ++guard) {
        ShipInfo& ship = *keeper.GetShipInfo(id);
        if (Formula::GetShipPower(ship.level, ship.evolve, rarity) >= target) {
            // The level flies the play state's copy of the chosen ship: it is taken again from the save.
            if (UIPlayerInfor* play = UIPlayerInfor::Instance())
                play->SetCurrentShip(id);
            return;
        }
        // Evolving lifts the power most; the level fills the rest.
        if (ship.evolve < Static::maxEvolve && ship.level >= 10 * (ship.evolve + 1))
            keeper.EvolveShip(id);
        else
            keeper.UpgradeShip(id);
    }
}

void LevelOneAs(int level) {
    auto copy = std::make_shared<Level>(*GameData::Instance()->levels[1]);
    copy->levelNumber = level;
    GameData::Instance()->levels.Set(level, copy);
}

} // namespace testsupport
