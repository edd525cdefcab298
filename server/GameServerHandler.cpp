/*
 * Turns one request body into one encoded reply. Handle bounds the body, reads its type and checks
 * admin access, then Dispatch decodes the record for that type, validates it, calls the store and
 * encodes the answer. Bad input and store errors become status codes in the reply. No store call
 * is made until the request has passed its checks, so a refused request changes nothing.
 */
#include "GameServerHandler.h"

#include "online/records/BlockUser.h"
#include "online/records/CheckGiftcodeRequest.h"
#include "online/records/DeleteGiftcodeRequest.h"
#include "online/records/DeleteGiftcodeResponse.h"
#include "online/records/FetchGiftcodeRequest.h"
#include "online/records/FetchGiftcodeResponse.h"
#include "online/records/PushLeaderboardRequest.h"
#include "online/records/PushLeaderboardResponse.h"
#include "online/records/ReadLeaderboardFriendRequest.h"
#include "online/records/ReadLeaderboardRequest.h"
#include "online/records/ReadLeaderboardResponse.h"
#include "online/records/SaveGiftcodeRequest.h"
#include "online/records/SaveGiftcodeResponse.h"
#include "online/records/SyncDataRecords.h"
#include "online/records/TransferIdLeaderboardRequest.h"
#include "online/records/TransferIdLeaderboardResponse.h"
#include "online/records/UseGiftcodeRequest.h"
#include "online/records/UseGiftcodeResponse.h"

#include "engine/formats/MsgPackRecord.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <optional>

using engine::MsgPackRecord;

namespace {
// Milliseconds since the epoch shifted by the local offset, daylight saving included: at two hours
// ahead of UTC, 7200 * 1000 = 7200000 is added. The result must only be compared with times on the
// same local clock.
int64_t LocalNowMs() {
    using namespace std::chrono;
    int64_t utcMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return utcMs + static_cast<int64_t>(local.tm_gmtoff) * 1000;
}

// Takes the reply by value so that the status can be set on it just before encoding, replacing
// whatever it held.
template <typename Reply> std::string Answer(Reply reply, int32_t status) {
    reply.status = status;
    return MsgPackRecord::Encode(reply);
}

std::string StatusOnly(int32_t status) {
    return Answer(SyncData::BaseResponse{}, status);
}

// The request when it decodes strictly and every member is within its cap.
template <typename T> std::optional<T> Read(std::string_view body) {
    std::optional<T> request = MsgPackRecord::Decode<T>(body, MsgPackRecord::Missing::Refuse);
    if (!request || !GameServerCaps::Fits(*request))
        return std::nullopt;
    return request;
}

// Must agree with the cases in Dispatch: an admin type left out here would be served even with
// admin requests turned off.
bool IsAdminType(int64_t type) {
    return type == 7 || type == 8 || type == 9 || type == 11;
}

// The enum type does not by itself keep a number to its named values, so the device is checked
// before it is used as a store key or accepted for a load.
bool IsKnown(SyncData::DeviceType device) {
    using enum SyncData::DeviceType;
    return device == WINDOW || device == ANDROID || device == IOS || device == FACEBOOK;
}

bool IsKnown(GiftcodeType type) {
    using enum GiftcodeType;
    return type == ONE_TIME || type == MULTI_TIME || type == LIMIT_AMOUNT;
}

// The game keeps the codes it still has to confirm in one text, each followed by a comma, and trims
// that text; a code holding a comma or starting or ending with a blank would come back from it as
// other codes, so no such code is made or redeemed.
bool IsWholeCode(const std::string& code) {
    // The empty test comes first because front and back need a character. A blank inside is
    // allowed, so "AB CD" passes and "AB " does not. strchr also finds the terminating zero, so a
    // code that starts or ends with a zero byte is refused too.
    const char* blanks = " \t\n\r\f\v";
    return !code.empty() && code.find(',') == std::string::npos && !std::strchr(blanks, code.front()) &&
           !std::strchr(blanks, code.back());
}

// The first `most` distinct ids, in order; each id is compared with at most `most` kept ones.
std::vector<std::string> Distinct(const std::vector<std::string>& ids, size_t most) {
    // Repeats do not use up places: a, b, a, c with a limit of 3 gives a, b, c. The scan stops
    // once the limit is reached.
    std::vector<std::string> kept;
    for (size_t i = 0; i < ids.size() && kept.size() < most; ++i)
        if (std::find(kept.begin(), kept.end(), ids[i]) == kept.end())
            kept.push_back(ids[i]);
    return kept;
}
} // namespace

GameServerHandler::GameServerHandler(GameServerStore& store, bool adminEnabled)
    : nowMs(LocalNowMs), store_(store), adminEnabled_(adminEnabled) {}

std::string GameServerHandler::Handle(std::string_view body) {
    // Both bounds are tested before any record is decoded, the cheap byte count first. A body of
    // exactly 1048576 bytes still passes that one.
    if (body.size() > GameServerCaps::kMaxBodyBytes ||
        !MsgPackRecord::HoldsAtMost(body, GameServerCaps::kMaxElements))
        return StatusOnly(kMalformed);
    std::optional<int64_t> type = MsgPackRecord::IntMember(body, "type");
    if (!type)
        return StatusOnly(kMalformed);
    // Decided from the type alone, so with admin off the answer is the same whether or not the
    // rest of the body is well formed.
    if (IsAdminType(*type) && !adminEnabled_)
        return StatusOnly(kAdminOff);
    // Only store errors become a status; any other exception goes on to the caller.
    try {
        return Dispatch(*type, body);
    } catch (const GameServerStore::StoreError&) {
        return StatusOnly(kStoreFailed);
    }
}

