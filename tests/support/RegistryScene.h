#pragma once

class GameData;
namespace engine::testing {
class TestHost;
}

namespace testsupport {

// Opens an empty scene on the host and places the game-data registry in it, nothing loaded yet.
GameData* RegistryInEmptyScene(engine::testing::TestHost& host);

} // namespace testsupport
