/*
 * Checks the helpers of Static by exact results: text formatting, small maths, calendar stamps,
 * list scrambling, JSON getters, colours, shuffling and transforms. Table tests walk an array of
 * inputs and expected texts and print the failing input. Other tests depend on process-wide state,
 * such as the clock override, the random seed, the screen size and the settings store. They set it
 * first, and some use guard objects (TestHost, ScopedTimeZone, TempDataDir) that live as long as
 * the test body. Within such tests the order of steps matters, because later checks build on what
 * earlier lines set.
 */
#include "core/Static.h"
#include "data/GameData.h"
#include "data/save/DataKeeper.h"
#include "engine/io/Device.h"
#include "engine/io/SettingsStore.h"
#include "engine/loop/Random.h"
#include "engine/loop/WallClock.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestHost.h"
#include "support/ScopedTimeZone.h"
#include "support/TempDataDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {} // namespace

// At most two neighbouring units are shown and the rest is cut, not rounded: 93784 s is 1d 2h 3m
// 4s and gives "1d 2h", and 10799 s gives "2h 59m". A whole day keeps its trailing space, which
// the exact comparison pins.
TEST(StaticTexts, FormatTime) {
    struct Case {
        int64_t seconds;
        const char* text;
    } cases[] = {
        {0, "0s"},         {59, "59s"},   {60, "1m"},     {61, "1m 1s"},    {3600, "1h"},     {3660, "1h 1m"},
        {10799, "2h 59m"}, {10800, "3h"}, {86400, "1d "}, {90000, "1d 1h"}, {93784, "1d 2h"}, {250, "4m 10s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Static::FormatTime(c.seconds), c.text) << c.seconds;
}

// Unlike the short form, this one lists each unit that is not zero, so 86405 s skips hours and
// minutes and gives "1d 5s". Zero therefore gives an empty text, and a text that ends on hours
// keeps a trailing space.
TEST(StaticTexts, FormatTimeLong) {
    struct Case {
        int64_t seconds;
        const char* text;
    } cases[] = {
        {0, ""},
        {3600, "1h "},
        {14400, "4h "},
        {86400 + 3600 + 60 + 1, "1d 1h 1m 1s"},
        {86400 + 5, "1d 5s"},
        {59, "59s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Static::FormatTimeLong(c.seconds), c.text) << c.seconds;
}

// The decimal is cut, not rounded, so 1999 stays "1.9K" instead of becoming "2K". A zero tenth is
// dropped with its point: 1050 would be 1.0K and prints "1K".
TEST(StaticTexts, FormatNumberShorter) {
    struct Case {
        int64_t number;
        const char* text;
    } cases[] = {
        {0, "0"},          {999, "999"},    {1000, "1K"},           {1050, "1K"},
        {1250, "1.2K"},    {1999, "1.9K"},  {10000, "10K"},         {100500, "100.5K"},
        {1999999, "1.9M"}, {2000000, "2M"}, {2500000000LL, "2.5B"}, {12000000000LL, "12B"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Static::FormatNumberShorter(c.number), c.text) << c.number;
}

// The third argument is the largest number still written out in full. With a limit of 999, 1000
// becomes "1K"; with 999999999 it becomes "1,000". The minus sign must not count as a digit when
// groups of three are formed, or -123456 would gain a stray separator.
TEST(StaticTexts, FormatNumberAddChar) {
    struct Case {
        int64_t number;
        const char* wedge;
        int64_t max;
        const char* text;
    } cases[] = {
        {1000, ",", 999, "1K"},
        {999, ",", 999999999, "999"},
        {1000, ",", 999999999, "1,000"},
        {1234567, ",", 999999999, "1,234,567"},
        {123456, ".", 999999999, "123.456"},
        {-123456, ",", 999999999, "-123,456"},
        {1500000000, ",", 999999999, "1.5B"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Static::FormatNumberAddChar(c.number, c.wedge, c.max), c.text) << c.number;
}

// The levels 23 and 24, then 31 and 32, sit on both sides of a step, so an off-by-one in the
// thresholds shows up here.
TEST(StaticTexts, SmallHelpers) {
    struct Case {
        int level, stars;
    } stars[] = {{1, 0}, {23, 0}, {24, 22}, {31, 22}, {32, 38}, {96, 166}};
    for (const auto& c : stars)
        EXPECT_EQ(Static::GetStarLevelRequirement(c.level), c.stars) << c.level;

    // Letters count from 1, so 1 is the first letter and 26 the last; the flag picks upper case.
    EXPECT_EQ(Static::Number2String(1, true), "A");
    EXPECT_EQ(Static::Number2String(26, false), "z");
    EXPECT_EQ(Static::GetRarityByShipId(0), 0);
    // Ids 3 and 4 lie on the two sides of a rarity boundary.
    EXPECT_EQ(Static::GetRarityByShipId(3), 1);
    EXPECT_EQ(Static::GetRarityByShipId(4), 2);
    EXPECT_TRUE(Static::ItemNameIsShipParts(9));
    EXPECT_FALSE(Static::ItemNameIsShipParts(10));
}

// The blend is linear and not clamped: 1 + (15 - 10) / (20 - 10) * (3 - 1) = 2 inside the range.
// An input of 30 runs on to 5 and an input of 0 drops to -1, so callers can receive values outside
// the two given stats.
TEST(StaticMaths, StatBlendExtrapolates) {
    EXPECT_FLOAT_EQ(Static::DifficultStatCalculate(15, 10, 20, 1, 3), 2);
    EXPECT_FLOAT_EQ(Static::DifficultStatCalculate(30, 10, 20, 1, 3), 5);
    EXPECT_FLOAT_EQ(Static::DifficultStatCalculate(0, 10, 20, 1, 3), -1);
}

TEST(StaticMaths, AnglesAndDirections) {
    // Positive angles turn counter-clockwise, which takes +x to +y. The tolerance is needed
    // because the cosine of 90 degrees is not exactly zero in floating point.
    engine::Vector2 up = Static::VectorByRotateAngle(90, {1, 0});
    EXPECT_NEAR(up.x, 0, 1e-5);
    EXPECT_NEAR(up.y, 1, 1e-5);
    // B clockwise of A is positive.
    EXPECT_GT(Static::AngleDir({0, 1}, {1, 0}), 0);
    EXPECT_LT(Static::AngleDir({0, 1}, {-1, 0}), 0);
    // Parallel vectors give exactly 0 whatever their lengths, so the result has three outcomes.
    EXPECT_EQ(Static::AngleDir({0, 1}, {0, 2}), 0);

    // The second argument is a direction, not a point, and its length is ignored: 2 units along +y
    // from (1, 1) end at (1, 3), although the vector is 5 long.
    engine::Vector3 p = Static::GetPointFromPoint(2, {0, 5, 0}, {1, 1, 0});
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.y, 3);
    // The distance from (0, 0) to (3, 4) is 5, and at speed 2 that takes 2.5.
    EXPECT_FLOAT_EQ(Static::DurationFromSpeed({0, 0}, {3, 4}, 2), 2.5f);
    // The angle is measured from +x, so a target straight above gives 90, not 0.
    EXPECT_NEAR(Static::LookAtAngle({1, 1}, {1, 3}), 90, 1e-4);
    EXPECT_NEAR(Static::RadianToDegree(Static::DegreeToRadian(33)), 33, 1e-4);
}

TEST(StaticMaths, ScreenEdgesComeFromTheMainCamera) {
    engine::testing::TestHost host;
    EXPECT_FLOAT_EQ(Static::MaxY(), 6.4f) << "the reference view without a camera";
    EXPECT_FLOAT_EQ(Static::MaxX(), 3.6f);

    // Half the width is the orthographic size times width over height. With 1000 by 2000 and size
    // 8 that is 8 * 0.5 = 4, while the top and bottom edges lie a further 0.3 outside the view.
    engine::Device::SetScreenSize({1000, 2000});
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->setTag("MainCamera");
    cameraObject->transform()->setPosition({5, 5, -10}); // the edges ignore where the camera is
    // The tag is set before the camera is added, and the helpers find the camera without being
    // handed it.
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 8;
    EXPECT_FLOAT_EQ(Static::MaxY(), 8);
    EXPECT_FLOAT_EQ(Static::MinY(), -8);
    EXPECT_FLOAT_EQ(Static::MaxX(), 4);
    EXPECT_FLOAT_EQ(Static::MinX(), -4);
    EXPECT_FLOAT_EQ(Static::TopEdge(), 8.3f);
    EXPECT_FLOAT_EQ(Static::BottomEdge(), -8.3f);
    camera->orthographicSize = 10; // read afresh every time
    EXPECT_FLOAT_EQ(Static::MaxY(), 10);
    // The size was changed through a static call, so it is put back at the end. The checks above
    // use EXPECT, which lets this line run even after a mismatch.
    engine::Device::SetScreenSize({720, 1280});
}

// No seed is set here, so the bounds have to hold for whatever the generator yields. The small
// slack on the upper bounds absorbs float rounding of 5.9 and 3.9.
TEST(StaticMaths, RandomCoolDownsStayInTheirRanges) {
    for (int i = 0; i < 200; ++i) {
        float attack = Static::RandomAttackCoolDown();
        float dive = Static::RandomDiveCoolDown();
        EXPECT_GE(attack, 4.0f);
        EXPECT_LE(attack, 5.9f + 1e-5f);
        EXPECT_GE(dive, 2.0f);
        EXPECT_LE(dive, 3.9f + 1e-5f);
    }
}

// The calendar tests pin the clock; it is free again after each.
struct StaticTime : ::testing::Test {
    // The test framework builds a new fixture object for each test and destroys it even when an
    // assertion has failed, so a pinned clock cannot leak into the next test.
    ~StaticTime() override { engine::WallClock::SetOverride(std::nullopt); }
};

TEST_F(StaticTime, StampsCountTheLocalClockAsIfItWereUtc) {
    // POSIX zone strings need no time zone database on the machine.
    testsupport::ScopedTimeZone zone("ICT-7"); // UTC+7, no daylight saving
    // 2024-03-09 17:00:00 UTC is 2024-03-10 00:00:00 local.
    const int64_t utc = 1710003600;
    engine::WallClock::SetOverride(utc);
    // The stamp is the UTC time plus the zone offset, 1710003600 + 25200 = 1710028800. That is a
    // whole multiple of 86400, so day arithmetic on stamps falls on local midnights.
    EXPECT_EQ(Static::CurrentTimeInSecond(), utc + 7 * 3600);
    EXPECT_EQ(Static::CurrentTimeInSecond() % 86400, 0) << "local midnight";
    EXPECT_EQ(Static::LocalMidnightInSecond(), Static::CurrentTimeInSecond());
    EXPECT_EQ(Static::CurrentTimeInMilisec(), (utc + 7 * 3600) * 1000);

    // Advancing moves the pinned time. The two steps land on the last second of the day and then
    // on the next midnight, where the result must move on by exactly one day.
    engine::WallClock::Advance(86399);
    EXPECT_EQ(Static::LocalMidnightInSecond(), utc + 7 * 3600) << "one second before the next midnight";
    engine::WallClock::Advance(1);
    EXPECT_EQ(Static::LocalMidnightInSecond(), utc + 7 * 3600 + 86400);
}

// The offset has to be looked up for the moment asked about, not once at start: it is one hour
// just before the change and two hours from it on, so one real second moves the stamp by 3601.
TEST_F(StaticTime, DaylightSavingShiftsTheStamp) {
    testsupport::ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    // 2024-03-31 01:00 UTC: clocks jump from 02:00 to 03:00 local.
    const int64_t change = 1711846800;
    engine::WallClock::SetOverride(change - 1);
    EXPECT_EQ(Static::CurrentTimeInSecond(), change - 1 + 3600);
    engine::WallClock::SetOverride(change);
    EXPECT_EQ(Static::CurrentTimeInSecond(), change + 7200);
    // Local midnight of that day, 2024-03-31 00:00 local, counted on the local clock.
    EXPECT_EQ(Static::LocalMidnightInSecond(), 1711843200);
}

// A result squeezed through 32 bits would come out as 0 here, since 2 to the power 32 has no low
// bits set. The zero offset keeps the zone out of the sum.
TEST_F(StaticTime, StampsAreSixtyFourBitPastTheYear2038) {
    testsupport::ScopedTimeZone zone("UTC0");
    engine::WallClock::SetOverride(int64_t{1} << 32);
    EXPECT_EQ(Static::CurrentTimeInSecond(), int64_t{1} << 32);
}

TEST_F(StaticTime, Seconds2DateHasNoZone) {
    // The returned time point counts milliseconds: 86400.0012 s is 86400001.2 ms, and the fraction
    // of a millisecond is lost.
    auto date = Static::Seconds2Date(86400.0012);
    EXPECT_EQ(date.time_since_epoch().count(), 86400001);
}

// The first number is the stride, and a filler stands before each group of that many bytes. In the
// first list, 17 and 42 are skipped and 97, 98, 99 and 100 remain. A stride on its own is the
// valid form of an empty text.
TEST(StaticScramble, KnownListDecryptsWhateverTheFillers) {
    EXPECT_EQ(Static::Decrypt("3,17,97,98,99,42,100"), "abcd");
    EXPECT_EQ(Static::Decrypt("3,1,97,98,99,99,100"), "abcd");
    EXPECT_EQ(Static::Decrypt("5"), "");
}

TEST(StaticScramble, RoundTripKeepsTheUtf8Bytes) {
    engine::Random::InitState(12345);
    // The bytes above 127 must come back unchanged, so the list cannot hold them as negative
    // numbers. The 300 characters make the text span many groups.
    std::string texts[] = {"", "a", "abcd", "{\"n\":\"Ph\xE1\xBA\xA1m\",\"v\":[1,2,3]}",
                           std::string(300, 'x')};
    for (const auto& text : texts) {
        std::string scrambled = Static::Encrypt(text);
        // An opening brace in the output would make Decrypt take the list for plain text and
        // return it unchanged.
        EXPECT_EQ(scrambled.find('{'), std::string::npos);
        EXPECT_EQ(scrambled.find('['), std::string::npos);
        EXPECT_EQ(scrambled.find(' '), std::string::npos);
        EXPECT_EQ(Static::Decrypt(scrambled), text);
    }
}

// The stride is drawn at random, so many rounds are run, and the shape is checked against
// whichever stride came first in the list.
TEST(StaticScramble, ListShapeFollowsTheStride) {
    engine::Random::InitState(7);
    for (int round = 0; round < 50; ++round) {
        std::string text(13, 'q');
        std::string scrambled = Static::Encrypt(text);
        std::vector<int> entries;
        size_t start = 0;
        // The comparison includes the end of the text, so an empty entry after a last comma would
        // reach stoi and throw instead of going unnoticed.
        while (start <= scrambled.size()) {
            size_t end = scrambled.find(',', start);
            if (end == std::string::npos)
                end = scrambled.size();
            entries.push_back(std::stoi(scrambled.substr(start, end - start)));
            start = end + 1;
        }
        int stride = entries[0];
        // These bounds are asserted, not just expected, because the stride divides the count below
        // and a zero would crash the test.
        ASSERT_GE(stride, 3);
        ASSERT_LE(stride, 9);
        // One stride, 13 bytes and one filler for each started group: stride 5 needs 3 fillers, so
        // 17 entries. The fillers then sit at indexes 1, 7 and 13, which is the step the loop
        // below takes.
        ASSERT_EQ(entries.size(), 1u + 13u + (13u + stride - 1) / stride);
        for (size_t k = 1; k < entries.size(); k += stride + 1) {
            EXPECT_GE(entries[k], 1);
            EXPECT_LE(entries[k], 99);
        }
    }
}

// An opening brace anywhere marks the input as unscrambled, so readers also accept plain JSON.
// Without one, the text must be a clean list of numbers: an empty text, a quoted entry or a
// trailing comma throws.
TEST(StaticScramble, PlainTextPassesThroughAndBadListsThrow) {
    EXPECT_EQ(Static::Decrypt("{\"a\":1}"), "{\"a\":1}");
    EXPECT_EQ(Static::Decrypt("junk { anywhere"), "junk { anywhere");
    EXPECT_THROW(Static::Decrypt(""), std::runtime_error);
    EXPECT_THROW(Static::Decrypt("not,a,list"), std::runtime_error);
    EXPECT_THROW(Static::Decrypt("3,1,\"x\",5"), std::runtime_error);
    EXPECT_THROW(Static::Decrypt("3,1,2,"), std::runtime_error);
}

// A damaged save or cloud copy may hold any number: one that fits no byte or stride is a bad list, and
// a stride past the end leaves a single filler, without overflowing on the way.
TEST(StaticScramble, NumbersOfAnySizeNeverOverflow) {
    EXPECT_THROW(Static::Decrypt("3,1,1e30"), std::runtime_error);
    EXPECT_THROW(Static::Decrypt("1e300,1,97"), std::runtime_error);
    EXPECT_THROW(Static::Decrypt("7,75,199999999999999999999999999999999901,110"), std::runtime_error);
    // These strides are the largest signed and unsigned 64-bit values. Adding one for the filler
    // would overflow or wrap to 0, yet the result must simply be one filler followed by all the
    // remaining bytes.
    EXPECT_EQ(Static::Decrypt("9223372036854775807,1,97,98,99"), "abc");
    EXPECT_EQ(Static::Decrypt("18446744073709551615,1,97,98"), "ab");
    EXPECT_EQ(Static::Decrypt("3,1,97.9,98"), "ab") << "a fraction is cut off as before";
    EXPECT_EQ(Static::Decrypt(" 3, 17, 97, 98, 99, 42, 100"), "abcd");
}

TEST(StaticJson, GettersFallBackToTheDefault) {
    // The defaults passed below mostly differ from the stored values, so a getter that wrongly
    // fell back would be caught.
    auto node = nlohmann::json::parse(R"({"s":"text","i":7,"f":2.5,"b":true,"n":1,"z":0,"huge":-1e30})");
    EXPECT_TRUE(Static::NodeHasKey(node, "s"));
    EXPECT_FALSE(Static::NodeHasKey(node, "missing"));
    // A node that is not an object reports the key as missing instead of throwing.
    EXPECT_FALSE(Static::NodeHasKey(nlohmann::json::array(), "s"));
    EXPECT_EQ(Static::GetNodeStringValue(node, "s", "d"), "text");
    EXPECT_EQ(Static::GetNodeStringValue(node, "missing", "d"), "d");
    EXPECT_EQ(Static::GetNodeIntValue(node, "i", -1), 7);
    // A fractional number is cut to an int, so 2.5 gives 2, while a value outside the range of int
    // gives the default.
    EXPECT_EQ(Static::GetNodeIntValue(node, "f", -1), 2);
    EXPECT_EQ(Static::GetNodeIntValue(node, "missing", -1), -1);
    EXPECT_EQ(Static::GetNodeIntValue(node, "huge", -1), -1) << "no int holds it";
    EXPECT_FLOAT_EQ(Static::GetNodeFloatValue(node, "f", -1), 2.5f);
    EXPECT_FLOAT_EQ(Static::GetNodeFloatValue(node, "missing", -1), -1);
    EXPECT_TRUE(Static::GetNodeBoolValue(node, "b", false));
    EXPECT_TRUE(Static::GetNodeBoolValue(node, "n", false));
    // A stored 0 is a real false and must win over the default of true; numbers other than zero
    // count as true.
    EXPECT_FALSE(Static::GetNodeBoolValue(node, "z", true));
    EXPECT_TRUE(Static::GetNodeBoolValue(node, "missing", true));
}

TEST(StaticColour, ParsesHexAndRejectsOtherLengths) {
    engine::Color c = Static::Parse("#FF1C00FF");
    EXPECT_EQ(c, engine::Color::FromBytes(255, 28, 0, 255));
    // Both prefixes are stripped, alone or together, before the digits are counted. Eight digits
    // carry alpha last, so 80 gives 128; six digits mean an opaque 255.
    EXPECT_EQ(Static::Parse("0x00ff0080"), engine::Color::FromBytes(0, 255, 0, 128));
    EXPECT_EQ(Static::Parse("#0x102030"), engine::Color::FromBytes(16, 32, 48, 255));
    // The list mixes wrong digit counts with one text of the right length that is not hex. The
    // message must quote the input as given, prefix included.
    for (const char* bad : {"#12345", "", "#", "GG0000", "1234567"}) {
        try {
            Static::Parse(bad);
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), std::string(bad) + " is not a valid color string.");
        }
    }
}

TEST(StaticShuffle, KeepsTheItemsAndLeavesOneItemAlone) {
    std::vector<int> one{42};
    Static::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{42});

    // A shuffle may by chance leave the order as it was, so the check for a changed order relies
    // on this fixed seed. Sorting afterwards proves that no item was lost or doubled.
    engine::Random::InitState(99);
    std::vector<int> many(20);
    std::iota(many.begin(), many.end(), 0);
    std::vector<int> shuffled = many;
    Static::Shuffle(shuffled);
    EXPECT_NE(shuffled, many);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, many);

    engine::Random::InitState(99);
    std::vector<int> again = many;
    Static::Shuffle(again);
    engine::Random::InitState(99);
    Static::Shuffle(many);
    EXPECT_EQ(again, many) << "one seed, one order";
}

TEST(StaticIds, LeaderboardIdFallsBackToTheDevice) {
    testsupport::TempDataDir dir;
    // This comparison must come before the setting is stored, since a stored id takes precedence
    // over the device id.
    EXPECT_EQ(Static::GetMyIdLeaderboard(), Static::GetDeviceId());
    EXPECT_FALSE(Static::GetDeviceId().empty());
    engine::SettingsStore::SetString("fbid_leaderboard", "fb-123");
    EXPECT_EQ(Static::GetMyIdLeaderboard(), "fb-123");
}

TEST(StaticPaths, SaveFoldersLieBesideTheDataFolder) {
    testsupport::TempDataDir dir;
    // The parent step stays in the text unresolved, and the closing slash lets a file name be
    // appended directly.
    EXPECT_EQ(Static::strPathSavedRData(), dir.path().string() + "/../da/00/");
    EXPECT_EQ(Static::strPathSavedData(), dir.path().string() + "/../da/aa/");
}

TEST(StaticTransforms, LookAtFamilyTurnsTheNamedAxis) {
    engine::testing::TestHost host;
    auto* parent = engine::GameObject::Create("parent");
    // The moved and turned parent makes world and local values differ, so a helper that writes the
    // wrong one fails.
    parent->transform()->setPosition({10, 0, 0});
    parent->transform()->setRotationZ(30);
    auto* go = engine::GameObject::Create("ship", parent->transform());
    engine::Transform* t = go->transform();
    t->setPosition({1, 1, 0});
    const engine::Vector3 target{1, 5, 0}; // straight above in the world

    // The ship is at (1, 1) and the target at (1, 5), so the plain angle is 90. The variants add
    // or subtract 90, which decides whether +x or another axis of the sprite faces the target.
    Static::LookAtDirection2D(t, target);
    EXPECT_NEAR(t->rotationZ(), 90, 1e-3);
    Static::LookAtDirection2DPlus90(t, target);
    EXPECT_NEAR(t->rotationZ(), 180, 1e-3);
    Static::LookAtDirection2DMinus90(t, target);
    EXPECT_NEAR(t->rotationZ(), 0, 1e-3);
    EXPECT_NEAR(t->up().y, 1, 1e-4) << "+y points at the target";
    Static::LookAtTarget(t, {5, 1, 0});
    EXPECT_NEAR(t->rotationZ(), -90, 1e-3);

    t->setLocalPosition({0, 0, 0});
    // This one works in the parent's space: from the local origin, (-1, 0) lies at 180 degrees,
    // less 90 for the upward axis, plus the offset of 10.
    Static::LocalLookAtTarget(t, {-1, 0, 0}, 10);
    EXPECT_NEAR(t->localRotationZ(), 180 - 90 + 10, 1e-3);
    EXPECT_NEAR(Static::GetLookAtEulerAngle(t, t->position() + engine::Vector3{0, -2, 0}, 45).z, -90, 1e-3);

    t->setLocalScale({2, 2, 2});
    Static::ResetTransform(t);
    // The position is reset in world space, but rotation and scale are checked as local values, so
    // the child still inherits its parent's 30 degrees.
    EXPECT_NEAR(t->position().magnitude(), 0, 1e-4);
    EXPECT_EQ(t->localRotationZ(), 0);
    EXPECT_EQ(t->localScale(), engine::Vector3::one());
}

TEST(StaticTransforms, RandomPointAndHomingTurn) {
    engine::testing::TestHost host;
    auto* me = engine::GameObject::Create("me")->transform();
    auto* target = engine::GameObject::Create("target")->transform();
    me->setPosition({2, 3, 0});
    for (int i = 0; i < 100; ++i) {
        // The last argument is the full width of the sector, so 90 allows 45 degrees to either
        // side of up. The point lies on the arc at distance 4, not somewhere inside it.
        engine::Vector3 p = Static::RandomPointFromObject(me, 4, 90);
        engine::Vector2 offset = engine::Vector2(p - me->position());
        EXPECT_NEAR(offset.magnitude(), 4, 1e-4);
        EXPECT_LE(engine::Vector2::Angle(engine::Vector2::up(), offset), 45 + 1e-3);
    }

    me->setPosition({0, 0, 0});
    // The target is about 0.06 degrees off the heading, and inside the dead zone the direction
    // comes back untouched, hence the exact comparison.
    target->setPosition({0.01f, 10, 0});
    engine::Vector2 ahead{0, 1};
    EXPECT_EQ(Static::CalculateNewDirection(ahead, 90, target, me), ahead) << "within 5 degrees";
    // The sign rule steers a direction that points down the screen towards the target.
    engine::Vector2 down{0, -1};
    target->setPosition({10, 0, 0});
    engine::Vector2 turned = Static::CalculateNewDirection(down, 180, target, me);
    // 180 degrees a second for one fixed step of 0.02 s, counter-clockwise towards +x.
    EXPECT_NEAR(engine::Vector2::SignedAngle(down, turned), 3.6f, 1e-3);
    // Before, the angle of 90 was below the speed of 180 and the speed set the turn. Here the
    // angle exceeds the speed of 1, which takes the other branch, and the target on the left makes
    // the turn negative.
    target->setPosition({-10, -1, 0});
    turned = Static::CalculateNewDirection(down, 1, target, me);
    // Past the rotate speed the turn is the whole angle a second: 84.3 degrees x 0.02.
    EXPECT_NEAR(engine::Vector2::SignedAngle(down, turned), -84.2894f * 0.02f, 1e-3);
}

// The steps add name sources from the weakest to the strongest, so each check proves that the
// newest one outranks those before. A player record without a name must fall through to the
// setting.
TEST(StaticIds, NickNameFromPlayerDataThenSettingThenDefault) {
    engine::testing::TestHost host;
    EXPECT_EQ(Static::GetNickName(), "Unnamed Pilot") << "no registry yet";
    auto* data = engine::GameObject::Create("GameData")->AddComponent<GameData>();
    data->dataKeeper = std::make_unique<DataKeeper>(true, DataKeeper::Services{});
    EXPECT_EQ(Static::GetNickName(), "Unnamed Pilot");
    engine::SettingsStore::SetString("fbname", "Setting Name");
    EXPECT_EQ(Static::GetNickName(), "Setting Name");
    data->dataKeeper->SetPlayerFbName("Pilot Kim");
    EXPECT_EQ(Static::GetNickName(), "Pilot Kim");
}

TEST(StaticTexts, ItemTextsAndTooltips) {
    EXPECT_EQ(Static::GetTooltipTextby(ITEM_NAME::VALIANT_PIECES), "txt_tooltip_valiant_pieces");
    EXPECT_EQ(Static::GetTooltipTextby(ITEM_NAME::GOLD_SMALL_AMOUNT), "txt_tooltip_gold");
    EXPECT_EQ(Static::GetTooltipTextby(ITEM_NAME::RANDOM_EPIC_SHIP), "txt_tooltip_random_epic_piece");
    // Items without a tooltip give an empty key, not an error.
    EXPECT_EQ(Static::GetTooltipTextby(ITEM_NAME::GUNERY_CARD), "");
    EXPECT_EQ(Static::GetTooltipTextby(ITEM_NAME::NONE_ITEM), "");

    // Ship pieces and currencies show the bare number, other items get an "x" in front, and both
    // group thousands. Amounts above the full-length limit switch to the short form, so 1500000000
    // reads "1.5B".
    struct Case {
        ITEM_NAME item;
        int64_t count;
        const char* text;
    } cases[] = {
        {ITEM_NAME::CORVUS_PIECES, 12, "12"},
        {ITEM_NAME::CRYSTAL_SMALL_AMOUNT, 1500, "1,500"},
        {ITEM_NAME::CRYSTAL_MEDIUM_AMOUNT, 20, "20"},
        {ITEM_NAME::GOLD_SMALL_AMOUNT, 1234567, "1,234,567"},
        {ITEM_NAME::GUNERY_CARD, 3, "x3"},
        {ITEM_NAME::SUPPLY_BOX, 1000, "x1,000"},
        {ITEM_NAME::GOLD_SMALL_AMOUNT, 1500000000, "1.5B"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Static::GetNumberItemNameFormatString(c.item, c.count), c.text) << c.count;
    // This reads a static member at its starting value, so it holds as long as no earlier test in
    // the same process has changed it.
    EXPECT_EQ(Static::itemNameSupplyInHome, ITEM_NAME::NONE_ITEM);
}