std::string GameServerHandler::Dispatch(int64_t type, std::string_view body) {
    switch (type) {
    case 2: {
        auto request = Read<SyncData::SaveRequest>(body);
        if (!request || !request->data || request->data->id.empty() || !IsKnown(request->deviceType))
            return StatusOnly(kMalformed);
        store_.SaveBackup(request->data->id, static_cast<int>(request->deviceType), request->data->data);
        return StatusOnly(kOk);
    }
    case 3: {
        auto request = Read<SyncData::LoadRequest>(body);
        if (!request || !IsKnown(request->deviceType))
            return StatusOnly(kMalformed);
        SyncData::LoadResponse reply;
        // Having no backup is not an error: the reply is still kOk, with its data left unset.
        if (std::optional<std::string> document = store_.LoadBackup(request->id))
            reply.data = SyncData::SaveData{request->id, *document};
        return Answer(reply, kOk);
    }
    case 4: {
        auto request = Read<PushLeaderboardRequest>(body);
        if (!request || !request->data || request->data->id.empty())
            return StatusOnly(kMalformed);
        store_.PushProfile(*request->data);
        return Answer(PushLeaderboardResponse{}, kOk);
    }
    case 5: {
        auto request = Read<ReadLeaderboardRequest>(body);
        if (!request)
            return StatusOnly(kMalformed);
        ReadLeaderboardResponse reply;
        // A request for 500 records is cut to 100 instead of being refused.
        reply.records =
            store_.TopProfiles(request->country, std::min(request->size, GameServerCaps::kMaxListSize));
        // The place is looked up apart from the list, so a player beyond the records returned can
        // still get a rank.
        if (std::optional<int> place = store_.Place(request->id, request->country))
            reply.rank = std::to_string(*place);
        return Answer(reply, kOk);
    }
    case 6: {
        auto request = Read<TransferIdLeaderboardRequest>(body);
        if (!request || request->oldId.empty() || request->newId.empty())
            return StatusOnly(kMalformed);
        store_.TransferProfile(request->oldId, request->newId);
        return Answer(TransferIdLeaderboardResponse{}, kOk);
    }
    case 7: {
        auto request = Read<SaveGiftcodeRequest>(body);
        if (!request || !request->data || !IsWholeCode(request->data->code) || !IsKnown(request->data->type))
            return StatusOnly(kMalformed);
        store_.SaveGiftcode(*request->data);
        return Answer(SaveGiftcodeResponse{}, kOk);
    }
    case 8: {
        auto request = Read<FetchGiftcodeRequest>(body);
        if (!request)
            return StatusOnly(kMalformed);
        FetchGiftcodeResponse reply;
        reply.records =
            store_.Giftcodes(request->skip, std::min(request->limit, GameServerCaps::kMaxListSize));
        return Answer(reply, kOk);
    }
    case 9: {
        auto request = Read<DeleteGiftcodeRequest>(body);
        if (!request)
            return StatusOnly(kMalformed);
        store_.DeleteGiftcode(request->code);
        return Answer(DeleteGiftcodeResponse{}, kOk);
    }
    case 10:
    case 14: {
        // 14 asks whether the code may be redeemed; 10 confirms that it was granted.
        std::optional<UseGiftcodeRequest> request;
        // Both kinds end up as one request, so the checks below serve them alike. A failed read of
        // either leaves it empty and is answered as malformed.
        if (type == 10)
            request = Read<UseGiftcodeRequest>(body);
        else if (auto check = Read<CheckGiftcodeRequest>(body))
            request = UseGiftcodeRequest{check->type, check->code, check->id};
        if (!request || request->id.empty())
            return StatusOnly(kMalformed);
        UseGiftcodeResponse reply;
        // A code that could never have been made is refused like one the store turns down, not
        // reported as malformed, and the store is not asked.
        if (!IsWholeCode(request->code))
            return Answer(reply, kRefused);
        // The last argument is true only for the confirming type 10. The clock is read here, once
        // per redemption.
        reply.data = store_.Redeem(request->code, request->id, nowMs(), type == 10);
        return Answer(reply, reply.data ? kOk : kRefused);
    }
    case 11: {
        auto request = Read<BlockUser>(body);
        if (!request)
            return StatusOnly(kMalformed);
        // An id the store does not find is answered with kRefused; the reply carries no records
        // either way.
        bool found = store_.SetBlocked(request->userId, request->hack);
        return Answer(ReadLeaderboardResponse{}, found ? kOk : kRefused);
    }
    case 12: {
        auto request = Read<ReadLeaderboardFriendRequest>(body);
        if (!request || !request->fId)
            return StatusOnly(kMalformed);
        ReadLeaderboardResponse reply;
        // The cap counts distinct ids, so a longer list is shortened, not refused. An empty list
        // is accepted, but an absent one was turned away above.
        reply.records = store_.Profiles(Distinct(*request->fId, GameServerCaps::kMaxListSize));
        return Answer(reply, kOk);
    }
    // A readable type that is not served gets the same status as a broken body.
    default:
        return StatusOnly(kMalformed);
    }
}
