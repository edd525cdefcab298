#pragma once

#include "GameServerStore.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The local game server's request reader: one MessagePack request body in, one MessagePack reply body
// out, for every type code of the protocol. A body that is not a map, an unknown type, a missing or
// mistyped member or an oversized body is refused with a non-zero `status`; nothing a client sends can
// make it throw. A profile or gift code past the caps below is refused too, so that no list reply
// (at most kMaxListSize records) can grow past a few hundred kilobytes. The admin types (7, 8, 9, 11) are
// served only when the server was started with its admin option, since the protocol carries no credentials.
class GameServerHandler {
public:
    // The status of every refusal; a good exchange answers 0.
    enum Status : int32_t { kOk = 0, kMalformed = 1, kRefused = 2, kAdminOff = 3, kStoreFailed = 4 };
    static constexpr size_t kMaxBodyBytes = 1024 * 1024;
    static constexpr int kMaxListSize = 100;
    // Ids and codes; names and gift-code titles (the game's own names are 20 characters); country
    // codes; avatar addresses; each list of a profile; gift-code contents and descriptions.
    static constexpr size_t kMaxIdBytes = 128;
    static constexpr size_t kMaxNameBytes = 128;
    static constexpr size_t kMaxCountryBytes = 16;
    static constexpr size_t kMaxAvatarBytes = 1024;
    static constexpr size_t kMaxProfileList = 64;
    static constexpr size_t kMaxGiftContentBytes = 4096;

    static bool FitsCaps(const UserProfile& profile);
    static bool FitsCaps(const Giftcode& code);

    GameServerHandler(GameServerStore& store, bool adminEnabled);

    std::string Handle(std::string_view body);
    // The server's clock for gift-code expiry, in the clients' form: local milliseconds since 1970.
    std::function<int64_t()> nowMs;

private:
    std::string Dispatch(int64_t type, std::string_view body);
    GameServerStore& store_;
    bool adminEnabled_;
};
