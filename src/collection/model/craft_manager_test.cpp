/*
 * Runs the craft manager against a fixed set of cards and price rows, with its requests held in
 * the fixture's queue instead of going to a server. A test puts collection, essence and decks into
 * the session, calls the manager, and compares both the queued frames and the local state with
 * what it expects. Completion callbacks run only once answerAll plays the server's reply, which
 * separates what happens at once from what waits. The rule tests walk tables of cases and set the
 * collection afresh for each row that depends on it.
 */
#include "collection/model/craft_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "collection/model/collection_model_fixture.h"
#include "core/content/card_services.h"
#include "core/content/content_text.h"
#include "core/content/rarity.h"

namespace qm {
namespace {

// Season "gp_now" is the one started at server time, "gp_old" an earlier one.
class Seasons final : public CardSeasonService {
  public:
    std::optional<int> seasonOrder(std::string_view id) const override {
        if (id == "gp_now")
            return 2;
        if (id == "gp_old")
            return 1;
        return std::nullopt;
    }
    // Equal to the order of "gp_now", so a card of that season sits right on the edge of the
    // manager's comparison, and one of "gp_old", with order 1, lies just before it.
    std::optional<int> serverStartedSeasonOrder() const override { return 2; }
};

class CraftManagerTest : public testing::CollectionModelTest {
  protected:
    // The base SetUp has to run first: it resets the services and the text lookup, and would undo
    // the season service and the lookup installed below.
    void SetUp() override {
        CollectionModelTest::SetUp();
        // Fractions show the truncation toward zero.
        setList("FusionCost", R"([
            {"idString": "f1", "rarity": "COMMON", "cost": {"price": 40.9, "type": "CraftingEssence"},
             "breakReward": {"price": 5.7, "type": "CraftingEssence"}},
            {"idString": "f2", "rarity": "RARE", "cost": {"price": 400, "type": "CraftingEssence"},
             "breakReward": {"price": 100, "type": "CraftingEssence"}},
            {"idString": "f3", "rarity": "EPIC_RARE", "cost": {"price": 1000, "type": "CraftingEssence"},
             "breakReward": {"price": 250, "type": "CraftingEssence"}}])");
        // The cards set the rules apart. "own" has an essence cost but only "Gold" as its break
        // reward, so its two prices come from different places; "priceless" has a rarity without a
        // row above; "zed" names "ascended" as its hero card, which ties that card to a champion.
        // The extra texts end in a comma because cardJson puts them before its own fields.
        setCards({
            {.id = "common", .name = "Common", .mana = 1},
            {.id = "rare", .name = "Rare", .mana = 2, .rarity = "RARE"},
            {.id = "own", .name = "Own Price", .mana = 3, .rarity = "RARE",
             .extra = R"("craftingCost": {"CraftingEssence": 1000, "Gold": 5},
                         "breakReward": {"Gold": 9},)"},
            {.id = "dragon", .name = "Dragon", .mana = 4, .rarity = "DRAGON_HUNTER_RARITY"},
            {.id = "priceless", .name = "Priceless", .mana = 5, .rarity = "ULTRA_RARE"},
            {.id = "noforge", .name = "No Forge", .mana = 1, .extra = R"("skipForge": true,)"},
            {.id = "nobreak", .name = "No Break", .mana = 1, .extra = R"("skipBreak": true,)"},
            {.id = "single", .name = "Single", .mana = 1, .extra = R"("deckLimit": 1,)"},
            {.id = "seasonal", .name = "Seasonal", .mana = 1,
             .extra = R"("gloryPath": {"idString": "gp_now"}, "cardIcon": ["season_icon"],)"},
            {.id = "oldseason", .name = "Old Season", .mana = 1,
             .extra = R"("gloryPath": {"idString": "gp_old"}, "cardIcon": ["season_icon", "shop"],)"},
            {.id = "ascended", .name = "Ascended", .mana = 1, .extra = R"("cardIcon": ["ascension"],)"},
            {.id = "mission", .name = "Mission", .mana = 1,
             .extra = R"("cardIcon": ["icon_campaign_3"],)"},
            {.id = "zed", .name = "Zed", .type = "CHAMPION", .realm = "Shadow",
             .extra = R"("heroCard": {"id": "ascended"},)"},
        });
        CardServices::setGloryPath(std::make_shared<Seasons>());
        // A text reads as its key with its arguments.
        ContentText::setLookup([](std::string_view key, const std::vector<std::string>& args) {
            std::string text(key);
            // Joining with a bar makes the number, order and values of the arguments visible in
            // one comparison.
            for (const auto& arg : args)
                text += "|" + arg;
            return text;
        });
    }
};

TEST_F(CraftManagerTest, PricesComeFromTheCardOrItsRarityRowTruncated) {
    struct Case {
        const char* name = "";
        std::string card = {};
        int craft = 0;
        int gain = 0;
    };
    // For "own", the 1000 is the card's entry, not the 400 of the "RARE" row, while the gain of
    // 100 is that row's, since "Gold" is no essence price. A missing price is expected as −1, not
    // 0, which would mean free.
    const Case cases[] = {
        {.name = "the rarity row, truncated toward zero", .card = "common", .craft = 40, .gain = 5},
        {.name = "a rare", .card = "rare", .craft = 400, .gain = 100},
        {.name = "the card's own essence entry wins; other currencies do not count",
         .card = "own", .craft = 1000, .gain = 100},
        {.name = "the hunters' rarity takes the epic row", .card = "dragon", .craft = 1000,
         .gain = 250},
        {.name = "no row", .card = "priceless", .craft = -1, .gain = -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CraftManager::getCostCraft(*card(c.card)), c.craft);
        EXPECT_EQ(CraftManager::getCostBreak(*card(c.card)), c.gain);
    }
    // 5 + 100 + 5: a card listed twice is paid twice.
    EXPECT_EQ(CraftManager::getCostBreak({card("common"), card("rare"), card("common")}), 110);
    // The pair shows where the rarity is mapped: the card "dragon" reaches the "EPIC_RARE" row,
    // while its raw rarity text finds no row at all.
    EXPECT_EQ(CraftManager::getFusionCost(*card("dragon"))->idString, "f3");
    EXPECT_EQ(CraftManager::getFusionCostByRarity("DRAGON_HUNTER_RARITY"), nullptr);
}

TEST_F(CraftManagerTest, WhatMayBeCraftedOrBroken) {
    struct Case {
        const char* name = "";
        std::string card = {};
        int owned = 0;
        int essence = 0;
        bool craft = false;
        bool breaks = false;
    };
    // Essence of 40 and 39 tests both sides of the truncated price, so the 0.9 in the row must not
    // count. The last two rows differ only in ownership: a copy already held lifts the season's
    // block on crafting.
    const Case cases[] = {
        {.name = "one of two owned", .card = "common", .owned = 1, .essence = 40, .craft = true,
         .breaks = true},
        {.name = "too little essence", .card = "common", .owned = 1, .essence = 39,
         .craft = false, .breaks = true},
        {.name = "2 owned of limit 0 (2)", .card = "common", .owned = 2, .essence = 5000,
         .craft = false, .breaks = true},
        {.name = "the single copy owned", .card = "single", .owned = 1, .essence = 5000,
         .craft = false, .breaks = true},
        {.name = "never forged, but broken", .card = "noforge", .owned = 1, .essence = 5000,
         .craft = false, .breaks = true},
        {.name = "never broken, so never forged", .card = "nobreak", .owned = 1,
         .essence = 5000, .craft = false, .breaks = false},
        {.name = "none owned: crafted, not broken", .card = "rare", .owned = 0, .essence = 5000,
         .craft = true, .breaks = false},
        {.name = "no price row: neither", .card = "priceless", .owned = 1, .essence = 5000,
         .craft = false, .breaks = false},
        {.name = "a never-owned card of the started season", .card = "seasonal", .owned = 0,
         .essence = 5000, .craft = false, .breaks = false},
        {.name = "the same card once owned", .card = "seasonal", .owned = 1, .essence = 5000,
         .craft = true, .breaks = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // None owned: not listed at all, so never owned before either.
        setCollection(c.owned > 0 ? std::vector<Owned>{{.id = c.card, .amount = c.owned}}
                                  : std::vector<Owned>{});
        // Set for each row, so the essence of the row before never carries over.
        setEssence(c.essence);
        EXPECT_EQ(CraftManager::canCraftCard(*card(c.card)), c.craft);
        EXPECT_EQ(CraftManager::canBreakCard(*card(c.card)), c.breaks);
    }
}

TEST_F(CraftManagerTest, ANeverOwnedCardSaysWhereItComesFrom) {
    // The hook stays replaced until the fixture's TearDown restores the defaults.
    CollectionHooks::current().getMissionsWithReward = [](const Card& c) {
        // Other cards get empty names, so a lookup made with the wrong card would show up as a
        // text with empty arguments.
        return c.idString == "mission" ? CollectionHooks::MissionReward{"The Lich", "Dark Road"}
                                       : CollectionHooks::MissionReward{};
    };
    // Only level 3 gives the hero card, so the text has to name "Gold"; picking the first level
    // would give "Bronze".
    setList("ChampionAscension", R"([{"idString": "asc1", "level": 1, "name": "Bronze"},
        {"idString": "asc3", "level": 3, "name": "Gold", "reward": {"heroCard": true}}])");
    setTexts({{"zed_name", "Zed the Grim"}});
    // Both halves are needed here: the champion's name has to be translated and the arguments have
    // to show in the result, and the lookup made by setTexts ignores arguments.
    ContentText::setLookup([](std::string_view key, const std::vector<std::string>& args) {
        std::string text = key == "zed_name" ? "Zed the Grim" : std::string(key);
        for (const auto& arg : args)
            text += "|" + arg;
        return text;
    });
    struct Case {
        const char* name = "";
        std::string card = {};
        bool obtained = false;
        std::optional<std::string> text = {};
    };
    // "oldseason" has order 1 against the started 2, so the season no longer blocks it, and the
    // icon it shows is neither an ascension nor a campaign one. "common" has no icon, so a card
    // can be unobtained and still not blocked.
    const Case cases[] = {
        {.name = "no icon", .card = "common", .obtained = false, .text = std::nullopt},
        {.name = "obtained", .card = "seasonal", .obtained = true, .text = std::nullopt},
        {.name = "the started season", .card = "seasonal", .obtained = false,
         .text = "locked_rune_season"},
        {.name = "an earlier season's other icon", .card = "oldseason", .obtained = false,
         .text = std::nullopt},
        {.name = "the hero card of a champion's ascension", .card = "ascended",
         .obtained = false, .text = "locked_rune_ascending|Zed the Grim|Gold"},
        {.name = "a campaign reward", .card = "mission", .obtained = false,
         .text = "locked_rune_campaign|The Lich|Dark Road"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An amount of 0 makes the card obtained without a copy in hand, which shows that the
        // block depends on having had the card and not on the current count.
        setCollection(c.obtained ? std::vector<Owned>{{.id = c.card, .amount = 0}}
                                 : std::vector<Owned>{});
        EXPECT_EQ(CraftManager::getBlockingCraftingText(*card(c.card)), c.text);
    }
}

TEST_F(CraftManagerTest, CraftingSendsAndTakesTheCostAtOnceTheCopyComesWithThePush) {
    setCollection({{.id = "rare", .amount = 1}});
    setEssence(450);
    int done = 0;
    CraftManager::craftCard(*card("rare"), [&] { ++done; });
    // 450 − 400, the "RARE" cost, taken before any reply.
    EXPECT_EQ(CraftManager::getUserCraftingEssence(), 50);
    EXPECT_EQ(essenceSeen, (std::vector<int>{50}));
    // Still the one copy from the start: crafting does not add to the local collection.
    EXPECT_EQ(CardsManager::getUserCount("rare"), 1);
    const auto sent = sentInner();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["message"], "CraftCard");
    EXPECT_EQ(sent[0]["cardId"], "rare");
    EXPECT_TRUE(sent[0]["awaited"]);
    // Queued but unanswered, so the callback must not have run yet.
    EXPECT_EQ(done, 0);
    answerAll();
    EXPECT_EQ(done, 1);

    // Refused before anything is sent or charged, so the frame count stays at 1. Had the price of
    // −1 been charged, the essence would read 51.
    CraftManager::craftCard(*card("priceless"), {});
    EXPECT_EQ(sentNames().size(), 1u) << "a card without a price is not crafted";
    EXPECT_EQ(CraftManager::getUserCraftingEssence(), 50);
}

TEST_F(CraftManagerTest, BreakingOneCopyTakesItFromCollectionAndDecksAndAddsTheGain) {
    // The deck below uses two of the three "common" copies and the only "rare", so one "common" is
    // spare and the "rare" is not.
    setCollection({{.id = "rare", .amount = 1}, {.id = "common", .amount = 3}});
    auto d1 = deck("d1", "zed", {{"rare", 1}, {"common", 2}});
    setDecks({d1});
    DataStore::session().RemoveData<UserResources>();  // created on the first change
    // Leaves two copies, exactly what the deck holds, so the deck stays as it is.
    CraftManager::breakCard(*card("common"));
    EXPECT_EQ(removedPosts, 0) << "a copy no deck needs";
    // Leaves none, so the deck has to give up its copy, and the removal is posted once.
    CraftManager::breakCard(*card("rare"));
    EXPECT_EQ(removedPosts, 1);
    EXPECT_EQ(d1->getCountCardsOfId("rare"), 0);
    EXPECT_EQ(d1->getCountCardsOfId("common"), 2);
    // The entry itself is gone at zero copies, not kept with an amount of 0.
    EXPECT_EQ(CardsManager::getUserCard("rare"), nullptr);
    EXPECT_EQ(CraftManager::getUserCraftingEssence(), 105);
    // 0 + 5, then 5 + 100: one notification per break, starting from resources the first break had
    // to create.
    EXPECT_EQ(essenceSeen, (std::vector<int>{5, 105}));
    const auto sent = sentInner();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]["message"], "BreakCard");
    EXPECT_EQ(sent[1]["cardId"], "rare");
    // Breaking a single card waits for no reply, unlike crafting and the mass break.
    EXPECT_FALSE(sent[1]["awaited"]);

    // With no copy left the call stops at its check: no third frame and no second gain of 100.
    CraftManager::breakCard(*card("rare"));
    EXPECT_EQ(sentInner().size(), 2u) << "nothing left to break";
    EXPECT_EQ(CraftManager::getUserCraftingEssence(), 105);
}

