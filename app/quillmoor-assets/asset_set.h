#pragma once
// The sample asset set: a JSON list in the repository (assets/sample_set.json) of what to make,
// turned into PNG art drawn here, synthesised WAV clips, video descriptions and texts, packed
// into bundles with the catalogue index beside them. Card frames, resource icons and card art
// follow the content folder (Rarity.json, Resource.json, the cards' images).
//
// Every run makes the same bytes from the same inputs: nothing depends on time, locale, fonts
// or the folder it is written to (remote bundles are named by a URL relative to the index).
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/catalog_index.h"
#include "platform/zip_archive.h"

namespace qm::assets_tool {

struct BuiltSet {
    engine::CatalogIndex index;
    std::map<std::string, std::vector<platform::ZipEntry>> files;  // by bundle name
    // The icon set's licence and attribution, written beside the catalogue as ATTRIBUTION.txt.
    std::string attribution;
    // What the build chose for itself (a card drawn with its realm's icon), one line each.
    std::vector<std::string> log;
};

// Where scripts/setup installs the icon package's folder (a node_modules folder outside the
// tracked tree).
std::filesystem::path defaultIconRoot();

// The labels an entry may carry: the memory tags, and "download" for the content download.
bool isKnownLabel(const std::string& label);

// `moreContent`: further folders whose lists (where they hold the file) follow the content
// folder's, as the content packer adds folders. `iconRoot` holds the icon package the set
// names ("iconSet": {"package": ...}) as npm lays it out.
std::optional<BuiltSet> buildAssetSet(const std::filesystem::path& setFile,
                                      const std::filesystem::path& contentFolder,
                                      std::string* error,
                                      const std::vector<std::filesystem::path>& moreContent = {},
                                      const std::filesystem::path& iconRoot = defaultIconRoot());
// Writes the bundles (remote ones under remote/) and catalog.json into `folder`.
bool writeAssetSet(BuiltSet& set, const std::filesystem::path& folder, std::string* error);

}  // namespace qm::assets_tool
