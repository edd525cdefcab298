#include "GameServerStore.h"

#include "engine/formats/MsgPackRecord.h"

#include <sqlite3.h>

#include <algorithm>

// One prepared statement: parameters bound by position from 1, rows stepped, finalised on scope exit.
class GameServerStore::Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
            throw StoreError(sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, const std::string& text) {
        Check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& BindBlob(int index, const std::string& bytes) {
        Check(
            sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& Bind(int index, int64_t number) {
        Check(sqlite3_bind_int64(stmt_, index, number));
        return *this;
    }
    // True while there is a row to read.
    bool Step() {
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            throw StoreError(sqlite3_errmsg(db_));
        return false;
    }
    void Run() {
        while (Step()) {
        }
    }
    int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    std::string Text(int column) const {
        const void* data = sqlite3_column_blob(stmt_, column);
        int size = sqlite3_column_bytes(stmt_, column);
        return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size)) : std::string();
    }

private:
    void Check(int rc) {
        if (rc != SQLITE_OK)
            throw StoreError(sqlite3_errmsg(db_));
    }
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// One transaction, rolled back unless committed: a step that throws or refuses midway leaves no half
// of its writes behind.
class GameServerStore::Transaction {
public:
    explicit Transaction(sqlite3* db) : db_(db) { Statement(db_, "BEGIN IMMEDIATE").Run(); }
    ~Transaction() {
        if (!committed_)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        Statement(db_, "COMMIT").Run();
        committed_ = true;
    }

private:
    sqlite3* db_;
    bool committed_ = false;
};

namespace {
constexpr const char* kRankOrder = " ORDER BY level DESC, stars DESC, endless DESC, id ASC";
constexpr const char* kGiftColumns =
    "code, type, created_time, expired_time, enable, used, used_time, title, content, description, remain";

std::vector<UserProfile> ReadProfiles(auto& statement) {
    std::vector<UserProfile> profiles;
    while (statement.Step())
        if (auto profile = engine::MsgPackRecord::Decode<UserProfile>(statement.Text(0)))
            profiles.push_back(std::move(*profile));
    return profiles;
}

Giftcode ReadGiftcode(auto& s) {
    Giftcode code;
    code.code = s.Text(0);
    code.type = static_cast<GiftcodeType>(s.Int(1));
    code.createdTime = s.Int(2);
    code.expiredTime = s.Int(3);
    code.enable = s.Int(4) != 0;
    code.used = s.Int(5) != 0;
    code.usedTime = s.Int(6);
    code.title = s.Text(7);
    code.content = s.Text(8);
    code.description = s.Text(9);
    code.remain = static_cast<int32_t>(s.Int(10));
    return code;
}
} // namespace

GameServerStore::GameServerStore(const std::string& path) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        std::string error = db_ ? sqlite3_errmsg(db_) : "cannot open the database";
        sqlite3_close(db_);
        throw StoreError(error);
    }
    sqlite3_busy_timeout(db_, 2000);
    Exec("CREATE TABLE IF NOT EXISTS backups (id TEXT PRIMARY KEY, device_type INTEGER, document TEXT)");
    Exec("CREATE TABLE IF NOT EXISTS profiles (id TEXT PRIMARY KEY, level INTEGER, stars INTEGER, "
         "endless INTEGER, country TEXT, blocked INTEGER NOT NULL DEFAULT 0, profile BLOB)");
    Exec("CREATE TABLE IF NOT EXISTS giftcodes (code TEXT PRIMARY KEY, type INTEGER, created_time INTEGER, "
         "expired_time INTEGER, enable INTEGER, used INTEGER, used_time INTEGER, title TEXT, content TEXT, "
         "description TEXT, remain INTEGER)");
    Exec("CREATE TABLE IF NOT EXISTS giftcode_uses (code TEXT, player TEXT, PRIMARY KEY (code, player))");
}

GameServerStore::~GameServerStore() {
    sqlite3_close(db_);
}

void GameServerStore::Exec(const char* sql) {
    Statement(db_, sql).Run();
}

void GameServerStore::SaveBackup(const std::string& id, int deviceType, const std::string& document) {
    std::lock_guard lock(mutex_);
    Statement(db_, "INSERT OR REPLACE INTO backups (id, device_type, document) VALUES (?1, ?2, ?3)")
        .Bind(1, id)
        .Bind(2, deviceType)
        .Bind(3, document)
        .Run();
}

