#include "app/HomeScene.h"

#include "app/CoreScenes.h"
#include "online/plugin/QovCrossAds.h"
#include "ui/screens/HomeSceneLayout.h"

#include "engine/object/GameObject.h"

void BuildHomeScene() {
    HomeSceneLayout::Build(CoreScenes::BuildUIScene());
    // The cross-promotion starts with the home scene; its objects then live on across scenes.
    engine::GameObject::Create("QovCrossAds")->AddComponent<QOVPlugins::QovCrossAds>();
}
