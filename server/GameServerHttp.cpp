#include "GameServerHttp.h"

#include <microhttpd.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <list>
#include <mutex>

namespace {
using Clock = std::chrono::steady_clock;

// What the server keeps of one request while its body arrives, and its share of the body budget.
struct Pending {
    std::string body;
    size_t budgeted = 0;
};

MHD_Result Reply(MHD_Connection* connection, unsigned status, const std::string& body = {}) {
    MHD_Response* response =
        MHD_create_response_from_buffer(body.size(), const_cast<char*>(body.data()), MHD_RESPMEM_MUST_COPY);
    if (!response)
        return MHD_NO;
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "application/x-msgpack");
    // One request per connection: its time counts from its acceptance.
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
    MHD_Result queued = MHD_queue_response(connection, status, response);
    MHD_destroy_response(response);
    return queued;
}

// Refuses a request whose body is still arriving, and ends its connection. The library takes a reply
// only before the body or after all of it, so the refusal goes straight onto the socket, where
// nothing has been written yet, and the rest of the body is never read.
MHD_Result RefuseMidBody(MHD_Connection* connection, const char* status) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    std::string reply =
        std::string("HTTP/1.1 ") + status + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    ::send(info->connect_fd, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::shutdown(info->connect_fd, SHUT_WR);
    return MHD_NO;
}

// Whether the body announces a length past the cap: refused unread.
bool AnnouncesTooMuch(MHD_Connection* connection) {
    const char* length =
        MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
    if (!length)
        return false;
    unsigned long long bytes = 0;
    auto [end, error] = std::from_chars(length, length + std::strlen(length), bytes);
    return error != std::errc() || bytes > GameServerCaps::kMaxBodyBytes;
}
} // namespace

class GameServerHttp::Server {
public:
    Server(GameServerHandler& handler, Limits limits)
        : handler_(handler), limits_(limits), requestTime_(std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>(limits.requestSeconds))) {}

    ~Server() {
        if (listenFd_ >= 0 && !started_)
            ::close(listenFd_);
    }

    // The port bound on host (port 0: a free one); -1 when it cannot be had.
    int Bind(const std::string& host, int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        if (listenFd_ >= 0 || inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1)
            return -1;
        listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        int on = 1;
        socklen_t length = sizeof address;
        if (listenFd_ < 0 || ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
            ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listenFd_, SOMAXCONN) != 0 ||
            ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            if (listenFd_ >= 0)
                ::close(listenFd_);
            listenFd_ = -1;
            return -1;
        }
        return ntohs(address.sin_port);
    }

    // Serves until Stop(); this thread meanwhile cuts the connections whose time is up.
    bool Run() {
        if (listenFd_ < 0)
            return false;
        MHD_Daemon* daemon = MHD_start_daemon(
            MHD_USE_EPOLL_INTERNAL_THREAD | MHD_USE_ITC, 0, nullptr, nullptr, &Server::Access, this,
            MHD_OPTION_LISTEN_SOCKET, static_cast<MHD_socket>(listenFd_), MHD_OPTION_THREAD_POOL_SIZE,
            static_cast<unsigned>(limits_.workers), MHD_OPTION_CONNECTION_LIMIT, limits_.connections,
            MHD_OPTION_PER_IP_CONNECTION_LIMIT, limits_.connectionsPerPeer,
            MHD_OPTION_CONNECTION_MEMORY_LIMIT, limits_.connectionMemory, MHD_OPTION_CONNECTION_TIMEOUT,
            static_cast<unsigned>(std::ceil(limits_.requestSeconds)), MHD_OPTION_NOTIFY_CONNECTION,
            &Server::Notify, this, MHD_OPTION_NOTIFY_COMPLETED, &Server::Completed, this, MHD_OPTION_END);
        if (!daemon)
            return false;
        started_ = true;
        running_ = true;
        CutOverdueUntilStopped();
        MHD_stop_daemon(daemon);
        running_ = false;
        return true;
    }

    bool running() const { return running_; }

    void Stop() {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        wake_.notify_all();
    }

