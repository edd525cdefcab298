#pragma once

#include "core/CreateInstance.h"

// The leaderboard overlay under "UICanvas". Placeholder until the online services: its title only.
class CreateLeaderboard : public CreateInstance<CreateLeaderboard> {
public:
    static constexpr const char* kTemplate = "UI/Leaderboard/Leaderboard";

    // An earlier overlay is destroyed first.
    void Init() { OpenUnderUICanvas(kTemplate); }
    void CloseBoard() { CloseFaded(); }
    bool IsActive() const { return static_cast<bool>(m_Object); }
};
