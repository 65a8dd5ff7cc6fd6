/*
 * Runs the simulation tool on the command line arguments, flushing each output line at once and
 * writing the error text last.
 */
#include <iostream>

#include "sim_tool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto result = qm::sim::runSimTool(
        args, QM_SIM_CONTENT, [](const std::string& line) { std::cout << line << std::endl; });
    std::cerr << result.err;
    return result.exitCode;
}
