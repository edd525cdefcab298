// The built program run as a player runs it, on data folders and assets of its own.
#include "core/Static.h"
#include "data/content/SaveLoad.h"
#include "data/save/SaveJson.h"
#include "engine/formats/MsgPackRecord.h"
#include "engine/io/DataFolderLock.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "online/records/SyncDataRecords.h"
#include "online/server/GameServerConfig.h"
#include "support/LocalGameServer.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using testsupport::ProgramRun;

namespace {
struct ProgramTest : ::testing::Test {
    fs::path root = engine::MakeTemporaryFolder("starlane-program-");
    ~ProgramTest() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // A copy of the shipped assets that a case may damage.
    fs::path CopyAssets() {
        fs::path assets = root / "assets";
        fs::copy(engine::Resources::Root(), assets, fs::copy_options::recursive);
        return assets;
    }
    std::vector<fs::path> Documents() const {
        std::vector<fs::path> files;
        for (const char* name : {"00", "01", "02", "03", "04", "05"})
            files.push_back(root / "data" / "da" / "00" / name);
        files.push_back(root / "data" / "files" / "settings.json");
        return files;
    }
    // A data folder whose device went through a restore check, so that it backs the save up to the
    // server each time the game is left; `extra` settings are added to what the first run stored.
    std::string DataThatBacksUpOnLeaving(const std::string& server, const nlohmann::json& extra = {}) {
        std::string data = (root / "data").string();
        ProgramRun first({"--headless", "--frames", "30", "--data-dir", data});
        EXPECT_EQ(first.Wait(), 0) << first.Output();
        const fs::path settingsFile = root / "data" / "files" / "settings.json";
        std::optional<std::string> text = engine::ReadFile(settingsFile);
        EXPECT_TRUE(text);
        nlohmann::json settings = nlohmann::json::parse(text.value_or("{}"));
        settings["datasynced"] = 1;
        settings[GameServerConfig::kServerKey] = server;
        if (extra.is_object())
            settings.update(extra);
        EXPECT_TRUE(engine::WriteFileAtomic(settingsFile, settings.dump()));
        return data;
    }
};

// The tests that run the program once for each case of a table: the cases are dealt into shares, each
// share a test of its own, so that the shares run side by side.
constexpr int kShares = 3;
struct ProgramCases : ProgramTest, testing::WithParamInterface<int> {
    bool Mine(size_t caseIndex) const { return static_cast<int>(caseIndex % kShares) == GetParam(); }
};
} // namespace

