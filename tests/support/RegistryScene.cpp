/*
 * Registers a scene with an empty builder, loads it through the host, and only then creates the
 * object carrying the returned component.
 */
#include "support/RegistryScene.h"

#include "data/GameData.h"

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/testing/TestHost.h"

namespace testsupport {

GameData* RegistryInEmptyScene(engine::testing::TestHost& host) {
    engine::SceneManager::Register("Empty", [] {});
    host.LoadScene("Empty");
    return engine::GameObject::Create("GameData")->AddComponent<GameData>();
}

} // namespace testsupport
