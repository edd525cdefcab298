#include "online/records/Giftcode.h"
#include "online/records/ReadLeaderboardResponse.h"
#include "online/records/SyncDataRecords.h"
#include "online/records/UseGiftcodeResponse.h"

#include "engine/formats/MsgPackRecord.h"

#include <msgpack.hpp>

#include <gtest/gtest.h>

using engine::MsgPackRecord;

namespace {
std::string Bytes(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes)
        out.push_back(static_cast<char>(b));
    return out;
}

// A map built by hand, to feed the reader forms the writer never makes.
template <typename... Entries> std::string Map(Entries&&... entries) {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> packer(buffer);
    packer.pack_map(sizeof...(entries) / 2);
    (packer.pack(entries), ...);
    return std::string(buffer.data(), buffer.size());
}
} // namespace

TEST(MsgPackRecord, LoadRequestIsExactlyThreeEntriesByName) {
    SyncData::LoadRequest request("abc", SyncData::DeviceType::ANDROID);
    std::string expected = Bytes({0x83, 0xA4}) + "type" + Bytes({0x03, 0xA2}) + "id" + Bytes({0xA3}) + "abc" +
                           Bytes({0xAA}) + "deviceType" + Bytes({0x01});
    EXPECT_EQ(MsgPackRecord::Encode(request), expected);
    request.deviceType = SyncData::DeviceType::FACEBOOK;
    EXPECT_EQ(MsgPackRecord::Encode(request).back(), 0x03);
}

TEST(MsgPackRecord, SaveRequestCarriesInheritedTypeAndALongDocumentWhole) {
    SyncData::SaveRequest request;
    request.data = SyncData::SaveData{"dev", std::string(60000, 'x')};
    auto back = MsgPackRecord::Decode<SyncData::SaveRequest>(MsgPackRecord::Encode(request));
    ASSERT_TRUE(back && back->data);
    EXPECT_EQ(back->type, SyncData::RequestType::Save);
    EXPECT_EQ(back->data->data.size(), 60000u);
}

TEST(MsgPackRecord, NilMembersExtraKeysAndMissingStatus) {
    // Nil data, nil records and rank read as none; an unknown key is skipped.
    auto load = MsgPackRecord::Decode<SyncData::LoadResponse>(
        Map(std::string("status"), 0, std::string("data"), msgpack::type::nil_t(), std::string("extra"), 5));
    ASSERT_TRUE(load);
    EXPECT_EQ(load->status, 0);
    EXPECT_FALSE(load->data);
    auto list = MsgPackRecord::Decode<ReadLeaderboardResponse>(
        Map(std::string("status"), 0, std::string("records"), msgpack::type::nil_t()));
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->records);
    EXPECT_FALSE(list->rank);
    // A reply without status does not read as a success.
    auto noStatus = MsgPackRecord::Decode<SyncData::LoadResponse>(Map(std::string("other"), 1));
    ASSERT_TRUE(noStatus);
    EXPECT_NE(noStatus->status, 0);
    // Nested records and every integer width come back.
    Giftcode code;
    code.code = "GOLD2020";
    code.type = GiftcodeType::LIMIT_AMOUNT;
    code.createdTime = 1700000000123;
    code.expiredTime = -5;
    code.remain = 5;
    UseGiftcodeResponse reply;
    reply.status = 0;
    reply.data = code;
    auto back = MsgPackRecord::Decode<UseGiftcodeResponse>(MsgPackRecord::Encode(reply));
    ASSERT_TRUE(back && back->data);
    EXPECT_EQ(back->data->createdTime, 1700000000123);
    EXPECT_EQ(back->data->expiredTime, -5);
    EXPECT_EQ(back->data->type, GiftcodeType::LIMIT_AMOUNT);
}

TEST(MsgPackRecord, WrongTypesAndForeignBodiesAreUndecodable) {
    const std::string bad[] = {
        "",
        Bytes({0x93, 0x01, 0x02, 0x03}),                          // an array, not a map
        Map(std::string("status"), std::string("0")),             // a string for a number
        Map(std::string("status"), 4294967296LL),                 // beyond a 32-bit status
        Map(std::string("status"), 0, std::string("rank"), 7),    // a number for a text
        Map(std::string("status"), 0, std::string("records"), 7), // a number for a list
        Map(std::string("status"), 0) + Bytes({0x00}),            // trailing bytes
        Bytes({0x82, 0xA6}) + "status",                           // cut short
        Bytes({0xDF, 0xFF, 0xFF, 0xFF, 0xFF}),                    // a map claiming 4 billion entries
    };
    std::string overCap = Map(std::string("status"), 0, std::string("records"),
                              std::vector<std::map<int, int>>(ReadLeaderboardResponse::kMaxRecords + 1));
    for (const std::string& body : bad)
        EXPECT_FALSE(MsgPackRecord::Decode<ReadLeaderboardResponse>(body)) << testing::PrintToString(body);
    EXPECT_FALSE(MsgPackRecord::Decode<ReadLeaderboardResponse>(overCap)) << "more records than a list holds";
    EXPECT_TRUE(MsgPackRecord::Decode<ReadLeaderboardResponse>(
        Map(std::string("status"), 0, std::string("records"),
            std::vector<std::map<int, int>>(ReadLeaderboardResponse::kMaxRecords))));
    // A map without a gift code's code and content is none: here a backup's record.
    std::map<std::string, std::string> backup{{"id", "someone"}, {"data", "{}"}};
    EXPECT_FALSE(MsgPackRecord::Decode<UseGiftcodeResponse>(
        Map(std::string("status"), 0, std::string("data"), backup)));
    // Of repeated keys the first counts.
    auto twice = MsgPackRecord::Decode<ReadLeaderboardResponse>(
        Map(std::string("status"), 0, std::string("status"), 5));
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->status, 0);
    // Nesting deeper than any record is refused before it is built.
    std::string deep;
    for (int i = 0; i < 200; ++i)
        deep += Bytes({0x81, 0xA1}) + "a";
    deep += Bytes({0x00});
    EXPECT_FALSE(MsgPackRecord::Decode<ReadLeaderboardResponse>(deep));
    // Strict reading (the server's) refuses a missing member that lenient reading leaves at its default.
    std::string partial = Map(std::string("type"), 3, std::string("id"), std::string("abc"));
    EXPECT_TRUE(MsgPackRecord::Decode<SyncData::LoadRequest>(partial));
    EXPECT_FALSE(MsgPackRecord::Decode<SyncData::LoadRequest>(partial, MsgPackRecord::Missing::Refuse));
}
