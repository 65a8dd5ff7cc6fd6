#pragma once
// Test support for the tool's commands: their output split into lines, one frame's trace line,
// a written file read.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace qm::tools::testing {

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

// The trace line of frame `n` ("frame=N ..."); empty when there is none.
inline std::string frameLine(const std::string& out, int n) {
    const std::string head = "frame=" + std::to_string(n) + " ";
    const auto at = out.find(head);
    return at == std::string::npos ? "" : out.substr(at, out.find('\n', at) - at);
}

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace qm::tools::testing
