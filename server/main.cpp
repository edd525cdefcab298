// starlane-server: the local game server. Serves the game's one endpoint on loopback with its data in
// one SQLite file.
//   starlane-server [--port 8080] [--db starlane-server.db] [--admin]
#include "GameServerHandler.h"
#include "GameServerHttp.h"
#include "GameServerStore.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    std::signal(SIGXFSZ, SIG_IGN); // a file-size limit fails the store's write (status 4), not the server
    int port = 8080;
    std::string db = "starlane-server.db";
    bool admin = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc)
            port = std::atoi(argv[++i]);
        else if (arg == "--db" && i + 1 < argc)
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
        GameServerHttp server(handler, GameServerHttp::Limits{});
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
