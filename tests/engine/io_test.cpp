/*
 * Puts the player's files and the game's assets through what can go wrong on disk: writes cut
 * short, damaged or oversized files, links and folders on names a save wants, missing rights, JSON
 * nested too deeply or with repeated names. Several tests build by hand the state a crash would
 * leave, run the cleanup of the next start and check which files remain. Loaded settings, the
 * assets root and the record of unreadable files belong to the whole process, so the order of
 * reads and writes within a test matters.
 */
#include "engine/formats/Md5.h"
#include "engine/formats/ParseJson.h"
#include "engine/io/ContentError.h"
#include "engine/io/DataFolderLock.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/io/SettingsStore.h"
#include "engine/testing/TestHost.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

#include <algorithm>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;

TEST(SettingsStore, ValuesSurviveARestartOfTheStore) {
    testsupport::TempDataDir dir;
    SettingsStore::SetInt("SoundOn", 0);
    SettingsStore::SetFloat("volume", 0.25f);
    SettingsStore::SetString("fbname", "Ann");
    ASSERT_TRUE(SettingsStore::Save());

    // Reads the file again, so the checks below see what Save put on disk rather than values still
    // in memory.
    SettingsStore::Reload();
    EXPECT_EQ(SettingsStore::GetInt("SoundOn", 1), 0);
    EXPECT_FLOAT_EQ(SettingsStore::GetFloat("volume"), 0.25f);
    EXPECT_EQ(SettingsStore::GetString("fbname"), "Ann");
    EXPECT_EQ(SettingsStore::GetInt("missing", 7), 7);
    EXPECT_EQ(SettingsStore::GetInt("fbname", 3), 3) << "a value of another type reads as the default";

    SettingsStore::DeleteKey("SoundOn");
    EXPECT_FALSE(SettingsStore::HasKey("SoundOn"));
    SettingsStore::DeleteAll();
    EXPECT_FALSE(SettingsStore::HasKey("fbname"));
}

TEST(SettingsStore, DamagedFileStartsFromDefaults) {
    testsupport::TempDataDir dir;
    ASSERT_TRUE(WriteFileAtomic(SettingsStore::FilePath(), "{not json"));
    SettingsStore::Reload();
    EXPECT_EQ(SettingsStore::GetInt("SoundOn", 1), 1);
}

TEST(Files, InterruptedWriteBeforeRenameLeavesTheOldFile) {
    testsupport::TempDataDir dir;
    auto file = dir.path() / "doc";
    ASSERT_TRUE(WriteFileAtomic(file, "old"));
    // A crash between writing the temporary file and the rename leaves only a stray temporary, which
    // neither this process nor another one writing the same file trips over: the name is not reused,
    // and the next start removes it.
    std::string stray = file.string() + ".tmp." + std::to_string(::getpid());
    // Two of the three bytes of "new", as if the process had died while writing. The name carries
    // this process's own id, so the next write of the file meets the clash.
    ASSERT_TRUE(WriteFileAtomic(stray, "ne"));
    EXPECT_EQ(ReadFile(file), "old");
    ASSERT_TRUE(WriteFileAtomic(file, "new"));
    EXPECT_EQ(ReadFile(file), "new");
    EXPECT_EQ(ReadFile(stray), "ne") << "a name that is taken is not written through";
    FinishInterruptedWrites(dir.path());
    EXPECT_FALSE(std::filesystem::exists(stray));
}

TEST(Files, WriteIntoAMissingFolderCreatesIt) {
    testsupport::TempDataDir dir;
    auto file = dir.path() / "a" / "b" / "c.txt";
    ASSERT_TRUE(WriteFileAtomic(file, "x"));
    EXPECT_EQ(ReadFile(file), "x");
    EXPECT_FALSE(ReadFile(dir.path() / "nope").has_value());
}

