/*
 * Checks cosmetic records, their references and the simple item records by parsing short JSON
 * texts and asking the resulting objects. The fixture's meta object supplies offers, seasons and
 * owned ids, and its catalogue supplies the cosmetics that references resolve to. The purchase and
 * collection tests fill meta first and then run a table of JSON rows, printing the row's JSON when
 * an expectation fails.
 */
#include "core/content/cosmetic.h"

#include <gtest/gtest.h>

#include "core/content/meta_test_support.h"
#include "core/content/record_json.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

class CosmeticTest : public testing::MetaRecordsTest {
  protected:
    static Cosmetic cosmetic(const std::string& json) { return fromJsonText<Cosmetic>(json); }
    // Stores the pack under the same id that it carries, since the code under test finds offers by
    // the idString of bundleOffer.
    void addOffer(const std::string& id, std::int64_t startDate, std::int64_t endDate) {
        auto offer = std::make_shared<MonetizationPack>();
        offer->idString = id;
        offer->startDate = startDate;
        offer->endDate = endDate;
        meta->offers[id] = offer;
    }
};

TEST_F(CosmeticTest, DefaultLooks) {
    // This constructor sets the item type to Skin and leaves image empty, which is what makes
    // isDefault true without any flag.
    const Cosmetic skin("sk_default", std::make_shared<CardReference>("c1"));
    EXPECT_TRUE(skin.isDefault());
    EXPECT_EQ(skin.refId(), "c1");
    EXPECT_EQ(skin.getCosmeticType(), Cosmetic::type::Skin);
    ASSERT_TRUE(skin.getChampion());
    EXPECT_EQ(skin.getChampion()->idString, "c1");
    // With an image the skin is no longer a default; the card backs below depend on the flag
    // alone, so "red" with the flag passes and a bare one does not.
    EXPECT_FALSE(cosmetic(R"({"itemType":"Skin","image":"gold"})").isDefault());
    EXPECT_TRUE(
        cosmetic(R"({"itemType":"CardBack","image":"red","defaultFavorite":true})").isDefault());
    EXPECT_FALSE(cosmetic(R"({"itemType":"CardBack"})").isDefault());
    EXPECT_EQ(cosmetic(R"({"itemType":"CardBack"})").refId(), std::nullopt);
    // A skin for a card that is not a champion has no champion.
    EXPECT_EQ(Cosmetic("sk", std::make_shared<CardReference>("a1")).getChampion(), nullptr);
}

