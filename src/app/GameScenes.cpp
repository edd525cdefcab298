#include "app/GameScenes.h"

#include "app/PlaceholderScene.h"

#include "engine/object/Scene.h"

void RegisterGameScenes() {
    engine::SceneManager::Register("PlaceholderScene", BuildPlaceholderScene);
}

std::string FirstSceneName() {
    return "PlaceholderScene";
}
