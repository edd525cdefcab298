/*
 * Runs HTTP requests through one curl multi handle without blocking the frame. Send checks the
 * address, sets up a transfer and files it under its id; Poll, hooked into the input phase of each
 * frame, moves all transfers on, follows redirects, applies deadlines and then calls the
 * callbacks. A refused address becomes an early answer that waits for the same Poll. The tables
 * live in one shared state without a lock, and a handle has to leave the multi handle before its
 * transfer is destroyed.
 */
#include "engine/net/Http.h"

#include "engine/loop/Application.h"

#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>

namespace engine {

namespace {

// One request under way. curl holds raw pointers to this object and to its error buffer, so it
// lives on the heap and keeps its address while ownership moves from Send to the table and on to
// Poll.
struct Transfer {
    Http::RequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    // 0 means no limit.
    size_t maxBytes = 0;
    bool tooLarge = false;
    int redirectsLeft = 0;
    bool sendOnLeaving = false;
    // On the Http clock; 0 for none.
    double deadline = 0;
    int timeoutSeconds = 0;
    std::string body;
    HttpCallback callback;
    HttpOwner owner;
    char errorText[CURL_ERROR_SIZE] = {};

    // The easy handle goes before the header list it refers to. It must already be out of the
    // multi handle by now.
    ~Transfer() {
        if (easy)
            curl_easy_cleanup(easy);
        if (headers)
            curl_slist_free_all(headers);
    }
};

// Answers that are known before any transfer starts (a request curl refuses); delivered by the next
// Poll like every other answer, never from inside Send.
struct EarlyAnswer {
    Http::RequestId id;
    HttpResponse response;
    HttpCallback callback;
    HttpOwner owner;
};

struct State {
    CURLM* multi = nullptr;
    Http::RequestId nextId = 1;
    std::map<Http::RequestId, std::unique_ptr<Transfer>> transfers;
    std::vector<EarlyAnswer> early;
    std::optional<bool> reachabilityOverride;
    std::function<double()> clockOverride;

    // Built on the first use of state(), which also registers the polling hook, so no separate
    // start-up call is needed.
    State() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
        // A screen full of profile pictures queues its downloads instead of opening a socket each.
        curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, 6L);
        curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, 16L);
        // Replies reach the game at the start of a frame, with the other outside events.
        Application::AddHook(FramePhase::Input, [] { Http::Poll(); });
    }
    // Takes curl down from the inside out: handles leave the multi handle, the transfers free
    // them, then the multi handle and the library itself close.
    ~State() {
        for (auto& [id, transfer] : transfers)
            curl_multi_remove_handle(multi, transfer->easy);
        transfers.clear();
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }
};

State& state() {
    static State s;
    return s;
}

