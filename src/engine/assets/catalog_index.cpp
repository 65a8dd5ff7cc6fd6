/*
 * Turns catalogue JSON into a checked index and back into text. parseCatalogIndex stores the
 * bundles before it reads the entries, because readEntry looks up an entry's bundle in that same
 * half-built index. The readers of bundles and entries put a failure into the record's own error
 * string and return the record anyway, so one bad record does not stop the next; the parser copies
 * each such error into the index-wide list. writeCatalogIndex emits the records but not their
 * errors.
 */
#include "engine/assets/catalog_index.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>
#include "platform/json_reader.h"

namespace qm::engine {
namespace {

using nlohmann::json;

// Both lookups scan this table, so a new kind needs a row here and a larger count. If the count
// grew without a row, the spare element would be Texture with an empty name, and an entry with no
// kind would then read as a texture.
constexpr std::array<std::pair<AssetKind, std::string_view>, 8> kKindNames{{
    {AssetKind::Texture, "texture"},
    {AssetKind::Sprite, "sprite"},
    {AssetKind::SpriteSheet, "spritesheet"},
    {AssetKind::AudioClip, "audio"},
    {AssetKind::Video, "video"},
    {AssetKind::Text, "text"},
    {AssetKind::Template, "template"},
    {AssetKind::Scene, "scene"},
}};

// A missing key and a value of another type both come back as an empty string, so callers test
// only for empty.
std::string text(const json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// An absent key counts as success and leaves the caller's defaults in place. On failure, out may
// already hold the leading elements, so the caller has to drop the whole record.
bool readFloats(const json& o, const char* key, float* out, std::size_t count) {
    auto it = o.find(key);
    if (it == o.end())
        return true;
    if (!it->is_array() || it->size() != count)
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!(*it)[i].is_number())
            return false;
        // The range is checked on the double, before narrowing to float.
        const double v = (*it)[i].get<double>();
        if (!std::isfinite(v) || std::abs(v) > 1e6)
            return false;
        out[i] = static_cast<float>(v);
    }
    return true;
}

std::optional<SpriteRect> readSprite(const json& s, std::string* error) {
    SpriteRect out;
    if (!s.is_object()) {
        *error = "sprite is not an object";
        return std::nullopt;
    }
    out.name = text(s, "name");
    float rect[4] = {0, 0, 0, 0};
    float pivot[2] = {0.5f, 0.5f};
    float border[4] = {0, 0, 0, 0};
    // The separate contains check makes rect mandatory, since readFloats accepts an absent key.
    // Width and height must be above zero, while x and y may be zero: [0, 0, 64, 32] passes and
    // [0, 0, 0, 4] does not.
    if (!s.contains("rect") || !readFloats(s, "rect", rect, 4) || rect[2] <= 0 || rect[3] <= 0 ||
        rect[0] < 0 || rect[1] < 0) {
        *error = "sprite '" + out.name + "' has no valid rect";
        return std::nullopt;
    }
    if (!readFloats(s, "pivot", pivot, 2) || !readFloats(s, "border", border, 4)) {
        *error = "sprite '" + out.name + "' has a bad pivot or border";
        return std::nullopt;
    }
    out.rect = {rect[0], rect[1], rect[2], rect[3]};
    out.pivot = {pivot[0], pivot[1]};
    out.border = {border[0], border[1], border[2], border[3]};
    if (auto it = s.find("pixelsPerUnit"); it != s.end()) {
        // The negated comparison refuses zero and negative values, and would refuse NaN too. An
        // absent key keeps the default from SpriteRect.
        if (!it->is_number() || !(it->get<double>() > 0.0) || it->get<double>() > 1e6) {
            *error = "sprite '" + out.name + "' has a bad pixelsPerUnit";
            return std::nullopt;
        }
        out.pixelsPerUnit = it->get<float>();
    }
    return out;
}

BundleInfo readBundle(const json& b) {
    BundleInfo out;
    if (!b.is_object()) {
        out.error = "bundle is not an object";
        return out;
    }
    out.name = text(b, "name");
    out.file = text(b, "file");
    out.url = text(b, "url");
    auto size = b.find("size");
    // The first failing check decides the error, and size is stored only when all of them pass, so
    // a refused bundle keeps size 0. The largest size let through is 67108864 bytes. An unsigned
    // 18446744073709551615 turns into -1 as a signed 64-bit value and is therefore out of range,
    // not accepted as a small number.
    if (out.name.empty())
        out.error = "bundle has no name";
    else if (!isContainedName(out.file))
        out.error = "bundle '" + out.name + "' file '" + out.file + "' is refused";
    else if (size == b.end() || !size->is_number_integer())
        out.error = "bundle '" + out.name + "' has no size";
    else if (size->get<std::int64_t>() < 0 || size->get<std::int64_t>() > kMaxBundleBytes ||
             (size->is_number_unsigned() && size->get<std::uint64_t>() > kMaxBundleBytes))
        out.error = "bundle '" + out.name + "' size is out of range";
    else
        out.size = size->get<std::int64_t>();
    return out;
}

// Fills in the plain fields before checking anything, so a refused entry still carries its
// address, kind text and labels. The index must already hold its bundles.
CatalogEntry readEntry(const json& e, const CatalogIndex& index) {
    CatalogEntry out;
    if (!e.is_object()) {
        out.error = "entry is not an object";
        return out;
    }
    out.address = text(e, "address");
    out.kindText = text(e, "kind");
    out.kind = assetKindFromName(out.kindText);
    out.bundle = text(e, "bundle");
    out.file = text(e, "file");
    out.target = text(e, "target");
    // Labels that are not strings are skipped without an error.
    if (auto labels = e.find("labels"); labels != e.end() && labels->is_array())
        for (const auto& l : *labels)
            if (l.is_string())
                out.labels.push_back(l.get<std::string>());
    // Names the entry in messages by its file when it has one and otherwise by its address, as in
    // "unknown kind 'hologram' of file 'a.png'".
    const std::string what = out.file.empty() ? "'" + out.address + "'" : "file '" + out.file + "'";
    if (out.address.empty()) {
        out.error = "entry has no address";
        return out;
    }
    if (!out.kind) {
        out.error = "unknown kind '" + out.kindText + "' of " + what;
        return out;
    }
    // Templates and scenes leave here, before the file and bundle checks, so neither field is
    // needed or verified for them.
    const bool inCode = *out.kind == AssetKind::Template || *out.kind == AssetKind::Scene;
    if (inCode) {
        if (out.target.empty())
            out.target = out.address;
        return out;
    }
    if (!isContainedName(out.file)) {
        out.error = "file '" + out.file + "' of '" + out.address + "' is refused";
        return out;
    }
    const BundleInfo* bundle = index.bundle(out.bundle);
    if (!bundle) {
        out.error = "unknown bundle '" + out.bundle + "' of " + what;
        return out;
    }
    // An entry in a refused bundle fails as well and takes over the bundle's message, for example
    // "bundle 'ui' size is out of range (file 'a.png')".
    if (!bundle->error.empty()) {
        out.error = bundle->error + " (" + what + ")";
        return out;
    }
    if (*out.kind == AssetKind::Sprite || *out.kind == AssetKind::SpriteSheet) {
        // The list is optional: without it the entry stays valid and has no sprites. For other
        // kinds a "sprites" key is ignored.
        if (auto sprites = e.find("sprites"); sprites != e.end() && sprites->is_array()) {
            std::set<std::string> names;
            for (const auto& s : *sprites) {
                std::string err;
                auto sprite = readSprite(s, &err);
                if (!sprite) {
                    out.error = err + " in " + what;
                    return out;
                }
                // Names must be unique within one entry. A missing name reads as empty, so a
                // second nameless sprite counts as a repeat.
                if (!names.insert(sprite->name).second) {
                    out.error = "sprite '" + sprite->name + "' repeats in " + what;
                    return out;
                }
                out.sprites.push_back(std::move(*sprite));
            }
        }
        if (*out.kind == AssetKind::Sprite && out.sprites.size() > 1)
            out.error = "sprite " + what + " has more than one rect";
    }
    return out;
}

}  // namespace

