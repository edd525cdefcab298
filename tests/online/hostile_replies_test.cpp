// Servers that answer to hurt: replies built to make the client build, decode or fetch without end,
// through the screens that read them.
#include "online_fixture.h"

#include "online/cloudsave/SyncDataManager.h"
#include "online/leaderboard/BMain.h"
#include "online/leaderboard/CreateLeaderboard.h"
#include "online/leaderboard/ItemLeaderboard.h"
#include "online/leaderboard/LeaderboardController.h"
#include "online/leaderboard/LeaderboardStatic.h"
#include "online/records/PushLeaderboardRequest.h"
#include "online/records/ReadLeaderboardResponse.h"
#include "online/server/GameServer.h"
#include "online/server/GameServerConfig.h"

#include "engine/formats/MsgPackRecord.h"
#include "engine/gui/Image.h"
#include "engine/net/Picture.h"
#include "support/LocalHttpServer.h"
#include "support/PeakMemory.h"

#include <msgpack.hpp>

#include <atomic>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using onlinetest::Device;
using testsupport::LocalGameServer;
using testsupport::LocalHttpServer;
using testsupport::PeakMemory;

namespace {
using Packer = msgpack::packer<msgpack::sbuffer>;

// What one read may make the process hold: the reply's copies in the test server, the transfer and
// the reader, with room for a cycle that overlaps. Building an 8 MiB reply's announced elements took
// gigabytes. Under the address sanitizer every block is padded and freed memory is held back for a
// while before it is reused, so the same read holds up to about twice as much there.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kMostMiBPerReply = 160;
#else
constexpr double kMostMiBPerReply = 64;
#endif
// Just under the reply cap, so that the client takes the whole body.
constexpr uint32_t kNearCap = static_cast<uint32_t>(GameServer::kMaxReplyBytes) - 64;

UserProfile HostileRepliesProfile(const std::string& id, int level, const std::string& avatar = "") {
    UserProfile p;
    p.id = id;
    p.name = "Pilot " + id;
    p.level = level;
    p.country = "vn";
    p.avatar = avatar;
    return p;
}

std::string Profiles(int count) {
    ReadLeaderboardResponse reply;
    reply.status = 0;
    reply.records.emplace();
    for (int i = 0; i < count; ++i)
        reply.records->push_back(HostileRepliesProfile("p" + std::to_string(i), 90));
    return engine::MsgPackRecord::Encode(reply);
}

// A reply of status 0 and the given number of further entries, which write() packs.
std::string Reply(uint32_t entries, const std::function<void(Packer&, msgpack::sbuffer&)>& write) {
    // The map's size goes out before its entries, so entries must equal the number of key and
    // value pairs that write packs: 2 for records and junk gives a map of 3 with status. write
    // also gets the buffer, for bytes that are already encoded.
    msgpack::sbuffer buffer;
    Packer p(buffer);
    p.pack_map(entries + 1);
    p.pack(std::string("status"));
    p.pack(0);
    write(p, buffer);
    return std::string(buffer.data(), buffer.size());
}

void Repeat(uint32_t n, const std::function<void()>& write) {
    for (uint32_t i = 0; i < n; ++i)
        write();
}

// A PNG whose header announces width x height, cut after the header: a decoder that believes it sets
// the whole picture's memory aside before it finds the data missing.
std::string PngHeader(uint32_t width, uint32_t height) {
    // PNG stores its numbers with the highest byte first: 8000, or 0x1F40, becomes 00 00 1F 40.
    auto be32 = [](uint32_t n) {
        return std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                           static_cast<char>(n)};
    };
    // Four bytes of width, four of height and five of format make the 13 that the chunk's length
    // announces below. The explicit 5 is needed because the literal holds zero bytes, at which a
    // plain conversion would stop.
    std::string chunk = "IHDR" + be32(width) + be32(height) + std::string("\x08\x06\x00\x00\x00", 5);
    // The PNG checksum, a CRC-32 over the chunk's type and data but not its length. It has to be
    // right, or a decoder could turn the picture down for its checksum and never get to the
    // announced size.
    uint32_t crc = 0xFFFFFFFF;
    for (unsigned char c : chunk) {
        crc ^= c;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    // The IDAT announces 64 bytes and gets 64 zeros, with no checksum and no end chunk after them.
    // The whole file is 105 bytes, whatever size it claims.
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + chunk + be32(~crc) + be32(64) + "IDAT" +
           std::string(64, '\0');
}

// Every POST to the game's path gets the same body whatever it asks, the start-up's requests
// included. The handler holds body by reference, so the string must outlive the server: the test
// declares it first.
void ServeEverywhere(LocalHttpServer& server, const std::string& body) {
    server.server().Post("/api2/jux/pack", [&body](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "application/x-msgpack");
    });
}

