/*
 * Puts the game's object templates and scene builders in place, so that scenes can afterwards be
 * opened by name. The shell's scenes are registered first and the game's own follow.
 */
#include "app/GameScenes.h"

#include "app/CoreScenes.h"
#include "app/HomeScene.h"
#include "app/PlaceholderScene.h"
#include "app/SceneInGame.h"
#include "bosses/BossesTemplates.h"
#include "devtools/SamplePopups.h"
#include "enemies/creeps/EnemiesTemplates.h"
#include "enemies/elites/EliteTemplates.h"
#include "online/OnlineTemplates.h"
#include "ships/ShipsTemplates.h"

#include "engine/object/Scene.h"

void RegisterGameScenes() {
    CoreScenes::RegisterAll();
    RegisterEnemiesTemplates();
    RegisterBossesTemplates();
    RegisterEliteTemplates();
    RegisterShipsTemplates();
    RegisterOnlineTemplates();
    RegisterSamplePopups();
    engine::SceneManager::Register("HomeScene", BuildHomeScene);
    // CoreScenes::RegisterAll has already given this name and SceneEndless a title-only builder,
    // so these lines must stay after that call.
    engine::SceneManager::Register("SceneInGame", BuildSceneInGame);
    engine::SceneManager::Register("SceneTestShip", BuildSceneTestShip);
    engine::SceneManager::Register("SceneEndless", BuildSceneEndless);
    // The engine's own demo of sprites and widgets, opened with --scene PlaceholderScene.
    engine::SceneManager::Register("PlaceholderScene", BuildPlaceholderScene);
}

std::string FirstSceneName() {
    return CoreScenes::kStartScene;
}
