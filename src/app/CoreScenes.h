#pragma once

#include <string>

namespace engine {
class RectTransform;
}

// The scenes of the app shell: the first scene with the start-up, the loading scene, and the game
// scenes that the match, gacha and try-ship subsystems fill in; and the base of the menu scenes.
namespace CoreScenes {
inline constexpr const char* kStartScene = "StartScene";

void BuildStartScene();
// A camera, the persistent managers and a "UICanvas" with its safe area, which is returned.
engine::RectTransform* BuildUIScene();
void BuildLoadingScene();
// An empty scene with a camera and a "UICanvas", named after itself.
void BuildEmptyScene(const std::string& title);
// Every scene above, registered under its name.
void RegisterAll();
} // namespace CoreScenes