std::string_view assetKindName(AssetKind kind) {
    for (const auto& [k, name] : kKindNames)
        if (k == kind)
            return name;
    return "unknown";
}

std::optional<AssetKind> assetKindFromName(std::string_view name) {
    for (const auto& [k, n] : kKindNames)
        if (n == name)
            return k;
    return std::nullopt;
}

// Used for both bundle files and the files inside them. A NUL is refused because C path functions
// would stop reading there and see a shorter name than the one checked.
bool isContainedName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // The bound is <=, not <, so that a trailing slash yields a last, empty part: for "x/" the
    // second round starts at 2, equal to the size, and refuses it. For "x/../../a.png" the second
    // part is ".." and ends the check.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

// Gives the first record of that name, refused ones included, so callers check its error. The
// pointer goes into the bundles vector and is invalid once that vector reallocates.
const BundleInfo* CatalogIndex::bundle(std::string_view name) const {
    for (const auto& b : bundles)
        if (b.name == name)
            return &b;
    return nullptr;
}

CatalogIndex parseCatalogIndex(std::string_view jsonText, std::string_view sourceName) {
    CatalogIndex index;
    const auto doc = platform::readJsonOrDiscarded(jsonText);
    // Valid JSON that is not an object, such as "[1, 2]", gets the same error as text that cannot
    // be parsed.
    if (doc.is_discarded() || !doc.is_object()) {
        index.errors.push_back("Catalogue index '" + std::string(sourceName) +
                               "' does not parse");
        return index;
    }
    if (auto bundles = doc.find("bundles"); bundles != doc.end() && bundles->is_array()) {
        std::set<std::string> names;
        for (const auto& b : *bundles) {
            BundleInfo bundle = readBundle(b);
            // A refused bundle does not claim its name, because insert runs only when there is no
            // error yet.
            if (bundle.error.empty() && !names.insert(bundle.name).second)
                bundle.error = "bundle '" + bundle.name + "' repeats";
            // The error has to be copied before the record is moved into the vector.
            if (!bundle.error.empty())
                index.errors.push_back(bundle.error);
            index.bundles.push_back(std::move(bundle));
        }
    }
    if (auto entries = doc.find("entries"); entries != doc.end() && entries->is_array()) {
        // The key is address plus kind, so "card" may exist once as a texture and once as a
        // spritesheet. Only an entry without errors claims its pair.
        std::set<std::pair<std::string, std::string>> seen;
        for (const auto& e : *entries) {
            CatalogEntry entry = readEntry(e, index);
            if (entry.error.empty() && !seen.insert({entry.address, entry.kindText}).second)
                entry.error = "address '" + entry.address + "' of kind " + entry.kindText +
                              " repeats";
            if (!entry.error.empty())
                index.errors.push_back(entry.error);
            index.entries.push_back(std::move(entry));
        }
    }
    return index;
}

