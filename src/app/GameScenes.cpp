#include "app/GameScenes.h"

#include "app/HomeScene.h"
#include "app/PlaceholderScene.h"
#include "app/SceneInGame.h"
#include "enemies/EnemiesTemplates.h"
#include "online/OnlineTemplates.h"
#include "shell/CoreScenes.h"
#include "shell/dev/SamplePopups.h"
#include "ships/ShipsTemplates.h"

#include "engine/object/Scene.h"

void RegisterGameScenes() {
    CoreScenes::RegisterAll();
    RegisterEnemiesTemplates();
    RegisterShipsTemplates();
    RegisterOnlineTemplates();
    RegisterSamplePopups();
    engine::SceneManager::Register("HomeScene", BuildHomeScene);
    engine::SceneManager::Register("SceneInGame", BuildSceneInGame);
    engine::SceneManager::Register("SceneTestShip", BuildSceneTestShip);
    // The engine's own demo of sprites and widgets, opened with --scene PlaceholderScene.
    engine::SceneManager::Register("PlaceholderScene", BuildPlaceholderScene);
}

std::string FirstSceneName() {
    return CoreScenes::kStartScene;
}