private:
    // An accepted connection and the moment its time is up.
    struct Accepted {
        int fd;
        Clock::time_point deadline;
        bool cut = false;
    };
    using Connections = std::list<Accepted>;

    // The library's own time-out counts from a connection's last activity, which a peer sending a
    // byte now and then keeps renewing; this one counts from the acceptance. The connections are
    // kept in the order they were accepted, which is the order of their deadlines.
    void CutOverdueUntilStopped() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            Clock::time_point now = Clock::now();
            while (!open_.empty() && open_.front().deadline <= now) {
                // Shut down, not closed: the library closes the socket and tells Notify, which waits
                // for this lock, so the descriptor still names this connection here.
                ::shutdown(open_.front().fd, SHUT_RDWR);
                open_.front().cut = true;
                cut_.splice(cut_.end(), open_, open_.begin());
            }
            wake_.wait_until(lock, open_.empty() ? now + requestTime_ : open_.front().deadline);
        }
    }

    static void Notify(void* self, MHD_Connection* connection, void** context,
                       MHD_ConnectionNotificationCode code) {
        static_cast<Server*>(self)->Track(connection, context, code);
    }

    void Track(MHD_Connection* connection, void** context, MHD_ConnectionNotificationCode code) {
        std::lock_guard lock(mutex_);
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            const MHD_ConnectionInfo* info =
                MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
            open_.push_back({info->connect_fd, Clock::now() + requestTime_});
            *context = new Connections::iterator(std::prev(open_.end()));
            return;
        }
        auto* accepted = static_cast<Connections::iterator*>(*context);
        if (!accepted)
            return;
        ((*accepted)->cut ? cut_ : open_).erase(*accepted);
        delete accepted;
        *context = nullptr;
    }

    static MHD_Result Access(void* self, MHD_Connection* connection, const char* url, const char* method,
                             const char*, const char* upload, size_t* uploadSize, void** context) {
        return static_cast<Server*>(self)->Serve(connection, url, method, upload, uploadSize, context);
    }

    MHD_Result Serve(MHD_Connection* connection, const char* url, const char* method, const char* upload,
                     size_t* uploadSize, void** context) {
        auto* pending = static_cast<Pending*>(*context);
        if (!pending) {
            if (std::strcmp(url, kPath) != 0 || std::strcmp(method, MHD_HTTP_METHOD_POST) != 0)
                return Reply(connection, MHD_HTTP_NOT_FOUND);
            if (AnnouncesTooMuch(connection))
                return Reply(connection, MHD_HTTP_CONTENT_TOO_LARGE);
            *context = new Pending;
            return MHD_YES;
        }
        if (*uploadSize > 0) {
            size_t piece = *uploadSize;
            *uploadSize = 0;
            if (pending->body.size() + piece > GameServerCaps::kMaxBodyBytes)
                return RefuseMidBody(connection, "413 Payload Too Large");
            if (!Budget(*pending, piece))
                return RefuseMidBody(connection, "503 Service Unavailable");
            pending->body.append(upload, piece);
            return MHD_YES;
        }
        try {
            return Reply(connection, MHD_HTTP_OK, handler_.Handle(pending->body));
        } catch (const std::exception&) {
            return Reply(connection, MHD_HTTP_INTERNAL_SERVER_ERROR);
        }
    }

    // Takes bytes of the body budget for the request; false when the budget has not that much left.
    bool Budget(Pending& pending, size_t bytes) {
        if (bodyBytes_.fetch_add(bytes) + bytes > limits_.bodyBytes) {
            bodyBytes_ -= bytes;
            return false;
        }
        pending.budgeted += bytes;
        return true;
    }

    static void Completed(void* self, MHD_Connection*, void** context, MHD_RequestTerminationCode) {
        auto* pending = static_cast<Pending*>(*context);
        if (!pending)
            return;
        static_cast<Server*>(self)->bodyBytes_ -= pending->budgeted;
        delete pending;
        *context = nullptr;
    }

    GameServerHandler& handler_;
    Limits limits_;
    Clock::duration requestTime_;
    int listenFd_ = -1;
    // The library owns the listening socket once started, and closes it when stopped.
    bool started_ = false;
    std::atomic<bool> running_ = false;
    std::atomic<size_t> bodyBytes_ = 0;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    // Accepted and still within their time, in order of acceptance; and those cut, until closed.
    Connections open_;
    Connections cut_;
};

GameServerHttp::GameServerHttp(GameServerHandler& handler, Limits limits)
    : server_(std::make_unique<Server>(handler, limits)) {}

GameServerHttp::~GameServerHttp() = default;

bool GameServerHttp::Listen(const std::string& host, int port) {
    return server_->Bind(host, port) > 0 && server_->Run();
}

int GameServerHttp::BindToAnyPort(const std::string& host) {
    return server_->Bind(host, 0);
}

bool GameServerHttp::ListenAfterBind() {
    return server_->Run();
}

bool GameServerHttp::IsRunning() const {
    return server_->running();
}

void GameServerHttp::Stop() {
    server_->Stop();
}
