/*
 * Posts one encoded body and turns the answer into a GameServerReply for the callback. Without an
 * endpoint a routine on the owner delivers the failure; otherwise the response handler sorts the
 * answer into network error, empty or body.
 */
#include "online/server/GameServer.h"

#include "engine/io/Log.h"
#include "engine/loop/Routine.h"
#include "engine/net/Http.h"
#include "engine/object/Ref.h"

#include <nlohmann/json.hpp>

using namespace engine;

void GameServer::Send(Component& owner, const std::optional<std::string>& endpoint, std::string body,
                      Copy copy, Callback callback) {
    Ref<Component> alive(&owner);
    if (!endpoint) {
        // Answered in a later frame, like every other reply, and only while the owner lives.
        owner.StartRoutine([](Callback done) -> Routine {
            co_await NextFrame();
            Log::Info("Request Failed with error: no allowed game-server address");
            done(GameServerReply{});
        }(std::move(callback)));
        return;
    }
    HttpRequest request;
    request.method = "POST";
    request.url = *endpoint;
    request.body = std::move(body);
    request.headers = {{"Content-Type", "application/json"}};
    request.timeoutSeconds = copy.timeoutSeconds;
    request.maxBytes = kMaxReplyBytes;
    request.sendOnLeaving = copy.sendOnLeaving;
    Http::Send(
        std::move(request),
        [copy, callback = std::move(callback)](const HttpResponse& response) {
            // Starts as NetworkError, so the failure branch can hand it on unchanged.
            GameServerReply reply;
            if (!response.Succeeded()) {
                // Without an error text the status stands in: 503 is logged as HTTP 503.
                std::string error =
                    response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error;
                Log::Info("Request Failed with error: {}", error);
                callback(reply);
                return;
            }
            if (!copy.logOnlyWithBody || !response.body.empty())
                Log::Info("{}", copy.successLog);
            reply.outcome =
                response.body.empty() ? GameServerReply::Outcome::Empty : GameServerReply::Outcome::Body;
            reply.body = response.body;
            callback(reply);
        },
        [alive] { return static_cast<bool>(alive); });
}
