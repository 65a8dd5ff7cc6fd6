#pragma once
// Test helper: points the data folder at a fresh temporary folder while it lives.
#include <unistd.h>
#include <filesystem>
#include <string>

#include "platform/data_folder.h"

namespace qm::platform {

class TestDataFolder {
  public:
    TestDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qm-data-XXXXXX").string();
        base_ = ::mkdtemp(pattern.data());
        root_ = base_ / "quillmoor";
        DataFolder::setPath(root_);
    }
    ~TestDataFolder() {
        DataFolder::setPath({});
        std::error_code ec;
        std::filesystem::remove_all(base_, ec);
    }
    TestDataFolder(const TestDataFolder&) = delete;
    TestDataFolder& operator=(const TestDataFolder&) = delete;

    // The data folder; it does not exist until something is written.
    const std::filesystem::path& root() const { return root_; }

  private:
    std::filesystem::path base_, root_;
};

}  // namespace qm::platform