TEST_P(ProgramCases, FaultsEndTheRunWithTheirOwnStatusAndMessage) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::map<std::string, std::optional<std::string>> env;
        std::function<void()> prepare;
        int status;
        std::string says;
        std::string never = "\x01";
        std::function<void()> check = nullptr;
    };
    std::string data = (root / "data").string();
    const auto noDisplay = std::map<std::string, std::optional<std::string>>{
        {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", "offscreen"}};
    engine::DataFolderLock held;
    const Case cases[] = {
        {"a window without a display",
         {"--frames", "5", "--data-dir", data},
         noDisplay,
         nullptr,
         1,
         "No display: run with --headless."},
        {"the dummy video driver",
         {"--frames", "5", "--data-dir", data},
         {{"DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", "dummy"}},
         nullptr,
         1,
         "No display: run with --headless."},
        {"a window too large",
         {"--window", "20000x800", "--frames", "5", "--data-dir", data},
         noDisplay,
         nullptr,
         1,
         "Window is too large",
         "No display"},
        {"no assets folder",
         {"--headless", "--frames", "5", "--data-dir", data},
         {{"STARLANE_ASSETS", (root / "nowhere").string()}},
         nullptr,
         3,
         (root / "nowhere").string() + ": the assets folder is missing"},
        {"no sprite catalogue",
         {"--headless", "--frames", "5", "--data-dir", data},
         {{"STARLANE_ASSETS", (root / "assets").string()}},
         [&] { fs::remove(CopyAssets() / "Render" / "sprites.json"); },
         3,
         "sprites.json: file missing"},
        {"a second copy on the folder",
         {"--headless", "--frames", "5", "--data-dir", data},
         {},
         [&] { ASSERT_EQ(held.Acquire(data), engine::DataFolderLock::Result::Held); },
         4,
         "in use"},
        {"a data folder that is a file",
         {"--headless", "--frames", "30", "--data-dir", data},
         {},
         [&] { engine::WriteFileAtomic(data, "x"); },
         5,
         "could not be saved on leaving"},
        {"a quest file that cannot be written",
         {"--headless", "--frames", "30", "--data-dir", data},
         {},
         [&] { fs::create_directories(fs::path(data) / "da" / "aa" / "uq.txt" / "in the way"); },
         5,
         "uq.txt"},
        {"a level that the table lacks",
         {"--headless", "--frames", "5", "--data-dir", data, "--scene", "SceneInGame", "--level", "500"},
         {},
         nullptr,
         2,
         "--level 500: there is no such level",
         "content error"},
        {"an empty data folder name",
         {"--headless", "--frames", "5", "--data-dir", ""},
         {},
         nullptr,
         2,
         "--data-dir needs a folder"},
        {"an empty screenshot name",
         {"--headless", "--frames", "5", "--data-dir", data, "--screenshot", ""},
         {},
         nullptr,
         2,
         "--screenshot needs a file"},
        {"a screenshot into a missing folder",
         {"--headless", "--frames", "5", "--data-dir", data, "--screenshot",
          (root / "none" / "s.png").string()},
         {},
         nullptr,
         1,
         "the folder " + (root / "none").string() + " does not exist",
         "\x01",
         [&] { EXPECT_FALSE(fs::exists(root / "none")); }},
        {"leftovers of a killed save",
         {"--headless", "--frames", "30", "--data-dir", data},
         {},
         [&] {
             for (const char* leftover :
                  {"da/00/01.tmp.999999", "da/aa/ud.txt.tmp.12", "files/settings.json.tmp.3"})
                 engine::WriteFileAtomic(fs::path(data) / leftover, "cut");
         },
         0,
         "",
         "\x01",
         [&] {
             for (const char* leftover :
                  {"da/00/01.tmp.999999", "da/aa/ud.txt.tmp.12", "files/settings.json.tmp.3"})
                 EXPECT_FALSE(fs::exists(fs::path(data) / leftover)) << leftover;
         }},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        if (!Mine(i))
            continue;
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        std::error_code ec;
        fs::remove_all(root / "data", ec);
        fs::remove_all(root / "assets", ec);
        held.Release();
        if (c.prepare)
            c.prepare();
        ProgramRun run(c.arguments, c.env);
        EXPECT_EQ(run.Wait(), c.status) << run.Output();
        EXPECT_NE(run.Output().find(c.says), std::string::npos) << run.Output();
        EXPECT_EQ(run.Output().find(c.never), std::string::npos) << run.Output();
        if (c.check)
            c.check();
    }
}

// Damaged copies of the assets folder: every fault is a content error naming the file (and the key,
// where one is wrong), and none hangs the start or reads without end.
TEST_P(ProgramCases, DamagedContentFilesAreContentErrorsNamingFileAndKey) {
    struct Case {
        const char* what;
        const char* file;
        std::function<void(const fs::path&)> damage;
        std::vector<std::string> says;
        bool drawn = false; // fonts are opened only for a frame that is drawn
    };
    auto replaceText = [](const char* from, const char* to) {
        return [=](const fs::path& file) {
            std::string text = *engine::ReadFile(file);
            ASSERT_NE(text.find(from), std::string::npos) << file;
            text.replace(text.find(from), std::string(from).size(), to);
            ASSERT_TRUE(engine::WriteFileAtomic(file, text));
        };
    };
    auto replaceBy = [](std::function<void(const fs::path&)> make) {
        return [=](const fs::path& file) {
            fs::remove(file);
            make(file);
        };
    };
    const auto fifo = replaceBy([](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); });
    const auto zero = replaceBy([](const fs::path& file) { fs::create_symlink("/dev/zero", file); });
    const Case cases[] = {
        {"a recipe type that is a number",
         "Audio/recipes.json",
         replaceText(R"("type": "tone")", R"("type": 1)"),
         {"recipes.json", "\"type\" is not a text"}},
        {"a clip's wave that is a number",
         "Audio/recipes.json",
         replaceText(R"("wave": "square")", R"("wave": 7)"),
         {"recipes.json", "\"wave\" is not a text"}},
        {"a flag name that is null",
         "Data/dataFlag.json",
         replaceText(R"("name": "Viet Nam")", R"("name": null)"),
         {"dataFlag.json", "row 0", "\"name\""}},
        {"a pipe for the level table", "Data/levels.txt", fifo, {"levels.txt", "not a regular file"}},
        {"a pipe for the sprite catalogue",
         "Render/sprites.json",
         fifo,
         {"sprites.json", "not a regular file"}},
        {"a pipe for a language",
         "Data/Localization/English.json",
         fifo,
         {"English.json", "not a regular file"}},
        {"a pipe for the recipes", "Audio/recipes.json", fifo, {"recipes.json", "not a regular file"}},
        {"a pipe for the fonts", "Render/fonts.json", fifo, {"fonts.json", "not a regular file"}, true},
        {"the level table linked to /dev/zero",
         "Data/levels.txt",
         zero,
         {"levels.txt", "not a regular file"}},
        {"a sprite catalogue over its cap",
         "Render/sprites.json",
         [](const fs::path& file) { fs::resize_file(file, engine::Resources::kMaxContentDocumentBytes + 1); },
         {"sprites.json", "is larger than"}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        if (!Mine(i))
            continue;
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        std::error_code ec;
        fs::remove_all(root / "data", ec);
        fs::remove_all(root / "assets", ec);
        c.damage(CopyAssets() / c.file);
        std::vector<std::string> arguments = {"--headless", "--frames", "30", "--data-dir",
                                              (root / "data").string()};
        if (c.drawn)
            arguments.insert(arguments.end(), {"--screenshot", (root / "shot.png").string()});
        ProgramRun run(arguments, {{"STARLANE_ASSETS", (root / "assets").string()}});
        EXPECT_EQ(run.Wait(60), 3) << run.Output();
        for (const std::string& text : c.says)
            EXPECT_NE(run.Output().find(text), std::string::npos) << text << "\n" << run.Output();
    }
}

INSTANTIATE_TEST_SUITE_P(ProgramTest, ProgramCases, testing::Range(0, kShares),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Share" + std::to_string(info.param + 1) + "Of" + std::to_string(kShares);
                         });

