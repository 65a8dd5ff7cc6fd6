/*
 * Runs the item catalogue against a small content of six records, set up afresh for each test. The
 * fixture names five lists and leaves three out, and the expected ids, counts and request texts
 * below are worked out from those records. The tests go from building the catalogue through
 * lookups, consumable counts and the "useItem" request to the picture names. The catalogue is
 * static state, so it is dropped both before the lists are set and after each test.
 */
#include "market/items_manager.h"

#include <gtest/gtest.h>

#include "core/user/item_reference.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_test_world.h"
#include "market/market_test_fixture.h"

namespace qm {
namespace {

class ItemsManagerTest : public testing::MarketTest {
  protected:
    void SetUp() override {
        MarketTest::SetUp();
        // Dropped before the lists are set, so the first lookup of a test builds the catalogue
        // from these records and not from those of the test before.
        ItemsManager::reset();
        // Lists named out of catalogue order; "Ally", "Spell" and "Campaign" are missing.
        setList("Champion", R"([{"idString": "ch_1", "name": "Vessa", "cardType": "CHAMPION", "itemType": "Champion"}])");
        setList("Resource", R"([{"idString": "res_gold", "name": "Gold", "itemType": "Resource"}])");
        // Two records of one type, so that the filter by type has more than one hit, with the
        // larger amount first to show that record order is kept.
        setList("Consumable", R"([
            {"idString": "elixir_100", "name": "100 XP", "itemType": "ElixirXP", "imagePath": "elixir_100", "amount": 100},
            {"idString": "elixir_50", "name": "50 XP", "itemType": "ElixirXP", "imagePath": "elixir_50", "amount": 50}])");
        setList("CardPackDefinition", R"([{"idString": "core", "name": "Core Pack", "itemType": "CardPack"}])");
        // Shares the name "Gold" with the resource above: a lookup by name has to take the type
        // into account to tell them apart.
        setList("Cosmetic", R"([{"idString": "back_1", "name": "Gold", "itemType": "CardBack", "image": "back_gold"}])");
    }
    void TearDown() override {
        ItemsManager::reset();
        MarketTest::TearDown();
    }
    static std::vector<std::string> ids(const ItemsManager::Items& items) {
        std::vector<std::string> out;
        for (const auto& item : items)
            out.push_back(item->idString);
        return out;
    }
};

TEST_F(ItemsManagerTest, TheCatalogueFollowsTheListOrderAndIsBuiltOnce) {
    // Sorting by id would put "back_1" first, and the order of the setList calls would put "ch_1"
    // first, so neither can pass for the catalogue order.
    EXPECT_EQ(ids(ItemsManager::getItems()),
              (std::vector<std::string>{"elixir_100", "elixir_50", "back_1", "core", "res_gold", "ch_1"}));
    // The address shows that the same vector is handed out again; the size check below shows that
    // nothing was added to it in place.
    const auto* first = &ItemsManager::getItems();
    setList("Spell", R"([{"idString": "late", "name": "Late", "cardType": "SPELL"}])");
    EXPECT_EQ(&ItemsManager::getItems(), first);
    EXPECT_EQ(ItemsManager::getItems().size(), 6u) << "a list appearing later does not reach it";
    EXPECT_EQ(ids(ItemsManager::getItems(ItemType::ElixirXP)),
              (std::vector<std::string>{"elixir_100", "elixir_50"}));
}

TEST_F(ItemsManagerTest, LookupsByIdAndByNameOfOneType) {
    struct Case {
        const char* name;
        std::shared_ptr<Item> found;
        std::string id;  // empty: none
    } cases[] = {
        {"by id", ItemsManager::getItem("core"), "core"},
        {"an unknown id", ItemsManager::getItem("nope"), ""},
        {"by name and type", ItemsManager::getItemByName("Gold", ItemType::Resource), "res_gold"},
        {"the same name of another type", ItemsManager::getItemByName("Gold", ItemType::CardBack), "back_1"},
        {"a name of another type only", ItemsManager::getItemByName("Core Pack", ItemType::Resource), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A null result is compared as an empty id, so hits and misses share one check.
        EXPECT_EQ(c.found ? c.found->idString : std::string(), c.id);
    }
    // Comparing shared pointers compares addresses: an equal copy of the record would fail here.
    EXPECT_EQ(ItemsManager::getItem("ch_1"), UserServices::items().getItem("ch_1"))
        << "the user records' catalogue is this one once the market is installed";
    const auto ref = ItemsManager::createItemReferenceByName("100 XP", ItemType::ElixirXP);
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->id, "elixir_100");
    EXPECT_EQ(ref->name, "100 XP");
    EXPECT_FALSE(ItemsManager::createItemReferenceByName("100 XP", ItemType::Skin));
}

TEST_F(ItemsManagerTest, ConsumableCountsComeFromTheInventoryAndNeverGoBelowWhatIsHeld) {
    EXPECT_EQ(ItemsManager::getItemsConsumableOwnsCount("elixir_100"), 0) << "no inventory";
    inventory()->consumables = {{"elixir_100", 1}};
    const auto elixir = ItemsManager::getItem("elixir_100");
    const auto other = ItemsManager::getItem("elixir_50");
    // The inventory holds no "elixir_50". The whole map is compared afterwards, so an added entry
    // would fail even with a count of 0.
    ItemsManager::removeConsumableItem(*other);
    EXPECT_EQ(ItemsManager::getUserConsumableItems(),
              (std::map<std::string, int, std::less<>>{{"elixir_100", 1}}))
        << "an elixir the user lacks gets no -1 entry";
    ItemsManager::removeConsumableItem(*elixir);
    // One is held and two are removed: the count goes from 1 to 0 and has to stay there.
    ItemsManager::removeConsumableItem(*elixir);
    EXPECT_EQ(ItemsManager::getItemsConsumableOwnsCount("elixir_100"), 0);
}

TEST_F(ItemsManagerTest, UsingAnItemSendsTheRequestAndTakesOneOffBeforeTheReply) {
    inventory()->consumables = {{"elixir_100", 2}};
    int replies = 0;
    ItemsManager::useItem(ItemsManager::getItem("elixir_100"), "ch_1", [&] { ++replies; });
    // Read before flush() and before the answer, so the drop from 2 to 1 cannot come from the
    // reply.
    EXPECT_EQ(ItemsManager::getItemsConsumableOwnsCount("elixir_100"), 1);
    flush();
    ASSERT_EQ(frames().size(), 1u);
    EXPECT_EQ(frames().back(),
              R"({"message":"backendMessage", "id":N, "content":{"message":"useItem", "itemId":"elixir_100", "toId":"ch_1"}})");
    EXPECT_EQ(replies, 0);
    answerLast("useItem");
    EXPECT_EQ(replies, 1);
    ItemsManager::useItem(nullptr, "ch_1", [&] { ++replies; });
    flush();
    // The one frame is still the request from above, as the call with a null item adds none.
    EXPECT_EQ(frames().size(), 1u) << "no item, no request";
}

TEST_F(ItemsManagerTest, PicturesAreTheImagePathWithTheSizeSuffix) {
    const auto elixir = ItemsManager::getItem("elixir_50");
    EXPECT_EQ(ItemsManager::spriteName(*elixir, ItemsManager::SizeImage::icon), "elixir_50_icon");
    EXPECT_EQ(ItemsManager::spriteName(*elixir, ItemsManager::SizeImage::small), "elixir_50_small");
    EXPECT_EQ(ItemsManager::spriteName(*elixir, ItemsManager::SizeImage::big), "elixir_50_big");
    engine::testing::UiWorld world;
    std::vector<std::string> asked;
    UiHooks::current().setSprite = [&](const std::string& name, engine::Image*,
                                       std::function<void(engine::Image*)>, bool overrideColor) {
        // The flag is noted as a " white" suffix, so one string checks both the sprite name and
        // the colour override.
        asked.push_back(name + (overrideColor ? " white" : ""));
    };
    auto* image = engine::UiFactory::image("Item", world.canvas);
    ItemsManager::setSprite(*elixir, image, ItemsManager::SizeImage::big);
    EXPECT_EQ(asked, (std::vector<std::string>{"elixir_50_big white"}));
    EXPECT_TRUE(image->preserveAspect());
}

}  // namespace
}  // namespace qm