std::optional<std::string> GameServerStore::LoadBackup(const std::string& id) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT document FROM backups WHERE id = ?1");
    s.Bind(1, id);
    if (!s.Step())
        return std::nullopt;
    return s.Text(0);
}

void GameServerStore::PushProfile(const UserProfile& profile) {
    std::lock_guard lock(mutex_);
    Upsert(profile);
}

void GameServerStore::Upsert(const UserProfile& profile) {
    Statement(
        db_,
        "INSERT INTO profiles (id, level, stars, endless, country, profile) VALUES (?1, ?2, ?3, ?4, ?5, ?6) "
        "ON CONFLICT(id) DO UPDATE SET level = ?2, stars = ?3, endless = ?4, country = ?5, profile = ?6")
        .Bind(1, profile.id)
        .Bind(2, profile.level)
        .Bind(3, profile.stars)
        .Bind(4, profile.endless)
        .Bind(5, profile.country)
        .BindBlob(6, engine::MsgPackRecord::Encode(profile))
        .Run();
}

std::vector<UserProfile> GameServerStore::TopProfiles(const std::string& country, int count) {
    std::lock_guard lock(mutex_);
    std::string sql =
        std::string("SELECT profile FROM profiles WHERE blocked = 0 AND (?1 = '' OR country = ?1)") +
        kRankOrder + " LIMIT ?2";
    Statement s(db_, sql.c_str());
    s.Bind(1, country).Bind(2, std::max(0, count));
    return ReadProfiles(s);
}

std::optional<int> GameServerStore::Place(const std::string& id, const std::string& country) {
    std::lock_guard lock(mutex_);
    Statement me(db_, "SELECT level, stars, endless FROM profiles WHERE id = ?1 AND blocked = 0 AND (?2 = '' "
                      "OR country = ?2)");
    me.Bind(1, id).Bind(2, country);
    if (!me.Step())
        return std::nullopt;
    Statement above(db_, "SELECT COUNT(*) FROM profiles WHERE blocked = 0 AND (?1 = '' OR country = ?1) AND "
                         "(level > ?2 OR (level = ?2 AND (stars > ?3 OR (stars = ?3 AND "
                         "(endless > ?4 OR (endless = ?4 AND id < ?5))))))");
    above.Bind(1, country).Bind(2, me.Int(0)).Bind(3, me.Int(1)).Bind(4, me.Int(2)).Bind(5, id);
    above.Step();
    return static_cast<int>(above.Int(0)) + 1;
}

std::vector<UserProfile> GameServerStore::Profiles(const std::vector<std::string>& ids) {
    std::lock_guard lock(mutex_);
    std::vector<UserProfile> profiles;
    for (const std::string& id : ids) {
        Statement s(db_, "SELECT profile FROM profiles WHERE id = ?1 AND blocked = 0");
        s.Bind(1, id);
        for (UserProfile& profile : ReadProfiles(s))
            profiles.push_back(std::move(profile));
    }
    return profiles;
}

void GameServerStore::TransferProfile(const std::string& oldId, const std::string& newId) {
    std::lock_guard lock(mutex_);
    Statement old(db_, "SELECT profile, blocked FROM profiles WHERE id = ?1");
    old.Bind(1, oldId);
    if (!old.Step() || oldId == newId)
        return;
    std::optional<UserProfile> profile = engine::MsgPackRecord::Decode<UserProfile>(old.Text(0));
    bool blocked = old.Int(1) != 0;
    if (!profile)
        return;
    profile->id = newId;
    Transaction move(db_);
    Statement(db_, "DELETE FROM profiles WHERE id = ?1").Bind(1, oldId).Run();
    Upsert(*profile);
    if (blocked)
        MarkBlocked(newId, true);
    move.Commit();
}

bool GameServerStore::SetBlocked(const std::string& id, bool blocked) {
    std::lock_guard lock(mutex_);
    return MarkBlocked(id, blocked);
}

bool GameServerStore::MarkBlocked(const std::string& id, bool blocked) {
    Statement(db_, "UPDATE profiles SET blocked = ?2 WHERE id = ?1")
        .Bind(1, id)
        .Bind(2, blocked ? 1 : 0)
        .Run();
    return sqlite3_changes(db_) > 0;
}

