#pragma once

#include "core/ui/CreateInstance.h"

// Opens and closes the leaderboard popup over the scene's "UICanvas".
class CreateLeaderboard : public CreateInstance<CreateLeaderboard> {
public:
    static constexpr const char* kTemplate = "UI/Leaderboard/LeaderboardPopup";

    void Init() { OpenUnderUICanvas(kTemplate); }
    void CloseBoard() { CloseFaded(); }
    bool IsActive() const { return static_cast<bool>(m_Object); }
};