// Deadlines are both set and checked on this clock. The steady clock does not jump when the
// device's date is changed.
double HttpNow() {
    State& s = state();
    if (s.clockOverride)
        return s.clockOverride();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char can hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The host of "scheme://[user@]host[:port][/...]", brackets of an IPv6 literal removed.
std::string HostOf(std::string_view rest) {
    // The path is cut off first, so that an @ inside it is not taken for the end of a user part:
    // "host/a@b" gives "host".
    rest = rest.substr(0, rest.find_first_of("/?#"));
    // The last @ ends the user part, so "localhost@other" gives "other" and cannot pass as
    // loopback.
    if (size_t at = rest.rfind('@'); at != std::string_view::npos)
        rest = rest.substr(at + 1);
    // An IPv6 literal has colons of its own, so it is read up to its bracket before the port
    // split: "[::1]:80" gives "::1". Without a closing bracket the host is empty, which the
    // address rule refuses.
    if (!rest.empty() && rest.front() == '[') {
        size_t close = rest.find(']');
        return close == std::string_view::npos ? std::string() : Lower(rest.substr(1, close - 1));
    }
    return Lower(rest.substr(0, rest.find(':')));
}

// Expects the form HostOf returns: lower case, without port or brackets.
bool IsLoopback(const std::string& host) {
    if (host == "localhost" || host == "::1")
        return true;
    // 127.a.b.c with four decimal parts.
    if (host.rfind("127.", 0) != 0)
        return false;
    // Counting starts at 2, for the 127 already matched and the part now being read; the two dots
    // in "0.0.1" bring it to 4. A host name that merely begins with "127." fails at its first
    // letter.
    int parts = 2, digits = 0;
    for (char c : host.substr(4)) {
        if (c == '.') {
            if (digits == 0)
                return false;
            ++parts;
            digits = 0;
        } else if (std::isdigit(static_cast<unsigned char>(c)) && digits < 3) {
            ++digits;
        } else {
            return false;
        }
    }
    return parts == 4 && digits > 0;
}

// The address a finished transfer was redirected to, when it is one to follow; "" otherwise.
std::string RedirectToFollow(Transfer& transfer) {
    long status = 0;
    char* location = nullptr;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    // curl reports the redirect target as an absolute address, also when the server sent a
    // relative one. When any test fails, the 3xx reply is handed to the caller as an ordinary
    // answer.
    if (status < 300 || status > 399 || transfer.redirectsLeft <= 0 ||
        curl_easy_getinfo(transfer.easy, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || !location ||
        !Http::IsAllowedAddress(location))
        return {};
    // Copied into a string here, because the text belongs to the easy handle, which is about to be
    // given a new address.
    return location;
}

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    // Checked before appending, so the body never grows past the limit. With a limit of 100 and 90
    // bytes held, 10 more fit and 11 end the transfer.
    if (transfer->maxBytes != 0 && transfer->body.size() + bytes > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0; // makes curl end the transfer with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// The owner is asked at the last moment, after earlier callbacks of the same Poll have run, since
// one of those may have ended it. A request without an owner function is delivered regardless.
void Deliver(const HttpCallback& callback, const HttpOwner& owner, const HttpResponse& response) {
    if (!callback)
        return;
    if (owner && !owner())
        return;
    callback(response);
}

// completed means that the exchange finished, whatever the status: a 404 counts as completed and
// carries its body.
HttpResponse Finish(Transfer& transfer, CURLcode result) {
    HttpResponse response;
    if (result == CURLE_OK) {
        response.completed = true;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
        response.body = std::move(transfer.body);
    } else if (transfer.tooLarge) {
        response.error = "reply larger than " + std::to_string(transfer.maxBytes) + " bytes";
    } else {
        response.error = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(result);
    }
    return response;
}

} // namespace

Http::RequestId Http::Send(HttpRequest request, HttpCallback callback, HttpOwner owner) {
    State& s = state();
    // Taken before any check, so a refused request has an id too and Cancel can drop its waiting
    // answer.
    RequestId id = s.nextId++;
    auto fail = [&](std::string why) {
        HttpResponse response;
        response.error = std::move(why);
        s.early.push_back({id, std::move(response), std::move(callback), std::move(owner)});
        return id;
    };

    if (!IsAllowedAddress(request.url))
        return fail("address refused (https only, or http on loopback)");
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->maxBytes = request.maxBytes;
    transfer->redirectsLeft = request.maxRedirects;
    transfer->sendOnLeaving = request.sendOnLeaving;
    transfer->timeoutSeconds = request.timeoutSeconds;
    // Counted from Send and not renewed by redirects, so time spent queued for a connection and
    // every further hop come out of the same allowance.
    if (request.timeoutSeconds > 0)
        transfer->deadline = HttpNow() + request.timeoutSeconds;
    transfer->callback = std::move(callback);
    transfer->owner = std::move(owner);
    transfer->easy = curl_easy_init();
    if (!transfer->easy)
        return fail("cannot start a transfer");
    CURL* easy = transfer->easy;

    // curl copies string options, so the request may go away when Send returns.
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // Addresses come from outside (profiles, server replies): never let one reach a local file or
    // another protocol. Redirects are followed here, one by one, each only under the address rule;
    // curl itself follows none, so a body is never sent on to another address.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps curl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    // Lets Poll get from a finished curl handle back to its transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    // Stops a reply early when the server announces too large a size; WriteBody covers replies
    // that announce none.
    if (request.maxBytes > 0)
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));

    if (request.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The size must be set before the copy: curl copies that many bytes, and would otherwise
        // stop at the first zero byte.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.data());
    } else if (request.method != "GET") {
        // Setting a body makes curl prepare a POST; the custom method replaces only the word sent.
        // A body given with GET is ignored.
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        if (!request.body.empty()) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.data());
        }
    }
    for (const auto& [name, value] : request.headers) {
        std::string line = name + ": " + value;
        // A failed append returns null and leaves the old list intact, so the result is held apart
        // until it is known to be good; otherwise the old list would be lost and never freed.
        curl_slist* grown = curl_slist_append(transfer->headers, line.c_str());
        if (!grown)
            return fail("cannot add a header");
        transfer->headers = grown;
    }
    // curl keeps the pointer and does not copy the list, which is why the transfer owns it.
    if (transfer->headers)
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    if (curl_multi_add_handle(s.multi, easy) != CURLM_OK)
        return fail("cannot queue the transfer");
    s.transfers.emplace(id, std::move(transfer));
    return id;
}

