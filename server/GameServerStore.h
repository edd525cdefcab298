#pragma once

#include "online/records/Giftcode.h"
#include "online/records/UserProfile.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;

// The local game server's data in one SQLite file (":memory:" for a throw-away store, kept in a
// temporary file for the life of the object): backups by id, player profiles with a blocked flag and
// whether they fit the caps, gift codes and who used them. Every statement is prepared with bound
// parameters; no outside text ever becomes SQL. A failure of the database throws StoreError.
// The server's worker threads share one store. Writes take turns on the one writing connection, each
// one step that no other call sees half done; reads run side by side, each on a connection of its own
// lent from a pool that grows to the number of reads at once, and do not wait for writes.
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
    // and profiles past the caps (stored before they were kept) are left out, of the ranks as well.
    // country "" means everybody.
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
    // The code when the player may redeem it now (enabled, not expired, and by its type: not used yet,
    // not used by this player, or redemptions left); none otherwise. With spend the use is recorded in
    // the same transaction, and only the player whose use changed the code gets it back: of players
    // racing for one use, exactly one wins.
    std::optional<Giftcode> Redeem(const std::string& code, const std::string& playerId, int64_t nowMs,
                                   bool spend);

private:
    class Statement;
    class Transaction;
    class Reader;
    sqlite3* Open() const;
    sqlite3* TakeReader();
    void ReturnReader(sqlite3* reader);
    void Exec(const char* sql);
    void MarkFits();
    static std::optional<Giftcode> Find(sqlite3* db, const std::string& code);
    static std::optional<Giftcode> Redeemable(sqlite3* db, const std::string& code,
                                              const std::string& playerId, int64_t nowMs);
    void Upsert(const UserProfile& profile);
    bool MarkBlocked(const std::string& id, bool blocked);
    // Spends one use of a redeemable code; false when another use got there first.
    bool Spend(const Giftcode& code, const std::string& playerId, int64_t nowMs);
    bool temporary_;
    std::string path_;
    // The writing connection, and the lock that writes take turns by.
    sqlite3* db_ = nullptr;
    std::mutex mutex_;
    std::mutex readersMutex_;
    std::vector<sqlite3*> idleReaders_;
};
