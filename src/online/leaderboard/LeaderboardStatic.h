#pragma once

#include "online/records/UserProfile.h"

#include <optional>
#include <string>
#include <vector>

// The process-wide leaderboard state: the two top lists as last read, the player's own profile and
// the player's two places as the server wrote them (text, shown as received; none until a reply
// carries one).
class LeaderboardStatic {
public:
    static constexpr int MAX_LEADERBOARD = 50;
    static inline std::vector<UserProfile> __LIST_LEADERBOARD_GLOBAL__;
    static inline std::vector<UserProfile> __LIST_LEADERBOARD_COUNTRY__;
    static inline UserProfile myUserProfile;
    static inline std::optional<std::string> myRankGlobal;
    static inline std::optional<std::string> myRankCountry;

    static void Init();
    // Fills the player's own profile from the save; nothing without a loaded save.
    static void SetMyDataLeaderboard();
};
