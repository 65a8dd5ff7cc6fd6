#pragma once
// An installed icon package in the Iconify JSON form (icons.json: SVG bodies on a square view
// box; package.json: name, version, licence), read once and drawn into the tool's canvases
// with librsvg. The package is a dependency installed by scripts/setup, never part of the tree.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "pixel_canvas.h"

namespace qm::assets_tool {

class IconSet {
  public:
    // Reads `folder` (the package's own folder). A missing or unreadable package is nullopt with
    // `error` naming `packageName` and what scripts/setup installs.
    static std::optional<IconSet> open(const std::filesystem::path& folder,
                                       const std::string& packageName, std::string* error);

    bool has(const std::string& name) const { return bodies_.contains(name); }
    std::size_t size() const { return bodies_.size(); }
    const std::string& packageName() const { return packageName_; }
    const std::string& version() const { return version_; }
    const std::string& licence() const { return licence_; }
    const std::string& author() const { return author_; }
    // The icon in `ink`, `side` pixels square on a clear ground; nullopt for a name the set
    // lacks or a body librsvg cannot draw.
    std::optional<PixelCanvas> render(const std::string& name, int side, Colour ink) const;

  private:
    std::map<std::string, std::string> bodies_;  // aliases resolved
    int viewBox_ = 512;
    std::string packageName_, version_, licence_, author_;
};

}  // namespace qm::assets_tool
