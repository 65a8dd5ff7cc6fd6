#pragma once
// quillmoor-content: reads a content folder (one JSON list per file, named as the archive names
// its entries) or a content archive (.zip) and lists, prints or checks its record lists.
#include <filesystem>
#include <string>
#include <vector>

#include "core/content/content_list_registry.h"
#include "core/content/jsons_server_loader.h"

namespace qm::tools {

struct ContentToolResult {
    std::string out;  // standard output
    std::string err;  // standard error, log lines included
    int exitCode = 0;
};

// --help prints the usage (exit 0); an unknown option prints it on standard error (exit 2).
// args: SOURCE list TYPE | SOURCE get TYPE ID | SOURCE check | SOURCE status FILE..., or a query
// of the records at a moment: SOURCE offers AT | glorypaths AT GLORY |
// campaign ID DIFFICULTY [PROGRESS] | news FILE AT | rank POINTS, or, after the status files
// of --status, a collection query: filter DESC | book | complete (collection_queries.h)
ContentToolResult runContentTool(const std::vector<std::string>& commandLine);

// Entry name -> JSON text of a content folder or archive, named the way the archive loader names
// zip entries; raises std::runtime_error when there is neither at `source`. A file of the folder
// that cannot be read raises too, unless `unreadable` is given: then it is reported there (by its
// entry name) and left out.
JsonTable loadContentSource(const std::filesystem::path& source,
                            std::vector<ContentListProblem>* unreadable = nullptr);

}  // namespace qm::tools
