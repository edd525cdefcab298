#pragma once

#include "engine/formats/MsgPackRecord.h"
#include "engine/object/Component.h"

#include <functional>
#include <optional>
#include <string>

// What came back from one exchange with the game server.
struct GameServerReply {
    enum class Outcome { NetworkError, Empty, Body };
    Outcome outcome = Outcome::NetworkError;
    std::string body;

    // The reply read as the caller's record; none without a body or when the body does not decode.
    template <typename T> std::optional<T> Read() const {
        if (outcome != Outcome::Body)
            return std::nullopt;
        return engine::MsgPackRecord::Decode<T>(body);
    }
};

// The one sender of game-server requests: an HTTP POST of the record's MessagePack map to the
// endpoint, with the header "Content-Type: application/json" that the server expects, and the reply
// buffered whole up to a size cap. Each caller passes its own time-out and success log line. The
// answer runs on the main thread in a later frame, and only while the owner component lives.
class GameServer {
public:
    static constexpr size_t kMaxReplyBytes = 8 * 1024 * 1024;

    struct Copy {
        int timeoutSeconds = 10;
        const char* successLog = "Request Successful";
        // Log the success line only for a reply with a body.
        bool logOnlyWithBody = false;
        // Still sent when the game is left, when every other request is dropped.
        bool sendOnLeaving = false;
    };
    using Callback = std::function<void(const GameServerReply&)>;

    // A missing endpoint (its setting was refused) answers as a network error.
    template <typename T>
    static void Request(engine::Component& owner, const std::optional<std::string>& endpoint,
                        const T& request, Copy copy, Callback callback) {
        Send(owner, endpoint, engine::MsgPackRecord::Encode(request), copy, std::move(callback));
    }

    static void Send(engine::Component& owner, const std::optional<std::string>& endpoint, std::string body,
                     Copy copy, Callback callback);
};