ItemLeaderboard* Row(LeaderboardController* board, int index) {
    return board->contentViewGlobal->GetChild(index)->gameObject()->GetComponent<ItemLeaderboard>();
}

// A leaderboard reply built to hurt, and what the list holds after it.
struct HostileList {
    const char* name; // the case's name in the test's
    const char* what;
    // A function and not a string: the table of cases is built whenever the tests are registered,
    // while a body of eight MiB is made only by the case that runs.
    std::function<std::string()> body;
    std::string firstId; // "kept": the reply was refused and the list stayed as it was
    int rows;
};

void PrintTo(const HostileList& list, std::ostream* out) {
    *out << list.name;
}

// In msgpack a nil, an empty map, a zero and the header of a one-element list take one byte each,
// so a small body can hold far more objects than its size suggests. Where "kept" is expected, the
// list must not take even a part of the reply.
std::vector<HostileList> HostileLists() {
    return {
        {"NilRecords", "eight MiB of nils as the records",
         [] {
             return Reply(1, [](Packer& p, msgpack::sbuffer&) {
                 p.pack(std::string("records"));
                 p.pack_array(kNearCap);
                 Repeat(kNearCap, [&] { p.pack_nil(); });
             });
         },
         "kept", 1},
        {"EmptyProfiles", "a million empty profiles",
         [] {
             return Reply(1, [](Packer& p, msgpack::sbuffer&) {
                 p.pack(std::string("records"));
                 p.pack_array(1 << 20);
                 Repeat(1 << 20, [&] { p.pack_map(0); });
             });
         },
         "kept", 1},
        {"FourBillionAnnounced", "a list announcing four billion records",
         [] {
             // Only one element follows the count, so the body is 23 bytes long. A reader that
             // reserved room from the announced count would ask for four billion profiles before
             // finding the end.
             return Reply(1, [](Packer& p, msgpack::sbuffer&) {
                 p.pack(std::string("records"));
                 p.pack_array(0xFFFFFFFF);
                 p.pack_map(0);
             });
         },
         "kept", 1},
        {"PastAnyList", "ten thousand profiles, past what any list holds", [] { return Profiles(10000); },
         "kept", 1},
        {"MoreThanAskedFor", "a hundred profiles for a request of fifty", [] { return Profiles(100); }, "p0",
         LeaderboardStatic::MAX_LEADERBOARD},
        {"MillionShips", "a profile of a million ships",
         [] {
             // The list of records is short here; the bulk sits one level down, in a field of a
             // single record, so a cap on the records alone would not catch it.
             return Reply(1, [](Packer& p, msgpack::sbuffer&) {
                 p.pack(std::string("records"));
                 p.pack_array(1);
                 p.pack_map(1);
                 p.pack(std::string("ships"));
                 p.pack_array(1 << 20);
                 Repeat(1 << 20, [&] { p.pack(0); });
             });
         },
         "kept", 1},
        {"GoodBesideJunk", "a good profile beside eight MiB of nils under a key no record has",
         [] {
             return Reply(2, [](Packer& p, msgpack::sbuffer& buffer) {
                 p.pack(std::string("records"));
                 p.pack_array(1);
                 // The profile is already msgpack, so its bytes go straight into the buffer;
                 // packing the string would wrap it as text instead of a map.
                 std::string profile = engine::MsgPackRecord::Encode(HostileRepliesProfile("good", 80));
                 buffer.write(profile.data(), profile.size());
                 p.pack(std::string("junk"));
                 p.pack_array(kNearCap - 1024);
                 Repeat(kNearCap - 1024, [&] { p.pack_nil(); });
             });
         },
         "good", 1},
        {"DeepJunk", "lists nested ten thousand deep under a key no record has",
         [] {
             // Each level is one byte, so ten thousand take about 10 KB. A reader that calls
             // itself once per level would need as many stack frames to skip the value.
             return Reply(1, [](Packer& p, msgpack::sbuffer&) {
                 p.pack(std::string("junk"));
                 Repeat(10000, [&] { p.pack_array(1); });
                 p.pack_nil();
             });
         },
         "kept", 1},
    };
}