void GameServerStore::SaveGiftcode(const Giftcode& code) {
    std::lock_guard lock(mutex_);
    std::string sql = std::string("INSERT OR REPLACE INTO giftcodes (") + kGiftColumns +
                      ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)";
    Statement(db_, sql.c_str())
        .Bind(1, code.code)
        .Bind(2, static_cast<int64_t>(code.type))
        .Bind(3, code.createdTime)
        .Bind(4, code.expiredTime)
        .Bind(5, code.enable ? 1 : 0)
        .Bind(6, code.used ? 1 : 0)
        .Bind(7, code.usedTime)
        .Bind(8, code.title)
        .Bind(9, code.content)
        .Bind(10, code.description)
        .Bind(11, code.remain)
        .Run();
}

std::optional<Giftcode> GameServerStore::FindGiftcode(const std::string& code) {
    std::lock_guard lock(mutex_);
    return Find(code);
}

std::optional<Giftcode> GameServerStore::Find(const std::string& code) {
    std::string sql = std::string("SELECT ") + kGiftColumns + " FROM giftcodes WHERE code = ?1";
    Statement s(db_, sql.c_str());
    s.Bind(1, code);
    if (!s.Step())
        return std::nullopt;
    return ReadGiftcode(s);
}

std::vector<Giftcode> GameServerStore::Giftcodes(int skip, int limit) {
    std::lock_guard lock(mutex_);
    std::string sql = std::string("SELECT ") + kGiftColumns +
                      " FROM giftcodes ORDER BY created_time, code LIMIT ?1 OFFSET ?2";
    Statement s(db_, sql.c_str());
    s.Bind(1, std::max(0, limit)).Bind(2, std::max(0, skip));
    std::vector<Giftcode> codes;
    while (s.Step())
        codes.push_back(ReadGiftcode(s));
    return codes;
}

void GameServerStore::DeleteGiftcode(const std::string& code) {
    std::lock_guard lock(mutex_);
    Transaction remove(db_);
    Statement(db_, "DELETE FROM giftcodes WHERE code = ?1").Bind(1, code).Run();
    Statement(db_, "DELETE FROM giftcode_uses WHERE code = ?1").Bind(1, code).Run();
    remove.Commit();
}

std::optional<Giftcode> GameServerStore::Redeem(const std::string& code, const std::string& playerId,
                                                int64_t nowMs, bool spend) {
    std::lock_guard lock(mutex_);
    Transaction redeem(db_);
    std::optional<Giftcode> found = Find(code);
    if (!found || !found->enable || found->expiredTime <= nowMs)
        return std::nullopt;
    bool allowed = false;
    switch (found->type) {
    case GiftcodeType::ONE_TIME:
        allowed = !found->used;
        break;
    case GiftcodeType::MULTI_TIME: {
        Statement used(db_, "SELECT 1 FROM giftcode_uses WHERE code = ?1 AND player = ?2");
        used.Bind(1, found->code).Bind(2, playerId);
        allowed = !used.Step();
        break;
    }
    case GiftcodeType::LIMIT_AMOUNT:
        allowed = found->remain > 0;
        break;
    }
    if (!allowed || (spend && !Spend(*found, playerId, nowMs)))
        return std::nullopt;
    redeem.Commit();
    return found;
}

// Each use changes one row only while the code still allows it, and the changed-row count says
// whether this use was the one that did.
bool GameServerStore::Spend(const Giftcode& code, const std::string& playerId, int64_t nowMs) {
    Statement(db_, "INSERT OR IGNORE INTO giftcode_uses (code, player) VALUES (?1, ?2)")
        .Bind(1, code.code)
        .Bind(2, playerId)
        .Run();
    bool firstForPlayer = sqlite3_changes(db_) > 0;
    switch (code.type) {
    case GiftcodeType::ONE_TIME:
        Statement(db_, "UPDATE giftcodes SET used = 1, used_time = ?2 WHERE code = ?1 AND used = 0")
            .Bind(1, code.code)
            .Bind(2, nowMs)
            .Run();
        return sqlite3_changes(db_) > 0;
    case GiftcodeType::MULTI_TIME:
        return firstForPlayer;
    case GiftcodeType::LIMIT_AMOUNT:
        Statement(db_, "UPDATE giftcodes SET remain = remain - 1 WHERE code = ?1 AND remain > 0")
            .Bind(1, code.code)
            .Run();
        return sqlite3_changes(db_) > 0;
    }
    return false;
}
