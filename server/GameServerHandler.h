#pragma once

#include "GameServerCaps.h"
#include "GameServerStore.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The local game server's request reader: one MessagePack request body in, one MessagePack reply body
// out, for every type code of the protocol. A body that is not a map, an unknown type, a missing or
// mistyped member, an enumeration outside its values, a body past its size or element cap, or any
// member past its cap (GameServerCaps) is refused with a non-zero `status`; nothing a client sends can
// make it throw. The admin types (7, 8, 9, 11) are
// served only when the server was started with its admin option, since the protocol carries no credentials.
class GameServerHandler {
public:
    // The status of every refusal; a good exchange answers 0.
    enum Status : int32_t { kOk = 0, kMalformed = 1, kRefused = 2, kAdminOff = 3, kStoreFailed = 4 };
    GameServerHandler(GameServerStore& store, bool adminEnabled);

    std::string Handle(std::string_view body);
    // The server's clock for gift-code expiry, in the clients' form: local milliseconds since 1970.
    std::function<int64_t()> nowMs;

private:
    std::string Dispatch(int64_t type, std::string_view body);
    GameServerStore& store_;
    bool adminEnabled_;
};
