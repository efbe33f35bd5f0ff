// The recipe-sharing service's stand-in as a program of its own, for a
// developer's online run: serves HTTPS on 127.0.0.1 until it is ended.
//   zy_sharing_standin <certificate folder of make-certificates.sh> [<user> <password> [<quota>]]
// Without an account it makes the sample account "brewer" with a fresh
// password and three shared recipes. Prints the base URL to give the program
// (ZYMORA_CLOUD_URL), then the user name and the password.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include <unistd.h>

#include "SharingStandIn.h"
#include "StandInServer.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

void Stop(int) { g_stop = 1; }

std::string FreshPassword() {
    static const char letters[] = "abcdefghijkmnpqrstuvwxyz23456789";
    std::random_device random;
    std::string password;
    for (int i = 0; i < 12; ++i)
        password += letters[random() % (sizeof letters - 1)];
    return password;
}

SharingStandIn::Recipe SampleRecipe(const std::string& name, const std::string& style, const std::string& type) {
    SharingStandIn::Recipe recipe;
    recipe.values = {{"name", name},   {"stylename", style}, {"type", type},      {"brewer", "Sample Brewer"},
                     {"private", "0"}, {"batchsize", "640"}, {"estog", "1.052"},  {"estfg", "1.012"},
                     {"ibu", "35"},    {"color", "8"},       {"boilsize", "768"}, {"boiltime", "60"}};
    recipe.xml = SharingStandIn::RecipeXml(name);
    return recipe;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s <certificate folder> [<user> <password> [<quota>]]\n", argv[0]);
        return 2;
    }
    const std::string certificates = std::string(argv[1]) + "/";
    StandInServer server(certificates + "server.pem", certificates + "server.key");
    if (!server.IsRunning()) {
        std::fprintf(stderr, "%s: cannot serve HTTPS on 127.0.0.1 with %s\n", argv[0], certificates.c_str());
        return 1;
    }
    SharingStandIn sharing(server);
    std::string user = "brewer";
    std::string password;
    if (argc >= 4) {
        user = argv[2];
        password = argv[3];
        sharing.AddAccount(user, password, argc == 5 ? std::atoi(argv[4]) : SharingStandIn::kDefaultQuota);
    } else {
        password = FreshPassword();
        sharing.AddAccount(user, password);
        sharing.Share(user, SampleRecipe("Harvest Pale Ale", "American Pale Ale", "2"));
        sharing.Share(user, SampleRecipe("Winter Porter", "Robust Porter", "2"));
        sharing.Share(user, SampleRecipe("Quick Wheat", "American Wheat Beer", "0"));
    }
    std::signal(SIGINT, Stop);
    std::signal(SIGTERM, Stop);
    std::printf("%s\n%s\n%s\n", server.BaseUrl().c_str(), user.c_str(), password.c_str());
    std::fflush(stdout);
    while (!g_stop)
        pause();
    return 0;
}
