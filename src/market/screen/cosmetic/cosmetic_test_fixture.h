#pragma once
// Test support for the cosmetic views: the market screen's fixture with two champions and a
// cosmetic list of every kind: `cardBacks` card backs for sale ("cb_01".., 100 gold each), the
// default card back and one owned card back ("cb_owned"); four skins (two default looks, two
// for sale); two badges; a card back with an unlock text and no price ("cb_glory"). Build the list with useCosmetics() before the first read.
#include <string>
#include <vector>

#include "core/user/user_resources.h"
#include "market/screen/cosmetic/cosmetic_templates.h"
#include "market/screen/market_screen_test_fixture.h"

namespace qm::testing {

class CosmeticViewTest : public MarketScreenTest {
  protected:
    struct Content {
        int cardBacks = 3;
        bool skinsForSale = true;
        bool badgesForSale = true;
        // "cb_two": three prices (gold, emeralds, shards), one more than a zoom has buttons.
        bool twoPrices = false;
    };

    void useCosmetics(const Content& c) {
        setList("Champion", R"([
            {"idString": "c_vessa", "name": "Vessa", "nameKey": "n_vessa", "cardType": "CHAMPION", "itemType": "Champion", "_image": "champion_vessa.jpg"},
            {"idString": "c_alba", "name": "Alba", "nameKey": "n_alba", "cardType": "CHAMPION", "itemType": "Champion", "_image": "champion_alba.jpg"}])");
        std::string list = R"([
            {"idString": "cb_default", "nameKey": "cb_default_name", "itemType": "CardBack", "image": "cb_classic", "defaultFavorite": true},
            {"idString": "cb_owned", "nameKey": "cb_owned_name", "itemType": "CardBack", "image": "cb_owned", "monetizations": [{"price": 5, "type": "Gold"}]},
            {"idString": "cb_glory", "nameKey": "cb_glory_name", "itemType": "CardBack", "image": "cb_glory", "unlockTextKey": "unlock_glory"},
            {"idString": "b_default", "nameKey": "b_default_name", "itemType": "Badge", "image": "b_recruit", "defaultFavorite": true},
            {"idString": "b_dragon", "nameKey": "b_dragon_name", "itemType": "Badge", "image": "b_dragon")";
        list += c.badgesForSale ? R"(, "monetizations": [{"price": 50, "type": "Emeralds"}]})" : "}";
        const std::string skinPrice =
            c.skinsForSale ? R"(, "monetizations": [{"price": 800, "type": "Gold"}, {"price": 150, "type": "Emeralds"}])" : "";
        list += R"(,
            {"idString": "v_default", "nameKey": "v_default_name", "itemType": "Skin", "image": "", "champion": {"id": "c_vessa"}},
            {"idString": "v_frost", "nameKey": "v_frost_name", "itemType": "Skin", "image": "Frost", "champion": {"id": "c_vessa"})" +
                skinPrice + R"(},
            {"idString": "a_default", "nameKey": "a_default_name", "itemType": "Skin", "image": "", "champion": {"id": "c_alba"}},
            {"idString": "a_gold", "nameKey": "a_gold_name", "itemType": "Skin", "image": "Gold", "champion": {"id": "c_alba"})" +
                skinPrice + "}";
        if (c.twoPrices)
            list += R"(,
            {"idString": "cb_two", "nameKey": "cb_two_name", "itemType": "CardBack", "image": "cb_two", "monetizations": [{"price": 300, "type": "Gold"}, {"price": 40, "type": "Emeralds"}, {"price": 9, "type": "Shards"}]})";
        for (int i = 1; i <= c.cardBacks; ++i) {
            const std::string id = (i < 10 ? "cb_0" : "cb_") + std::to_string(i);
            list += R"(,
            {"idString": ")" + id + R"(", "nameKey": ")" + id + R"(_name", "itemType": "CardBack", "image": ")" +
                    id + R"(", "monetizations": [{"price": 100, "type": "Gold"}]})";
        }
        setList("Cosmetic", list + "]");
        // Every tab has offers, so the tab bar checks every tab from the first.
        allRecords();
        inventory()->cosmetics = {"cb_owned"};
        setTexts({{"n_vessa", "Vessa"}, {"n_alba", "Alba"}, {"cb_01_name", "Back one"},
                  {"unlock_glory", "Reach the glory path's end"}, {"collection_page", "Page {0}"}});
    }
};

}  // namespace qm::testing
