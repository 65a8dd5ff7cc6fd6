/*
 * Reads whole JSON files from a resource folder held in a function-local static, and works the
 * folder out again on each load.
 */
#include "core/text/text_resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace qm {
namespace {
std::optional<std::filesystem::path>& configuredFolder() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}
}  // namespace

void TextResources::setFolder(std::filesystem::path folder) {
    configuredFolder() = std::move(folder);
}

std::filesystem::path TextResources::folder() {
    if (configuredFolder())
        return *configuredFolder();
    // An empty variable counts as unset and falls through to the default.
    if (const char* env = std::getenv("QM_RESOURCE_DIR"); env != nullptr && *env != '\0')
        return env;
    return "resources";
}

std::optional<std::string> TextResources::load(std::string_view path) {
    const std::filesystem::path file = folder() / (std::string(path) + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    // An empty file gives an empty string, not none: inserting no characters only marks the output
    // stream as failed.
    return std::move(text).str();
}

}  // namespace qm
