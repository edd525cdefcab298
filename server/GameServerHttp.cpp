#include "GameServerHttp.h"

#include <httplib.h>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstring>

namespace {
using Clock = std::chrono::steady_clock;

// A connection's socket whose every wait, for reading or for writing, ends at one deadline. The
// library's own time-out counts from each read, so a peer sending a byte now and then would never
// meet it; this one counts from the connection's start.
class DeadlineStream : public httplib::Stream {
public:
    DeadlineStream(socket_t sock, Clock::time_point deadline) : sock_(sock), deadline_(deadline) {}

    bool is_readable() const override { return next_ < end_ || Wait(POLLIN); }
    bool is_writable() const override { return Wait(POLLOUT); }

    // Buffered: the library reads the request line and headers one byte at a time.
    ssize_t read(char* ptr, size_t size) override {
        if (next_ == end_) {
            if (!Wait(POLLIN))
                return -1;
            ssize_t got = Retrying([&] { return ::recv(sock_, buffer_, sizeof buffer_, 0); });
            if (got <= 0)
                return got;
            next_ = 0;
            end_ = static_cast<size_t>(got);
        }
        size_t n = std::min(size, end_ - next_);
        std::memcpy(ptr, buffer_ + next_, n);
        next_ += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!Wait(POLLOUT))
            return -1;
        return Retrying([&] { return ::send(sock_, ptr, size, MSG_NOSIGNAL); });
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        Address(::getpeername, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        Address(::getsockname, ip, port);
    }
    socket_t socket() const override { return sock_; }

private:
    // Whether the socket is ready for events before the deadline.
    bool Wait(short events) const {
        for (;;) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
            if (left <= 0)
                return false;
            pollfd watched{sock_, events, 0};
            int ready = ::poll(&watched, 1, static_cast<int>(std::min<long long>(left, INT_MAX)));
            if (ready > 0)
                return true;
            if (ready == 0 || errno != EINTR)
                return false;
        }
    }

    template <typename Call> static ssize_t Retrying(Call call) {
        ssize_t result;
        do
            result = call();
        while (result < 0 && errno == EINTR);
        return result;
    }

    template <typename Name> void Address(Name name, std::string& ip, int& port) const {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        char host[NI_MAXHOST] = {};
        char service[NI_MAXSERV] = {};
        if (name(sock_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
            getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host, sizeof host, service,
                        sizeof service, NI_NUMERICHOST | NI_NUMERICSERV) != 0)
            return;
        ip = host;
        port = std::atoi(service);
    }

    socket_t sock_;
    Clock::time_point deadline_;
    char buffer_[4096];
    size_t next_ = 0;
    size_t end_ = 0;
};

// Whether the body announces a length past the cap: refused unread.
bool AnnouncesTooMuch(const httplib::Request& request) {
    std::string length = request.get_header_value("Content-Length");
    unsigned long long bytes = 0;
    auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), bytes);
    return !length.empty() && (error != std::errc() || bytes > GameServerHandler::kMaxBodyBytes);
}

// The body up to the cap; none when it passed the cap (tooLarge) or did not arrive whole.
std::optional<std::string> ReadBody(const httplib::Request& request, const httplib::ContentReader& read,
                                    bool& tooLarge) {
    tooLarge = AnnouncesTooMuch(request);
    if (tooLarge)
        return std::nullopt;
    std::string body;
    bool whole = read([&](const char* data, size_t length) {
        tooLarge = body.size() + length > GameServerHandler::kMaxBodyBytes;
        if (!tooLarge)
            body.append(data, length);
        return !tooLarge;
    });
    if (!whole)
        return std::nullopt;
    return body;
}
} // namespace

class GameServerHttp::Server : public httplib::Server {
public:
    explicit Server(double requestSeconds)
        : requestTime_(
              std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(requestSeconds))) {}

    // The library listens with a backlog of a handful: a burst of clients connecting at once would
    // see their connections dropped and retried a second later.
    bool WidenBacklog() { return ::listen(svr_sock_, SOMAXCONN) == 0; }

private:
    // One request per connection, under the connection's deadline; a kept-alive idle connection
    // would hold its worker too.
    bool process_and_close_socket(socket_t sock) override {
        DeadlineStream stream(sock, Clock::now() + requestTime_);
        bool closed = false;
        bool served = process_request(stream, /*close_connection=*/true, closed, nullptr);
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return served;
    }

    Clock::duration requestTime_;
};

GameServerHttp::GameServerHttp(GameServerHandler& handler, Limits limits)
    : server_(std::make_unique<Server>(limits.requestSeconds)) {
    size_t workers = std::max<size_t>(1, limits.workers);
    server_->new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    server_->Post(kPath, [&handler](const httplib::Request& request, httplib::Response& response,
                                    const httplib::ContentReader& read) {
        bool tooLarge = false;
        std::optional<std::string> body = ReadBody(request, read, tooLarge);
        if (!body) {
            response.status = tooLarge ? 413 : 400;
            return;
        }
        response.set_content(handler.Handle(*body), "application/x-msgpack");
    });
}

GameServerHttp::~GameServerHttp() = default;

bool GameServerHttp::Listen(const std::string& host, int port) {
    return server_->bind_to_port(host, port) && server_->WidenBacklog() && server_->listen_after_bind();
}

int GameServerHttp::BindToAnyPort(const std::string& host) {
    int port = server_->bind_to_any_port(host);
    return port > 0 && server_->WidenBacklog() ? port : -1;
}

bool GameServerHttp::ListenAfterBind() {
    return server_->listen_after_bind();
}

bool GameServerHttp::IsRunning() const {
    return server_->is_running();
}

void GameServerHttp::Stop() {
    server_->stop();
}
