/*
 * Runs the cosmetic manager against a small content set of two champions, their skins, card backs
 * and badges. Each test sets the inventory it needs, calls the manager, then checks the returned
 * ids, the inventory and, for requests, the frames sent. Frames are read after flush(), and
 * answerLast() plays the server's reply where a callback is expected. The ids carry the kind: v_
 * and a_ are skins of the two champions, cb_ card backs and b_ badges.
 */
#include "market/cosmetic_manager.h"

#include <gtest/gtest.h>

#include "core/services/notification_manager.h"
#include "market/market_test_fixture.h"

namespace qm {
namespace {

class CosmeticsTest : public testing::MarketTest {
  protected:
    void SetUp() override {
        MarketTest::SetUp();
        // The skins refer to these champions by id, and sorting uses the translated names, so both
        // this list and the texts set below are needed for the expected order.
        setList("Champion", R"([
            {"idString": "c_vessa", "name": "Vessa", "nameKey": "n_vessa", "cardType": "CHAMPION", "itemType": "Champion", "_image": "champion_vessa.jpg"},
            {"idString": "c_alba", "name": "Alba", "nameKey": "n_alba", "cardType": "CHAMPION", "itemType": "Champion", "_image": "champion_alba.jpg"}])");
        // Content order mixes the champions and puts a priced skin before its default look.
        setList("Cosmetic", R"([
            {"idString": "v_frost", "itemType": "Skin", "image": "Frost", "champion": {"id": "c_vessa"}, "monetizations": [{"price": 800, "type": "Gold"}]},
            {"idString": "a_default", "itemType": "Skin", "image": "", "champion": {"id": "c_alba"}},
            {"idString": "v_default", "itemType": "Skin", "image": "", "champion": {"id": "c_vessa"}},
            {"idString": "v_ember", "itemType": "Skin", "image": "Ember", "champion": {"id": "c_vessa"}, "monetizations": [{"price": 300, "type": "Emeralds"}]},
            {"idString": "a_gold", "itemType": "Skin", "image": "Gold", "champion": {"id": "c_alba"}, "monetizations": [{"price": 100, "type": "Gold"}]},
            {"idString": "cb_default", "itemType": "CardBack", "image": "cb_classic", "defaultFavorite": true},
            {"idString": "cb_royal", "itemType": "CardBack", "image": "cb_royal", "monetizations": [{"price": 500, "type": "Gold"}]},
            {"idString": "cb_founder", "itemType": "CardBack", "image": "cb_founder", "preown": true, "monetizations": [{"price": 5, "type": "Gold"}]},
            {"idString": "cb_free", "itemType": "CardBack", "image": "cb_free"},
            {"idString": "cb_owned", "itemType": "CardBack", "image": "cb_owned", "monetizations": [{"price": 5, "type": "Gold"}]},
            {"idString": "cb_off", "itemType": "CardBack", "image": "cb_off", "disable": true, "monetizations": [{"price": 5, "type": "Gold"}]},
            {"idString": "b_default", "itemType": "Badge", "image": "b_recruit", "defaultFavorite": true},
            {"idString": "b_dragon", "itemType": "Badge", "image": "b_dragon"}])");
        setTexts({{"n_vessa", "Vessa"}, {"n_alba", "Alba"}});
    }

    // Keeps the list's order, so comparing the result checks the order as well as the members.
    static std::vector<std::string> ids(const CosmeticManager::Cosmetics& list) {
        std::vector<std::string> out;
        for (const auto& c : list)
            out.push_back(c->idString);
        return out;
    }
    static std::shared_ptr<Cosmetic> get(const std::string& id) {
        return CosmeticManager::getCosmetic(id);
    }
};

TEST_F(CosmeticsTest, ListsDropDisabledAndGroupSkinsByChampionDefaultFirst) {
    EXPECT_EQ(get("cb_off"), nullptr);
    EXPECT_EQ(get(""), nullptr);
    // Alba sorts before Vessa, and each default moves ahead of its champion's priced skins.
    // Vessa's v_frost and v_ember keep their content order, as neither is a default.
    EXPECT_EQ(ids(CosmeticManager::getCosmeticsByType(Cosmetic::type::Skin)),
              (std::vector<std::string>{"a_default", "a_gold", "v_default", "v_frost", "v_ember"}));
    EXPECT_EQ(ids(CosmeticManager::getCosmeticsByType(Cosmetic::type::CardBack)),
              (std::vector<std::string>{"cb_default", "cb_royal", "cb_founder", "cb_free", "cb_owned"}));
    // The address is kept to show that a second request returns the same object, not an equal
    // copy.
    const auto* first = &CosmeticManager::getCosmeticsByType(Cosmetic::type::Skin);
    // With these names Vessa's skins would come first if the list were sorted again, so a_default
    // still leading proves that the cached order is used.
    setTexts({{"n_vessa", "Aaron"}, {"n_alba", "Zed"}});
    EXPECT_EQ(first, &CosmeticManager::getCosmeticsByType(Cosmetic::type::Skin));
    EXPECT_EQ(ids(*first).front(), "a_default") << "a later language does not reorder the list";
}

