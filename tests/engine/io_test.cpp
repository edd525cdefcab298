#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/io/SettingsStore.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace engine;

TEST(SettingsStore, ValuesSurviveARestartOfTheStore) {
    testsupport::TempDataDir dir;
    SettingsStore::SetInt("SoundOn", 0);
    SettingsStore::SetFloat("volume", 0.25f);
    SettingsStore::SetString("fbname", "Ann");
    ASSERT_TRUE(SettingsStore::Save());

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
    // neither this process nor another one writing the same file trips over.
    std::string stray = file.string() + ".tmp." + std::to_string(::getpid());
    ASSERT_TRUE(WriteFileAtomic(stray, "ne"));
    EXPECT_EQ(ReadFile(file), "old");
    ASSERT_TRUE(WriteFileAtomic(file, "new"));
    EXPECT_EQ(ReadFile(file), "new");
    EXPECT_FALSE(std::filesystem::exists(stray)) << "the process's own temporary is used and gone";
}

TEST(Files, WriteIntoAMissingFolderCreatesIt) {
    testsupport::TempDataDir dir;
    auto file = dir.path() / "a" / "b" / "c.txt";
    ASSERT_TRUE(WriteFileAtomic(file, "x"));
    EXPECT_EQ(ReadFile(file), "x");
    EXPECT_FALSE(ReadFile(dir.path() / "nope").has_value());
}
