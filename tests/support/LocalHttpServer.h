#pragma once

#include <httplib.h>

#include <functional>
#include <string>
#include <thread>

namespace testsupport {

// A cpp-httplib server on a free port of the loopback address (or of another of the machine's own),
// running on its own thread for the life of the object (only tests start threads). Register the routes
// on server() before Start().
class LocalHttpServer {
public:
    LocalHttpServer() = default;
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& server() { return server_; }
    void Start(const std::string& address = "127.0.0.1");
    // "http://<address>:<port>" followed by path.
    std::string Url(const std::string& path) const;
    // An IPv4 address of this machine off the loopback interface; "" when it has none.
    static std::string OffLoopbackAddress();

private:
    httplib::Server server_;
    std::thread thread_;
    std::string address_;
    int port_ = 0;
};

// Polls the engine's HTTP client until done() holds or a few seconds have passed; false on time-out.
bool PollHttpUntil(const std::function<bool()>& done, int maxMilliseconds = 5000);

} // namespace testsupport
