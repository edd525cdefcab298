#pragma once

#include "engine/net/Picture.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct HttpResponse {
    // The transfer finished and a status line came back (whatever the status).
    bool completed = false;
    long status = 0;
    std::string body;
    // Why the transfer failed (time-out, refused, too large...); empty when it completed.
    std::string error;

    bool Succeeded() const { return completed && status >= 200 && status < 300; }
};

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // Whole seconds for the whole transfer, from Send on; 0 waits as long as the server takes.
    int timeoutSeconds = 0;
    // The most body bytes accepted; a larger reply fails. 0 accepts any size.
    size_t maxBytes = 0;
    // How many redirects are followed, each only to an allowed address; a redirect not followed is
    // answered as it came (a 3xx status, which is no success). 0 follows none.
    int maxRedirects = 0;
    // Goes out when the game is left: FinishPending drops every request without it first, so that this
    // one does not wait behind them for a connection.
    bool sendOnLeaving = false;
};

// Tells whether the object that asked for a request still exists; an empty one means the request
// has no owner and its answer is always delivered.
using HttpOwner = std::function<bool()>;
using HttpCallback = std::function<void(const HttpResponse&)>;
// The picture is null when the reply failed or was not a picture.
using HttpPictureCallback = std::function<void(const HttpResponse&, const Picture*)>;

// Asynchronous HTTP on libcurl's multi interface, without threads: requests make progress and their
// answers are delivered only inside Poll(), so every callback runs on the main thread. On first use
// the client hooks Poll into the start of every frame. A callback whose owner is gone by then is
// dropped. Only allowed addresses are fetched: any other is answered as a failure at once.
class Http {
public:
    using RequestId = uint64_t;
    // The redirects a download follows.
    static constexpr int kMaxRedirects = 5;

    static RequestId Send(HttpRequest request, HttpCallback callback, HttpOwner owner = {});
    // A GET that follows redirects to allowed addresses.
    static RequestId Get(std::string url, HttpCallback callback, HttpOwner owner = {},
                         int timeoutSeconds = 0);
    static RequestId Post(std::string url, std::string body,
                          std::vector<std::pair<std::string, std::string>> headers, HttpCallback callback,
                          HttpOwner owner = {}, int timeoutSeconds = 0);
    // Downloads and decodes a picture (PNG, JPEG...) of at most maxPixels, following redirects as Get.
    static RequestId GetPicture(std::string url, HttpPictureCallback callback, HttpOwner owner = {},
                                int timeoutSeconds = 0, size_t maxBytes = 0,
                                uint64_t maxPixels = Picture::kMaxPixels);

    // Drops a request; its callback never runs. Unknown or finished ids are ignored.
    static void Cancel(RequestId id);
    static void CancelAll();
    // Moves every transfer on without blocking and delivers the answers of those that ended.
    static void Poll();
    static size_t PendingCount();
    // For leaving: drops every request not marked to go out on leaving, then polls, waiting on the
    // transfers, until none is left or maxSeconds of real time have passed; true when none is left.
    // The requests of the last frames get a bounded time to go out, since no frame will poll them
    // again, and none of them queues behind a request that no longer matters.
    static bool FinishPending(double maxSeconds);

    // Whether the device has a network link other than the loopback one. Tests pin the answer.
    static bool IsNetworkReachable();
    static void SetReachabilityOverride(std::optional<bool> reachable);
    // The clock, in seconds, that time-outs are counted on: the steady clock, unless a test pins its
    // own (the frame clock, to step through long time-outs without waiting for them).
    static void SetClockOverride(std::function<double()> clock);

    // https to any host, or http to 127.0.0.0/8, ::1 or localhost: addresses from settings, server
    // replies and redirects alike reach the network only under this rule.
    static bool IsAllowedAddress(std::string_view url);

    // An owner that lives as long as the object behind the weak pointer.
    static HttpOwner OwnedBy(std::weak_ptr<void> owner);
};

} // namespace engine