namespace {
// Text nested depth levels deep: [[[...]]].
std::string Nested(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Root passes the permission checks that two tests depend on: one skips itself then, the other
// gives root up in a child.
bool RunningAsRoot() {
    return ::geteuid() == 0;
}
} // namespace

TEST(Files, PlayerFilesAreReadWithinTheirCap) {
    testsupport::TempDataDir dir;
    auto file = dir.path() / "doc";
    using State = FileContents::State;
    struct Case {
        const char* what;
        std::function<void()> make;
        State state;
    };
    // The cap is inclusive: 16 bytes are read, 17 refused. The folder and the pipe come last
    // because a path found unreadable refuses writes until it reads again, which would spoil the
    // cases that write. The pipe has no writer, so a plain blocking open would hang here.
    const Case cases[] = {
        {"missing", [] {}, State::Missing},
        {"at the cap", [&] { WriteFileAtomic(file, std::string(16, 'x')); }, State::Read},
        {"over the cap", [&] { WriteFileAtomic(file, std::string(17, 'x')); }, State::TooLarge},
        {"a folder in its place", [&] { std::filesystem::create_directory(file); }, State::Unreadable},
        {"a pipe in its place", [&] { ::mkfifo(file.c_str(), 0644); }, State::Unreadable},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(file);
        c.make();
        FileContents read = ReadFileAtMost(file, 16);
        EXPECT_EQ(read.state, c.state) << c.what;
        // A file over the cap yields no bytes at all, not its first 16, and a missing file is told
        // by its state alone, without an error text.
        EXPECT_EQ(read.bytes.size(), c.state == State::Read ? 16u : 0u) << c.what;
        EXPECT_EQ(read.error.empty(), c.state == State::Read || c.state == State::Missing) << c.what;
    }
}

TEST(Files, AFileThatCouldNotBeReadIsNotReplacedInThatRun) {
    testsupport::TempDataDir dir;
    auto file = dir.path() / "doc";
    // A folder cannot be read as a file even by root, so this case needs no skip.
    std::filesystem::create_directory(file);
    ASSERT_EQ(ReadFileAtMost(file, 100).state, FileContents::State::Unreadable);
    std::filesystem::remove(file);
    std::string error;
    // The path is free again, yet the write is refused: what counts is the failed read, not what
    // is on disk now. Otherwise a run that fell back to defaults could overwrite data it had not
    // seen.
    EXPECT_FALSE(WriteFileAtomic(file, "new", &error));
    EXPECT_NE(error.find("could not be read in this run"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(file));
    // Once it reads again (here: it is gone), it may be written.
    ASSERT_EQ(ReadFileAtMost(file, 100).state, FileContents::State::Missing);
    EXPECT_TRUE(WriteFileAtomic(file, "new"));
}

TEST(Files, AFileThePlayerMayNotReadIsLeftAsItIs) {
    if (RunningAsRoot())
        GTEST_SKIP() << "root reads every file";
    testsupport::TempDataDir dir;
    auto file = dir.path() / "doc";
    ASSERT_TRUE(WriteFileAtomic(file, "mine"));
    // Renaming over a file takes rights to its folder, not to the file, so an atomic write could
    // replace this one. The refusal rests on the failed read, which therefore has to come first.
    std::filesystem::permissions(file, std::filesystem::perms::none);
    EXPECT_EQ(ReadFileAtMost(file, 100).state, FileContents::State::Unreadable);
    EXPECT_FALSE(WriteFileAtomic(file, "new"));
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    EXPECT_EQ(ReadFile(file), "mine");
}

TEST(Files, EveryDamagedCopyIsKeptUpToTheLimitOldestDropped) {
    testsupport::TempDataDir dir;
    auto file = dir.path() / "00";
    // Seven rounds with five copies kept: each new copy takes .damaged and moves the earlier ones
    // up a number. Damage 6 ends at .damaged, 5 at .1 and 2 at .4, while 0 and 1 have dropped off.
    // The literals below hold for a kDamagedCopies of 5 and must change with it.
    for (int i = 0; i < kDamagedCopies + 2; ++i) {
        ASSERT_TRUE(WriteFileAtomic(file, "damage " + std::to_string(i)));
        ASSERT_TRUE(SetDamagedFileAside(file));
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    EXPECT_EQ(ReadFile(dir.path() / "00.damaged"), "damage 6");
    EXPECT_EQ(ReadFile(dir.path() / "00.damaged.1"), "damage 5");
    EXPECT_EQ(ReadFile(dir.path() / "00.damaged.4"), "damage 2");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "00.damaged.5"));
}

TEST(Files, AFolderThatCannotBeMadeIsTheReportedCause) {
    testsupport::TempDataDir dir;
    ASSERT_TRUE(WriteFileAtomic(dir.path() / "plain", "x"));
    std::string error;
    // A plain file stands where a folder is needed. The message has to carry the system's reason
    // for that, not a later failure to open a file inside.
    EXPECT_FALSE(WriteFileAtomic(dir.path() / "plain" / "sub" / "doc", "y", &error));
    EXPECT_NE(error.find("cannot create the folder"), std::string::npos) << error;
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
}

namespace {
// A folder holding a set of files "a" and "b" as one earlier save left them.
struct SetFolder {
    testsupport::TempDataDir dir;
    std::filesystem::path folder = dir.path() / "set";
    SetFolder() { EXPECT_TRUE(WriteFilesTogether(folder, {{"a", "old a"}, {"b", "old b"}})); }
    // The name under which process pid writes this file before the rename: "a" and 7 give a.tmp.7.
    std::string Temporary(const char* name, long pid) const {
        return (folder / name).string() + ".tmp." + std::to_string(pid);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // Directory entries come in no fixed order, so they are sorted for comparison with a
        // literal list.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};
} // namespace

// What a kill leaves of a set: its temporaries, the commit record, some files moved aside and some
// renames done. The next start finishes the set when every temporary is whole and drops it otherwise;
// with no record it only tidies.
TEST(Files, AnInterruptedSetIsFinishedOnlyWhenEveryTemporaryIsWhole) {
    // The process that died. Its number ties together the record's first line, the temporaries and
    // the files moved aside.
    constexpr long kKilled = 4242;
    // One record line: name, byte count, digest. "new a" is listed with 5 bytes, so a temporary
    // cut down to "new", with 3, does not match.
    auto line = [](const char* name, const std::string& bytes) {
        return std::string(name) + " " + std::to_string(bytes.size()) + " " + Md5::HexDigest(bytes) + "\n";
    };
    // What this folder's files look like whole.
    auto whole = [](const std::string&, std::string_view bytes) {
        // For records that list names without sizes or digests, this check judges by content
        // whether a file is complete.
        return bytes.starts_with("new ") || bytes.starts_with("old ");
    };
    struct Case {
        const char* what;
        std::string record;
        WholeFileCheck check;
        std::string b; // the temporary of "b"
        bool finished;
    };
    // With bare names and no check nothing vouches for the temporaries, so in the last case even a
    // good "new b" is dropped.
    const Case cases[] = {
        {"sizes and digests that match",
         "4242\n" + line("a", "new a") + line("b", "new b"),
         {},
         "new b",
         true},
        {"a temporary cut short", "4242\n" + line("a", "new a") + line("b", "new b"), {}, "new", false},
        {"an earlier record, whole temporaries", "4242\na\nb\n", whole, "new b", true},
        {"an earlier record, a damaged temporary", "4242\na\nb\n", whole, "garbage", false},
        {"an earlier record with nothing to check by", "4242\na\nb\n", {}, "new b", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetFolder set;
        ASSERT_TRUE(WriteFileAtomic(set.Temporary("b", kKilled), c.b));
        ASSERT_TRUE(WriteFileAtomic(set.folder / kCommitRecordName, c.record));
        // Killed after "a" was moved aside and its temporary renamed.
        std::filesystem::rename(set.folder / "a", set.folder / ("a.old." + std::to_string(kKilled)));
        ASSERT_TRUE(WriteFileAtomic(set.folder / "a", "new a"));
        // Finishing moves the temporary of b into place. Dropping has to put a.old.4242 back over
        // the new a, since new a beside old b would belong to neither save. Both ways the record,
        // the temporary and the file moved aside are gone afterwards.
        FinishInterruptedWrites(set.folder, c.check);
        EXPECT_EQ(ReadFile(set.folder / "a"), c.finished ? "new a" : "old a");
        EXPECT_EQ(ReadFile(set.folder / "b"), c.finished ? "new b" : "old b");
        EXPECT_EQ(set.Names(), (std::vector<std::string>{"a", "b"}));
    }
    SetFolder set;
    // Without a commit record a whole temporary says nothing about the rest of its set, so it is
    // removed and the old a stays.
    ASSERT_TRUE(WriteFileAtomic(set.Temporary("a", kKilled), "new a"));
    // Leftovers of single writes go too, links among them (not what they point to); other files that
    // merely look alike stay.
    ASSERT_TRUE(WriteFileAtomic(set.Temporary("settings.json", 7), "x"));
    ASSERT_TRUE(WriteFileAtomic(set.folder / "a.tmp.7.damaged", "kept"));
    ASSERT_TRUE(WriteFileAtomic(set.dir.path() / "outside", "mine"));
    std::filesystem::create_symlink(set.dir.path() / "outside", set.Temporary("b", 9));
    std::filesystem::create_symlink(set.dir.path() / "nowhere", set.folder / "b.old.9");
    FinishInterruptedWrites(set.folder);
    EXPECT_EQ(ReadFile(set.folder / "a"), "old a");
    // The kept name does not end in a process number, which sets it apart from a leftover
    // temporary.
    EXPECT_EQ(set.Names(), (std::vector<std::string>{"a", "a.tmp.7.damaged", "b"}));
    EXPECT_EQ(ReadFile(set.dir.path() / "outside"), "mine");
    EXPECT_FALSE(std::filesystem::exists(set.dir.path() / "nowhere"));
}

TEST(Files, ASetWithAWriteThatFailsChangesNoFile) {
    SetFolder set;
    // A file-size limit that the temporary of "b" passes makes that one write fail.
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Passing the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with an error that the save can report.
    auto ignored = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before;
    // Lowering just the soft limit lets an ordinary user raise it again. The 5 bytes of a fit into
    // 64 and the 100 of b do not, so one file of the set could be written and the other not.
    limit.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    std::string error;
    // The result is kept and checked after the limit is lifted, so the test's own output cannot
    // run into it.
    bool written = WriteFilesTogether(set.folder, {{"a", "new a"}, {"b", std::string(100, 'b')}}, &error);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, ignored);
    EXPECT_FALSE(written);
    EXPECT_NE(error.find("File too large"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(set.folder / "a"), "old a");
    EXPECT_EQ(ReadFile(set.folder / "b"), "old b");
    EXPECT_EQ(set.Names(), (std::vector<std::string>{"a", "b"}));
}

// Names that a save's temporaries would take, already there (links to a file of the player's own,
// dangling links, folders): the save takes other names and writes nothing through them.
TEST(Files, NamesTakenByLinksAreNeitherFollowedNorReused) {
    SetFolder set;
    const auto outside = set.dir.path() / "outside";
    ASSERT_TRUE(WriteFileAtomic(outside, "mine"));
    // These names carry this process's id. Writing through the first link would overwrite outside,
    // and through the second would create nowhere.
    std::filesystem::create_symlink(outside, set.Temporary("a", ::getpid()));
    std::filesystem::create_symlink(set.dir.path() / "nowhere", set.Temporary("b", ::getpid()));
    std::filesystem::create_directory(set.Temporary("single", ::getpid()));
    std::filesystem::create_symlink(outside, set.Temporary(kCommitRecordName, ::getpid()));
    EXPECT_TRUE(WriteFilesTogether(set.folder, {{"a", "new a"}, {"b", "new b"}}));
    EXPECT_TRUE(WriteFileAtomic(set.folder / "single", "new"));
    EXPECT_EQ(ReadFile(outside), "mine");
    EXPECT_FALSE(std::filesystem::exists(set.dir.path() / "nowhere"));
    // symlink_status looks at the name itself: a link left in a file's place would show here even
    // if reading through it gave the right text.
    for (const char* name : {"a", "b", "single"})
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(set.folder / name)))
            << name;
    EXPECT_EQ(ReadFile(set.folder / "a"), "new a");
    EXPECT_EQ(ReadFile(set.folder / "single"), "new");
    // A document that is itself a link is not read through; this run leaves it alone.
    std::filesystem::remove(set.folder / "b");
    std::filesystem::create_symlink(outside, set.folder / "b");
    // This failed read bars b from being written in this run, and one barred file holds back the
    // whole set, a included.
    EXPECT_EQ(ReadFileAtMost(set.folder / "b", 100).state, FileContents::State::Unreadable);
    EXPECT_FALSE(WriteFilesTogether(set.folder, {{"a", "newer a"}, {"b", "newer b"}}));
    EXPECT_EQ(ReadFile(set.folder / "a"), "new a") << "the set is kept whole";
    EXPECT_EQ(ReadFile(outside), "mine");
}

TEST(SettingsStore, ADamagedFileIsKeptAsideEveryTimeAndDefaultsReplaceIt) {
    testsupport::TempDataDir dir;
    // Nested too deeply, over the size cap though otherwise valid, valid JSON but not an object,
    // and not JSON at all. The second holds a SoundOn of 0, which must not get through.
    const std::string damages[] = {
        "{\"SoundOn\":" + Nested(100000) + "}",
        "{\"SoundOn\":0,\"pad\":\"" + std::string(kMaxPlayerFileBytes, 'x') + "\"}",
        "[1,2,3]",
        "{not json",
    };
    // Each round plays one start: meet the damage, read the default of 1, save a good file. Unlike
    // an unreadable file, a damaged one must not block the save.
    for (size_t i = 0; i < std::size(damages); ++i) {
        ASSERT_TRUE(WriteFileAtomic(SettingsStore::FilePath(), damages[i]));
        SettingsStore::Reload();
        EXPECT_EQ(SettingsStore::GetInt("SoundOn", 1), 1) << i;
        SettingsStore::SetInt("SoundOn", 0);
        EXPECT_TRUE(SettingsStore::Save()) << i;
    }
    SettingsStore::Reload();
    EXPECT_EQ(SettingsStore::GetInt("SoundOn", 1), 0);
    auto kept = [&](const char* suffix) { return ReadFile(SettingsStore::FilePath().string() + suffix); };
    // Newest first: four damages fill .damaged to .damaged.3, fewer than the copies kept, so none
    // has dropped off.
    EXPECT_EQ(kept(".damaged"), damages[3]);
    EXPECT_EQ(kept(".damaged.1"), damages[2]);
    EXPECT_EQ(kept(".damaged.3"), damages[0]) << "the first damage is still there";
}

TEST(SettingsStore, AnUnreadableFileIsLeftAsItIs) {
    testsupport::TempDataDir dir;
    // A folder in the file's place is unreadable rather than damaged, so it is not set aside and
    // Save has to fail; its content shows that nothing was cleared away.
    std::filesystem::create_directories(SettingsStore::FilePath() / "inside");
    SettingsStore::Reload();
    SettingsStore::SetInt("SoundOn", 0);
    EXPECT_FALSE(SettingsStore::Save());
    EXPECT_TRUE(std::filesystem::exists(SettingsStore::FilePath() / "inside"));
    EXPECT_FALSE(std::filesystem::exists(SettingsStore::FilePath().string() + ".damaged"));
}

TEST(Json, ReadersRefuseNestingBeyondTheLimit) {
    EXPECT_NO_THROW(ParseJson<nlohmann::json>(Nested(kMaxJsonDepth)));
    EXPECT_THROW(ParseJson<nlohmann::json>(Nested(kMaxJsonDepth + 1)), nlohmann::json::parse_error);
    EXPECT_THROW(ParseJson<nlohmann::ordered_json>("{\"a\":" + Nested(100000) + "}"),
                 nlohmann::json::parse_error);
    // Brackets inside texts, escaped quotes among them, nest nothing, with the key check or without.
    const std::string brackets = "[\"" + std::string(100, '[') + "\\\"" + std::string(100, '{') + "\"]";
    for (bool uniqueKeys : {false, true}) {
        // The text decodes to 100 + 1 + 100 = 201 characters, the escaped quote being one. Taking
        // that quote for the end of the text would make the 100 braces after it count as nesting.
        EXPECT_EQ(ParseJson<nlohmann::ordered_json>(brackets, uniqueKeys)[0].get<std::string>().size(), 201u);
        // A list around limit - 1 levels comes to exactly the limit. An object around limit levels
        // is one too many, so objects count as levels just as lists do.
        EXPECT_NO_THROW(ParseJson<nlohmann::json>("[" + Nested(kMaxJsonDepth - 1) + "]", uniqueKeys));
        EXPECT_THROW(ParseJson<nlohmann::json>("{\"a\":" + Nested(kMaxJsonDepth) + "}", uniqueKeys),
                     nlohmann::json::parse_error);
    }
}

// The checked reader builds the tree the library's own parser builds, and fails where it fails.
TEST(Json, ReadersBuildTheTreeTheLibraryParserBuilds) {
    // Name b comes before a, so losing the order would show in ordered_json, and
    // 18446744073709551615, the largest unsigned 64-bit number, would change in a signed or
    // floating type. No object here repeats a name, so the key check must make no difference.
    const char* texts[] = {
        R"({"b": [1, -2, 18446744073709551615, 2.5e-3, "t\u00e9xt\n", true, false, null, [], {}],
            "a": {"x": {"y": [[{"z": "deep"}], 3]}, "w": ""}, "c": [{"k": 1}, {"k": 2}]})",
        R"([{"fn": "F_Line5", "wb": [2], "b": [[0, "Worker1"], [1, "Worker2"]]}, {"fn": "", "wb": []}])",
        "\"only a text\"",
        "-7",
        "[1, 2,]",
        "{\"a\": 1 \"b\": 2}",
        "[1e999]",
        "",
    };
    for (const char* text : texts) {
        for (bool uniqueKeys : {false, true}) {
            // Turns a failure into its message, so one comparison covers trees and errors alike.
            // It catches the base exception because 1e999 is a range error, not a parse error.
            auto parsed = [&](auto read) {
                try {
                    return read().dump();
                } catch (const nlohmann::json::exception& e) {
                    return std::string(e.what());
                }
            };
            EXPECT_EQ(parsed([&] { return ParseJson<nlohmann::ordered_json>(text, uniqueKeys); }),
                      parsed([&] { return nlohmann::ordered_json::parse(text); }))
                << text;
            EXPECT_EQ(parsed([&] { return ParseJson<nlohmann::json>(text, uniqueKeys); }),
                      parsed([&] { return nlohmann::json::parse(text); }))
                << text;
        }
    }
    // Without the key check a name given twice keeps its last value, as the library's parser does.
    EXPECT_EQ(ParseJson<nlohmann::json>(R"({"a": 1, "a": {"b": 2}})").dump(), R"({"a":{"b":2}})");
}