TEST_F(CosmeticsTest, OwnershipAndWhatTheMarketSells) {
    // Only cb_owned is listed; cb_default, v_default and cb_founder must count as owned through
    // their own data.
    inventory()->cosmetics = {"cb_owned"};
    struct Case {
        const char* id;
        bool owned;
    } cases[] = {
        {"cb_default", true},  {"cb_founder", true}, {"cb_owned", true},
        {"cb_royal", false},   {"v_default", true},  {"v_frost", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CosmeticManager::hasCosmetic(*get(c.id)), c.owned);
    }
    EXPECT_EQ(ids(CosmeticManager::getCosmeticForMarket(Cosmetic::type::CardBack)),
              (std::vector<std::string>{"cb_royal"}))
        << "no default, pre-owned, owned or priceless card back";
    // Both default looks drop out, and the rest follow the order of the type list, not that of the
    // content.
    EXPECT_EQ(ids(CosmeticManager::getCosmeticForMarket(Cosmetic::type::Skin)),
              (std::vector<std::string>{"a_gold", "v_frost", "v_ember"}));
}

TEST_F(CosmeticsTest, FavouritesPerTypeAndChampion) {
    // Three entries cover an id that resolves to nothing, a skin and a card back. Alba and the
    // badges have no entry, so their lookups must end at a default.
    inventory()->favoriteCosmetics = {"gone", "v_frost", "cb_royal"};
    struct Case {
        const char* name;
        Cosmetic::type type;
        std::optional<std::string> ref;
        std::string expected;
    } cases[] = {
        {"an unknown id is skipped", Cosmetic::type::Skin, "c_vessa", "v_frost"},
        {"a champion without a favourite has its default look", Cosmetic::type::Skin, "c_alba",
         "a_default"},
        {"the card back", Cosmetic::type::CardBack, std::nullopt, "cb_royal"},
        {"no badge favourite: the default badge", Cosmetic::type::Badge, std::nullopt,
         "b_default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto chosen = CosmeticManager::getSelectedFavorite(c.type, c.ref);
        // Stops the test before a null result is dereferenced on the next line.
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->idString, c.expected);
    }
    EXPECT_TRUE(CosmeticManager::isFavorite(*get("v_frost")));
    // A default look is the favourite only while its champion has no chosen skin; here v_frost has
    // taken that place.
    EXPECT_FALSE(CosmeticManager::isFavorite(*get("v_default")));
    // A champion with neither favourite nor default gives null, so callers must be ready for that.
    EXPECT_EQ(CosmeticManager::getSelectedFavorite(Cosmetic::type::Skin, "c_nobody"), nullptr);
}

TEST_F(CosmeticsTest, SettingAFavouriteSendsItReplacesItsEntryInPlaceAndPosts) {
    // Vessa's entry sits in the middle, so the result shows whether it was replaced in place or
    // removed and appended. The walk passes a_gold, whose champion differs, and overwrites v_frost
    // at index 1.
    inventory()->favoriteCosmetics = {"a_gold", "v_frost", "cb_royal"};
    watch(std::string(CosmeticManager::SELECTED_COSMETIC_FAVORITE));
    CosmeticManager::setFavorite(*get("v_ember"));
    flush();
    ASSERT_EQ(frames().size(), 1u);
    EXPECT_EQ(frames().back(),
              R"({"message":"backendMessage", "content":{"message":"SetCosmeticGlobalFavorite", "cosmeticId":"v_ember"}})");
    EXPECT_EQ(inventory()->favoriteCosmetics,
              (std::vector<std::string>{"a_gold", "v_ember", "cb_royal"}))
        << "the other champion's skin and the card back are untouched";
    EXPECT_EQ(postCount[std::string(CosmeticManager::SELECTED_COSMETIC_FAVORITE)], 1);

    // No badge is in the list yet, so nothing is replaced and the id becomes the fourth entry.
    CosmeticManager::setFavorite(*get("b_dragon"));
    EXPECT_EQ(inventory()->favoriteCosmetics.back(), "b_dragon") << "a new kind is appended";
}

