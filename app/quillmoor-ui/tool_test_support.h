#pragma once
// Test support for the tool's commands: their output split into lines, one frame's trace line,
// a written file read, whether a picture shows anything.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/image_codec.h"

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

// Not one flat colour.
inline bool drawn(const platform::DecodedImage& image) {
    for (std::size_t i = 4; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != image.rgba[0] || image.rgba[i + 1] != image.rgba[1] ||
            image.rgba[i + 2] != image.rgba[2])
            return true;
    return false;
}

}  // namespace qm::tools::testing
