#pragma once

#include "data/save/keeper/SaveRecords.h"

#include <string>
#include <vector>

// The endless mode's records: the best and the weekly waves, and the day's reward steps.
class KeeperEndless {
public:
    explicit KeeperEndless(SaveRecords& records);

    // Endless.
    void SaveHighestEndlessPassedWave(int wave);
    int GetHighestEndlessPassedWave();
    void SaveWavePassEndless();
    int GetWeeklyTotalPassedEndless();
    void ResetWeeklyPassedEndlessWaves();
    std::optional<std::vector<int>>& EndlessRewardReceived();
    int NumEndlessRewardReceived();
    void SaveEndlessRewardTimeReceived(int numReward);
    int GetEndlessRewardReceivedTime();

private:
    SaveRecords& records_;
};
