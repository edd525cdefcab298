#pragma once

#include "data/save/keeper/SaveRecords.h"
#include "data/save/keeper/SaveServices.h"

#include <string>
#include <vector>

// The player's own marks: launches, opened loot boxes, gift codes, name and friends, the rating prompt.
class KeeperProfile {
public:
    KeeperProfile(SaveRecords& records, const SaveServices& services);

    // Launch count and one-time loot boxes.
    void NewSession();
    int GetSessionCount();
    bool UseLootBox(int lootBoxId);

    // Gift codes, name and friends.
    std::string GetListGiftCodeReceved();
    void AddGiftCodeReceved(const std::string& giftCode);
    void RemoveGiftCodeReceved(const std::string& giftCode);
    int GetCountSendGiftCode();
    void SetPlayerFbName(const std::string& playerName);
    std::string GetPlayerFbName();
    std::vector<std::string>& GetListFriendsFB();
    void AddFriendFB(const std::string& idFriend);

    // Rating prompt and first-win offer.
    int SetGetLevelShowRating(int value);
    bool SetGetStaterPack1stWinLevel(int value);

private:
    SaveRecords& records_;
    const SaveServices& services_;
};