TEST_F(ProgramTest, ASignalLeavesTheHeadlessGameAsTheCloseButtonDoes) {
    std::string data = (root / "data").string();
    const fs::path primed = root / "primed";
    {
        ProgramRun first({"--headless", "--frames", "30", "--data-dir", primed.string()});
        ASSERT_EQ(first.Wait(), 0) << first.Output();
    }
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        // Each run starts as the same new player: a run that reached level play is one no more, and
        // a returning player's start saves nothing to wait for.
        fs::remove_all(data);
        fs::copy(primed, data, fs::copy_options::recursive);
        const fs::path first = Documents()[0];
        const fs::file_time_type stored = fs::last_write_time(first);
        ProgramRun run({"--headless", "--data-dir", data});
        // A new player's start saves the documents once the save is loaded: from then on, a save on
        // leaving has something to write.
        for (int i = 0; i < 6000 && fs::last_write_time(first) == stored; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_NE(fs::last_write_time(first), stored) << run.Output();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::vector<fs::file_time_type> before;
        for (const fs::path& file : Documents())
            before.push_back(fs::last_write_time(file));
        run.Signal(signal);
        EXPECT_EQ(run.Wait(), 0) << run.Output();
        std::vector<fs::path> files = Documents();
        for (size_t i = 0; i < files.size(); ++i)
            EXPECT_GT(fs::last_write_time(files[i]), before[i]) << files[i];
    }
}

TEST_F(ProgramTest, LeavingSendsTheBackupBeforeTheProgramEnds) {
    testsupport::LocalGameServer server;
    std::string data = DataThatBacksUpOnLeaving(server.BaseUrl());
    ProgramRun run({"--headless", "--frames", "120", "--data-dir", data});
    ASSERT_EQ(run.Wait(), 0) << run.Output();
    std::vector<int64_t> types = server.RequestTypes();
    EXPECT_EQ(std::count(types.begin(), types.end(), 2), 1) << run.Output();
}

