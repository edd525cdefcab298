/*
 * Declares access to the tutorial queue, step and finished list, and to the marks of introduced
 * features, all stored in the shared save records.
 */
#pragma once

#include "data/save/keeper/SaveRecords.h"
#include "data/save/keeper/SaveServices.h"

#include <string>
#include <vector>

// The tutorial queue and the finished tutorials, and the features already introduced.
class KeeperTutorials {
public:
    KeeperTutorials(SaveRecords& records, const SaveServices& services);

    // Tutorials.
    std::vector<TutorialData>& GetTutorialQueue();
    // Returned by reference: changes to the list go straight into the record and skip the steps of
    // AddTutorialSuccess.
    std::vector<TutorialData>& GetTutorialSuccess();
    void ChangeTutorialQueue(TutorialData tut, bool addQueue);
    void AddTutorialSuccess(TutorialData tut);
    bool GetEnableTutorial();
    void ChangeEnableTutorial(bool enable);
    int GetTutorialStep();
    void SetTutorialStep(int value);

    // Feature unlocks.
    void SetCurrentLevelUnlock(int level);
    int GetCurrentLevelUnlockProgression();
    void SetFirstTimeProgression(const std::string& progressName);
    // Stays true until SetFirstTimeProgression is called with that name.
    bool IsFirstTimeProgression(const std::string& progressName);

private:
    // Neither reference is owned; both objects must outlive this one.
    SaveRecords& records_;
    const SaveServices& services_;
};
