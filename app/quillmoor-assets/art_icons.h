#pragma once
// Which icon of the icon set stands for what in the sample art, from the set file's "iconSet"
// object: a table of card images, champions, status effects and currencies, keywords for
// cards the table misses, and per realm a default icon and the colours of its painted ground.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "icon_set.h"
#include "pixel_canvas.h"

namespace qm::assets_tool {

struct RealmLook {
    std::string icon;
    Colour light, dark;
};

class ArtIcons {
  public:
    // Throws std::runtime_error on a table that names an icon the set lacks, or has no realm
    // "Neutral" (the realm of cards whose realm is unknown).
    ArtIcons(const nlohmann::json& tables, const IconSet& icons);

    const RealmLook& realm(const std::string& name) const;
    // The card's icon: its image in the table, else the last word of its image or name that is
    // a keyword or an icon's own name, else its realm's default with a line added to `log`.
    std::string cardIcon(const std::string& image, const std::string& name, const std::string& realm,
                         std::vector<std::string>& log) const;
    // The table's icon for `key` in `table` ("champions", "status", "currencies"), else
    // `fallback`.
    std::string named(const std::string& table, const std::string& key, const std::string& fallback) const;
    // A currency's colour from the table, else `fallback`.
    Colour currencyColour(const std::string& currency, Colour fallback) const;
    const std::string& standIn() const { return standIn_; }

  private:
    const IconSet& icons_;
    std::map<std::string, RealmLook> realms_;
    std::map<std::string, std::map<std::string, std::string>> tables_;
    std::map<std::string, Colour> currencyColours_;
    std::string standIn_;
};

}  // namespace qm::assets_tool
