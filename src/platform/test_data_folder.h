#pragma once
// Test helpers: a fresh temporary folder removed with its owner, and the data folder pointed at
// one while it lives.
#include <unistd.h>
#include <filesystem>
#include <string>

#include "platform/data_folder.h"

namespace qm::platform {

struct TempFolder {
    std::filesystem::path path;
    explicit TempFolder(const std::string& prefix = "qm-test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        path = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
};

class TestDataFolder {
  public:
    TestDataFolder() : base_("qm-data"), root_(base_.path / "quillmoor") {
        DataFolder::setPath(root_);
    }
    ~TestDataFolder() { DataFolder::setPath({}); }
    TestDataFolder(const TestDataFolder&) = delete;
    TestDataFolder& operator=(const TestDataFolder&) = delete;

    // The data folder; it does not exist until something is written.
    const std::filesystem::path& root() const { return root_; }

  private:
    TempFolder base_;
    std::filesystem::path root_;
};

}  // namespace qm::platform
