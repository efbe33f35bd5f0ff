// The update server's stand-in as a program of its own, for a developer's
// online run: serves a folder over HTTPS on 127.0.0.1 until it is ended.
//   zy_update_standin <folder> <certificate folder of make-certificates.sh>
// Prints the base URL to give the program (ZYMORA_UPDATE_URL).
#include <csignal>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "StandInServer.h"
#include "UpdateStandIn.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

void Stop(int) { g_stop = 1; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <folder> <certificate folder>\n", argv[0]);
        return 2;
    }
    const std::string certificates = std::string(argv[2]) + "/";
    StandInServer server(certificates + "server.pem", certificates + "server.key");
    if (!server.IsRunning()) {
        std::fprintf(stderr, "%s: cannot serve HTTPS on 127.0.0.1 with %s\n", argv[0], certificates.c_str());
        return 1;
    }
    UpdateStandIn updates(server, argv[1]);
    std::signal(SIGINT, Stop);
    std::signal(SIGTERM, Stop);
    std::printf("%s\n", server.BaseUrl().c_str());
    std::fflush(stdout);
    while (!g_stop)
        pause();
    return 0;
}
