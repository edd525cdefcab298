#pragma once

// Whether the current scene is a ship test ride, in which no quest counts.
class QuestTestRide {
public:
    static bool IsTestRide();
};
