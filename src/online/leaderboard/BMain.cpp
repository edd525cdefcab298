/*
 * Sends the leaderboard requests and files their replies in LeaderboardStatic, from which the
 * popup draws. Awake runs a first round of push and reads; Update then counts time until RunCycle
 * repeats the round, retries a pending id transfer and confirms one stored gift code. Replies
 * arrive in callbacks, and GoodReply is the common gate of the push, read and transfer ones: a
 * reply that fails it changes no state, so a later round serves as the retry.
 */
#include "online/leaderboard/BMain.h"

#include "core/Static.h"
#include "core/ui/CreateLoading.h"
#include "data/GameData.h"
#include "online/leaderboard/LeaderboardStatic.h"
#include "online/profiles/FlagManager.h"
#include "online/records/PushLeaderboardRequest.h"
#include "online/records/PushLeaderboardResponse.h"
#include "online/records/ReadLeaderboardRequest.h"
#include "online/records/ReadLeaderboardResponse.h"
#include "online/records/TransferIdLeaderboardRequest.h"
#include "online/records/TransferIdLeaderboardResponse.h"
#include "online/records/UseGiftcodeRequest.h"
#include "online/records/UseGiftcodeResponse.h"
#include "online/server/GameServerConfig.h"

#include "engine/io/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"

using namespace engine;

namespace {
// "Result NUll" without a body, "Response NUll or status != 0" for an undecodable or refused reply.
template <typename T> std::optional<T> GoodReply(const GameServerReply& reply) {
    auto response = reply.Read<T>();
    if (reply.outcome != GameServerReply::Outcome::Body)
        Log::Info("Result NUll");
    else if (!response || response->status != 0)
        Log::Info("Response NUll or status != 0");
    if (!response || response->status != 0)
        return std::nullopt;
    return response;
}
} // namespace

void BMain::Awake() {
    // A later copy must leave before Init below, which would clear the lists that the first copy
    // has already read.
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    FlagManager::Instance()->LoadData("");
    LeaderboardStatic::Init();
    StartRoutine(PushDataLeaderboard());
    countTimePushDataLeaderboard = 0;
    ReadLeaderboardGlobal();
    ReadLeaderboardCountry();
    DontDestroyOnLoad(gameObject());
    forceTransferIdLeaderboard = false;
    std::string pending = SettingsStore::GetString("id_transfer");
    // TransferIdLeaderboard stores the id and a 0 before it sends, so a transfer that got no good
    // reply in an earlier run is resumed here. This comes after the flag's reset because the call
    // sets the flag again.
    if (SettingsStore::GetInt("transfer_done") == 0 && !pending.empty())
        TransferIdLeaderboard(pending);
}

void BMain::Update() {
    bool listEmpty = LeaderboardStatic::__LIST_LEADERBOARD_GLOBAL__.empty() ||
                     LeaderboardStatic::__LIST_LEADERBOARD_COUNTRY__.empty();
    // Counting 1 per frame instead of the frame's seconds shortens the wait for missing lists: at
    // 60 frames per second the limit of 300 is passed after about 5 seconds.
    countTimePushDataLeaderboard += listEmpty ? 1.0f : Time::deltaTime();
    if (countTimePushDataLeaderboard > __COUNT_TIME_REQUEST__)
        RunCycle();
}

void BMain::RunCycle() {
    countTimePushDataLeaderboard = 0;
    StartRoutine(PushDataLeaderboard());
    ReadLeaderboardGlobal();
    ReadLeaderboardCountry();
    std::string pending = SettingsStore::GetString("id_transfer");
    // The flag stays set from the moment a transfer is sent until a good reply clears it, so this
    // resends only a transfer begun or resumed in this run.
    if (forceTransferIdLeaderboard && !pending.empty())
        TransferIdLeaderboard(pending);
    RemoveListGiftCodeReceved();
}

Routine BMain::PushDataLeaderboard() {
    // The save may not be loaded when Awake starts this routine. SetMyDataLeaderboard does nothing
    // without one, so going on early would push a profile that was never filled in.
    while (!GameData::Instance() || !GameData::Instance()->dataKeeper)
        co_await WaitForSeconds(kKeeperWaitSeconds);
    LeaderboardStatic::SetMyDataLeaderboard();
    PushLeaderboardRequest request;
    request.data = LeaderboardStatic::myUserProfile;
    GameServer::Request(*this, GameServerConfig::ServerEndpoint(), request, kSender,
                        [](const GameServerReply& reply) {
                            if (GoodReply<PushLeaderboardResponse>(reply))
                                Log::Info("Push data ok");
                        });
}

