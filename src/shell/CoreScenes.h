#pragma once

#include <string>

// The scenes of the app shell: the first scene with the start-up, the home scene, the loading scene,
// and the game scenes that the match, gacha and try-ship subsystems fill in.
namespace CoreScenes {
inline constexpr const char* kStartScene = "StartScene";

void BuildStartScene();
void BuildHomeScene();
void BuildLoadingScene();
// An empty scene with a camera and a "UICanvas", named after itself.
void BuildEmptyScene(const std::string& title);
// Every scene above, registered under its name.
void RegisterAll();
} // namespace CoreScenes
