#pragma once
// The application's own text resources: files under one resource folder, addressed by a path
// without extension ("Languages/English" is <folder>/Languages/English.json). The folder is a
// setting: QM_RESOURCE_DIR when set, else "resources" beside the working directory.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

class TextResources {
  public:
    static void setFolder(std::filesystem::path folder);
    static std::filesystem::path folder();
    // The resource's text, or none when it does not exist or cannot be read.
    static std::optional<std::string> load(std::string_view path);
};

}  // namespace qm
