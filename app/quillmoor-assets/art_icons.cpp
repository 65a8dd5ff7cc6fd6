/*
 * Turns the set file's icon tables into lookups that give an icon name or a colour for a card,
 * realm or currency. The constructor copies the tables into maps and throws when an icon name is
 * not in the icon set, so the const lookups can fall back to a default instead of failing. Cards
 * take the longest way, from the table of images through the words of name and image to the
 * realm's icon. The icon set is held by reference and asked again during card lookups, so it must
 * outlive the object.
 */
#include "art_icons.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace qm::assets_tool {
namespace {

using nlohmann::json;

// A colour left out of the tables arrives as null from the callers' json() default and is refused
// here, since null is no array.
Colour colourOf(const json& rgb) {
    if (!rgb.is_array() || rgb.size() != 3 || !rgb[0].is_number_integer() || !rgb[1].is_number_integer() ||
        !rgb[2].is_number_integer())
        throw std::runtime_error("a colour is not a list of three numbers");
    // Clamped before narrowing: 300 becomes 255, where a bare cast would wrap it to 44.
    const auto channel = [&](std::size_t i) { return static_cast<std::uint8_t>(std::clamp(rgb[i].get<int>(), 0, 255)); };
    return {channel(0), channel(1), channel(2), 255};
}

// The lower-case words of a text, split at anything but letters and digits.
std::vector<std::string> wordsOf(const std::string& text) {
    // The list keeps a last word to append to; while that word is empty no word is open, so a run
    // of separators adds one entry at most.
    std::vector<std::string> words{""};
    for (unsigned char c : text) {
        if (std::isalnum(c))
            words.back() += static_cast<char>(std::tolower(c));
        else if (!words.back().empty())
            words.emplace_back();
    }
    if (words.back().empty())
        words.pop_back();
    return words;
}

}  // namespace

ArtIcons::ArtIcons(const json& tables, const IconSet& icons) : icons_(icons) {
    if (!tables.is_object())
        throw std::runtime_error("the set's \"iconSet\" is not an object");
    const auto need = [&](const std::string& icon, const std::string& where) {
        if (!icons_.has(icon))
            throw std::runtime_error(where + " names icon '" + icon + "', which " + icons_.packageName() + " " +
                                     icons_.version() + " lacks");
        return icon;
    };
    standIn_ = need(tables.value("standIn", ""), "\"standIn\"");
    if (auto realms = tables.find("realms"); realms != tables.end() && realms->is_object())
        for (const auto& [name, look] : realms->items())
            realms_.emplace(name, RealmLook{need(look.value("icon", ""), "realm " + name), colourOf(look.value("light", json())),
                                            colourOf(look.value("dark", json()))});
    if (!realms_.contains("Neutral"))
        throw std::runtime_error("the set's \"iconSet\" has no realm \"Neutral\"");
    // tables_[table] makes an entry even when the set leaves the table out, which cardIcon relies
    // on for its at() calls.
    for (const char* table : {"cards", "keywords", "champions", "status"}) {
        auto& to = tables_[table];
        if (auto it = tables.find(table); it != tables.end() && it->is_object())
            for (const auto& [key, icon] : it->items())
                to.emplace(key, need(icon.is_string() ? icon.get<std::string>() : "", std::string(table) + " '" + key + "'"));
    }
    auto& currencies = tables_["currencies"];
    if (auto it = tables.find("currencies"); it != tables.end() && it->is_object())
        for (const auto& [key, currency] : it->items()) {
            currencies.emplace(key, need(currency.value("icon", ""), "currency '" + key + "'"));
            currencyColours_.emplace(key, colourOf(currency.value("colour", json())));
        }
}

const RealmLook& ArtIcons::realm(const std::string& name) const {
    const auto it = realms_.find(name);
    return it != realms_.end() ? it->second : realms_.at("Neutral");
}

std::string ArtIcons::cardIcon(const std::string& image, const std::string& name, const std::string& realmName,
                               std::vector<std::string>& log) const {
    const auto& cards = tables_.at("cards");
    if (auto it = cards.find(image); it != cards.end())
        return it->second;
    const auto& keywords = tables_.at("keywords");
    // The whole name is tried before the image, each from its last word to its first: "Lion of the
    // Crossed Skeleton" gives skeleton, not lion.
    for (const std::string& text : {name, image}) {
        const auto words = wordsOf(text);
        for (auto w = words.rbegin(); w != words.rend(); ++w) {
            // Cuts one plural s from words of four letters or more: "blazes" also tries "blaze",
            // while "gas" stays whole.
            std::string singular = w->size() > 3 && w->back() == 's' ? w->substr(0, w->size() - 1) : *w;
            for (const std::string& word : {*w, singular}) {
                if (auto it = keywords.find(word); it != keywords.end())
                    return it->second;
                // Icon names with a hyphen cannot match here, as wordsOf splits at it; they need a
                // table or keyword entry.
                if (word.size() > 2 && icons_.has(word))
                    return word;
            }
        }
    }
    const RealmLook& look = realm(realmName);
    log.push_back("card art: no icon for '" + image + "' (" + name + "), drawn with the " +
                  (realms_.contains(realmName) ? realmName : std::string("Neutral")) + " realm's '" + look.icon + "'");
    return look.icon;
}

std::string ArtIcons::named(const std::string& table, const std::string& key, const std::string& fallback) const {
    const auto t = tables_.find(table);
    if (t == tables_.end())
        return fallback;
    const auto it = t->second.find(key);
    return it != t->second.end() ? it->second : fallback;
}

Colour ArtIcons::currencyColour(const std::string& currency, Colour fallback) const {
    const auto it = currencyColours_.find(currency);
    return it != currencyColours_.end() ? it->second : fallback;
}

}  // namespace qm::assets_tool
