// Runs the local game server on loopback until standard input closes (or Ctrl+C):
//   quillmoor-test-server [PORT] [--content SOURCE] [--seed S] [--bot random|ai] [--frames FILE]
//                         [--drop-result K]
// and prints the controller address to connect to. Battles against its bots are played here on
// the project's rules (battle_peer.h); each prints its line, the total comes at the end.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include "core/user/user_services.h"
#include "platform/command_line.h"
#include "server/battle_peer.h"
#include "server/test_game_server.h"
#include "sim_setup.h"

namespace {
volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) {
    stopRequested = 1;
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Runs the local game server on loopback until standard input closes.",
                 "quillmoor-test-server");
    app.footer(
        "usage: quillmoor-test-server [PORT] [--content SOURCE] [--seed S] [--bot random|ai]\n"
        "       [--frames FILE] [--drop-result K]     (PORT 0 or nothing: a free port)");
    int port = 0;
    std::string content = QM_TEST_SERVER_CONTENT;
    std::string bot = "random";
    qm::testing::BattlePeerOptions peer;
    app.add_option("PORT", port, "the port to listen on")->check(CLI::Range(0, 65535));
    app.add_option("--content", content, "the content folder or archive the battles use");
    app.add_option("--seed", peer.seed, "battle i (from 0) is made from seed S+i");
    app.add_option("--bot", bot, "how the bot plays")->check(CLI::IsMember({"random", "ai"}));
    app.add_option("--frames", peer.framesFile, "appends every received frame, one a line");
    app.add_option("--drop-result", peer.dropResult, "withholds every K-th live result")
        ->check(CLI::NonNegativeNumber);
    if (const auto done = qm::platform::parseCommandLine(app, argc, argv))
        return qm::platform::finish(*done);
    peer.aiBot = bot == "ai";
    try {
        qm::sim::installContent(content);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    // The computer player reads the champions' unlocked blood abilities from the levels.
    if (peer.aiBot)
        qm::UserServices::installCardServices();
    qm::testing::TestGameServer server;
    if (!server.start(static_cast<std::uint16_t>(port))) {
        std::cerr << "cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    qm::testing::BattlePeer battles(server, peer, std::cout);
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
    while (!stopRequested) {
        battles.tick();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    server.stop();
    battles.printTotal();
    return 0;
}