class HostileListReply : public testing::TestWithParam<HostileList> {};
} // namespace

// Each case in a process of its own: the peak memory it measures is the process's.
TEST_P(HostileListReply, IsReadElementByElementWithinItsCapsAndOnlyWhatWasAskedForIsShown) {
    ASSERT_TRUE(PeakMemory::Reset()) << "the kernel keeps no resettable peak here";
    const HostileList& c = GetParam();
    SCOPED_TRACE(c.what);
    const std::string body = c.body();
    ASSERT_LE(body.size(), GameServer::kMaxReplyBytes);
    LocalHttpServer hostile;
    ServeEverywhere(hostile, body);
    hostile.Start();
    LocalGameServer unused;
    // Device points the game at the given server first and runs this function afterwards, so the
    // hostile address is the one in place when the home scene starts.
    Device device(unused,
                  [&] { engine::SettingsStore::SetString(GameServerConfig::kServerKey, hostile.Url("")); });
    // The start-up's own requests first, then one read alone.
    device.Until([] { return engine::Http::PendingCount() == 0; });
    // Set only now, because the start-up's reads got the same hostile body and may have changed
    // the list already.
    LeaderboardStatic::__LIST_LEADERBOARD_GLOBAL__ = {HostileRepliesProfile("kept", 9)};
    // Building the body and starting the game raised the peak too; a fresh reset leaves only the
    // growth caused by the read below.
    PeakMemory::Reset();
    const double before = PeakMemory::PeakMiB();
    BMain::Instance()->ReadLeaderboardGlobal();
    ASSERT_TRUE(device.Until([] { return engine::Http::PendingCount() == 0; }));
    device.host.Step(2);
    EXPECT_LT(PeakMemory::PeakMiB() - before, kMostMiBPerReply);

    const auto& list = LeaderboardStatic::__LIST_LEADERBOARD_GLOBAL__;
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0].id, c.firstId);
    CreateLeaderboard::Instance().Init();
    device.host.Step(2);
    auto* board = engine::FindObjectOfType<LeaderboardController>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->contentViewGlobal->childCount(), c.rows);
}

INSTANTIATE_TEST_SUITE_P(HostileReplies, HostileListReply, testing::ValuesIn(HostileLists()),
                         [](const testing::TestParamInfo<HostileList>& info) { return info.param.name; });