std::string writeCatalogIndex(const CatalogIndex& index) {
    // ordered_json keeps keys in insertion order, so the order of the assignments below fixes the
    // output bytes.
    nlohmann::ordered_json doc;
    doc["bundles"] = nlohmann::ordered_json::array();
    for (const auto& b : index.bundles) {
        nlohmann::ordered_json o;
        o["name"] = b.name;
        o["file"] = b.file;
        o["size"] = b.size;
        if (!b.url.empty())
            o["url"] = b.url;
        doc["bundles"].push_back(std::move(o));
    }
    doc["entries"] = nlohmann::ordered_json::array();
    for (const auto& e : index.entries) {
        nlohmann::ordered_json o;
        o["address"] = e.address;
        // An unknown kind is written back as the text that was read.
        o["kind"] = e.kind ? std::string(assetKindName(*e.kind)) : e.kindText;
        o["labels"] = e.labels;
        if (!e.bundle.empty())
            o["bundle"] = e.bundle;
        if (!e.file.empty())
            o["file"] = e.file;
        // A target equal to the address is left out, and readEntry fills it in again for templates
        // and scenes.
        if (!e.target.empty() && e.target != e.address)
            o["target"] = e.target;
        if (!e.sprites.empty()) {
            // list refers to a value stored inside o, so no further key may be added to o while it
            // is in use: that can move the stored values.
            auto& list = o["sprites"] = nlohmann::ordered_json::array();
            for (const auto& s : e.sprites) {
                nlohmann::ordered_json so;
                so["name"] = s.name;
                so["rect"] = {s.rect.x, s.rect.y, s.rect.width, s.rect.height};
                so["pivot"] = {s.pivot.x, s.pivot.y};
                so["pixelsPerUnit"] = s.pixelsPerUnit;
                // The order is part of the format: readSprite takes these four numbers by
                // position.
                so["border"] = {s.border.left, s.border.bottom, s.border.right, s.border.top};
                list.push_back(std::move(so));
            }
        }
        doc["entries"].push_back(std::move(o));
    }
    return doc.dump(1) + "\n";
}

}  // namespace qm::engine