TEST_F(CraftManagerTest, SurplusCopiesAboveTheLimitBreakAllAtOnce) {
    // Surplus is the total less the limit: "common" 4 + 1 − 2 = 3, "dragon" 3 − 2 = 1, "single" 2
    // − 1 = 1, and "rare" has none. "nobreak" and "priceless" exceed their limits too but cannot
    // be broken, so they must not appear.
    setCollection({{.id = "common", .amount = 4, .glimmer = 1},
                   {.id = "rare", .amount = 1},
                   {.id = "dragon", .amount = 3},
                   {.id = "single", .amount = 2},
                   {.id = "nobreak", .amount = 5},
                   {.id = "priceless", .amount = 5}});
    auto d1 = deck("d1", "zed", {{"common", 2}, {"dragon", 2}});
    setDecks({d1});
    setEssence(0);
    std::vector<std::string> surplus;
    for (const auto& c : CraftManager::getMassiveBreakableCards())
        surplus.push_back(c->idString);
    EXPECT_EQ(surplus, (std::vector<std::string>{"common", "common", "common", "dragon", "single"}));
    // Three "common" at 5, "dragon" at the epic gain of 250, and "single", also of "COMMON"
    // rarity, at 5: 270 in all.
    EXPECT_EQ(CraftManager::getCostMassiveBreak(), 3 * 5 + 250 + 5);
    const auto byRarity = CraftManager::getBreakableCardsByRarity();
    EXPECT_EQ(byRarity.size(), 2u);
    // The three "common" copies and the one of "single" share a rarity; "dragon" is filed under
    // the rarity it is priced as, not its own.
    EXPECT_EQ(byRarity.at("COMMON").size(), 4u);
    EXPECT_EQ(byRarity.at("EPIC_RARE").size(), 1u);

    int done = 0;
    CraftManager::breakCards([&] { ++done; });
    const auto sent = sentInner();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["message"], "BreakMass");
    // One frame carries the whole batch, with an id repeated for each copy to break.
    EXPECT_EQ(sent[0]["list"], nlohmann::json::parse(R"(["common","common","common","dragon","single"])"));
    EXPECT_TRUE(sent[0]["awaited"]);
    // Three of the five copies went, the glimmer one being part of that total, which leaves the
    // deck limit of 2.
    EXPECT_EQ(CardsManager::getUserCount("common"), 2);
    EXPECT_EQ(CardsManager::getUserCount("dragon"), 2);
    EXPECT_EQ(CraftManager::getUserCraftingEssence(), 270);
    EXPECT_EQ(removedPosts, 0) << "only surplus copies went, no deck changes";
    EXPECT_EQ(d1->getCountCards(), 4);
    // Everything is now at or below its limit or not breakable, so a second mass break would find
    // no cards.
    EXPECT_TRUE(CraftManager::getMassiveBreakableCards().empty());
    answerAll();
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace qm