// Against a server that takes 1.5 s a reply, the leaderboard's polls hold every connection the game
// opens to it; the backup on leaving must not wait behind them, or the wait on leaving ends first.
TEST_F(ProgramTest, TheBackupOnLeavingGoesAheadOfPollsWaitingOnASlowServer) {
    testsupport::LocalGameServer server;
    server.SetFault(testsupport::LocalGameServer::Fault::Late);
    server.lateSeconds = 1.5;
    std::string data = DataThatBacksUpOnLeaving(server.BaseUrl(), {{"countryCode", "vn"}});
    ProgramRun run({"--headless", "--frames", "1800", "--data-dir", data});
    ASSERT_EQ(run.Wait(), 0) << run.Output();
    std::vector<int64_t> types = server.RequestTypes();
    EXPECT_GE(types.size(), 7u) << "six polls, as many as the game opens connections to one host, wait";
    EXPECT_EQ(std::count(types.begin(), types.end(), 2), 1) << run.Output();
}

// A progress document of a hundred thousand level rows (under the size cap) loads, and what the game
// writes back keeps the rows of its own levels only: rewritten whole, the rows would scramble to a file
// far over the cap, which the next start would have to set aside.
TEST_F(ProgramTest, AHugeListOfLevelRowsKeepsOnlyTheGamesOwnLevels) {
    fs::path folder = root / "data" / "da" / "00";
    std::string rows;
    for (int level = 1; level <= 100000; ++level)
        rows +=
            (level == 1 ? "" : ",") + ("{\"level\":" + std::to_string(level) + ",\"winTimes\":1,\"star\":3}");
    ASSERT_TRUE(SaveLoad::SaveText(folder.string() + "/", "02", "{\"levelProgress\":[" + rows + "]}"));
    for (int run = 0; run < 2; ++run) {
        ProgramRun program({"--headless", "--frames", "30", "--data-dir", (root / "data").string()});
        ASSERT_EQ(program.Wait(), 0) << program.Output();
    }
    EXPECT_FALSE(fs::exists(folder / "02.damaged"));
    auto saved = SaveJson::Parse(Static::Decrypt(SaveLoad::LoadText(folder.string() + "/", "02")));
    const auto& kept = saved.at("levelProgress");
    EXPECT_LE(kept.size(), 200u);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept[0].at("level"), 1);
    EXPECT_EQ(kept[0].at("star"), 3);
}

namespace {
// The six documents' bytes, in order.
std::vector<std::optional<std::string>> Bytes(const std::vector<fs::path>& files) {
    std::vector<std::optional<std::string>> bytes;
    for (const fs::path& file : files)
        bytes.push_back(engine::ReadFile(file));
    return bytes;
}

nlohmann::json Document(const fs::path& file) {
    return nlohmann::json::parse(
        Static::Decrypt(SaveLoad::LoadText(file.parent_path().string() + "/", file.filename().string())));
}

void WriteDocument(const fs::path& file, const nlohmann::json& json) {
    ASSERT_TRUE(SaveLoad::SaveText(file.parent_path().string() + "/", file.filename().string(),
                                   Static::Encrypt(json.dump())));
}

// Whether a save left anything behind in the folder: temporaries, moved-aside files, its record.
bool SaveLeftovers(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.find(".tmp.") != std::string::npos || name.find(".old.") != std::string::npos ||
            name == engine::kCommitRecordName)
            return true;
    }
    return false;
}

// Sets or clears the file's immutable flag; false where the file system or the user may not.
bool SetImmutable(const fs::path& file, bool on) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}
} // namespace