void BMain::ReadLeaderboardGlobal() {
    ReadLeaderboard(false);
}

void BMain::ReadLeaderboardCountry() {
    ReadLeaderboard(true);
}

void BMain::ReadLeaderboard(bool country) {
    ReadLeaderboardRequest request;
    request.id = Static::GetMyIdLeaderboard();
    request.size = LeaderboardStatic::MAX_LEADERBOARD;
    if (country) {
        FlagManager* flags = FlagManager::Instance();
        // Until the country is known nothing is sent; the country list and rank keep their values,
        // and the next cycle tries again.
        if (!flags->GetIsReady())
            return;
        request.country = flags->GetMyContryCode();
    }
    GameServer::Request(
        *this, GameServerConfig::ServerEndpoint(), request, kSender, [country](const GameServerReply& reply) {
            auto response = GoodReply<ReadLeaderboardResponse>(reply);
            if (!response)
                return;
            // A server may send more than it was asked for: the popup draws a row for each one kept.
            response->KeepAtMost(LeaderboardStatic::MAX_LEADERBOARD);
            auto& list = country ? LeaderboardStatic::__LIST_LEADERBOARD_COUNTRY__
                                 : LeaderboardStatic::__LIST_LEADERBOARD_GLOBAL__;
            auto& rank = country ? LeaderboardStatic::myRankCountry : LeaderboardStatic::myRankGlobal;
            // Records and rank are taken separately: a reply that lacks one of them leaves the
            // earlier value on show.
            if (response->records)
                list = std::move(*response->records);
            if (response->rank)
                rank = response->rank;
        });
}

void BMain::TransferIdLeaderboard(const std::string& fbAppId) {
    Log::Info("______________TransferIdLeaderboard__________________");
    // The flag and both settings are written before the request goes out, so the transfer survives
    // a lost reply (RunCycle resends it) as well as a closed game (Awake resumes it).
    forceTransferIdLeaderboard = true;
    SettingsStore::SetString("id_transfer", fbAppId);
    SettingsStore::SetInt("transfer_done", 0);
    TransferIdLeaderboardRequest request;
    request.oldId = Static::GetDeviceId();
    request.newId = fbAppId;
    GameServer::Request(*this, GameServerConfig::ServerEndpoint(), request, kSender,
                        [this](const GameServerReply& reply) {
                            if (!GoodReply<TransferIdLeaderboardResponse>(reply))
                                return;
                            Log::Info("---------------- Transfer Leaderboard Ok ----------------");
                            forceTransferIdLeaderboard = false;
                            SettingsStore::SetInt("transfer_done", 1);
                        });
}

void BMain::RemoveListGiftCodeReceved() {
    GameData* registry = GameData::Instance();
    if (!registry || !registry->dataKeeper)
        return;
    std::string waiting = registry->dataKeeper->GetListGiftCodeReceved();
    // Takes the first code of a comma-separated list: "A,B" gives "A", a lone "A" is taken whole
    // because find returns npos, and an empty list gives an empty code, which ends the method. One
    // code is sent per cycle; the next gets its turn once this one has been removed.
    std::string code = waiting.substr(0, waiting.find(','));
    if (code.empty())
        return;
    UseGiftcodeRequest request;
    request.code = code;
    request.id = Static::GetMyIdLeaderboard();
    GameServer::Request(*this, GameServerConfig::ServerEndpoint(), request, kSender,
                        [code](const GameServerReply& reply) {
                            // The loading overlay is closed whatever the reply holds, before the
                            // result is looked at.
                            CreateLoading::Instance().Close();
                            // Any decoded reply settles the code, refused or not; without one it is
                            // sent again at a later cycle.
                            GameData* registry = GameData::Instance();
                            if (reply.Read<UseGiftcodeResponse>() && registry && registry->dataKeeper)
                                registry->dataKeeper->RemoveGiftCodeReceved(code);
                        });
}

// Both parameters are taken by value so that they live in the routine's own frame; a reference
// could dangle by the time the wait is over.
Routine BMain::DelayAction(float dTime, std::function<void()> callback) {
    co_await WaitForSeconds(dTime);
    callback();
}
