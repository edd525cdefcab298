#include "support/LocalHttpServer.h"

#include "engine/net/Http.h"

#include <chrono>
#include <stdexcept>

namespace testsupport {

LocalHttpServer::~LocalHttpServer() {
    server_.stop();
    if (thread_.joinable())
        thread_.join();
}

void LocalHttpServer::Start() {
    // One request per connection: a kept-alive connection would hold the server's stop for seconds.
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0)
        throw std::runtime_error("cannot bind a loopback port");
    // The socket already listens, so requests made before the thread runs wait in its backlog.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop() before the accept loop runs would be lost and the join would wait for ever.
    while (!server_.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

bool PollHttpUntil(const std::function<bool()>& done, int maxMilliseconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMilliseconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        engine::Http::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace testsupport
