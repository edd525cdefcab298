#include "app/GameScenes.h"

#include "app/HomeScene.h"
#include "app/PlaceholderScene.h"
#include "shell/CoreScenes.h"

#include "engine/object/Scene.h"

void RegisterGameScenes() {
    CoreScenes::RegisterAll();
    engine::SceneManager::Register("HomeScene", BuildHomeScene);
    // The engine's own demo of sprites and widgets, opened with --scene PlaceholderScene.
    engine::SceneManager::Register("PlaceholderScene", BuildPlaceholderScene);
}

std::string FirstSceneName() {
    return CoreScenes::kStartScene;
}
