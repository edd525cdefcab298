// The client's reply decoder, for every response record the game reads: no body may throw or crash, and
// what decodes must encode and decode again to the same bytes.
#include "FuzzInput.h"

#include "online/records/FetchGiftcodeResponse.h"
#include "online/records/ReadLeaderboardResponse.h"
#include "online/records/SyncDataRecords.h"
#include "online/records/UseGiftcodeResponse.h"

#include "engine/formats/MsgPackRecord.h"

#include <cstdlib>

namespace {
template <typename T> void RoundTrip(std::string_view body) {
    using engine::MsgPackRecord;
    std::optional<T> record = MsgPackRecord::Decode<T>(body);
    if (!record)
        return;
    std::string once = MsgPackRecord::Encode(*record);
    std::optional<T> again = MsgPackRecord::Decode<T>(once);
    if (!again || MsgPackRecord::Encode(*again) != once)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view body = fuzz::Text(data, size);
    RoundTrip<SyncData::LoadResponse>(body);
    RoundTrip<SyncData::SaveResponse>(body);
    RoundTrip<ReadLeaderboardResponse>(body);
    RoundTrip<UseGiftcodeResponse>(body);
    RoundTrip<FetchGiftcodeResponse>(body);
    return 0;
}
