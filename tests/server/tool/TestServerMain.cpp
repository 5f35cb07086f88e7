// The test game server, started by hand so that the online parts can be
// tried in the window. The API key and secret come from the environment
// (PURLOCAT_API_KEY, PURLOCAT_API_SECRET), the same variables the game reads,
// so that they are never printed.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "tests/server/DemoKingdom.h"
#include "tests/server/TestPki.h"
#include "tests/server/TestServer.h"

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

int Usage() {
    std::cerr << "usage: purlocat_test_server [--port N] [--dir DIR]\n"
                 "  PURLOCAT_API_KEY and PURLOCAT_API_SECRET must be set.\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 8443;
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "purlocat-test-server";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else if (arg == "--dir" && i + 1 < argc) {
            folder = argv[++i];
        } else {
            return Usage();
        }
    }
    testing_server::TestServer::Credentials credentials{Environment("PURLOCAT_API_KEY"),
                                                        Environment("PURLOCAT_API_SECRET")};
    if (credentials.apiKey.empty() || credentials.apiSecret.empty()) return Usage();

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        testing_server::TestPki pki(folder);
        testing_server::TestServer server(pki, credentials);
        server.Start(port);
        // A new player joins this kingdom and can attack at once.
        testing_server::SeedDemoKingdom(server);
        std::cout << "Test server on " << server.GetBaseUrl()
                  << " (Ctrl-C stops it). For the game:\n"
                  << "  export PURLOCAT_SERVER_BASE_URL=" << server.GetBaseUrl() << "\n"
                  << "  export PURLOCAT_SERVER_CA_FILE=" << pki.GetCaFile().string() << std::endl;
        int received = 0;
        sigwait(&signals, &received);
        std::cout << "Stopping; " << server.GetRequests().size() << " requests served."
                  << std::endl;
    } catch (const std::exception& error) {
        std::cerr << "purlocat_test_server: " << error.what() << std::endl;
        return 1;
    }
    return 0;
}
