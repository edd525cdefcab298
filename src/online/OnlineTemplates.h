#pragma once

// The object templates of the online services: the message box, the leaderboard and profile views,
// the gift-code popups, the flag set, and the admin tools' rows and scene.
// The operators' scene of the admin tools; no screen of the game opens it.
inline constexpr const char* kAdminToolsScene = "SceneAdminTools";

void RegisterOnlineTemplates();
