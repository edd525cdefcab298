#include "app/HomeScene.h"

#include "shell/CoreScenes.h"
#include "ui/screens/HomeSceneLayout.h"

void BuildHomeScene() {
    HomeSceneLayout::Build(CoreScenes::BuildUIScene());
}
