/*
 * Keeps the tutorial queue, the finished tutorials and the features already introduced in the
 * tracking record. Finishing a tutorial does more than note it: AddTutorialSuccess may queue
 * BackToCampaign, turn the queue round, restart at step 0 and tell the services. Feature
 * introductions are a simple check and mark: ask IsFirstTimeProgression, then call
 * SetFirstTimeProgression.
 */
#include "data/save/keeper/KeeperTutorials.h"

#include "data/save/keeper/RecordRows.h"
#include "data/save/keeper/SaveClock.h"
#include "engine/math/Mathf.h"

#include <algorithm>

using namespace keeper;

KeeperTutorials::KeeperTutorials(SaveRecords& records, const SaveServices& services)
    : records_(records), services_(services) {}

// ---- Tutorials ----

std::vector<TutorialData>& KeeperTutorials::GetTutorialQueue() {
    return records_.TD().tutorialQueue;
}
std::vector<TutorialData>& KeeperTutorials::GetTutorialSuccess() {
    return records_.TD().tutorialSuccess;
}

// Adding a queued tutorial or removing an absent one changes nothing, so the queue gains no
// duplicates here.
void KeeperTutorials::ChangeTutorialQueue(TutorialData tut, bool addQueue) {
    auto& queue = records_.TD().tutorialQueue;
    auto it = std::find(queue.begin(), queue.end(), tut);
    if (addQueue && it == queue.end())
        queue.push_back(tut);
    if (!addQueue && it != queue.end())
        queue.erase(it);
}

void KeeperTutorials::AddTutorialSuccess(TutorialData tut) {
    TrackingData& data = records_.TD();
    auto contains = [](const std::vector<TutorialData>& list, TutorialData t) {
        return std::find(list.begin(), list.end(), t) != list.end();
    };
    // A finished tutorial also belongs in the queue, so one finished without being queued is
    // added, even if its success was noted before.
    if (!contains(data.tutorialQueue, tut))
        data.tutorialQueue.push_back(tut);
    if (contains(data.tutorialSuccess, tut))
        return;
    data.tutorialSuccess.push_back(tut);
    // BackToCampaign is brought in once: if it is already queued or finished, nothing more
    // happens. This also covers finishing BackToCampaign itself.
    if (contains(data.tutorialSuccess, TutorialData::BackToCampaign) ||
        contains(data.tutorialQueue, TutorialData::BackToCampaign))
        return;
    if (tut == TutorialData::SelectNewShip || tut == TutorialData::Booster ||
        tut == TutorialData::BackToCampaign)
        return;
    // Checked after the success is stored, so progress is kept while tutorials are off.
    if (!data.enableTutorial)
        return;
    ChangeTutorialQueue(TutorialData::BackToCampaign, true);
    // Reversing puts the BackToCampaign just appended at the front: {A, B} becomes {A, B,
    // BackToCampaign}, then {BackToCampaign, B, A}. The step must restart because the order has
    // changed.
    std::reverse(data.tutorialQueue.begin(), data.tutorialQueue.end());
    data.tutorialStep = 0;
    // Called last, so a listener sees the new queue and step.
    if (services_.tutorialStateChanged)
        services_.tutorialStateChanged();
}

bool KeeperTutorials::GetEnableTutorial() {
    return records_.TD().enableTutorial;
}
void KeeperTutorials::ChangeEnableTutorial(bool enable) {
    records_.TD().enableTutorial = enable;
}
int KeeperTutorials::GetTutorialStep() {
    return records_.TD().tutorialStep;
}
void KeeperTutorials::SetTutorialStep(int value) {
    records_.TD().tutorialStep = value;
}

// ---- Feature unlocks ----

void KeeperTutorials::SetCurrentLevelUnlock(int level) {
    int& current = records_.TD().currentLevelUnlockProgression;
    // The level can only rise here; a lower or equal one is ignored.
    if (level > current)
        current = level;
}
int KeeperTutorials::GetCurrentLevelUnlockProgression() {
    return records_.TD().currentLevelUnlockProgression;
}

void KeeperTutorials::SetFirstTimeProgression(const std::string& progressName) {
    // The guard keeps one row per name, so repeated calls are harmless.
    if (IsFirstTimeProgression(progressName))
        records_.TD().progressionCounts.push_back(ProgressionCount{progressName, 1});
}

bool KeeperTutorials::IsFirstTimeProgression(const std::string& progressName) {
    return !FindRow(records_.TD().progressionCounts,
                    [&](const ProgressionCount& row) { return row.progressionName == progressName; });
}
