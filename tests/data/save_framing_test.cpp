/*
 * Checks the two layers around a saved text separately: the binary framing that Nrbf writes and
 * reads, and the number-list scrambling of Static. SaveLoad is tested in between, as it puts
 * framed text into a folder and reports what it finds there. The framing tests compare exact
 * bytes, since the reader accepts a single form.
 */
#include "core/Static.h"
#include "data/content/SaveLoad.h"
#include "engine/formats/Nrbf.h"
#include "engine/io/Files.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Builds the string byte by byte, because a plain literal would end at its first zero byte. Taking
// ints allows values above 0x7F without a narrowing error.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

} // namespace

TEST(SaveFraming, EmptyTextIsTheTwentyFourByteStream) {
    std::string expected = Bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00,
                                  0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00, 0x00, 0x0B});
    EXPECT_EQ(engine::Nrbf::WriteString(""), expected);
    EXPECT_EQ(engine::Nrbf::ReadString(expected), "");
}

TEST(SaveFraming, LengthPrefixGrowsWithTheText) {
    struct Case {
        size_t length;
        std::string prefix;
    };
    // Each prefix byte carries seven bits, lowest group first, and its high bit says that another
    // follows. 200 is 72 + 128, giving 0xC8 (72 with the high bit) and 0x01. 127 is the last
    // length to fit one byte, 16384 the first to need three.
    for (const Case& c : std::vector<Case>{{5, Bytes({0x05})},
                                           {127, Bytes({0x7F})},
                                           {128, Bytes({0x80, 0x01})},
                                           {200, Bytes({0xC8, 0x01})},
                                           {16384, Bytes({0x80, 0x80, 0x01})}}) {
        std::string text(c.length, 'x');
        std::string stream = engine::Nrbf::WriteString(text);
        // 22 bytes before the prefix and one end byte after the text: a length of 200 makes 22 + 2
        // + 200 + 1 = 225.
        ASSERT_EQ(stream.size(), 22 + c.prefix.size() + c.length + 1) << c.length;
        EXPECT_EQ(stream.substr(22, c.prefix.size()), c.prefix) << c.length;
        EXPECT_EQ(static_cast<unsigned char>(stream.back()), 0x0B);
        EXPECT_EQ(engine::Nrbf::ReadString(stream), text) << c.length;
    }
}

TEST(SaveFraming, ReaderRefusesAnythingButTheOneForm) {
    std::string good = engine::Nrbf::WriteString("{\"gold\":5}");
    std::string wrongRecord = good;
    wrongRecord[17] = 0x05; // a class record, not a string
    // The prefix goes on into a sixth byte, though five groups of seven bits already exceed a
    // 32-bit length.
    std::string longPrefix =
        Bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00,
               0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});
    for (const std::string& bad : {std::string(), good.substr(0, good.size() - 1), good.substr(0, 20),
                                   good + "x", wrongRecord, longPrefix, std::string("{\"gold\":5}")})
        EXPECT_FALSE(engine::Nrbf::ReadString(bad).has_value()) << bad.size();
}

TEST(SaveFraming, SaveTextAndLoadTextMakeTheFolderAndReadBack) {
    testsupport::TempDataDir dir;
    // The closing slash is needed because file names are appended to the folder as they are.
    std::string folder = (dir.path() / "a" / "b").string() + "/";
    EXPECT_EQ(SaveLoad::LoadText(folder, "00"), "");
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << "a missing file's folder is made on reading";

    // The accented letter takes two bytes, and the prefix counts bytes: 306 here, not 305.
    std::string text = "caf\xC3\xA9 " + std::string(300, 'z');
    ASSERT_TRUE(SaveLoad::SaveText(folder, "00", text));
    EXPECT_EQ(SaveLoad::LoadText(folder, "00"), text);
    EXPECT_EQ(engine::ReadFile(folder + "00"), engine::Nrbf::WriteString(text));

    ASSERT_TRUE(engine::WriteFileAtomic(folder + "01", "plain junk"));
    // LoadText answers "" for damaged and missing files alike; ReadText's state tells them apart.
    EXPECT_EQ(SaveLoad::LoadText(folder, "01"), "");
    EXPECT_EQ(SaveLoad::ReadText(folder, "01").state, SaveLoad::SavedText::State::Damaged);
    EXPECT_EQ(SaveLoad::ReadText(folder, "02").state, SaveLoad::SavedText::State::Missing);
}

TEST(SaveFraming, ScrambledDocumentsRoundTripAndPlainTextPassesThrough) {
    for (const std::string& text : {std::string(), std::string("abcd"), std::string("[1,2,\"\xC3\xA9\"]")}) {
        std::string scrambled = Static::Encrypt(text);
        EXPECT_EQ(scrambled.find('{'), std::string::npos);
        EXPECT_EQ(Static::Decrypt(scrambled), text);
    }
    // 97, 98, 99 and 100 are the codes of "abcd"; the other numbers leave nothing in the text.
    EXPECT_EQ(Static::Decrypt("3,17,97,98,99,42,100"), "abcd");
    EXPECT_EQ(Static::Decrypt("3, 17,97,98,99,42, 100.0"), "abcd") << "other number-list forms still read";
    EXPECT_THROW(Static::Decrypt("3,17,x"), std::runtime_error);
    EXPECT_EQ(Static::Decrypt("{\"gold\":1}"), "{\"gold\":1}");
}
