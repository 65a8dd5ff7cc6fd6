/*
 * Loads an icon package from a folder of JSON files and draws its icons as pixels. open() checks
 * the package and gathers SVG fragments by name, with aliases resolved to their parent's fragment,
 * so render() needs only a single lookup and no file access. render() wraps the fragment in a
 * complete SVG document, has librsvg draw it on a Cairo surface and converts the result to a
 * PixelCanvas. A failed open() explains itself through its error string, while render() just
 * returns an empty optional.
 */
#include "icon_set.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace qm::assets_tool {
namespace {

using nlohmann::json;

// A missing file, malformed JSON and a top-level value that isn't an object all give nullopt.
// Parsing is told not to throw, so bad text comes back as a discarded value.
std::optional<json> readObject(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    auto doc = json::parse(ss.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return std::nullopt;
    return doc;
}

// Eight bytes hold '#', six digits and the terminator; red 255, green 128, blue 0 gives "#ff8000".
std::string hex(Colour c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

}  // namespace

std::optional<IconSet> IconSet::open(const std::filesystem::path& folder,
                                     const std::string& packageName, std::string* error) {
    // Writes through error unconditionally, so callers of open() must pass a valid pointer.
    const auto fail = [&](const std::string& what) {
        *error = "icon package '" + packageName + "' " + what + " (at " + folder.string() +
                 "): run scripts/setup, which installs it with npm into .deps/";
        return std::nullopt;
    };
    const auto icons = readObject(folder / "icons.json");
    // readObject doesn't say why it failed, so the file's existence is tested here to tell a
    // broken package from one that isn't installed.
    if (!icons)
        return fail(std::filesystem::exists(folder / "icons.json") ? "is broken: icons.json is not a JSON object"
                                                                   : "is not installed");
    const auto package = readObject(folder / "package.json");
    if (!package)
        return fail("is broken: package.json is not a JSON object");
    IconSet set;
    set.packageName_ = packageName;
    // Missing fields become empty strings here and are refused by the check at the end.
    set.version_ = package->value("version", "");
    set.licence_ = package->value("license", "");
    set.viewBox_ = icons->value("width", 512);
    // The author is optional: without a usable info.json the package still opens.
    if (const auto info = readObject(folder / "info.json"))
        if (auto author = info->find("author"); author != info->end() && author->is_object())
            set.author_ = author->value("name", "") + " (" + author->value("url", "") + ")";
    const auto list = icons->find("icons");
    if (list == icons->end() || !list->is_object() || list->empty())
        return fail("is broken: icons.json holds no icons");
    for (const auto& [name, icon] : list->items())
        if (icon.is_object() && icon.contains("body") && icon["body"].is_string())
            set.bodies_.emplace(name, icon["body"].get<std::string>());
    // Runs after the icons are collected, since a parent must already be in bodies_. emplace
    // doesn't replace an existing entry, so an icon's own body wins over an alias of the same
    // name.
    if (const auto aliases = icons->find("aliases"); aliases != icons->end() && aliases->is_object())
        for (const auto& [name, alias] : aliases->items())
            if (alias.is_object())
                if (auto it = set.bodies_.find(alias.value("parent", "")); it != set.bodies_.end())
                    set.bodies_.emplace(name, it->second);
    if (set.viewBox_ <= 0 || set.version_.empty() || set.licence_.empty())
        return fail("is broken: no view box, version or licence");
    return set;
}

std::optional<PixelCanvas> IconSet::render(const std::string& name, int side, Colour ink) const {
    const auto body = bodies_.find(name);
    if (body == bodies_.end() || side <= 0)
        return std::nullopt;
    const std::string box = std::to_string(viewBox_);
    // The color attribute is what currentColor in the fragment resolves to, which is how ink
    // reaches the icon. The view box does the scaling: with a box of 512 and a side of 64, eight
    // units make one pixel.
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + box + " " + box +
                            "\" width=\"" + std::to_string(side) + "\" height=\"" + std::to_string(side) +
                            "\" color=\"" + hex(ink) + "\">" + body->second + "</svg>";
    GError* gerror = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerror);
    if (!handle) {
        if (gerror)
            g_error_free(gerror);
        return std::nullopt;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0.0, 0.0, static_cast<double>(side), static_cast<double>(side)};
    const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
    if (gerror)
        g_error_free(gerror);
    cairo_destroy(cr);
    g_object_unref(handle);
    std::optional<PixelCanvas> out;
    if (drawn) {
        // Cairo requires a flush before the pixels are read directly, so that pending drawing has
        // reached memory.
        cairo_surface_flush(surface);
        PixelCanvas c(side, side, {0, 0, 0, 0});
        const unsigned char* data = cairo_image_surface_get_data(surface);
        // Rows may be padded, so each is found by the stride and not by side * 4.
        const int stride = cairo_image_surface_get_stride(surface);
        // Cairo keeps premultiplied native-endian ARGB; the canvas straight RGBA.
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                // Read as a whole 32-bit value, so the shifts below pick the right channels on
                // either byte order.
                std::uint32_t p;
                std::memcpy(&p, data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, 4);
                const std::uint8_t a = static_cast<std::uint8_t>(p >> 24);
                // Skipping clear pixels leaves the canvas's transparent fill and avoids dividing
                // by zero below.
                if (a == 0)
                    continue;
                // Adding half of the alpha rounds to nearest: a stored 64 at alpha 128 gives
                // (16320 + 64) / 128 = 128. The cap keeps the result within a byte.
                const auto un = [a](std::uint32_t v) {
                    return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (v * 255 + a / 2) / a));
                };
                c.set(x, y, {un((p >> 16) & 0xff), un((p >> 8) & 0xff), un(p & 0xff), a});
            }
        out = std::move(c);
    }
    cairo_surface_destroy(surface);
    return out;
}

}  // namespace qm::assets_tool
