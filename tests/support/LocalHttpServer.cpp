#include "support/LocalHttpServer.h"

#include "engine/net/Http.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <chrono>
#include <stdexcept>

namespace testsupport {

LocalHttpServer::~LocalHttpServer() {
    server_.stop();
    if (thread_.joinable())
        thread_.join();
}

void LocalHttpServer::Start(const std::string& address) {
    // One request per connection: a kept-alive connection would hold the server's stop for seconds.
    server_.set_keep_alive_max_count(1);
    address_ = address;
    port_ = server_.bind_to_any_port(address);
    if (port_ <= 0)
        throw std::runtime_error("cannot bind a port on " + address);
    // The socket already listens, so requests made before the thread runs wait in its backlog.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop() before the accept loop runs would be lost and the join would wait for ever.
    while (!server_.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return "http://" + address_ + ":" + std::to_string(port_) + path;
}

std::string LocalHttpServer::OffLoopbackAddress() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return {};
    std::string found;
    for (ifaddrs* a = list; a && found.empty(); a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET || (a->ifa_flags & IFF_LOOPBACK) ||
            !(a->ifa_flags & IFF_UP))
            continue;
        char text[INET_ADDRSTRLEN] = {};
        if (inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr, text, sizeof text))
            found = text;
    }
    freeifaddrs(list);
    return found;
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
