#pragma once

class LayerManager;

// The layouts of the home scene's screens and popups, registered as templates, and the layers the
// home scene declares on its layer stack.
namespace HomeTemplates {
inline constexpr const char* kHome = "UI/Home/UIHomeController";
inline constexpr const char* kLevelMap = "UI/Home/TabPlayMode";
inline constexpr const char* kSettings = "UI/Home/Tab_Setting";
inline constexpr const char* kQuit = "UI/Home/PopupQuitConfirm";
inline constexpr const char* kAnnouncement = "UI/Home/PopupAnnouncement";
inline constexpr const char* kFxNormal = "UI/Home/fx_normalLevel";
inline constexpr const char* kFxMiniBoss = "UI/Home/fx_minibossLevel";
inline constexpr const char* kFxBoss = "UI/Home/fx_bossLevel";

// Once per process; later calls do nothing.
void RegisterAll();
void AddLayers(LayerManager& manager);
} // namespace HomeTemplates