TEST(Resources, AssetFaultsAreContentErrorsNamingTheFile) {
    testsupport::TempDataDir dir;
    // The root is shared by the whole process, so it is remembered here and put back at the end
    // for the tests that follow.
    auto original = Resources::Root();
    auto assets = dir.path() / "assets";
    ASSERT_TRUE(WriteFileAtomic(assets / "Data" / "deep.json", Nested(100000)));
    Resources::SetRoot(assets);
    // An empty result means that nothing was thrown. Other exception types pass through and fail
    // the test, so each fault has to arrive as a ContentError.
    auto messageOf = [](const std::function<void()>& load) {
        try {
            load();
        } catch (const ContentError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_NE(messageOf([] { Resources::LoadJson("Data/deep"); }).find("deep.json"), std::string::npos);
    // A name given twice in a hand-edited asset is named, at the top and deeper; lists may repeat.
    ASSERT_TRUE(WriteFileAtomic(assets / "Data" / "twice.json", R"({"a": 1, "b": {"c": 2, "c": 3}})"));
    ASSERT_TRUE(
        WriteFileAtomic(assets / "Data" / "fine.json", R"({"a": [{"c": 1}, {"c": 2}], "b": {"c": 1}})"));
    std::string twice = messageOf([] { Resources::LoadJson("Data/twice"); });
    EXPECT_NE(twice.find("twice.json"), std::string::npos) << twice;
    EXPECT_NE(twice.find("\"c\" is named twice"), std::string::npos) << twice;
    EXPECT_EQ(messageOf([] { Resources::LoadJson("Data/fine"); }), "");
    EXPECT_NE(messageOf([] { Resources::RequireJson("Data/gone"); }).find("gone.json: file missing"),
              std::string::npos);
    EXPECT_EQ(messageOf([] { Resources::RequireRoot(); }), "");
    Resources::SetRoot(assets / "nowhere");
    EXPECT_NE(messageOf([] { Resources::RequireRoot(); }).find("nowhere: the assets folder is missing"),
              std::string::npos);
    Resources::SetRoot(original);
}

TEST(DataFolderLock, OneHolderPerFolder) {
    engine::testing::TestHost host;
    auto folder = host.dataPath().parent_path();
    DataFolderLock second;
    // Both holders live in this process, so the lock has to conflict within one process too, which
    // POSIX record locks do not.
    EXPECT_EQ(second.Acquire(folder), DataFolderLock::Result::InUse) << "the host holds its folder";
    DataFolderLock other;
    EXPECT_EQ(other.Acquire(folder / "elsewhere"), DataFolderLock::Result::Held);
    other.Release();
    EXPECT_EQ(second.Acquire(folder / "elsewhere"), DataFolderLock::Result::Held) << "released";
    ASSERT_TRUE(WriteFileAtomic(folder / "plain", "x"));
    std::string error;
    EXPECT_EQ(other.Acquire(folder / "plain" / "sub", &error), DataFolderLock::Result::Unavailable);
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
}

// A folder the player may only read, without a lock file yet: the message names the folder's refusal,
// not the lock file that is missing. Root may write anywhere, so a child gives its rights away first.
TEST(DataFolderLock, AReadOnlyFolderIsTheReportedCause) {
    testsupport::TempDataDir dir;
    auto folder = dir.path() / "readonly";
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(
        folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                    std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    // The system's temporary folder keeps its rights. The has_relative_path test ends the walk at
    // the file system's root, which is its own parent and would otherwise repeat forever.
    for (auto up = folder.parent_path();
         up != std::filesystem::temp_directory_path() && up.has_relative_path(); up = up.parent_path())
        std::filesystem::permissions(up, std::filesystem::perms::others_exec,
                                     std::filesystem::perm_options::add);
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    // Root cannot take back a setuid, and the parent still needs its rights, so a child gives them
    // up. Test results recorded in the child would be lost with it, so the message returns through
    // the pipe and a failure as the exit status.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(report[0]);
        // An ordinary user is already held back by the folder's rights. Going on as root would
        // test nothing, so a failed setuid ends the child with status 2, which the parent checks.
        // _exit skips the exit handlers and destructors copied from the parent.
        if (RunningAsRoot() && ::setuid(65534) != 0)
            ::_exit(2);
        DataFolderLock lock;
        std::string error;
        lock.Acquire(folder, &error);
        (void)!::write(report[1], error.data(), error.size());
        ::_exit(0);
    }
    ::close(report[1]);
    // read reports the end once every write end is closed, the parent's own included. Emptying the
    // pipe before waitpid keeps the child from blocking on a full one while the parent waits for
    // it.
    std::string error;
    char chunk[256];
    for (ssize_t n; (n = ::read(report[0], chunk, sizeof chunk)) > 0;)
        error.append(chunk, static_cast<size_t>(n));
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
}
