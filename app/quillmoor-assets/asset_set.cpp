#include "asset_set.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "art_icons.h"
#include "core/content/record_json.h"
#include "icon_set.h"
#include "engine/video/video_clip.h"
#include "pixel_canvas.h"
#include "platform/image_codec.h"
#include "platform/sound_codec.h"
#include "sound_synth.h"
#include "platform/input_file.h"
#include "platform/json_reader.h"

namespace qm::assets_tool {
namespace {

using nlohmann::json;
using engine::AssetKind;
using engine::CatalogEntry;
using engine::SpriteRect;

constexpr std::array<const char*, 10> kLabels{
    "battle",         "battleDialog",           "dialog",
    "audio",          "menusDialog",            "menusDialogSmallScreen",
    "menusDialogBigScreen", "menusAndBattle",   "menusAndBattleTemplate",
    "download"};

struct Failure {
    std::string text;
};

std::optional<json> readJson(const std::filesystem::path& path) {
    std::string text;
    try {
        text = platform::readInputFile(path);
    } catch (const platform::InputFileError&) {
        return std::nullopt;
    }
    auto doc = platform::readJsonOrDiscarded(text);
    if (doc.is_discarded())
        return std::nullopt;
    return doc;
}

std::uint32_t hashOf(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (char c : s) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

// A saturated colour picked by the name, so each card's art has its own.
Colour colourOf(std::string_view name) {
    const std::uint32_t h = hashOf(name);
    const float hue = static_cast<float>(h % 360) / 60.f;
    const float x = 1.f - std::abs(std::fmod(hue, 2.f) - 1.f);
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0: r = 1, g = x; break;
        case 1: r = x, g = 1; break;
        case 2: g = 1, b = x; break;
        case 3: g = x, b = 1; break;
        case 4: r = x, b = 1; break;
        default: r = 1, b = x; break;
    }
    auto c = [](float v) { return static_cast<std::uint8_t>(60 + v * 160); };
    return {c(r), c(g), c(b), 255};
}

std::string upper(std::string s) {
    for (auto& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string lower(std::string s) {
    for (auto& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string png(const PixelCanvas& canvas) {
    std::string error;
    std::string bytes = platform::encodePng(canvas.image(), &error);
    if (bytes.empty())
        throw Failure{"PNG encode failed: " + error};
    return bytes;
}

// Words of `text` in lines of at most `width` pixels, each centred on the first `areaWidth`
// pixels of the canvas.
void drawCentred(PixelCanvas& canvas, int y, int width, int areaWidth, const std::string& text,
                 int scale, Colour c) {
    std::vector<std::string> lines{""};
    std::istringstream words(text);
    std::string w;
    while (words >> w) {
        const std::string tried = lines.back().empty() ? w : lines.back() + " " + w;
        if (!lines.back().empty() && PixelCanvas::textWidth(tried, scale) > width)
            lines.push_back(w);
        else
            lines.back() = tried;
    }
    for (const auto& line : lines) {
        canvas.drawText((areaWidth - PixelCanvas::textWidth(line, scale)) / 2, y, line, scale, c);
        y += (PixelCanvas::kGlyphHeight + 2) * scale;
    }
}

SpriteRect rectOf(std::string name, int w, int h, float border = 0.f, int x = 0, int y = 0) {
    SpriteRect r;
    r.name = std::move(name);
    r.rect = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
              static_cast<float>(h)};
    r.border = {border, border, border, border};
    return r;
}

class Builder {
  public:
    Builder(const json& set, std::filesystem::path content,
            std::vector<std::filesystem::path> moreContent, const IconSet& icons)
        : set_(set), content_(std::move(content)), moreContent_(std::move(moreContent)), icons_(icons),
          art_(set.at("iconSet"), icons) {}

    BuiltSet run() {
        for (const auto& b : list(set_, "bundles")) {
            engine::BundleInfo info;
            info.name = b.value("name", "");
            if (info.name.empty() || !engine::isContainedName(info.name))
                throw Failure{"a bundle has no usable name"};
            const bool remote = b.value("remote", false);
            info.file = info.name + ".zip";
            if (remote)
                info.url = "remote/" + info.file;
            out_.index.bundles.push_back(info);
            out_.files[info.name];
        }
        for (const auto& item : list(set_, "items"))
            add(item);
        out_.attribution = attribution();
        // A picture drawn by several generators is told of once.
        std::set<std::string> told;
        std::erase_if(out_.log, [&told](const std::string& line) { return !told.insert(line).second; });
        return std::move(out_);
    }

  private:
    // The credit the icons' licence asks for: the work, its authors, where it is from, the
    // licence and what was changed.
    std::string attribution() const {
        std::string text = "Icons: game-icons.net, by Lorc, Delapouite and the other game-icons.net authors";
        if (!icons_.author().empty())
            text += " (" + icons_.author() + ")";
        text += ", taken from the npm package " + icons_.packageName() + " " + icons_.version() + ".\n";
        text += "Licence: " + icons_.licence() + ", https://creativecommons.org/licenses/by/3.0/\n";
        text += "Changes: coloured, sized and drawn over painted grounds into this set's pictures.\n";
        text += "Icons used:\n";
        for (const auto& name : used_)
            text += "  " + name + "\n";
        return text;
    }

    // The icon drawn `side` pixels square in `ink`; an icon the set lacks fails the build.
    PixelCanvas icon(const std::string& name, int side, Colour ink) {
        const std::string key = name + "/" + std::to_string(side) + "/" + std::to_string(ink.r) + "," +
                                std::to_string(ink.g) + "," + std::to_string(ink.b);
        if (auto it = rendered_.find(key); it != rendered_.end())
            return it->second;
        auto drawn = icons_.render(name, side, ink);
        if (!drawn)
            throw Failure{"icon '" + name + "' of " + icons_.packageName() + " cannot be drawn"};
        used_.insert(name);
        return rendered_.emplace(key, std::move(*drawn)).first->second;
    }

    // The icon centred on (cx, cy) with a soft dark shadow under it, so it reads on any ground.
    void stamp(PixelCanvas& on, const std::string& name, int cx, int cy, int side, Colour ink, float opacity = 1.f) {
        PixelCanvas shadow = icon(name, side, {0, 0, 0, 255});
        shadow.fade(0.55f * opacity);
        const int by = std::max(1, side / 20), x = cx - side / 2, y = cy - side / 2;
        on.draw(x + by, y + by, shadow);
        PixelCanvas face = icon(name, side, ink);
        if (opacity < 1.f)
            face.fade(opacity);
        on.draw(x, y, face);
    }

    // The realm a card's record names, "Neutral" when none.
    static std::string realmOf(const json& card) {
        auto it = card.find("loreSphereNames");
        if (it != card.end() && it->is_string() && !it->get<std::string>().empty())
            return it->get<std::string>();
        return "Neutral";
    }

    // A round medallion: a rim, a painted face of `colour` and the icon on it; `label` (a count
    // or rank) on a dark strip at the bottom.
    PixelCanvas medallion(int size, Colour colour, const std::string& iconName, const std::string& label = "") {
        PixelCanvas c(size, size, {0, 0, 0, 0});
        const int half = size / 2;
        c.fillCircle(half, half, half - 1, colour.mix({16, 12, 10, 255}, 0.55f));
        PixelCanvas face(size, size);
        face.paintGround(0, 0, size, size, colour.mix({255, 255, 255, 255}, 0.25f), colour.mix({10, 8, 12, 255}, 0.6f),
                         hashOf(iconName));
        const int r = std::max(1, half * 13 / 16);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const int dx = x - half, dy = y - half;
                if (dx * dx + dy * dy <= r * r)
                    c.set(x, y, face.at(x, y));
            }
        const int side = std::max(8, size * 5 / 8);
        stamp(c, iconName, half, half, side, {250, 246, 232, 255});
        if (!label.empty()) {
            const int scale = PixelCanvas::textWidth(label, 2) <= size - 8 && size >= 48 ? 2 : 1;
            const int h = PixelCanvas::kGlyphHeight * scale + 2, w = PixelCanvas::textWidth(label, scale) + 4;
            c.fillRect(half - w / 2, size - h - 1, w, h, {20, 16, 14, 220});
            c.drawText(half - w / 2 + 2, size - h, label, scale, {255, 240, 200, 255});
        }
        return c;
    }

    // A currency's one symbol, at any size: header, market, rewards and quests load it.
    PixelCanvas currencySymbol(const std::string& currency, int size) {
        const std::string iconName = art_.named("currencies", currency, art_.standIn());
        if (iconName == art_.standIn())
            out_.log.push_back("currency '" + currency + "': no icon in the table, drawn with '" + iconName + "'");
        return medallion(size, art_.currencyColour(currency, colourOf(currency)), iconName);
    }

    static const json& list(const json& o, const char* key) {
        static const json empty = json::array();
        auto it = o.find(key);
        return it != o.end() && it->is_array() ? *it : empty;
    }

    std::vector<std::string> labelsOf(const json& item) {
        std::vector<std::string> labels;
        for (const auto& l : list(item, "labels")) {
            const std::string label = l.is_string() ? l.get<std::string>() : "";
            if (!isKnownLabel(label))
                throw Failure{"unknown label '" + label + "'"};
            labels.push_back(label);
        }
        return labels;
    }

    void entry(const json& item, std::string address, AssetKind kind, std::string file,
               std::string bytes, std::vector<SpriteRect> sprites = {}) {
        CatalogEntry e;
        e.address = std::move(address);
        e.kind = kind;
        e.kindText = std::string(engine::assetKindName(kind));
        e.labels = labelsOf(item);
        e.sprites = std::move(sprites);
        if (kind == AssetKind::Template || kind == AssetKind::Scene) {
            e.target = item.value("target", e.address);
        } else {
            e.bundle = item.value("bundle", "");
            if (!out_.files.contains(e.bundle))
                throw Failure{"'" + e.address + "' names unknown bundle '" + e.bundle + "'"};
            e.file = std::move(file);
            out_.files[e.bundle].push_back({e.file, std::move(bytes)});
        }
        if (!seen_.insert(e.kindText + ":" + e.address).second)
            throw Failure{"'" + e.address + "' is listed twice"};
        out_.index.entries.push_back(std::move(e));
    }

    // The list of the content folder, followed by those of the further folders that hold the
    // file (content added for tests and runs gets its art too).
    json content(const char* file) {
        const auto read = [file](const std::filesystem::path& folder) {
            auto doc = readJson(folder / file);
            if (!doc || !doc->is_array())
                throw Failure{"content file '" + (folder / file).string() + "' is not a JSON list"};
            return *doc;
        };
        json all = read(content_);
        for (const auto& folder : moreContent_)
            if (std::filesystem::exists(folder / file))
                for (auto& record : read(folder))
                    all.push_back(std::move(record));
        return all;
    }

    void add(const json& item) {
        if (item.contains("generate")) {
            const std::string what = item["generate"];
            if (what == "cardFrames")
                return cardFrames(item);
            if (what == "resourceIcons")
                return resourceIcons(item);
            if (what == "currencyIcons")
                return currencyIcons(item);
            if (what == "cardArt")
                return cardArt(item);
            if (what == "cardViewArt")
                return cardViewArt(item);
            if (what == "championPortraits")
                return championPortraits(item);
            if (what == "contentIcons")
                return contentIcons(item);
            if (what == "skinArt")
                return skinArt(item);
            if (what == "textIcons")
                return textIcons(item);
            throw Failure{"unknown generator '" + what + "'"};
        }
        const std::string address = item.value("address", "");
        if (address.empty())
            throw Failure{"an item has no address"};
        if (item.contains("draw"))
            return draw(item, address);
        if (item.contains("sound"))
            return sound(item, address);
        if (item.contains("video")) {
            const json& v = item["video"];
            engine::VideoClip clip(address, v.value("length", 1.0), v.value("width", 1280),
                                   v.value("height", 720), v.value("frameRate", 30.0));
            return entry(item, address, AssetKind::Video, "video/" + address + ".video",
                         clip.describe());
        }
        if (item.contains("text"))
            return entry(item, address, AssetKind::Text, "text/" + address + ".txt",
                         item["text"].get<std::string>());
        if (item.value("scene", false))
            return entry(item, address, AssetKind::Scene, "", "");
        if (item.value("template", false))
            return entry(item, address, AssetKind::Template, "", "");
        throw Failure{"'" + address + "' says nothing to make"};
    }

    void cardFrames(const json& item) {
        auto rarities = content("Rarity.json");
        std::sort(rarities.begin(), rarities.end(), [](const json& a, const json& b) {
            return a.value("order", 0) < b.value("order", 0);
        });
        for (const auto& r : rarities) {
            const std::string rarity = r.value("rarity", "");
            if (rarity.empty())
                continue;
            const int stars = r.value("starsAmount", 0);
            const Colour tint = colourOf(rarity);
            PixelCanvas c(96, 128, {30, 28, 36, 255});
            c.strokeRect(0, 0, 96, 128, 6, tint);
            c.strokeRect(6, 6, 84, 116, 2, tint.mix({255, 255, 255, 255}, 0.5f));
            for (int s = 0; s < stars; ++s)
                c.fillDiamond(48 - (stars - 1) * 7 + s * 14, 112, 5, {250, 220, 90, 255});
            // The rarity's own words ("EPIC_RARE" reads "EPIC RARE").
            std::string words = rarity;
            std::replace(words.begin(), words.end(), '_', ' ');
            drawCentred(c, 12, 80, 96, words, 1, {240, 240, 240, 255});
            const std::string address = "card_frame_" + lower(rarity);
            entry(item, address, AssetKind::Sprite, "frames/" + address + ".png", png(c),
                  {rectOf(address, 96, 128, 12.f)});
        }
    }

    void resourceIcons(const json& item) {
        for (const auto& r : content("Resource.json")) {
            const std::string path = r.value("imagePath", "");
            if (path.empty())
                continue;
            const std::string name = r.value("name", path.rfind("resource_", 0) == 0 ? path.substr(9) : path);
            entry(item, path, AssetKind::Sprite, "icons/" + path + ".png", png(currencySymbol(name, 32)));
        }
    }

    // The currency sprites by size that the price images load: "<name in lower case>_<size>".
    void currencyIcons(const json& item) {
        const std::pair<const char*, int> sizes[] = {{"icon", 24}, {"small", 32}, {"medium", 48}, {"big", 64}};
        for (const auto& r : content("Resource.json")) {
            const std::string path = r.value("imagePath", "");
            const std::string currency = r.value("name", "");
            if (path.empty() || currency.empty())
                continue;
            const std::string name = lower(currency);
            for (const auto& [size, pixels] : sizes) {
                const std::string address = name + "_" + size;
                const PixelCanvas c = currencySymbol(currency, pixels);
                drawn_.insert_or_assign(address, c);
                entry(item, address, AssetKind::Sprite, "icons/" + address + ".png", png(c));
            }
        }
    }

    // The address a record's image field names: without its file ending, and only a name the
    // catalogue can hold.
    static void addImage(std::set<std::string>& to, const json& record, const char* field) {
        std::string image = record.value(field, "");
        if (const auto dot = image.rfind('.'); dot != std::string::npos)
            image = image.substr(0, dot);
        if (!image.empty() && engine::isContainedName(image))
            to.insert(image);
    }

    // A card's icon and realm by its image; the first record that names the image decides.
    struct CardLook {
        std::string icon, realm;
    };
    std::map<std::string, CardLook> cardLooks() {
        std::map<std::string, CardLook> looks;
        for (const char* file : {"Ally.json", "Spell.json", "Champion.json", "Equipment.json", "Relic.json"})
            for (const auto& card : content(file)) {
                std::set<std::string> images;
                addImage(images, card, "_image");
                for (const auto& image : images)
                    if (!looks.contains(image))
                        looks.emplace(image, CardLook{art_.cardIcon(image, card.value("name", ""), realmOf(card), out_.log),
                                                      realmOf(card)});
            }
        return looks;
    }

    // The realm's painted ground over the rect, shifted a little towards a colour of its own
    // for each picture, with the icon on it.
    void paintedArt(PixelCanvas& c, int x, int y, int w, int h, const std::string& realm, const std::string& seed,
                    const std::string& iconName, int side, int cx, int cy) {
        const RealmLook& look = art_.realm(realm);
        const Colour own = colourOf(seed);
        // A pale realm (Light) gets a dark figure; the others a pale one on a deeper ground.
        const Colour& l = look.light;
        const bool pale = 0.299f * l.r + 0.587f * l.g + 0.114f * l.b > 215.f;
        const Colour light = pale ? l.mix(own, 0.12f) : l.mix(own, 0.18f).mix(look.dark, 0.2f);
        c.paintGround(x, y, w, h, light, look.dark.mix(own, 0.1f), hashOf(seed));
        // A halo behind the figure.
        PixelCanvas halo(side * 3 / 2, side * 3 / 2, {0, 0, 0, 0});
        halo.fillCircle(side * 3 / 4, side * 3 / 4, side * 3 / 4 - 1, l.mix({255, 255, 255, 255}, 0.5f));
        halo.fade(0.22f);
        c.draw(cx - side * 3 / 4, cy - side * 3 / 4, halo);
        stamp(c, iconName, cx, cy, side,
              pale ? look.dark.mix({0, 0, 0, 255}, 0.2f) : l.mix({255, 255, 255, 255}, 0.75f));
    }

    void cardArt(const json& item) {
        for (const auto& [image, look] : cardLooks()) {
            PixelCanvas c(160, 96, {0, 0, 0, 0});
            paintedArt(c, 0, 0, 128, 96, look.realm, image, look.icon, 68, 64, 48);
            // The frame sprite: a 32 x 32 portrait beside the art.
            paintedArt(c, 128, 0, 32, 32, look.realm, image, look.icon, 26, 144, 16);
            // The deck row's strip is the band through the art's middle.
            entry(item, image, AssetKind::SpriteSheet, "art/" + image + ".png", png(c),
                  {rectOf("main", 128, 96), rectOf("frame", 32, 32, 0.f, 128, 0),
                   rectOf("deck", 128, 32, 0.f, 0, 32)});
        }
    }

    // A large portrait sheet: the square portrait ("portraitSquare") on the left, the mission
    // brief's upright one ("missionBrief") on the right; `shade` darkens the ground, `light`
    // brightens the head.
    void largePortrait(const json& item, const std::string& address, const std::string& folder,
                       const std::string& realm, const std::string& iconName) {
        PixelCanvas c(352, 256);
        paintedArt(c, 0, 0, 256, 256, realm, address, iconName, 170, 128, 124);
        paintedArt(c, 256, 0, 96, 256, realm, address, iconName, 84, 304, 118);
        entry(item, address, AssetKind::SpriteSheet, folder + address + ".png", png(c),
              {rectOf("portraitSquare", 256, 256), rectOf("missionBrief", 96, 256, 0.f, 256, 0)});
    }

    // A portrait sheet per champion of the content, "champ_portrait_<name>" (the name as written
    // and in lower case): the square portrait ("main") and the deck row's strip through its
    // middle ("deck").
    //
    // Besides, the large portrait sheet "<name>_large" under the champion's name (both spellings)
    // and under its
    // card image's stem: the square portrait ("portraitSquare") and the mission brief's upright
    // one ("missionBrief").
    CardLook championLook(const json& champion) {
        const std::string name = champion.value("name", "");
        std::string image = champion.value("_image", "");
        if (const auto dot = image.rfind('.'); dot != std::string::npos)
            image.resize(dot);
        const std::string table = art_.named("champions", name, "");
        return {table.empty() ? art_.cardIcon(image, name, realmOf(champion), out_.log) : table, realmOf(champion)};
    }

    void championPortraits(const json& item) {
        std::map<std::string, std::string> names;  // the spelling asked for -> the name drawn
        std::map<std::string, std::string> large;  // sheet address -> the name drawn
        std::map<std::string, CardLook> looks;     // by name
        for (const auto& champion : content("Champion.json")) {
            const std::string name = champion.value("name", "");
            looks.emplace(name, championLook(champion));
            // The champion screens ask for the name in lower case, the card views as written.
            for (const std::string& spelling : {name, lower(name)})
                if (!spelling.empty() && engine::isContainedName("champ_portrait_" + spelling))
                    names.emplace(spelling, name);
            std::string image = champion.value("_image", "");
            if (const auto dot = image.rfind('.'); dot != std::string::npos)
                image.resize(dot);
            for (const std::string& stem : {name, lower(name), image})
                if (!stem.empty() && engine::isContainedName(stem + "_large"))
                    large.emplace(stem + "_large", name);
        }
        for (const auto& [address, name] : large)
            largePortrait(item, address, "portraits/", looks[name].realm, looks[name].icon);
        for (const auto& [spelling, name] : names) {
            PixelCanvas c(128, 96);
            paintedArt(c, 0, 0, 128, 96, looks[name].realm, "champion " + name, looks[name].icon, 72, 64, 48);
            const std::string address = "champ_portrait_" + spelling;
            entry(item, address, AssetKind::SpriteSheet, "portraits/" + address + ".png", png(c),
                  {rectOf("main", 96, 96, 0.f, 16, 0), rectOf("deck", 128, 32, 0.f, 0, 32)});
        }
    }

    // The art of each champion skin of the content that is not the champion's own look, under
    // the names the screens ask for (the champion's name in lower case, the skin's image as the
    // content spells it): the card and book sheet "<name>_<image lower case>" ("main", "deck"),
    // the deck row's sheet "<name>_<image>" when the spelling differs, the large sheet
    // "<name>_<image>_large" ("portraitSquare", "missionBrief") and the collection portrait
    // "<name>_<image>_ui_collection_champ_portrait". Banners are drawn by their own entries.
    void skinArt(const json& item) {
        std::map<std::string, std::string> championNames;  // id -> name
        std::map<std::string, CardLook> looks;             // by id
        for (const auto& champion : content("Champion.json")) {
            championNames.emplace(champion.value("idString", ""), champion.value("name", ""));
            looks.emplace(champion.value("idString", ""), championLook(champion));
        }
        for (const auto& skin : content("Cosmetic.json")) {
            const std::string image = skin.value("image", "");
            if (skin.value("itemType", "") != "Skin" || image.empty() || !skin.contains("champion"))
                continue;
            const auto owner = championNames.find(skin["champion"].value("id", ""));
            if (owner == championNames.end() || owner->second.empty())
                continue;
            const std::string name = lower(owner->second);
            const CardLook& look = looks[skin["champion"].value("id", "")];
            const std::string seed = "skin " + name + " " + image;
            const std::string sheet = name + "_" + image;
            if (!engine::isContainedName(sheet + "_ui_collection_champ_portrait"))
                continue;
            PixelCanvas card(128, 96);
            paintedArt(card, 0, 0, 128, 96, look.realm, seed, look.icon, 72, 64, 48);
            const std::vector<SpriteRect> cardSprites = {rectOf("main", 128, 96),
                                                         rectOf("deck", 128, 32, 0.f, 0, 32)};
            std::set<std::string> cardSheets = {name + "_" + lower(image), sheet};
            for (const auto& address : cardSheets)
                entry(item, address, AssetKind::SpriteSheet, "skins/" + address + ".png", png(card),
                      cardSprites);
            largePortrait(item, sheet + "_large", "skins/", look.realm, look.icon);
            PixelCanvas portrait(96, 96);
            paintedArt(portrait, 0, 0, 96, 96, look.realm, seed, look.icon, 64, 48, 48);
            entry(item, sheet + "_ui_collection_champ_portrait", AssetKind::Sprite,
                  "skins/" + sheet + "_ui_collection_champ_portrait.png", png(portrait));
        }
    }

    // The icons the content names as plain sprites: each realm's ("image" of the lore records) and
    // each blood ability's (the equipment's "_image", which its button shows whole).
    void contentIcons(const json& item) {
        std::map<std::string, std::pair<std::string, Colour>> icons;  // address -> icon, colour
        for (const auto& lore : content("Lore.json")) {
            std::set<std::string> images;
            addImage(images, lore, "image");
            const RealmLook& look = art_.realm(lore.value("name", ""));
            for (const auto& image : images)
                icons.emplace(image, std::pair{look.icon, look.light.mix(look.dark, 0.35f)});
        }
        const auto looks = cardLooks();
        for (const auto& equipment : content("Equipment.json")) {
            std::set<std::string> images;
            addImage(images, equipment, "_image");
            for (const auto& image : images)
                if (auto look = looks.find(image); look != looks.end())
                    icons.emplace(image, std::pair{look->second.icon, art_.realm(look->second.realm).light.mix({120, 20, 30, 255}, 0.45f)});
        }
        for (const auto& [address, look] : icons)
            entry(item, address, AssetKind::Sprite, "icons/" + address + ".png", png(medallion(48, look.second, look.first)));
    }

    // The art the card views name: a frame per realm and view size (a window left clear where the
    // card's art shows through), an icon per realm, star icons for 0 to 5 stars per size, and
    // the small champion's backs and mask. Names follow src/ui/card_view_templates.cpp.
    void cardViewArt(const json& item) {
        struct Size {
            const char* word;
            int w, h;
            int artRaise;  // percent of the height the art's centre sits above the card's
        };
        const Size sizes[] = {{"small", 100, 140, 12}, {"normal", 130, 182, 12},
                              {"large", 180, 252, 12}, {"simple", 100, 100, -2}};
        const char* realms[] = {"Chaos", "Light", "Myth", "Nature", "Neutral", "Order", "Shadow"};
        for (const Size& size : sizes) {
            for (const char* realm : realms) {
                // The realm's own colours, as its art's ground.
                const Colour tint = art_.realm(realm).light.mix(art_.realm(realm).dark, 0.25f);
                PixelCanvas c(size.w, size.h);
                c.paintGround(0, 0, size.w, size.h, tint.mix({40, 34, 30, 255}, 0.35f), tint.mix({20, 16, 14, 255}, 0.8f),
                              hashOf(std::string(realm) + size.word));
                c.strokeRect(0, 0, size.w, size.h, 3, tint);
                c.strokeRect(3, 3, size.w - 6, size.h - 6, 1, tint.mix({255, 255, 255, 255}, 0.5f));
                // The art window: the view's image, (width - 24) x 45 % of the height, its centre
                // artRaise % of the height above the card's; pixel rows count from the top.
                const int ww = size.w - 12, wh = size.h * 45 / 100;
                const int wx = (size.w - ww) / 2,
                          wy = size.h / 2 - size.h * size.artRaise / 100 - wh / 2;
                c.fillRect(wx, wy, ww, wh, {0, 0, 0, 0});
                c.strokeRect(wx - 1, wy - 1, ww + 2, wh + 2, 1, tint.mix({0, 0, 0, 255}, 0.4f));
                // Clear of the borders and of the card view's bottom edge, which overlap the
                // frame's last rows.
                drawCentred(c, size.h - 13, size.w - 8, size.w, upper(realm), 1,
                            tint.mix({255, 255, 255, 255}, 0.6f));
                const std::string address = "card_realm_" + lower(realm) + "_" + size.word;
                entry(item, address, AssetKind::Sprite, "cardviews/" + address + ".png", png(c));
            }
            for (int stars = 0; stars <= 5; ++stars) {
                PixelCanvas c(32, 32, {0, 0, 0, 0});
                c.fillCircle(16, 16, 15, {60, 50, 40, 255});
                c.fillCircle(16, 16, 13, stars == 0 ? Colour{120, 120, 120, 255}
                                                    : Colour{90, 70, 150, 255});
                for (int s = 0; s < stars; ++s)
                    c.fillDiamond(16 - (stars - 1) * 3 + s * 6, 16, 3, {250, 220, 90, 255});
                const std::string address =
                    "rarity_stars_" + std::to_string(stars) + "_" + size.word;
                entry(item, address, AssetKind::Sprite, "cardviews/" + address + ".png", png(c));
            }
        }
        for (const char* realm : realms) {
            const RealmLook& look = art_.realm(realm);
            const PixelCanvas c = medallion(32, look.light.mix(look.dark, 0.35f), look.icon);
            const std::string address = "realm_icon_" + lower(realm);
            entry(item, address, AssetKind::Sprite, "cardviews/" + address + ".png", png(c));
        }
        for (const auto& [address, colour] :
             {std::pair<std::string, Colour>{"champion_back_player", {60, 90, 160, 255}},
              {"champion_back_enemy", {160, 60, 60, 255}}}) {
            PixelCanvas c(100, 140);
            c.paintGround(0, 0, 100, 140, colour.mix({255, 255, 255, 255}, 0.15f), colour.mix({10, 10, 14, 255}, 0.8f),
                          hashOf(address));
            stamp(c, "crossed-swords", 50, 70, 60, colour.mix({255, 255, 255, 255}, 0.6f), 0.8f);
            c.strokeRect(0, 0, 100, 140, 4, colour);
            entry(item, address, AssetKind::Sprite, "cardviews/" + address + ".png", png(c));
        }
        // The status icons of battle cards (StatusIcon::getImageName), "_large" for large cards.
        for (const char* name : {"rally", "recover", "strike", "counter", "seek", "bloodlust",
                                 "bury", "channel", "curse", "fatal", "rebirth", "drain", "reach",
                                 "trample", "upkeep", "vast", "shield"}) {
            for (const bool large : {false, true}) {
                const int side = large ? 44 : 28;
                const Colour tint = colourOf(std::string("status ") + name);
                const PixelCanvas c = medallion(side, tint, art_.named("status", name, art_.standIn()));
                const std::string address = std::string(name) + (large ? "_large" : "");
                entry(item, address, AssetKind::Sprite, "cardviews/" + address + ".png", png(c));
            }
        }
        PixelCanvas mask(64, 64, {0, 0, 0, 0});
        mask.fillCircle(32, 32, 31, {255, 255, 255, 255});
        entry(item, "champion_mask", AssetKind::Sprite, "cardviews/champion_mask.png", png(mask));
    }

    static PixelCanvas badge(Colour colour, const std::string& label) {
        PixelCanvas c(48, 48, {0, 0, 0, 0});
        c.fillCircle(24, 24, 23, colour.mix({20, 20, 20, 255}, 0.35f));
        c.fillCircle(24, 24, 19, colour);
        // Labels wider than the face (four letters and more) in the font's own size.
        const int scale = PixelCanvas::textWidth(label, 2) > 36 ? 1 : 2;
        c.drawText(24 - PixelCanvas::textWidth(label, scale) / 2, 24 - PixelCanvas::kGlyphHeight * scale / 2, label,
                   scale, {255, 255, 255, 255});
        return c;
    }

    // One 48-pixel icon of the inline-icon sheet: a shape of the item's colour, drawn over its
    // own darker copy one pixel down and right so that it reads on light and dark alike.
    static PixelCanvas iconShape(const std::string& shape, Colour colour, const std::string& label) {
        using P = PixelCanvas::Point;
        if (shape == "badge")
            return badge(colour, label);
        PixelCanvas c(48, 48, {0, 0, 0, 0});
        const Colour dark = colour.mix({10, 10, 10, 255}, 0.6f), light = colour.mix({255, 255, 255, 255}, 0.45f);
        const auto both = [&](auto&& paint) {
            paint(1.f, dark);
            paint(0.f, colour);
        };
        const auto polygon = [&c](std::initializer_list<P> corners, float by, Colour ink) {
            std::vector<P> moved;
            for (const P& p : corners)
                moved.push_back({p.x + by, p.y + by});
            c.fillPolygon(moved, ink);
        };
        if (shape == "sword") {
            // Blade, guard and grip along the diagonal from the top right to the bottom left.
            const auto along = [](float u, float v) {  // u along the blade, v across it
                return P{24.f + (u - v) * 0.7071f, 24.f - (u + v) * 0.7071f};
            };
            both([&](float by, Colour ink) {
                // Broad, so that it still reads at the size of small card text.
                polygon({along(26, 0), along(16, 8), along(-6, 8), along(-6, -8), along(16, -8)}, by, ink);
                polygon({along(-6, 16), along(-13, 16), along(-13, -16), along(-6, -16)}, by, ink);
                polygon({along(-13, 4.5f), along(-22, 4.5f), along(-22, -4.5f), along(-13, -4.5f)}, by, ink);
            });
            polygon({along(23, 0), along(15, 4), along(-5, 4), along(-5, 0)}, 0.f, light);
        } else if (shape == "heart") {
            both([&](float by, Colour ink) {
                c.fillCircle(16 + static_cast<int>(by), 18 + static_cast<int>(by), 10, ink);
                c.fillCircle(32 + static_cast<int>(by), 18 + static_cast<int>(by), 10, ink);
                polygon({{6.5f, 22.f}, {41.5f, 22.f}, {24.f, 42.f}}, by, ink);
            });
            c.fillCircle(14, 15, 3, light);
        } else if (shape == "drop") {
            both([&](float by, Colour ink) {
                c.fillCircle(24 + static_cast<int>(by), 30 + static_cast<int>(by), 12, ink);
                polygon({{12.5f, 27.f}, {35.5f, 27.f}, {24.f, 4.f}}, by, ink);
            });
            c.fillCircle(19, 31, 3, light);
        } else if (shape == "gem") {
            both([&](float by, Colour ink) {
                polygon({{14.f, 12.f}, {34.f, 12.f}, {44.f, 22.f}, {24.f, 44.f}, {4.f, 22.f}}, by, ink);
            });
            polygon({{14.f, 12.f}, {34.f, 12.f}, {30.f, 22.f}, {18.f, 22.f}}, 0.f, light);
        } else if (shape == "crystal") {
            both([&](float by, Colour ink) {
                polygon({{24.f, 3.f}, {38.f, 14.f}, {38.f, 34.f}, {24.f, 45.f}, {10.f, 34.f}, {10.f, 14.f}}, by, ink);
            });
            polygon({{24.f, 3.f}, {24.f, 45.f}, {10.f, 34.f}, {10.f, 14.f}}, 0.f, light);
        } else {
            throw Failure{"unknown icon shape '" + shape + "'"};
        }
        return c;
    }

    // The sheet of the icons texts name inline, one 48-pixel cell per icon, eight to a row, each
    // sprite named as the texts name it. An icon either copies a sprite drawn earlier in the set
    // ("copy": its address) or is drawn here ("shape", "colour", "label" for a badge).
    void textIcons(const json& item) {
        const std::string address = item.value("address", "");
        if (address.empty())
            throw Failure{"the text icon sheet has no address"};
        const json& icons = list(item, "icons");
        constexpr int kCell = 48, kColumns = 8;
        const int count = static_cast<int>(icons.size());
        const int rows = std::max(1, (count + kColumns - 1) / kColumns);
        PixelCanvas sheet(kCell * std::min(std::max(count, 1), kColumns), kCell * rows, {0, 0, 0, 0});
        std::vector<SpriteRect> sprites;
        std::set<std::string> names;
        for (int i = 0; i < count; ++i) {
            const json& icon = icons[static_cast<std::size_t>(i)];
            const std::string name = icon.value("name", "");
            if (name.empty() || !names.insert(name).second)
                throw Failure{"'" + address + "' has an icon without a name of its own"};
            const int x = (i % kColumns) * kCell, y = (i / kColumns) * kCell;
            if (icon.contains("copy")) {
                const std::string from = icon.value("copy", "");
                const auto it = drawn_.find(from);
                if (it == drawn_.end())
                    throw Failure{"'" + address + "' copies '" + from + "', which the set has not drawn before it"};
                if (it->second.width() != kCell || it->second.height() != kCell)
                    throw Failure{"'" + address + "' copies '" + from + "', which is not " + std::to_string(kCell) +
                                  " pixels square"};
                sheet.draw(x, y, it->second);
            } else if (icon.contains("icon")) {
                // A medallion, as the sprites of the same things: thin icons would vanish at the
                // size of small text.
                sheet.draw(x, y, medallion(kCell, colourFrom(icon, colourOf(name)), icon.value("icon", "")));
            } else {
                sheet.draw(x, y, iconShape(icon.value("shape", ""), colourFrom(icon, colourOf(name)),
                                           icon.value("label", "")));
            }
            sprites.push_back(rectOf(name, kCell, kCell, 0.f, x, y));
        }
        entry(item, address, AssetKind::SpriteSheet, "icons/" + address + ".png", png(sheet), std::move(sprites));
    }

    static Colour colourFrom(const json& item, Colour fallback) {
        auto it = item.find("colour");
        if (it == item.end() || !it->is_array() || it->size() != 3)
            return fallback;
        return {(*it)[0].get<std::uint8_t>(), (*it)[1].get<std::uint8_t>(),
                (*it)[2].get<std::uint8_t>(), 255};
    }

    void draw(const json& item, const std::string& address) {
        const std::string type = item["draw"];
        const Colour colour = colourFrom(item, colourOf(address));
        // A banner is a background drawn as a sprite, for the images that show it.
        if (type == "background" || type == "banner") {
            const int w = item.value("width", 320), h = item.value("height", 180);
            PixelCanvas c(w, h);
            c.paintGround(0, 0, w, h, colour.mix({255, 255, 255, 255}, 0.2f), colour.mix({6, 4, 8, 255}, 0.85f),
                          hashOf(address));
            if (item.contains("icon")) {
                // A large faint emblem behind the title.
                const int side = std::max(8, std::min(w, h) * 4 / 5);
                stamp(c, item.value("icon", ""), w / 2, h / 2, side, colour.mix({255, 255, 255, 255}, 0.55f), 0.35f);
            }
            const std::string title = upper(item.value("title", ""));
            const int scale = std::max(1, w / 100);
            const int tx = (w - PixelCanvas::textWidth(title, scale)) / 2, ty = (h - PixelCanvas::kGlyphHeight * scale) / 2;
            c.drawText(tx + scale / 2 + 1, ty + scale / 2 + 1, title, scale, {0, 0, 0, 160});
            c.drawText(tx, ty, title, scale, {255, 255, 255, 230});
            if (type == "banner")
                return entry(item, address, AssetKind::Sprite, "banners/" + address + ".png",
                             png(c), {rectOf(address, w, h)});
            return entry(item, address, AssetKind::Texture, "backgrounds/" + address + ".png", png(c));
        }
        if (type == "button" && item.contains("icon")) {
            // A button that is a picture (a map's mission node): the icon's medallion, stretched
            // whole rather than sliced.
            const PixelCanvas c = medallion(48, colour, item.value("icon", ""));
            return entry(item, address, AssetKind::Sprite, "ui/" + address + ".png", png(c), {rectOf(address, 48, 48)});
        }
        if (type == "button" || type == "panel") {
            const bool button = type == "button";
            const int w = button ? 48 : 64, h = button ? 24 : 64, border = button ? 8 : 16;
            PixelCanvas c(w, h, {0, 0, 0, 0});
            c.paintGround(1, 1, w - 2, h - 2, colour.mix({255, 255, 255, 255}, 0.12f), colour.mix({0, 0, 0, 255}, 0.35f),
                          hashOf(address));
            if (button)
                c.verticalGradient(2, 2, w - 4, h / 2 - 2, colour.mix({255, 255, 255, 255}, 0.3f), colour);
            c.strokeRect(0, 0, w, h, 2, colour.mix({0, 0, 0, 255}, 0.5f));
            return entry(item, address, AssetKind::Sprite, "ui/" + address + ".png", png(c),
                         {rectOf(address, w, h, static_cast<float>(border))});
        }
        if (type == "icon") {
            // A round badge: the icon set's icon with a count or rank from the label, or the label
            // alone; the inline icons of texts copy these.
            const std::string label = upper(item.value("label", address.substr(0, 2)));
            // Counts and ranks ("20", "IV") stay on the icon; initials give way to it.
            const bool counts = std::any_of(label.begin(), label.end(), [](unsigned char ch) { return std::isdigit(ch); }) ||
                                (!label.empty() && label.find_first_not_of("IVX") == std::string::npos);
            const PixelCanvas c = item.contains("icon") ? medallion(48, colour, item.value("icon", ""), counts ? label : "")
                                                        : badge(colour, label);
            drawn_.insert_or_assign(address, c);
            return entry(item, address, AssetKind::Sprite, "icons/" + address + ".png", png(c));
        }
        throw Failure{"'" + address + "' has unknown drawing '" + type + "'"};
    }

    void sound(const json& item, const std::string& address) {
        const std::string type = item["sound"];
        platform::DecodedSound s;
        if (type == "click")
            s = synthClick();
        else if (type == "tone")
            s = synthTone(item.value("frequency", 440.0), item.value("seconds", 1.0),
                          item.value("amplitude", 0.5));
        else if (type == "loop")
            s = synthLoop(item.value("seconds", 2.0));
        else
            throw Failure{"'" + address + "' has unknown sound '" + type + "'"};
        entry(item, address, AssetKind::AudioClip, "audio/" + address + ".wav",
              platform::encodeWav(s));
    }

    const json& set_;
    std::filesystem::path content_;
    std::vector<std::filesystem::path> moreContent_;
    BuiltSet out_;
    std::set<std::string> seen_;
    std::map<std::string, PixelCanvas> drawn_;  // icons by address, for sheets that gather them
    const IconSet& icons_;
    ArtIcons art_;
    std::set<std::string> used_;  // icon names drawn, for the attribution
    std::map<std::string, PixelCanvas> rendered_;  // by name, side and ink
};

}  // namespace

std::filesystem::path defaultIconRoot() {
    return QM_ICON_ROOT;
}

bool isKnownLabel(const std::string& label) {
    return std::find(kLabels.begin(), kLabels.end(), label) != kLabels.end();
}

std::optional<BuiltSet> buildAssetSet(const std::filesystem::path& setFile,
                                      const std::filesystem::path& contentFolder,
                                      std::string* error,
                                      const std::vector<std::filesystem::path>& moreContent,
                                      const std::filesystem::path& iconRoot) {
    auto set = readJson(setFile);
    if (!set || !set->is_object()) {
        *error = "asset set '" + setFile.string() + "' is not a JSON object";
        return std::nullopt;
    }
    const auto iconTables = set->find("iconSet");
    if (iconTables == set->end() || !iconTables->is_object() || !(*iconTables)["package"].is_string()) {
        *error = "asset set '" + setFile.string() + "' names no icon package (\"iconSet\": {\"package\": ...})";
        return std::nullopt;
    }
    const std::string package = (*iconTables)["package"].get<std::string>();
    auto icons = IconSet::open(iconRoot / package, package, error);
    if (!icons)
        return std::nullopt;
    if (const std::string pinned = iconTables->value("version", ""); !pinned.empty() && pinned != icons->version()) {
        *error = "icon package '" + package + "' is version " + icons->version() + ", the set wants " + pinned +
                 ": run scripts/setup, which installs it with npm into .deps/";
        return std::nullopt;
    }
    try {
        return Builder(*set, contentFolder, moreContent, *icons).run();
    } catch (const Failure& f) {
        *error = f.text;
    } catch (const std::exception& e) {
        *error = std::string("asset set '") + setFile.string() + "': " + e.what();
    }
    return std::nullopt;
}

bool writeAssetSet(BuiltSet& set, const std::filesystem::path& folder, std::string* error) {
    try {
        for (auto& bundle : set.index.bundles) {
            const auto& files = set.files[bundle.name];
            const std::string zip = platform::buildZip(files);
            bundle.size = static_cast<std::int64_t>(zip.size());
            const auto path = folder / (bundle.remote() ? bundle.url : bundle.file);
            std::filesystem::create_directories(path.parent_path());
            platform::writeZipFile(path, files);
        }
        std::filesystem::create_directories(folder);
        const auto tmp = folder / "catalog.json.tmp";
        {
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out << engine::writeCatalogIndex(set.index);
            if (!out)
                throw std::runtime_error("cannot write " + tmp.string());
        }
        std::filesystem::rename(tmp, folder / "catalog.json");
        if (!set.attribution.empty()) {
            std::ofstream out(folder / "ATTRIBUTION.txt", std::ios::binary | std::ios::trunc);
            out << set.attribution;
            if (!out)
                throw std::runtime_error("cannot write " + (folder / "ATTRIBUTION.txt").string());
        }
        return true;
    } catch (const std::exception& e) {
        *error = e.what();
        return false;
    }
}

}  // namespace qm::assets_tool