// A player with 1640 gold whose folder holds the record of an interrupted save and a temporary cut
// short: the start drops that set, and the player's own document is what loads and is saved again.
TEST_F(ProgramTest, ACutTemporaryNeverTakesThePlaceOfThePlayersDocument) {
    const std::string data = (root / "data").string();
    {
        ProgramRun first({"--headless", "--frames", "30", "--data-dir", data});
        ASSERT_EQ(first.Wait(), 0) << first.Output();
    }
    const fs::path gold = Documents()[0];
    nlohmann::json wallet = Document(gold);
    wallet["gold"] = 1640;
    WriteDocument(gold, wallet);
    std::string whole = *engine::ReadFile(gold);
    ASSERT_TRUE(engine::WriteFileAtomic(gold.string() + ".tmp.4242", whole.substr(0, whole.size() / 2)));
    ASSERT_TRUE(engine::WriteFileAtomic(gold.parent_path() / engine::kCommitRecordName, "4242\n00\n"));
    ProgramRun run({"--headless", "--frames", "30", "--data-dir", data});
    ASSERT_EQ(run.Wait(), 0) << run.Output();
    EXPECT_NE(run.Output().find("an interrupted save is dropped"), std::string::npos) << run.Output();
    EXPECT_EQ(Document(gold)["gold"], 1640);
    EXPECT_FALSE(fs::exists(gold.string() + ".damaged"));
    EXPECT_FALSE(SaveLeftovers(gold.parent_path()));
}

// A document that cannot be replaced (immutable here): the save on leaving fails and says so, and
// all six documents are the ones the run started from, not five new ones beside an old one.
TEST_F(ProgramTest, ADocumentThatCannotBeReplacedLeavesTheWholeSetAsItWas) {
    const std::string data = (root / "data").string();
    {
        ProgramRun first({"--headless", "--frames", "30", "--data-dir", data});
        ASSERT_EQ(first.Wait(), 0) << first.Output();
    }
    std::vector<fs::path> documents = Documents();
    documents.pop_back(); // the settings are a file of their own
    const fs::path stuck = documents[2];
    if (!SetImmutable(stuck, true))
        GTEST_SKIP() << "this file system or user cannot make a file immutable";
    auto before = Bytes(documents);
    ProgramRun run({"--headless", "--frames", "30", "--data-dir", data});
    int status = run.Wait();
    SetImmutable(stuck, false);
    EXPECT_EQ(status, 5) << run.Output();
    EXPECT_NE(run.Output().find("/da/00/02: Operation not permitted"), std::string::npos) << run.Output();
    EXPECT_NE(run.Output().find("every file of the set was put back"), std::string::npos) << run.Output();
    EXPECT_EQ(Bytes(documents), before);
    EXPECT_FALSE(SaveLeftovers(stuck.parent_path()));
    ProgramRun again({"--headless", "--frames", "30", "--data-dir", data});
    EXPECT_EQ(again.Wait(), 0) << again.Output();
    EXPECT_NE(Bytes(documents)[2], before[2]);
}

// A level number mistyped in the level table, met by a player who has won level 1: a content error
// naming the file and the key, before the save is read; the progress is still there once the table is
// mended.
TEST_F(ProgramTest, AMistypedLevelNumberIsAContentErrorThatLeavesTheProgressAlone) {
    const std::string data = (root / "data").string();
    {
        ProgramRun first({"--headless", "--frames", "30", "--data-dir", data});
        ASSERT_EQ(first.Wait(), 0) << first.Output();
    }
    const fs::path progress = Documents()[2];
    nlohmann::json rows = Document(progress);
    rows["levelProgress"] =
        nlohmann::json::parse(R"([{"level":1,"totalPlayedTimes":2,"winTimes":1,"star":3}])");
    rows["lastPlayedLevel"] = 1;
    WriteDocument(progress, rows);
    std::vector<fs::path> documents = Documents();
    auto before = Bytes(documents);
    const fs::path levels = CopyAssets() / "Data" / "levels.txt";
    const std::string table = *engine::ReadFile(levels);
    for (const char* typo : {R"("x")", "null", "-1", "[]"}) {
        SCOPED_TRACE(typo);
        std::string damaged = table;
        damaged.replace(damaged.find(R"("ln":1,)"), 7, std::string(R"("ln":)") + typo + ",");
        ASSERT_TRUE(engine::WriteFileAtomic(levels, damaged));
        ProgramRun run({"--headless", "--frames", "30", "--data-dir", data},
                       {{"STARLANE_ASSETS", (root / "assets").string()}});
        EXPECT_EQ(run.Wait(), 3) << run.Output();
        EXPECT_NE(run.Output().find("content error: Data/levels.txt"), std::string::npos) << run.Output();
        EXPECT_NE(run.Output().find(R"(key "ln")"), std::string::npos) << run.Output();
        EXPECT_EQ(Bytes(documents), before);
    }
    ProgramRun mended({"--headless", "--frames", "30", "--data-dir", data});
    ASSERT_EQ(mended.Wait(), 0) << mended.Output();
    const nlohmann::json kept = Document(progress)["levelProgress"];
    ASSERT_EQ(kept.size(), 1u) << kept;
    EXPECT_EQ(kept[0]["level"], 1);
    EXPECT_EQ(kept[0]["star"], 3);
}