TEST_F(CosmeticsTest, AFavouriteWithoutAnInventoryMakesTheList) {
    CosmeticManager::setFavorite(*get("cb_royal"));
    // The session is asked directly for the record, and a missing one stops the test before the
    // lines below use it.
    ASSERT_NE(DataStore::session().GetData<UserInventory>(), nullptr);
    EXPECT_EQ(inventory()->favoriteCosmetics, (std::vector<std::string>{"cb_royal"}));
    EXPECT_EQ(CosmeticManager::getSelectedFavorite(Cosmetic::type::CardBack, std::nullopt)->idString,
              "cb_royal");
}

TEST_F(CosmeticsTest, TheBadgeIsSentAndStoredAndAnUnknownOneGivesTheDefault) {
    // A stored id that is not empty but matches no cosmetic must fall through to the default badge
    // rather than give null.
    inventory()->favoriteBadge = "b_missing";
    EXPECT_EQ(CosmeticManager::getSelectedBadge()->idString, "b_default");
    CosmeticManager::setBadge(*get("b_dragon"));
    flush();
    ASSERT_EQ(frames().size(), 1u);
    EXPECT_EQ(frames().back(),
              R"({"message":"backendMessage", "content":{"message":"setFavoriteBadge", "badgeId":"b_dragon"}})");
    EXPECT_EQ(inventory()->favoriteBadge, "b_dragon");
    EXPECT_EQ(CosmeticManager::getSelectedBadge()->idString, "b_dragon");
}

TEST_F(CosmeticsTest, SpriteNamesBySizeAndSkinsAsCardArt) {
    using Size = CosmeticManager::SizeImage;
    // The card back and badge rows cover the four size suffixes. The skin rows use two different
    // sizes to show that the size leaves no trace in a skin's name: v_default takes its champion's
    // image, v_frost combines champion and skin.
    struct Case {
        const char* id;
        Size size;
        std::string sprite;
    } cases[] = {
        {"cb_royal", Size::icon, "cb_royal_icon"},
        {"cb_royal", Size::small, "cb_royal_small"},
        {"b_dragon", Size::big, "b_dragon_big"},
        {"b_dragon", Size::medium, "b_dragon_medium"},
        {"v_default", Size::icon, "champion_vessa[main]"},
        {"v_frost", Size::big, "vessa_frost[main]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CosmeticManager::spriteName(*get(c.id), c.size), c.sprite);
    }
    std::vector<std::string> loaded;
    UiHooks::current().setSprite = [&loaded](const std::string& name, engine::Image*,
                                             std::function<void(engine::Image*)>, bool) {
        loaded.push_back(name);
    };
    // A null cosmetic must not reach the hook. The single name recorded comes from the next call,
    // where no favourite is set and the default card back's image cb_classic gives
    // cb_classic_small.
    CosmeticManager::setCosmeticSprite(nullptr, nullptr, Size::icon);
    CosmeticManager::setFavoriteSprite(Cosmetic::type::CardBack, nullptr, Size::small);
    EXPECT_EQ(loaded, (std::vector<std::string>{"cb_classic_small"}));
}

TEST_F(CosmeticsTest, BuyingSendsTheCosmeticWithItsCurrency) {
    std::vector<std::string> done;
    CosmeticManager::buyCosmetic(get("cb_royal"), MonetizationType::Gold,
                                 [&done](const std::string& id) { done.push_back("ok '" + id + "'"); },
                                 {});
    flush();
    ASSERT_EQ(frames().size(), 1u);
    // Only the purchase part of the frame is compared, so other fields around it do not matter to
    // this test.
    EXPECT_NE(frames().back().find(
                  R"("purchase":{"type":"COSMETIC", "id":"cb_royal", "platform":"ANDROID", "purchaseWith":"Gold"})"),
              std::string::npos)
        << frames().back();
    answerLast("buy");
    // The success callback ran once, and this reply hands it an empty string, not the cosmetic's
    // id.
    EXPECT_EQ(done, (std::vector<std::string>{"ok ''"}));
    // Empty callbacks are fine here because the null check returns before either could be used.
    CosmeticManager::buyCosmetic(nullptr, MonetizationType::Gold, {}, {});
    flush();
    EXPECT_EQ(frames().size(), 1u) << "nothing to buy sends nothing";
}

}  // namespace
}  // namespace qm
