/*
 * Keeps backups, player profiles and gift codes in one SQLite file. The methods that write take
 * mutex_ and use the single connection db_, while reads borrow a connection from a pool, so a read
 * works beside a write. A profile is stored as an encoded blob, which is what gets returned, with
 * its ranking figures copied into columns that SQL can compare. Private helpers such as Upsert,
 * MarkBlocked and Spend take no lock themselves and expect their caller to hold mutex_. An SQL
 * step that fails throws StoreError, and an open Transaction then undoes what was written.
 */
#include "GameServerStore.h"

#include "GameServerCaps.h"

#include "engine/formats/MsgPackRecord.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

// One prepared statement: parameters bound by position from 1, rows stepped, finalised on scope exit.
class GameServerStore::Statement {
public:
    // When preparing fails, the constructor throws and the destructor does not run; nothing leaks,
    // because SQLite leaves stmt_ null on an error.
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
            throw StoreError(sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so a temporary string may be
    // passed. Returning the statement lets binds be chained up to Run().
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
        // Anything but a row or the end throws, including a database still locked after the busy
        // timeout set in Open().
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
    // Columns count from 0, although parameters count from 1. A NULL column reads as 0.
    int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    std::string Text(int column) const {
        // Reading as a blob with an explicit size returns text and binary columns alike, zero
        // bytes included. SQLite gives a null pointer for NULL and for a zero-length blob, and
        // both become an empty string.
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
    // IMMEDIATE takes the write lock at once, so a busy database fails here, before anything is
    // written, and what the transaction reads cannot be changed by another writer before it
    // commits.
    explicit Transaction(sqlite3* db) : db_(db) { Statement(db_, "BEGIN IMMEDIATE").Run(); }
    ~Transaction() {
        // The result is ignored because this may run while an exception is unwinding, when a
        // destructor must not throw another.
        if (!committed_)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        Statement(db_, "COMMIT").Run();
        // Set after COMMIT has succeeded; if COMMIT throws, the destructor still rolls back.
        committed_ = true;
    }

private:
    sqlite3* db_;
    bool committed_ = false;
};

// A connection of the store's own, lent to one read at a time: reads run side by side, each on a
// connection no other thread touches meanwhile, and never wait for a write (the file is in WAL mode).
class GameServerStore::Reader {
public:
    // Declare the Reader before any Statement that uses it: locals are destroyed in reverse order,
    // so the statement is finalised before its connection goes back to the pool.
    explicit Reader(GameServerStore& store) : store_(store), db_(store.TakeReader()) {}
    ~Reader() { store_.ReturnReader(db_); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    sqlite3* db() const { return db_; }

private:
    GameServerStore& store_;
    sqlite3* db_;
};

namespace {
// Only listed profiles are ranked: not blocked, and within the caps. The two indexes below cover
// exactly these rows in exactly this order, so a board is read from an index, not sorted.
constexpr const char* kListed = " blocked = 0 AND fits = 1 ";
// The id breaks ties, which gives every listed profile a definite place. Place() spells out the
// same order by hand, so a change here must also be made there and in both indexes.
constexpr const char* kRankOrder = " ORDER BY level DESC, stars DESC, endless DESC, id ASC";
// The order matters: ReadGiftcode reads these as columns 0 to 10, and SaveGiftcode binds them as
// parameters 1 to 11.
constexpr const char* kGiftColumns =
    "code, type, created_time, expired_time, enable, used, used_time, title, content, description, remain";

// Joins the parts with nothing between them, so each part must bring its own spaces. Pass fixed
// SQL text here and bind the values.
std::string Sql(std::initializer_list<const char*> parts) {
    std::string sql;
    for (const char* part : parts)
        sql += part;
    return sql;
}

// Expects the profile blob in column 0. A blob that does not decode is skipped, so the result may
// be shorter than the number of rows.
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
    // The stored number is not checked against the enumeration; a value outside it matches no case
    // in Redeemable() and is refused there.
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

// A fresh file in the temporary folder for a throw-away store, so that it has readers of its own
// like any other (an in-memory database is private to one connection).
std::string TemporaryFile() {
    std::string path = (std::filesystem::temp_directory_path() / "starlane-server-XXXXXX").string();
    // mkstemp fills in the X's in place and creates the file, which reserves the name. The
    // descriptor can be closed because SQLite opens the file by path, and it takes an empty file
    // as a new database.
    int fd = ::mkstemp(path.data());
    if (fd < 0)
        throw GameServerStore::StoreError("cannot make a temporary database");
    ::close(fd);
    return path;
}
} // namespace

// path_ is chosen by reading temporary_, so temporary_ must stay declared before path_ in the
// class.
GameServerStore::GameServerStore(const std::string& path)
    : temporary_(path == ":memory:"), path_(temporary_ ? TemporaryFile() : path) {
    db_ = Open();
    // Readers then never wait for the writer, nor it for them. Where the file cannot take it (a
    // read-only folder) the store still works, one step at a time.
    sqlite3_exec(db_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    Exec("CREATE TABLE IF NOT EXISTS backups (id TEXT PRIMARY KEY, device_type INTEGER, document TEXT)");
    Exec("CREATE TABLE IF NOT EXISTS profiles (id TEXT PRIMARY KEY, level INTEGER, stars INTEGER, "
         "endless INTEGER, country TEXT, blocked INTEGER NOT NULL DEFAULT 0, profile BLOB, fits INTEGER)");
    Exec("CREATE TABLE IF NOT EXISTS giftcodes (code TEXT PRIMARY KEY, type INTEGER, created_time INTEGER, "
         "expired_time INTEGER, enable INTEGER, used INTEGER, used_time INTEGER, title TEXT, content TEXT, "
         "description TEXT, remain INTEGER)");
    // The primary key over both columns allows one row per code and player; Spend() relies on it
    // to recognise a repeated use.
    Exec("CREATE TABLE IF NOT EXISTS giftcode_uses (code TEXT, player TEXT, PRIMARY KEY (code, player))");
    // Must come before the indexes: their condition names the fits column, which a profiles table
    // from an older file lacks until MarkFits adds it.
    MarkFits();
    // IF NOT EXISTS keeps an index already in the file under this name, so a changed definition
    // takes effect there only if the old index is dropped or the name changes.
    Exec(Sql({"CREATE INDEX IF NOT EXISTS profiles_by_rank ON profiles (level DESC, stars DESC, endless "
              "DESC, id) WHERE",
              kListed})
             .c_str());
    Exec(Sql({"CREATE INDEX IF NOT EXISTS profiles_by_country_rank ON profiles (country, level DESC, stars "
              "DESC, endless DESC, id) WHERE",
              kListed})
             .c_str());
}

GameServerStore::~GameServerStore() {
    // Closes the idle connections, so every Reader must have been returned before the store is
    // destroyed.
    for (sqlite3* reader : idleReaders_)
        sqlite3_close(reader);
    sqlite3_close(db_);
    // The files go after the connections are closed. SQLite usually deletes the -wal and -shm
    // files itself by then, and removing a file that is absent is not an error.
    if (temporary_)
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(path_ + suffix);
}

sqlite3* GameServerStore::Open() const {
    sqlite3* db = nullptr;
    // NOMUTEX turns off SQLite's own locking of a connection, so two threads must not use one at
    // the same time: mutex_ sees to that for db_, and the lending in Reader for the others.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path_.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails. The message belongs to
        // it, so it is copied before the close.
        std::string error = db ? sqlite3_errmsg(db) : "cannot open the database";
        sqlite3_close(db);
        throw StoreError(error);
    }
    // A statement that meets a lock retries for up to 2000 milliseconds before it fails.
    sqlite3_busy_timeout(db, 2000);
    // A throw-away store has nothing to keep through a crash: its writes need not wait for the disk.
    if (temporary_)
        sqlite3_exec(db, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    return db;
}

// Reuses the connection returned last, or opens a new one when none is idle. The pool thus grows
// to the largest number of reads that ran at once, and stays that size until the store is
// destroyed.
sqlite3* GameServerStore::TakeReader() {
    {
        std::lock_guard lock(readersMutex_);
        if (!idleReaders_.empty()) {
            sqlite3* reader = idleReaders_.back();
            idleReaders_.pop_back();
            return reader;
        }
    }
    // Opened outside the lock, so a slow open does not hold up threads taking or returning other
    // connections.
    return Open();
}

void GameServerStore::ReturnReader(sqlite3* reader) {
    std::lock_guard lock(readersMutex_);
    idleReaders_.push_back(reader);
}

// Runs a single statement: SQLite prepares the text up to the first semicolon and ignores the
// rest.
void GameServerStore::Exec(const char* sql) {
    Statement(db_, sql).Run();
}

// Profiles stored before the caps were kept, or before the store noted which fit them, are judged
// once, when the store opens.
void GameServerStore::MarkFits() {
    Statement column(db_, "SELECT COUNT(*) FROM pragma_table_info('profiles') WHERE name = 'fits'");
    column.Step();
    // The added column is NULL in existing rows, which is how the query below finds the ones still
    // to be judged.
    if (column.Int(0) == 0)
        Exec("ALTER TABLE profiles ADD COLUMN fits INTEGER");
    // The verdicts are gathered first and written afterwards, so the query is not walking rows
    // that are being changed under it.
    std::vector<std::pair<std::string, bool>> judged;
    Statement unjudged(db_, "SELECT id, profile FROM profiles WHERE fits IS NULL");
    while (unjudged.Step()) {
        std::optional<UserProfile> profile = engine::MsgPackRecord::Decode<UserProfile>(unjudged.Text(1));
        // A row whose blob does not decode, or holds another id than the row's key, is marked as
        // not fitting, which keeps it off the boards until a new push replaces it.
        judged.emplace_back(unjudged.Text(0),
                            profile && profile->id == unjudged.Text(0) && GameServerCaps::Fits(*profile));
    }
    // On an ordinary start nothing is left to judge, and no write lock is taken.
    if (judged.empty())
        return;
    Transaction mark(db_);
    for (const auto& [id, fits] : judged)
        Statement(db_, "UPDATE profiles SET fits = ?2 WHERE id = ?1").Bind(1, id).Bind(2, fits ? 1 : 0).Run();
    mark.Commit();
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
    Reader reader(*this);
    Statement s(reader.db(), "SELECT document FROM backups WHERE id = ?1");
    s.Bind(1, id);
    if (!s.Step())
        return std::nullopt;
    return s.Text(0);
}

void GameServerStore::PushProfile(const UserProfile& profile) {
    std::lock_guard lock(mutex_);
    Upsert(profile);
}

// Needs mutex_ held, and may run inside a caller's transaction, as in TransferProfile. On conflict
// it updates every column but blocked, so a blocked player stays blocked after pushing again;
// INSERT OR REPLACE would reset the flag to 0. A profile past the caps is stored too, with fits =
// 0.
void GameServerStore::Upsert(const UserProfile& profile) {
    Statement(db_,
              "INSERT INTO profiles (id, level, stars, endless, country, profile, fits) VALUES (?1, ?2, ?3, "
              "?4, ?5, ?6, ?7) ON CONFLICT(id) DO UPDATE SET level = ?2, stars = ?3, endless = ?4, country = "
              "?5, profile = ?6, fits = ?7")
        .Bind(1, profile.id)
        .Bind(2, profile.level)
        .Bind(3, profile.stars)
        .Bind(4, profile.endless)
        .Bind(5, profile.country)
        .BindBlob(6, engine::MsgPackRecord::Encode(profile))
        .Bind(7, GameServerCaps::Fits(profile) ? 1 : 0)
        .Run();
}

std::vector<UserProfile> GameServerStore::TopProfiles(const std::string& country, int count) {
    Reader reader(*this);
    std::string sql =
        country.empty()
            ? Sql({"SELECT profile FROM profiles WHERE", kListed, kRankOrder, " LIMIT ?2"})
            : Sql({"SELECT profile FROM profiles WHERE country = ?1 AND", kListed, kRankOrder, " LIMIT ?2"});
    Statement s(reader.db(), sql.c_str());
    if (!country.empty())
        s.Bind(1, country);
    // SQLite takes a negative LIMIT as no limit at all, so a count of -1 becomes 0 and returns
    // nothing.
    s.Bind(2, std::max(0, count));
    return ReadProfiles(s);
}

// Gives the 1-based place among listed profiles, worldwide when country is empty. The country is
// parameter 6 in both queries so that they can share one fragment.
std::optional<int> GameServerStore::Place(const std::string& id, const std::string& country) {
    Reader reader(*this);
    const char* inCountry = country.empty() ? "" : " AND country = ?6";
    Statement me(
        reader.db(),
        Sql({"SELECT level, stars, endless FROM profiles WHERE id = ?1 AND", kListed, inCountry}).c_str());
    me.Bind(1, id);
    if (!country.empty())
        me.Bind(6, country);
    // No row means the player is unknown, blocked, past the caps or, when a country is given, not
    // in it.
    if (!me.Step())
        return std::nullopt;
    // Those ranked above: better figures, or the same ones and an earlier id; each count is a range of
    // one index.
    std::string above =
        Sql({"SELECT (SELECT COUNT(*) FROM profiles WHERE", kListed, inCountry,
             " AND (level, stars, endless) > (?2, ?3, ?4)) + (SELECT COUNT(*) FROM profiles "
             "WHERE",
             kListed, inCountry, " AND level = ?2 AND stars = ?3 AND endless = ?4 AND id < ?5)"});
    // The row comparison goes left to right. For level 5, stars 10, endless 0, id "c": a player at
    // (6, 1, 0) counts in the first part, one at (5, 10, 0) with id "a" in the second, and one
    // with id "d" in neither, so the place is 1 + 1 + 1 = 3. The first statement still stands on
    // its row here, which keeps its read open, so both queries see the same state of the file.
    Statement count(reader.db(), above.c_str());
    count.Bind(2, me.Int(0)).Bind(3, me.Int(1)).Bind(4, me.Int(2)).Bind(5, id);
    if (!country.empty())
        count.Bind(6, country);
    count.Step();
    return static_cast<int>(count.Int(0)) + 1;
}

// Results follow the order of ids. An id that is unknown or not listed is left out, so positions
// need not match the input, and a repeated id gives its profile twice.
std::vector<UserProfile> GameServerStore::Profiles(const std::vector<std::string>& ids) {
    Reader reader(*this);
    std::vector<UserProfile> profiles;
    std::string sql = Sql({"SELECT profile FROM profiles WHERE id = ?1 AND", kListed});
    for (const std::string& id : ids) {
        Statement s(reader.db(), sql.c_str());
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
    // A profile that cannot be decoded stays under its old id, since nothing has been deleted yet.
    if (!profile)
        return;
    // Upsert takes the row's key from the profile itself, so the id inside it has to change before
    // the write.
    profile->id = newId;
    Transaction move(db_);
    Statement(db_, "DELETE FROM profiles WHERE id = ?1").Bind(1, oldId).Run();
    Upsert(*profile);
    // Upsert leaves the flag of a row already at newId alone, and this only ever sets it, so the
    // result is blocked if either profile was.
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
    // SQLite counts the rows matched, even when the value stays the same, so this tells whether
    // the id exists. The count belongs to the connection and must be read before its next write.
    return sqlite3_changes(db_) > 0;
}

// Replaces the whole row, used and remain included. Recorded uses in giftcode_uses stay, so a
// player who has used a MULTI_TIME code is still refused after it is saved again.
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
    Reader reader(*this);
    return Find(reader.db(), code);
}

// Takes the connection as a parameter so that the same lookup serves a pooled read and the write
// transaction in Redeem().
std::optional<Giftcode> GameServerStore::Find(sqlite3* db, const std::string& code) {
    std::string sql = std::string("SELECT ") + kGiftColumns + " FROM giftcodes WHERE code = ?1";
    Statement s(db, sql.c_str());
    s.Bind(1, code);
    if (!s.Step())
        return std::nullopt;
    return ReadGiftcode(s);
}

std::vector<Giftcode> GameServerStore::Giftcodes(int skip, int limit) {
    Reader reader(*this);
    std::string sql = std::string("SELECT ") + kGiftColumns +
                      " FROM giftcodes ORDER BY created_time, code LIMIT ?1 OFFSET ?2";
    Statement s(reader.db(), sql.c_str());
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
    // Without this, a code created again under the same name would still refuse its earlier
    // players.
    Statement(db_, "DELETE FROM giftcode_uses WHERE code = ?1").Bind(1, code).Run();
    remove.Commit();
}

std::optional<Giftcode> GameServerStore::Redeem(const std::string& code, const std::string& playerId,
                                                int64_t nowMs, bool spend) {
    // Without spend this is a check that changes nothing, so it needs no write lock, and its
    // answer may be out of date by the time the code is spent.
    if (!spend) {
        Reader reader(*this);
        return Redeemable(reader.db(), code, playerId, nowMs);
    }
    std::lock_guard lock(mutex_);
    Transaction redeem(db_);
    // Check and use share one lock and one transaction, so no other use can come between them. The
    // code returned is as it was before the use: with remain 3 it still says 3, while the row now
    // holds 2.
    std::optional<Giftcode> found = Redeemable(db_, code, playerId, nowMs);
    // Leaving without Commit rolls back, which also removes the use that Spend() recorded before
    // refusing.
    if (!found || !Spend(*found, playerId, nowMs))
        return std::nullopt;
    redeem.Commit();
    return found;
}

std::optional<Giftcode> GameServerStore::Redeemable(sqlite3* db, const std::string& code,
                                                    const std::string& playerId, int64_t nowMs) {
    std::optional<Giftcode> found = Find(db, code);
    // The expiry moment itself is already too late: with expiredTime 1000, a use at 999 passes and
    // one at 1000 is refused.
    if (!found || !found->enable || found->expiredTime <= nowMs)
        return std::nullopt;
    bool allowed = false;
    switch (found->type) {
    case GiftcodeType::ONE_TIME:
        allowed = !found->used;
        break;
    case GiftcodeType::MULTI_TIME: {
        Statement used(db, "SELECT 1 FROM giftcode_uses WHERE code = ?1 AND player = ?2");
        used.Bind(1, found->code).Bind(2, playerId);
        allowed = !used.Step();
        break;
    }
    case GiftcodeType::LIMIT_AMOUNT:
        allowed = found->remain > 0;
        break;
    }
    if (!allowed)
        return std::nullopt;
    return found;
}
// Each use changes one row only while the code still allows it, and the changed-row count says
// whether this use was the one that did.
bool GameServerStore::Spend(const Giftcode& code, const std::string& playerId, int64_t nowMs) {
    // The use is recorded for every type, though it decides the outcome for MULTI_TIME alone. A
    // repeated pair is ignored and counts as no change.
    Statement(db_, "INSERT OR IGNORE INTO giftcode_uses (code, player) VALUES (?1, ?2)")
        .Bind(1, code.code)
        .Bind(2, playerId)
        .Run();
    // Read at once, because the updates below replace the connection's count.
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
        // With remain 1 the update matches, leaves 0 and returns true; the next use matches no row
        // and returns false, so remain does not go below 0 here.
        Statement(db_, "UPDATE giftcodes SET remain = remain - 1 WHERE code = ?1 AND remain > 0")
            .Bind(1, code.code)
            .Run();
        return sqlite3_changes(db_) > 0;
    }
    return false;
}
