// Runs the local game server on loopback until standard input closes (or Ctrl+C):
//   quillmoor-test-server [PORT] [--http-root DIR] [--script FILE]
// It prints the controller address to connect to and, with --http-root, the address of the HTTP
// server that serves DIR as its second line. Each line of standard input is a command (see
// server_script.h); a bad one is reported on standard error and the server goes on.
#include <charconv>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "server/http_fixture_server.h"
#include "server/server_script.h"
#include "server/test_game_server.h"

namespace {
volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) {
    stopRequested = 1;
}

int usage() {
    std::cerr << "usage: quillmoor-test-server [PORT] [--http-root DIR] [--script FILE]\n";
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    std::optional<std::string> httpRoot;
    std::optional<std::string> script;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--http-root" || arg == "--script") && i + 1 < argc) {
            (arg == "--http-root" ? httpRoot : script) = argv[++i];
            continue;
        }
        const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), port);
        if (ec != std::errc() || end != arg.data() + arg.size() || port < 0 || port > 65535)
            return usage();
    }
    qm::testing::TestGameServer server;
    if (script) {
        std::string error;
        if (!qm::testing::loadServerScriptFile(*script, server, error)) {
            std::cerr << error << "\n";
            return 2;
        }
    }
    if (!server.start(static_cast<std::uint16_t>(port))) {
        std::cerr << "cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    qm::testing::HttpFixtureServer http;
    if (httpRoot) {
        http.setRoot(*httpRoot);
        if (!http.start()) {
            std::cerr << "cannot listen for HTTP on 127.0.0.1\n";
            return 1;
        }
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::cout << server.url() << std::endl;
    if (httpRoot)
        std::cout << http.url() << std::endl;
    // Standard input is read on a thread of its own so that a signal also ends the wait.
    std::thread reader([&server] {
        std::string line;
        while (std::getline(std::cin, line)) {
            if (line.empty())
                continue;
            std::string error;
            if (!qm::testing::runServerCommand(line, server, error))
                std::cerr << error << std::endl;
        }
        stopRequested = 1;
    });
    reader.detach();
    while (!stopRequested)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    server.stop();
    return 0;
}
