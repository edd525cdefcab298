#include "support/LevelScene.h"

#include "app/GameScenes.h"
#include "app/SceneInGame.h"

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

} // namespace testsupport
