/*
 * Reads and writes the player's marks in two records: launches and used loot boxes in PP(), gift
 * codes, name, friends and prompt settings in TD(). Gift codes are one string in which each code
 * is followed by a comma; adding and removing both keep that form. A name change is also announced
 * through the services.
 */
#include "data/save/keeper/KeeperProfile.h"

#include "data/save/keeper/RecordRows.h"
#include "data/save/keeper/SaveClock.h"
#include "engine/math/Mathf.h"

#include <algorithm>

using namespace keeper;

namespace {
// Strips blanks at both ends; text of nothing but blanks gives an empty string.
std::string Trim(const std::string& text) {
    const char* blanks = " \t\n\r\f\v";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}
} // namespace

KeeperProfile::KeeperProfile(SaveRecords& records, const SaveServices& services)
    : records_(records), services_(services) {}

// ---- Launch count and loot boxes ----

void KeeperProfile::NewSession() {
    records_.PP().sessionCount = engine::Mathf::SaturatingAdd(records_.PP().sessionCount, 1);
}
int KeeperProfile::GetSessionCount() {
    return records_.PP().sessionCount;
}

// True means the box was used before. The first call for an id records it and returns false, so
// asking is also using.
bool KeeperProfile::UseLootBox(int lootBoxId) {
    auto& used = records_.PP().usedLootBoxIds;
    if (std::find(used.begin(), used.end(), lootBoxId) != used.end())
        return true;
    used.push_back(lootBoxId);
    return false;
}

// ---- Gift codes, name and friends ----

std::string KeeperProfile::GetListGiftCodeReceved() {
    return records_.TD().listGiftCodeReceved;
}

// The closing comma lets the next code be appended directly. Duplicates are not checked, and a
// code must not contain a comma, or it would be read back as two.
void KeeperProfile::AddGiftCodeReceved(const std::string& giftCode) {
    records_.TD().listGiftCodeReceved = Trim(records_.TD().listGiftCodeReceved + giftCode + ",");
}

void KeeperProfile::RemoveGiftCodeReceved(const std::string& giftCode) {
    // Code by code: a code that merely ends another one ("ABC" in "XABC,") must not cut that one.
    std::string& list = records_.TD().listGiftCodeReceved;
    std::string kept;
    size_t from = 0;
    while (from < list.size()) {
        size_t comma = list.find(',', from);
        // The last code may lack its comma; it then runs to the end of the string, and the step
        // past it ends the loop.
        size_t end = comma == std::string::npos ? list.size() : comma;
        std::string code = list.substr(from, end - from);
        // Every exact match is dropped, so a code added twice goes in one call: removing "A1" from
        // "A1,B2,A1," leaves "B2,".
        if (!code.empty() && code != giftCode)
            kept += code + ",";
        from = end + 1;
    }
    list = Trim(kept);
}

int KeeperProfile::GetCountSendGiftCode() {
    return records_.TD().countSendGiftCode;
}

void KeeperProfile::SetPlayerFbName(const std::string& playerName) {
    // Stored before the callback runs, so a listener that asks for the name gets the new one.
    records_.TD().playerFbName = playerName;
    if (services_.pilotInfoChanged)
        services_.pilotInfoChanged();
}

std::string KeeperProfile::GetPlayerFbName() {
    return records_.TD().playerFbName;
}
std::vector<std::string>& KeeperProfile::GetListFriendsFB() {
    return records_.TD().FB_FRIENDS;
}

void KeeperProfile::AddFriendFB(const std::string& idFriend) {
    auto& friends = records_.TD().FB_FRIENDS;
    if (std::find(friends.begin(), friends.end(), idFriend) == friends.end())
        friends.push_back(idFriend);
}

// ---- Rating prompt and first-win offer ----

int KeeperProfile::SetGetLevelShowRating(int value) {
    // 0 means "just read", so a stored level can't be set back to 0 here.
    if (value != 0)
        records_.TD().levelShowRating = value;
    return records_.TD().levelShowRating;
}

bool KeeperProfile::SetGetStaterPack1stWinLevel(int value) {
    // 1 sets, 0 clears, and another value such as -1 leaves the flag as it is and reads it.
    if (value == 1)
        records_.TD().staterPack1stWinLevel = true;
    else if (value == 0)
        records_.TD().staterPack1stWinLevel = false;
    return records_.TD().staterPack1stWinLevel;
}
