/*
 * Tracks endless waves and the reward steps taken today. The wave counters change only through
 * their own calls, and the weekly one returns to 0 only by its reset, with no clock check here.
 * The reward array is tied to a day: NumEndlessRewardReceived opens a new day when needed, so it
 * has to run before SaveEndlessRewardTimeReceived can record a step.
 */
#include "data/save/keeper/KeeperEndless.h"

#include "data/save/keeper/RecordRows.h"
#include "data/save/keeper/SaveClock.h"
#include "engine/math/Mathf.h"

#include <algorithm>

using namespace keeper;

namespace {
constexpr int kEndlessRewardCount = 6;
} // namespace

KeeperEndless::KeeperEndless(SaveRecords& records) : records_(records) {}

void KeeperEndless::SaveHighestEndlessPassedWave(int wave) {
    // A worse run never lowers the record: 8 after 12 leaves 12.
    records_.PP().maxEndlessPassedWave = std::max(records_.PP().maxEndlessPassedWave, wave);
}
int KeeperEndless::GetHighestEndlessPassedWave() {
    return records_.PP().maxEndlessPassedWave;
}
void KeeperEndless::SaveWavePassEndless() {
    records_.PP().weeklyPassedEndlessWaves =
        engine::Mathf::SaturatingAdd(records_.PP().weeklyPassedEndlessWaves, 1);
}
int KeeperEndless::GetWeeklyTotalPassedEndless() {
    return records_.PP().weeklyPassedEndlessWaves;
}
void KeeperEndless::ResetWeeklyPassedEndlessWaves() {
    records_.PP().weeklyPassedEndlessWaves = 0;
}
// Empty until a day has been opened; callers get the stored array itself and can change it.
std::optional<std::vector<int>>& KeeperEndless::EndlessRewardReceived() {
    return records_.TD().endlessRewardTracking.rewards;
}

// Not a pure read: a missing array or a stored day that is over is replaced with six open steps.
// Otherwise the first 0 marks the next step, so {1, 2, 0, 0, 0, 0} gives 2 and a full array gives
// its size.
int KeeperEndless::NumEndlessRewardReceived() {
    EndlessRewardTracking& tracking = records_.TD().endlessRewardTracking;
    // A stored day without its array (a hand-edited document) starts the day afresh like a new day does.
    if (tracking.rewards && SecondsSince(tracking.receivedRewardTime) <= kDay - 1) {
        const auto& rewards = *tracking.rewards;
        auto firstOpen = std::find(rewards.begin(), rewards.end(), 0);
        return static_cast<int>(firstOpen - rewards.begin());
    }
    tracking.rewards = std::vector<int>(kEndlessRewardCount, 0);
    tracking.receivedRewardTime = TodayMidnight();
    return 0;
}

void KeeperEndless::SaveEndlessRewardTimeReceived(int numReward) {
    EndlessRewardTracking& tracking = records_.TD().endlessRewardTracking;
    if (!tracking.rewards)
        return;
    auto& rewards = *tracking.rewards;
    int n = std::min(numReward, static_cast<int>(rewards.size()));
    // Steps count from 1. A number below 1, or a step already taken, changes nothing.
    if (n < 1 || rewards[n - 1] != 0)
        return;
    // Fills the earlier steps too, leaving no gap for the search for the first 0: step 3 on a new
    // day gives {1, 2, 3, 0, 0, 0}.
    for (int i = 0; i < n; ++i)
        rewards[i] = i + 1;
    tracking.receivedRewardTime = TodayMidnight();
}

int KeeperEndless::GetEndlessRewardReceivedTime() {
    return records_.TD().endlessRewardTracking.receivedRewardTime;
}