// History lengths in the settings that no history has: the start reads them as unset instead of
// building billions of entries.
TEST_F(ProgramTest, HistoryLengthsNoHistoryHasDoNotHoldUpTheStart) {
    const std::string data = (root / "data").string();
    {
        ProgramRun first({"--headless", "--frames", "30", "--data-dir", data});
        ASSERT_EQ(first.Wait(), 0) << first.Output();
    }
    const fs::path settingsFile = root / "data" / "files" / "settings.json";
    nlohmann::json settings = nlohmann::json::parse(*engine::ReadFile(settingsFile));
    for (const char* count : {"synccount", "syncfbcount", "syncdevicefbidcount"})
        settings[count] = 2147483647;
    ASSERT_TRUE(engine::WriteFileAtomic(settingsFile, settings.dump()));
    ProgramRun run({"--headless", "--frames", "30", "--data-dir", data});
    EXPECT_EQ(run.Wait(20), 0) << run.Output();
    EXPECT_NE(run.Output().find(R"("synccount" 2147483647 is not a history length)"), std::string::npos)
        << run.Output();
}

// Past a file-size limit the game's writes fail as on a full disk: the save on leaving reports it
// (status 5) rather than the signal of the limit ending the game unsaved.
TEST_F(ProgramTest, AFileSizeLimitFailsTheSaveInsteadOfEndingTheGame) {
    ProgramRun run(ProgramRun::Game(),
                   {"--headless", "--frames", "30", "--data-dir", (root / "data").string()}, {}, 2048);
    EXPECT_EQ(run.Wait(), 5) << run.Output();
}

// The same for the game server: a backup that its store cannot write within the limit is answered
// with the store's failure (status 4), and the server goes on serving.
TEST_F(ProgramTest, AFileSizeLimitFailsTheServersWriteInsteadOfEndingIt) {
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
    ::close(probe);
    const int port = ntohs(address.sin_port);
    ProgramRun server(ProgramRun::Server(),
                      {"--port", std::to_string(port), "--db", (root / "server.db").string()}, {}, 256 << 10);
    SyncData::SaveRequest save;
    save.data = SyncData::SaveData{"device", std::string(600 << 10, 'x')};
    httplib::Client client("127.0.0.1", port);
    std::optional<std::string> body;
    for (int i = 0; i < 500 && !body; ++i) {
        if (auto reply =
                client.Post("/api2/jux/pack", engine::MsgPackRecord::Encode(save), "application/json"))
            body = reply->body;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(body) << server.Output();
    auto answer = engine::MsgPackRecord::Decode<SyncData::SaveResponse>(*body);
    ASSERT_TRUE(answer) << server.Output();
    EXPECT_EQ(answer->status, 4);
    EXPECT_EQ(server.Wait(0.2), -1) << "the server ended: " << server.Output();
}

TEST(ServerProgram, RefusesAPortThatIsNoPort) {
    for (const char* port : {"abc", "0", "65536", "-1", "80x", ""}) {
        ProgramRun run(ProgramRun::Server(), {"--port", port, "--db", ":memory:"});
        EXPECT_EQ(run.Wait(10), 2) << port;
        EXPECT_NE(run.Output().find("--port takes a number from 1 to 65535"), std::string::npos)
            << run.Output();
        EXPECT_EQ(run.Output().find("starlane-server on"), std::string::npos) << port;
    }
}
