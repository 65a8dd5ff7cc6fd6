// Runs the local game server on loopback until standard input closes (or Ctrl+C):
//   quillmoor-test-server [PORT] [--content SOURCE] [--seed S] [--bot random|ai] [--frames FILE]
//                         [--drop-result K]
// and prints the controller address to connect to. Battles against its bots are played here on
// the project's rules (battle_peer.h); each prints its line, the total comes at the end.
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include "core/user/user_services.h"
#include "server/battle_peer.h"
#include "server/test_game_server.h"
#include "sim_setup.h"

namespace {
volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) {
    stopRequested = 1;
}

template <class T>
bool number(const std::string& text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

constexpr const char* kUsage =
    "usage: quillmoor-test-server [PORT] [--content SOURCE] [--seed S] [--bot random|ai] "
    "[--frames FILE] [--drop-result K]\n";
}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    std::string content = QM_TEST_SERVER_CONTENT;
    qm::testing::BattlePeerOptions peer;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        bool ok = true;
        if (arg == "--content" && hasValue) {
            content = argv[++i];
        } else if (arg == "--seed" && hasValue) {
            ok = number(argv[++i], peer.seed);
        } else if (arg == "--bot" && hasValue) {
            const std::string bot = argv[++i];
            ok = bot == "random" || bot == "ai";
            peer.aiBot = bot == "ai";
        } else if (arg == "--frames" && hasValue) {
            peer.framesFile = argv[++i];
        } else if (arg == "--drop-result" && hasValue) {
            ok = number(argv[++i], peer.dropResult) && peer.dropResult >= 0;
        } else {
            ok = number(arg, port) && port >= 0 && port <= 65535;
        }
        if (!ok) {
            std::cerr << kUsage;
            return 2;
        }
    }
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