TEST_F(CosmeticTest, KindFollowsTheItemTypeByName) {
    EXPECT_EQ(cosmetic(R"({"itemType":"Badge"})").getCosmeticType(), Cosmetic::type::Badge);
    // Pins the number as well as the name, because the kind's numbers are separate from those of
    // ItemType.
    EXPECT_EQ(static_cast<int>(Cosmetic::type::Badge), 2);
    EXPECT_TRUE(cosmetic(R"({"itemType":"CardBack"})").isCosmeticType(Cosmetic::type::CardBack));
    EXPECT_THROW(Cosmetic::convertItemTypeToCosmetic(ItemType::Resource), std::invalid_argument);
    // Capture starts after the throwing call above, so the single expected line comes from
    // getCosmeticType turning the exception into nullopt.
    engine::LogCapture log;
    EXPECT_EQ(cosmetic(R"({"idString":"x","itemType":"CardPack"})").getCosmeticType(),
              std::nullopt);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(CosmeticTest, PurchasableOnItsOwn) {
    // The row using this offer expects a purchase to be possible, so a pack with both dates zero
    // has to count as ended; "running" differs only in its end date and blocks the purchase.
    addOffer("endless", 0, 0);
    addOffer("running", 0, 9'000'000'000'000);
    // The two seasons differ only in their second flag, and the gloryPath rows expect true for
    // "s_old" and false for "s_now", so that flag decides hasFinished.
    meta->seasons["s_old"] = {true, true, false};
    meta->seasons["s_now"] = {true, false, false};
    struct Case {
        const char* json;
        bool purchasable;
    };
    // The first row has no price and fails at once. The next two show that a monetizations list
    // and a single monetization both count as a price. The later rows keep a price and vary only
    // the bundle or season, with "gone" naming an offer that was not added.
    const Case cases[] = {
        {R"({"itemType":"CardBack"})", false},
        {R"({"itemType":"CardBack","monetizations":[{"price":5,"type":"Gold"}]})", true},
        {R"({"itemType":"CardBack","monetization":{"price":5,"type":"Gold"}})", true},
        {R"({"itemType":"CardBack","monetizations":[{"price":5}],"bundleOffer":{"idString":"endless"}})",
         true},
        {R"({"itemType":"CardBack","monetizations":[{"price":5}],"bundleOffer":{"idString":"running"}})",
         false},
        {R"({"itemType":"CardBack","monetizations":[{"price":5}],"bundleOffer":{"idString":"gone"}})",
         false},
        {R"({"itemType":"CardBack","monetizations":[{"price":5}],"gloryPath":{"idString":"s_old"}})",
         true},
        {R"({"itemType":"CardBack","monetizations":[{"price":5}],"gloryPath":{"idString":"s_now"}})",
         false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cosmetic(c.json).isEnablePurchase(), c.purchasable) << c.json;
}

TEST_F(CosmeticTest, ShownOnTheCollection) {
    addOffer("started", 0, 0);
    addOffer("coming", 9'000'000'000'000, 0);
    meta->ownedCosmetics = {"owned"};
    // The next-season entries differ only in their first flag, which decides hasStarted. "old" has
    // the third flag off, so showOnCollection does not ask whether it has started.
    meta->seasons["next_open"] = {true, false, true};
    meta->seasons["next_closed"] = {false, false, true};
    meta->seasons["old"] = {true, true, false};
    struct Case {
        const char* json;
        bool shown;
    };
    // The first two rows fix the precedence: disable beats ownership, and ownership beats a bundle
    // that has not started. The last row is not in ownedCosmetics, yet it is shown despite the
    // same bundle, so hasCosmetic has to accept it by its preown mark.
    const Case cases[] = {
        {R"({"idString":"owned","itemType":"CardBack","disable":true})", false},
        {R"({"idString":"owned","itemType":"CardBack","bundleOffer":{"idString":"coming"}})", true},
        {R"({"idString":"x","itemType":"CardBack","bundleOffer":{"idString":"started"}})", true},
        {R"({"idString":"x","itemType":"CardBack","bundleOffer":{"idString":"coming"}})", false},
        {R"({"idString":"x","itemType":"CardBack","gloryPath":{"idString":"next_open"}})", true},
        {R"({"idString":"x","itemType":"CardBack","gloryPath":{"idString":"next_closed"}})", false},
        {R"({"idString":"x","itemType":"CardBack","gloryPath":{"idString":"old"}})", true},
        {R"({"idString":"x","itemType":"Skin","preown":true,"image":"i","bundleOffer":{"idString":"coming"}})",
         true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cosmetic(c.json).showOnCollection(), c.shown) << c.json;
}

TEST_F(CosmeticTest, AMissingBundleOfferIsLoggedAndHidden) {
    engine::LogCapture log;
    EXPECT_FALSE(
        cosmetic(R"({"name":"Red","itemType":"CardBack","bundleOffer":{"idString":"o404"}})")
            .showOnCollection());
    // The message uses the cosmetic's name but the bundle's idString, so the JSON above sets both.
    EXPECT_TRUE(log.contains("Cosmetic Red has a missing bundle o404"));
}

TEST_F(CosmeticTest, ReferencesResolveThroughTheCatalogue) {
    auto back =
        std::make_shared<Cosmetic>(cosmetic(R"({"idString":"cb_blue","itemType":"CardBack"})"));
    CosmeticReference reference("cb_blue");
    // Asking before the catalogue has the entry proves that a miss is not remembered: the same
    // reference object finds the cosmetic after the add.
    EXPECT_EQ(reference.cosmetic(), nullptr);
    catalogue->add(back);
    EXPECT_EQ(reference.cosmetic(), back);
    // The JSON key is refId rather than id, so this goes through the property setter that fills
    // id.
    const auto read = fromJsonText<CosmeticReference>(R"({"refId":"cb_blue"})");
    EXPECT_EQ(read.refId(), "cb_blue");
}

TEST_F(CosmeticTest, SimpleItems) {
    EXPECT_EQ(fromJsonText<Consumable>(R"({"idString":"elixir","amount":3,"itemType":"ElixirXP"})")
                  .amount,
              3);
    const auto resource =
        fromJsonText<Resource>(R"({"idString":"res_gold","name":"Gold","itemType":"Resource"})");
    EXPECT_EQ(resource.name, "Gold");
    const auto pack = fromJsonText<CardPackReference>(R"({"id":"pk","name":"Core"})");
    EXPECT_EQ(pack.name, "Core");
}

}  // namespace
}  // namespace qm
