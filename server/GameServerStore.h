#pragma once

#include "online/records/Giftcode.h"
#include "online/records/UserProfile.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;

// The local game server's data in one SQLite file (":memory:" for a throw-away store): backups by id,
// player profiles with a blocked flag, gift codes and who used them. Every statement is prepared with
// bound parameters; no outside text ever becomes SQL. A failure of the database throws StoreError.
class GameServerStore {
public:
    struct StoreError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    explicit GameServerStore(const std::string& path);
    ~GameServerStore();
    GameServerStore(const GameServerStore&) = delete;
    GameServerStore& operator=(const GameServerStore&) = delete;

    void SaveBackup(const std::string& id, int deviceType, const std::string& document);
    std::optional<std::string> LoadBackup(const std::string& id);

    // Keeps the blocked flag of an earlier profile under the same id.
    void PushProfile(const UserProfile& profile);
    // Ranked by level, then stars, then endless wave (then id, so ties keep one order); blocked players
    // are left out. country "" means everybody.
    std::vector<UserProfile> TopProfiles(const std::string& country, int count);
    // The place (from 1) of id in that ranking; none when it has no unblocked profile there.
    std::optional<int> Place(const std::string& id, const std::string& country);
    std::vector<UserProfile> Profiles(const std::vector<std::string>& ids);
    void TransferProfile(const std::string& oldId, const std::string& newId);
    // False when there is no profile under the id.
    bool SetBlocked(const std::string& id, bool blocked);

    void SaveGiftcode(const Giftcode& code);
    std::optional<Giftcode> FindGiftcode(const std::string& code);
    std::vector<Giftcode> Giftcodes(int skip, int limit);
    void DeleteGiftcode(const std::string& code);
    bool HasUsed(const std::string& code, const std::string& playerId);
    // Records the use and, by the code's type, marks it used or counts one redemption off.
    void RecordUse(const Giftcode& code, const std::string& playerId, int64_t nowMs);

private:
    class Statement;
    void Exec(const char* sql);
    sqlite3* db_ = nullptr;
};