Http::RequestId Http::Get(std::string url, HttpCallback callback, HttpOwner owner, int timeoutSeconds) {
    HttpRequest request;
    request.url = std::move(url);
    request.timeoutSeconds = timeoutSeconds;
    request.maxRedirects = kMaxRedirects;
    return Send(std::move(request), std::move(callback), std::move(owner));
}

Http::RequestId Http::Post(std::string url, std::string body,
                           std::vector<std::pair<std::string, std::string>> headers, HttpCallback callback,
                           HttpOwner owner, int timeoutSeconds) {
    HttpRequest request;
    request.method = "POST";
    request.url = std::move(url);
    request.body = std::move(body);
    request.headers = std::move(headers);
    request.timeoutSeconds = timeoutSeconds;
    return Send(std::move(request), std::move(callback), std::move(owner));
}

// The callback gets a null picture when the request failed or the body could not be decoded. The
// picture is a local of the wrapper, so the pointer is good only during the call.
Http::RequestId Http::GetPicture(std::string url, HttpPictureCallback callback, HttpOwner owner,
                                 int timeoutSeconds, size_t maxBytes, uint64_t maxPixels) {
    HttpRequest request;
    request.url = std::move(url);
    request.timeoutSeconds = timeoutSeconds;
    request.maxBytes = maxBytes;
    request.maxRedirects = kMaxRedirects;
    // Decoding waits for the answer, so a picture whose owner is gone is never decoded.
    auto decodeThenCall = [callback = std::move(callback), maxPixels](const HttpResponse& response) {
        if (!callback)
            return;
        std::optional<Picture> picture;
        if (response.Succeeded())
            picture = Picture::Decode(response.body, maxPixels);
        callback(response, picture ? &*picture : nullptr);
    };
    return Send(std::move(request), std::move(decodeThenCall), std::move(owner));
}

// Drops the request without calling its callback; an unknown id does nothing. An answer that Poll
// has already taken out for delivery is in neither table and is not affected.
void Http::Cancel(RequestId id) {
    State& s = state();
    auto it = s.transfers.find(id);
    if (it != s.transfers.end()) {
        curl_multi_remove_handle(s.multi, it->second->easy);
        s.transfers.erase(it);
    }
    std::erase_if(s.early, [id](const EarlyAnswer& a) { return a.id == id; });
}

void Http::CancelAll() {
    State& s = state();
    for (auto& [id, transfer] : s.transfers)
        curl_multi_remove_handle(s.multi, transfer->easy);
    s.transfers.clear();
    s.early.clear();
}

