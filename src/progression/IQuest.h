#pragma once

#include <string>

// One quest as the live ticker reads it; the quest kinds and their progress are filled in by the quest
// system.
struct IQuest {
    bool isFinish = false;
    bool questFinishViewed = false;
    std::string strTypeQuest; // the quest kind's member name: KILLER, SPEND, ..., ADS, LOGIN
    std::string strCondition; // the condition's member name
};
