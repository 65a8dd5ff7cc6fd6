#pragma once
// The catalogue index: one JSON file in the assets folder naming the bundles (zip archives,
// local beside the index or remote at a URL) and the entries (address, kind, labels, bundle,
// file inside the bundle, and per kind: sprite rects, the template or scene it names).
//
//   {"bundles": [{"name": "ui", "file": "ui.zip", "size": 1234, "url": "http://..."}],
//    "entries": [{"address": "card", "kind": "spritesheet", "labels": ["battle"],
//                 "bundle": "ui", "file": "cards/card.png",
//                 "sprites": [{"name": "main", "rect": [0, 0, 64, 32], "pivot": [0.5, 0.5],
//                              "pixelsPerUnit": 100, "border": [0, 0, 0, 0]}]}]}
//
// The index is outside input. A document that does not parse gives one error and an empty
// index. A bad bundle or entry stays listed with its error, which every load of it reports;
// the rest work. Refused: file names that leave their bundle ("..", absolute), sizes below 0 or
// above kMaxBundleBytes, repeated addresses of one kind.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/ui/sprite.h"

namespace qm::engine {

enum class AssetKind { Texture, Sprite, SpriteSheet, AudioClip, Video, Text, Template, Scene };

// "texture", "sprite", "spritesheet", "audio", "video", "text", "template", "scene".
std::string_view assetKindName(AssetKind kind);
std::optional<AssetKind> assetKindFromName(std::string_view name);

inline constexpr std::int64_t kMaxBundleBytes = 64ll << 20;

// One sprite of an image as the index gives it: a rect in pixels (origin top left, as the image
// is drawn), its pivot as a fraction of the rect, pixels per world unit and the nine-slice
// border in pixels. makeSprite turns it into the engine's Sprite.
struct SpriteRect {
    std::string name;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.f;
    Border border;
};

struct BundleInfo {
    std::string name;
    std::string file;  // below the assets folder, or the cache file name of a remote bundle
    std::int64_t size = 0;
    std::string url;  // empty: local
    std::string error;
    bool remote() const { return !url.empty(); }
};

struct CatalogEntry {
    std::string address;
    std::string kindText;
    std::optional<AssetKind> kind;  // none for an unknown kind (then error is set)
    std::vector<std::string> labels;
    std::string bundle;  // empty for templates and scenes, which are registered in code
    std::string file;
    std::vector<SpriteRect> sprites;  // a sheet's sprites; a sprite entry's one rect
    std::string target;               // the template or scene builder name (default: address)
    std::string error;
};

struct CatalogIndex {
    std::vector<BundleInfo> bundles;
    std::vector<CatalogEntry> entries;
    // Problems found while reading, one line each (the entries keep theirs too).
    std::vector<std::string> errors;

    const BundleInfo* bundle(std::string_view name) const;
};

CatalogIndex parseCatalogIndex(std::string_view json, std::string_view sourceName);
// The JSON text of an index (the asset tool writes it); the same index always gives the same
// bytes.
std::string writeCatalogIndex(const CatalogIndex& index);

// True for a relative name that stays inside its folder: no "..", no leading "/", no "\\",
// no empty part.
bool isContainedName(std::string_view name);

}  // namespace qm::engine