// Works in two stages: first it collects the answers and brings the tables up to date, then it
// calls out. A request sent from a callback therefore waits for a later Poll.
void Http::Poll() {
    State& s = state();
    // Callbacks may start or cancel requests, so the answers are first taken out of the tables.
    struct Ready {
        std::unique_ptr<Transfer> transfer;
        HttpResponse response;
    };
    std::vector<EarlyAnswer> early = std::move(s.early);
    s.early.clear();
    std::vector<Ready> ready;
    // Moves ownership out before erasing the entry, so the transfer survives until its callback
    // has run. The returned reference holds only until the next push_back.
    auto take = [&](std::map<RequestId, std::unique_ptr<Transfer>>::iterator it) -> Ready& {
        ready.push_back({std::move(it->second), {}});
        s.transfers.erase(it);
        return ready.back();
    };
    if (!s.transfers.empty()) {
        int running = 0;
        curl_multi_perform(s.multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(s.multi, &queued)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            Transfer* done = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
            // Read before the handle is removed, because removal invalidates the message.
            CURLcode result = message->data.result;
            curl_multi_remove_handle(s.multi, message->easy_handle);
            auto it = done ? s.transfers.find(done->id) : s.transfers.end();
            if (it == s.transfers.end())
                continue;
            if (std::string next = result == CURLE_OK ? RedirectToFollow(*done) : std::string();
                !next.empty()) {
                // The same transfer goes round again under its old id, with the redirect reply's
                // own body thrown away. It was removed from the multi handle above, which adding
                // it again requires.
                --done->redirectsLeft;
                done->body.clear();
                curl_easy_setopt(done->easy, CURLOPT_URL, next.c_str());
                if (curl_multi_add_handle(s.multi, done->easy) == CURLM_OK)
                    continue;
            }
            Ready& r = take(it);
            r.response = Finish(*r.transfer, result);
        }
        // Deadlines are checked after finished transfers are taken out, so a reply that completes
        // in the same Poll as its deadline still counts.
        const double now = HttpNow();
        for (auto it = s.transfers.begin(); it != s.transfers.end();) {
            // Taken before the entry may be erased; erasing from a map leaves iterators to other
            // entries valid.
            auto next = std::next(it);
            if (it->second->deadline > 0 && now >= it->second->deadline) {
                curl_multi_remove_handle(s.multi, it->second->easy);
                Ready& r = take(it);
                r.response.error = "timed out after " + std::to_string(r.transfer->timeoutSeconds) + " s";
            }
            it = next;
        }
    }
    for (auto& answer : early)
        Deliver(answer.callback, answer.owner, answer.response);
    for (auto& r : ready)
        Deliver(r.transfer->callback, r.transfer->owner, r.response);
}

size_t Http::PendingCount() {
    State& s = state();
    return s.transfers.size() + s.early.size();
}

// Gives only the requests marked sendOnLeaving a chance to finish and drops the others without a
// callback. Returns false when time runs out, with the remaining transfers still in the table. It
// measures on the real steady clock, so an overridden clock that stands still cannot keep it
// waiting.
bool Http::FinishPending(double maxSeconds) {
    using Clock = std::chrono::steady_clock;
    constexpr long long kSliceMs = 20;
    auto deadline = Clock::now() + std::chrono::duration<double>(maxSeconds);
    State& s = state();
    for (auto it = s.transfers.begin(); it != s.transfers.end();) {
        auto next = std::next(it);
        if (!it->second->sendOnLeaving) {
            curl_multi_remove_handle(s.multi, it->second->easy);
            s.transfers.erase(it);
        }
        it = next;
    }
    s.early.clear();
    // One round runs before the time check, so even maxSeconds = 0 moves the transfers on once.
    Poll();
    while (PendingCount() > 0) {
        long long left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        // Sleeps until a socket has work, but at most 20 ms, so Poll keeps checking the deadlines;
        // with 7 ms left it waits no longer than 7.
        curl_multi_poll(state().multi, nullptr, 0, static_cast<int>(std::min(left, kSliceMs)), nullptr);
        Poll();
    }
    return true;
}

// Looks only at the device's interfaces and sends nothing: true means that one other than loopback
// is up, running and has an IP address, not that a server answers.
bool Http::IsNetworkReachable() {
    State& s = state();
    if (s.reachabilityOverride)
        return *s.reachabilityOverride;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    bool found = false;
    for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
        // An interface can be listed without an address, so the null test has to come before the
        // family is read.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) ||
            !(a->ifa_flags & IFF_RUNNING))
            continue;
        found = a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6;
    }
    freeifaddrs(list);
    return found;
}

void Http::SetReachabilityOverride(std::optional<bool> reachable) {
    state().reachabilityOverride = reachable;
}

// An empty function brings the steady clock back.
void Http::SetClockOverride(std::function<double()> clock) {
    state().clockOverride = std::move(clock);
}

// Applied to the first address and again to each redirect. The scheme is compared in lower case,
// so "HTTPS" passes too; https needs a host that is not empty, http needs a loopback host, and
// other schemes are refused.
bool Http::IsAllowedAddress(std::string_view url) {
    std::string lower = Lower(url);
    if (lower.rfind("https://", 0) == 0)
        return !HostOf(std::string_view(lower).substr(8)).empty();
    if (lower.rfind("http://", 0) == 0)
        return IsLoopback(HostOf(std::string_view(lower).substr(7)));
    return false;
}

// Holds the owner weakly, so a pending request does not keep it alive. An empty weak_ptr counts as
// expired, and its answers are dropped.
HttpOwner Http::OwnedBy(std::weak_ptr<void> owner) {
    return [owner = std::move(owner)] { return !owner.expired(); };
}

} // namespace engine
