#pragma once
// quillmoor-content: reads a content folder (one JSON list per file, named as the archive names
// its entries) or a content archive (.zip) and lists, prints or checks its record lists.
#include <string>
#include <vector>

namespace qm::tools {

struct ContentToolResult {
    std::string out;  // standard output
    std::string err;  // standard error, log lines included
    int exitCode = 0;
};

// args: SOURCE list TYPE | SOURCE get TYPE ID | SOURCE check | SOURCE status FILE...
ContentToolResult runContentTool(const std::vector<std::string>& args);

}  // namespace qm::tools
