#pragma once

#include "GameServerHandler.h"

#include <cstddef>
#include <memory>
#include <string>

// The game server's HTTP side, on GNU libmicrohttpd: the one endpoint served by a few event-loop
// threads (epoll), each watching many connections, so idle or slow peers cost a little memory and no
// thread. Every request, headers and body, must arrive and be answered within its time from the moment
// its connection was accepted, however slowly its bytes come; each connection serves one request. The
// request line and headers must fit in the connection's memory (a longer line, or more headers, is
// answered with an error and the connection closed); a body past the handler's cap, chunked or not, is
// refused with 413 as soon as it passes the cap, before the rest of it is read; and the bodies being
// received at one time share one budget, past which a request is answered 503.
class GameServerHttp {
public:
    static constexpr const char* kPath = "/api2/jux/pack";

    struct Limits {
        // From a connection's acceptance to its reply's last byte.
        double requestSeconds = 10;
        size_t workers = 8;
        // Open connections in all, and from one peer address.
        unsigned connections = 4096;
        unsigned connectionsPerPeer = 2048;
        // What the library may hold for one connection: its request line and headers, its buffers.
        size_t connectionMemory = 16 * 1024;
        // The request bodies being received, all connections together.
        size_t bodyBytes = 16 * 1024 * 1024;
    };

    GameServerHttp(GameServerHandler& handler, Limits limits);
    ~GameServerHttp();
    GameServerHttp(const GameServerHttp&) = delete;
    GameServerHttp& operator=(const GameServerHttp&) = delete;

    // Serves until Stop(); false when the port cannot be had.
    bool Listen(const std::string& host, int port);
    // A free port of host, bound now; ListenAfterBind then serves it until Stop(). -1 on failure.
    int BindToAnyPort(const std::string& host);
    bool ListenAfterBind();
    bool IsRunning() const;
    void Stop();

private:
    class Server;
    std::unique_ptr<Server> server_;
};
