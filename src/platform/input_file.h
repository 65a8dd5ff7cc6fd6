#pragma once
// Reads a whole file named from outside the process (a command line, a script's include, a
// content folder). Only a regular file is read: a FIFO, a device or a folder is refused at once
// rather than blocking the reader or reading forever.
//
//   std::string text = platform::readInputFile(path);   // throws InputFileError
#include <filesystem>
#include <stdexcept>
#include <string>

namespace qm::platform {

struct InputFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "cannot read PATH: REASON", REASON the system's or "a folder, not a file" / "not a regular
// file" for what is not one.
std::string readInputFile(const std::filesystem::path& path);

}  // namespace qm::platform