// Row 0 is the picture that must load; each other row has a reason to stay without one: a huge
// announced size, a foreign address or a redirect to one. Since the good picture does arrive, an
// empty row means a refusal and not that pictures never load at all.
TEST(HostileReplies, AvatarsComeOnlyFromAllowedAddressesAndOnlyWhenSmallEnoughToDecode) {
    // May be empty. Then a reserved documentation address is used for the foreign rows and the hit
    // count below cannot rise, so the empty pictures alone carry the check.
    const std::string elsewhere = LocalHttpServer::OffLoopbackAddress();
    std::atomic<int> offLoopbackHits{0};
    LocalHttpServer away;
    if (!elsewhere.empty()) {
        away.server().Get("/small.png",
                          [&](const httplib::Request&, httplib::Response&) { ++offLoopbackHits; });
        away.Start(elsewhere);
    }
    engine::Picture small;
    small.width = small.height = 4;
    small.rgba.assign(4 * 4 * 4, 200);
    std::vector<uint8_t> png = small.EncodePng();
    // 8000 x 8000 at four bytes a pixel is about 244 MiB, far over the 64 MiB allowed at the end,
    // so setting aside even one of the three huge pictures would show.
    const std::string smallBytes(png.begin(), png.end()), hugeBytes = PngHeader(8000, 8000);
    LocalHttpServer pictures;
    pictures.server().Get("/small.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(smallBytes, "image/png");
    });
    pictures.server().Get("/huge.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(hugeBytes, "image/png");
    });
    // The avatar's own address is an allowed one and only the redirect leads away, so checking the
    // first URL alone would not be enough.
    pictures.server().Get("/hop.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(elsewhere.empty() ? "http://192.0.2.1/small.png" : away.Url("/small.png"));
    });
    pictures.Start();

    LocalGameServer server;
    // Highest level first: the rows come in this order.
    const std::vector<UserProfile> rows = {
        HostileRepliesProfile("fine", 96, pictures.Url("/small.png")),
        HostileRepliesProfile("huge-1", 95, pictures.Url("/huge.png")),
        HostileRepliesProfile("huge-2", 94, pictures.Url("/huge.png")),
        HostileRepliesProfile("huge-3", 93, pictures.Url("/huge.png")),
        HostileRepliesProfile("plain-http-elsewhere", 92,
                              elsewhere.empty() ? "http://192.0.2.1/small.png" : away.Url("/small.png")),
        HostileRepliesProfile("redirected-elsewhere", 91, pictures.Url("/hop.png")),
    };
    for (const UserProfile& p : rows) {
        PushLeaderboardRequest push;
        push.data = p;
        server.Handle(engine::MsgPackRecord::Encode(push));
    }
    Device device(server, [] { engine::SettingsStore::SetString("countryCode", "vn"); });
    ASSERT_TRUE(
        device.Until([&] { return LeaderboardStatic::__LIST_LEADERBOARD_GLOBAL__.size() >= rows.size(); }));
    device.Until([] { return engine::Http::PendingCount() == 0; });

    ASSERT_TRUE(PeakMemory::Reset());
    const double before = PeakMemory::PeakMiB();
    CreateLeaderboard::Instance().Init();
    device.host.Step(2);
    auto* board = engine::FindObjectOfType<LeaderboardController>();
    ASSERT_NE(board, nullptr);
    auto picture = [&](int row) {
        return Row(board, row)->avatarSp->GetComponent<engine::Image>()->picture();
    };
    ASSERT_TRUE(device.Until([&] { return picture(0) != nullptr; }));
    device.Until([] { return engine::Http::PendingCount() == 0; });
    device.host.Step(2);
    EXPECT_EQ(picture(0)->width, 4);
    for (int row = 1; row < static_cast<int>(rows.size()); ++row) {
        // The id comes first to prove that the row is the intended one; a null picture on a
        // shifted row would prove nothing.
        EXPECT_EQ(Row(board, row)->GetUserProfile().id, rows[row].id);
        EXPECT_EQ(picture(row), nullptr) << rows[row].id;
    }
    EXPECT_EQ(offLoopbackHits.load(), 0);
    EXPECT_LT(PeakMemory::PeakMiB() - before, 64) << "no 8000 x 8000 picture was set aside";
}

// A 307 asks the client to repeat the same POST with the same body, so following it would hand the
// player's backup to whichever server the reply names.
TEST(HostileReplies, TheGameServersRedirectsAreNotFollowedNotEvenToTheSameHost) {
    const std::string elsewhere = LocalHttpServer::OffLoopbackAddress();
    std::atomic<int> targetHits{0};
    LocalHttpServer sameHost, away;
    for (LocalHttpServer* target : {&sameHost, &away})
        target->server().Post("/api2/jux/pack",
                              [&](const httplib::Request&, httplib::Response&) { ++targetHits; });
    sameHost.Start();
    if (!elsewhere.empty())
        away.Start(elsewhere);
    std::vector<std::string> targets = {sameHost.Url("/api2/jux/pack")};
    if (!elsewhere.empty())
        targets.push_back(away.Url("/api2/jux/pack"));
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        std::atomic<int> redirects{0};
        LocalHttpServer redirecting;
        redirecting.server().Post("/api2/jux/pack", [&](const httplib::Request&, httplib::Response& res) {
            ++redirects;
            res.set_redirect(target, 307);
        });
        redirecting.Start();
        LocalGameServer unused;
        Device device(unused, [&] {
            engine::SettingsStore::SetString(GameServerConfig::kServerKey, redirecting.Url(""));
        });
        device.Until([] { return engine::Http::PendingCount() == 0; });
        // The start-up's requests were redirected too and are dropped from this count. targetHits
        // is left alone, so its zero covers the start-up as well as the backup.
        redirects = 0;
        SyncDataManager::Instance()->BackupData();
        ASSERT_TRUE(device.Until([] { return engine::Http::PendingCount() == 0; }));
        device.host.Step(2);
        EXPECT_EQ(redirects.load(), 1);
        EXPECT_EQ(targetHits.load(), 0) << "the backup's body went nowhere else";
        EXPECT_TRUE(device.Logged("HTTP 307"));
    }
}
