#pragma once
// quillmoor-sim: random battles, the replay check and scenarios on a content folder or archive.
#include <functional>
#include <string>
#include <vector>

namespace qm::sim {

struct SimToolResult {
    std::string out;  // standard output
    std::string err;  // standard error, log lines included
    int exitCode = 0;
};

// args: --games N --seed S [--trace] [--content SOURCE] [--players random|ai|ai-vs-random]
//     | replay --games N --seed S [--trace] [--content SOURCE]
//     | scenario FILE [--trace]
// `defaultContent` is used without --content. `emit` receives each output line as it is made
// (the battles lines and the total line); the result holds them too.
SimToolResult runSimTool(const std::vector<std::string>& args, const std::string& defaultContent,
                         const std::function<void(const std::string&)>& emit = nullptr);

}  // namespace qm::sim
