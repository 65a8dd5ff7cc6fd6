#pragma once
// The persistent data folder and whole-file access inside it. Names are relative paths below the
// folder ("preferences.json", "data/device_log.txt"); a name that is absolute or climbs out with
// ".." is refused. Files are written atomically (temporary file in the same folder, flushed to
// disk, renamed over the target) and readable by their owner only; folders this code creates are
// owner-only too. Main thread only.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qm::platform {

// Writes `content` to `file` (any path) as DataFolder::writeFile does, with `mode` as its
// permissions: a temporary file beside it, flushed and renamed over it, so that a failure or a
// kill never leaves part of a file. On failure `error` names the path and the system's reason.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view content,
                         std::string* error = nullptr, unsigned mode = 0600);

class DataFolder {
  public:
    // The folder in use: the one set by setPath, else defaultPath().
    static std::filesystem::path path();
    // Overrides the folder (tests, tools); an empty path restores the default.
    static void setPath(std::filesystem::path folder);
    // QM_DATA_DIR when set, else $XDG_DATA_HOME/quillmoor, else ~/.local/share/quillmoor.
    static std::filesystem::path defaultPath();

    // The full path of a name, or none when the name is unsafe.
    static std::optional<std::filesystem::path> resolve(std::string_view name);

    // Each sets `error` (when given) to a readable reason on failure.
    static std::optional<std::string> readFile(std::string_view name, std::string* error = nullptr);
    static bool writeFile(std::string_view name, std::string_view content,
                          std::string* error = nullptr);
    // Adds `content` at the end of the file (created owner-only when missing); not atomic, for
    // logs whose lines are whole.
    static bool appendFile(std::string_view name, std::string_view content,
                           std::string* error = nullptr);
    static bool deleteFile(std::string_view name, std::string* error = nullptr);
    static bool renameFile(std::string_view from, std::string_view to,
                           std::string* error = nullptr);
    static bool exists(std::string_view name);
    // Removes the temporary copies that a write of `name` interrupted by a kill left beside it;
    // the number removed. Call before the first write of the process, so none is in flight.
    static int removeTemporaryCopies(std::string_view name, std::string* error = nullptr);
    // Creates the folder (or a folder below it) when missing.
    static bool ensureFolder(std::string_view name = {}, std::string* error = nullptr);
};

}  // namespace qm::platform
