#pragma once

// The object templates of the online services: the message box, the leaderboard and profile views,
// the gift-code popups, the flag set and the admin tools' rows.
void RegisterOnlineTemplates();
