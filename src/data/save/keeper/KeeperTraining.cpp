/*
 * Keeps the training cards and five rank arrays, in which 0 is an open rank and 1 a learned one.
 * The public getters and level-up methods just pick an array; TrainingLevel and TrainingLevelUp do
 * the work for all five. Ranks are filled from the front, which is why the position of the first 0
 * is the level.
 */
#include "data/save/keeper/KeeperTraining.h"

#include "data/save/keeper/RecordRows.h"
#include "data/save/keeper/SaveClock.h"
#include "engine/math/Mathf.h"

#include <algorithm>

using namespace keeper;

KeeperTraining::KeeperTraining(SaveRecords& records) : records_(records) {}

int KeeperTraining::TrainingCardAmount() {
    return records_.PT().trainingCard;
}

bool KeeperTraining::EarnTrainingCard(int value) {
    return AddToCount(records_.PT().trainingCard, value);
}

int KeeperTraining::TrainingLevel(const std::optional<std::vector<int>>& ranks) {
    // A document that lacks the array has learned nothing of that training.
    if (!ranks)
        return 0;
    // {1,1,0} has its first 0 at index 2, so the level is 2. An array without a 0 is complete and
    // gives 3.
    auto firstOpen = std::find(ranks->begin(), ranks->end(), 0);
    return firstOpen == ranks->end() ? 3 : static_cast<int>(firstOpen - ranks->begin());
}

bool KeeperTraining::TrainingLevelUp(std::optional<std::vector<int>>& ranks, int cost) {
    int& cards = records_.PT().trainingCard;
    // A cost equal to the cards held is accepted and leaves 0.
    if (cost > cards)
        return false;
    // A missing array is created with three open ranks, so the search below finds the first one
    // and the purchase goes through.
    if (!ranks)
        ranks = std::vector<int>{0, 0, 0};
    auto firstOpen = std::find(ranks->begin(), ranks->end(), 0);
    // Paying for a training that has nothing left to learn would only lose cards.
    if (firstOpen == ranks->end())
        return false;
    *firstOpen = 1;
    // Cards are taken last, after every refusal, so a false return has cost nothing.
    cards -= cost;
    return true;
}

int KeeperTraining::GetGunUpgradeLevel() {
    return TrainingLevel(records_.PT().gunUpgrade);
}
int KeeperTraining::GetOverloadLevel() {
    return TrainingLevel(records_.PT().overload);
}
int KeeperTraining::GetShieldLevel() {
    return TrainingLevel(records_.PT().shield);
}
int KeeperTraining::GetMissileLevel() {
    return TrainingLevel(records_.PT().missile);
}
int KeeperTraining::GetWealthLevel() {
    return TrainingLevel(records_.PT().wealth);
}
bool KeeperTraining::GunUpgradeLevelUp(int cost) {
    return TrainingLevelUp(records_.PT().gunUpgrade, cost);
}
bool KeeperTraining::OverloadLevelUp(int cost) {
    return TrainingLevelUp(records_.PT().overload, cost);
}
bool KeeperTraining::ShieldLevelUp(int cost) {
    return TrainingLevelUp(records_.PT().shield, cost);
}
bool KeeperTraining::MissileLevelUp(int cost) {
    return TrainingLevelUp(records_.PT().missile, cost);
}
bool KeeperTraining::WealthLevelUp(int cost) {
    return TrainingLevelUp(records_.PT().wealth, cost);
}
