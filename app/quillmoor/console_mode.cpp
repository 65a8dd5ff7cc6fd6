/*
 * Feeds console commands from a file or standard input into the running engine. Each line is
 * executed and then followed by engine steps, so a command's effects can play out before the next
 * one starts.
 */
#include "console_mode.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "devtools/console/command_line.h"
#include "engine/engine.h"

namespace qm::app {
namespace {

constexpr double kSecondsAfterLine = 0.5;

void runLines(engine::Engine& engine, std::istream& in, double dt) {
    // A zero or negative step would never bring the wait loop to its end.
    const double step = dt > 0 ? dt : 1.0 / 60.0;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        CommandLine::executeCommand(line);
        // A step of 0.25 gives two frames per line; a step above half a second still gives one.
        for (double t = 0; t < kSecondsAfterLine; t += step) {
            engine.step(step);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

}  // namespace

int runConsoleFile(engine::Engine& engine, const std::string& file, double dt) {
    if (file == "-") {
        runLines(engine, std::cin, dt);
        return 0;
    }
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "quillmoor: --console: cannot read %s\n", file.c_str());
        return 1;
    }
    runLines(engine, in, dt);
    return 0;
}

}  // namespace qm::app
