// Runs the local game server on loopback until standard input closes (or Ctrl+C):
//   quillmoor-test-server [PORT]     (0 or nothing: a free port)
// and prints the controller address to connect to.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include "platform/command_line.h"
#include "server/test_game_server.h"

namespace {
volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) {
    stopRequested = 1;
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Runs the local game server on loopback until standard input closes.",
                 "quillmoor-test-server");
    app.footer("usage: quillmoor-test-server [PORT]     (0 or nothing: a free port)");
    int port = 0;
    app.add_option("PORT", port, "the port to listen on")->check(CLI::Range(0, 65535));
    if (const auto done = qm::platform::parseCommandLine(app, argc, argv))
        return qm::platform::finish(*done);
    qm::testing::TestGameServer server;
    if (!server.start(static_cast<std::uint16_t>(port))) {
        std::cerr << "cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::cout << server.url() << std::endl;
    // Standard input is read on a thread of its own so that a signal also ends the wait.
    std::thread reader([] {
        std::string line;
        while (std::getline(std::cin, line)) {
        }
        stopRequested = 1;
    });
    reader.detach();
    while (!stopRequested)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    server.stop();
    return 0;
}
