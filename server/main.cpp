// starlane-server: the local game server. Serves the game's one endpoint on loopback with its data in
// one SQLite file.
//   starlane-server [--port 8080] [--db starlane-server.db] [--admin]
#include "GameServerHandler.h"
#include "GameServerHttp.h"
#include "GameServerStore.h"

#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {
// A port of 1 to 65535 written as a whole decimal number; none for anything else.
std::optional<int> ParsePort(const char* text) {
    int port = 0;
    const char* end = text + std::strlen(text);
    auto [stop, error] = std::from_chars(text, end, port);
    if (error != std::errc() || stop != end || port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

// Each connection takes a descriptor: the soft limit is raised as far as the hard one allows, and
// the server takes no more connections than the descriptors left after its own few.
unsigned ConnectionsWithinDescriptors(unsigned wanted) {
    constexpr rlim_t kOwnDescriptors = 64;
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0)
        return wanted;
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    getrlimit(RLIMIT_NOFILE, &files);
    if (files.rlim_cur == RLIM_INFINITY)
        return wanted;
    return static_cast<unsigned>(
        std::clamp<rlim_t>(files.rlim_cur - std::min(files.rlim_cur, kOwnDescriptors), 1, wanted));
}
} // namespace

int main(int argc, char** argv) {
    std::signal(SIGXFSZ, SIG_IGN); // a file-size limit fails the store's write (status 4), not the server
    int port = 8080;
    std::string db = "starlane-server.db";
    bool admin = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            std::optional<int> given = ParsePort(argv[++i]);
            if (!given) {
                std::fprintf(stderr, "starlane-server: --port takes a number from 1 to 65535, not \"%s\"\n",
                             argv[i]);
                return 2;
            }
            port = *given;
        } else if (arg == "--db" && i + 1 < argc)
            db = argv[++i];
        else if (arg == "--admin")
            admin = true;
        else {
            std::fprintf(stderr, "usage: starlane-server [--port N] [--db FILE] [--admin]\n");
            return 2;
        }
    }
    try {
        GameServerStore store(db);
        GameServerHandler handler(store, admin);
        GameServerHttp::Limits limits;
        limits.connections = ConnectionsWithinDescriptors(limits.connections);
        limits.connectionsPerPeer = std::min(limits.connectionsPerPeer, limits.connections);
        GameServerHttp server(handler, limits);
        std::printf("starlane-server on 127.0.0.1:%d, data in %s%s\n", port, db.c_str(),
                    admin ? ", admin requests served" : "");
        std::fflush(stdout);
        if (!server.Listen("127.0.0.1", port)) {
            std::fprintf(stderr, "cannot listen on 127.0.0.1:%d\n", port);
            return 1;
        }
    } catch (const GameServerStore::StoreError& e) {
        std::fprintf(stderr, "database %s: %s\n", db.c_str(), e.what());
        return 1;
    }
    return 0;
}
