#pragma once

#include "GameServerHandler.h"

#include <cstddef>
#include <memory>
#include <string>

// The game server's HTTP side: the one endpoint on a pool of worker threads, one request per
// connection. Every request, headers and body, must arrive and be answered within its time, however
// slowly its bytes come, so a few slow peers hold a few workers for a few seconds and never all of
// them for ever. A body past the handler's cap, chunked or not, is refused with 413 as soon as it
// passes the cap, before the rest of it is read.
class GameServerHttp {
public:
    static constexpr const char* kPath = "/api2/jux/pack";

    struct Limits {
        // From a connection's first byte to its reply's last.
        double requestSeconds = 10;
        size_t workers = 64;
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
