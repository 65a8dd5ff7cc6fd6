/*
 * Checks the champion lookups, sort order, level rules, arena choice and sprite names against
 * small content lists set up for each test. Ownership is added per test through ownChampion, and
 * because lookups read the session afresh, a test can compare answers before and after a champion
 * is owned. Most rules are run as tables of cases, with the case name traced on failure. Cases
 * that share global state, such as the inventory or the sort mode, set it again on each pass.
 */
#include "market/champions_manager.h"

#include <gtest/gtest.h>

#include "collection/collection_hooks.h"
#include "core/content/champion.h"
#include "core/content/cosmetic.h"
#include "core/services/user_prefs.h"
#include "core/user/user_deck.h"
#include "engine/log_capture.h"
#include "market/market_services.h"
#include "market/market_test_fixture.h"
#include "platform/preference_store.h"
#include "platform/test_data_folder.h"

namespace qm {
namespace {

class ChampionsTest : public testing::MarketTest {
  protected:
    void SetUp() override {
        MarketTest::SetUp();
        // Only c_vessa has a heroCard, so the hero card lookup also has to pass over champions
        // without one.
        setList("Champion", R"([
            {"idString": "c_vessa", "name": "Vessa", "nameKey": "n_vessa", "cardType": "CHAMPION", "itemType": "Champion", "_image": "champion_vessa.jpg", "heroCard": {"id": "hero_vessa"}},
            {"idString": "c_oren", "name": "Oren", "nameKey": "n_oren", "cardType": "CHAMPION", "itemType": "Champion"},
            {"idString": "c_alba", "name": "Alba", "nameKey": "n_alba", "cardType": "CHAMPION", "itemType": "Champion"},
            {"idString": "574720568c1d2f1fbf3175e5", "name": "Hidden", "nameKey": "n_hidden", "cardType": "CHAMPION", "itemType": "Champion"},
            {"idString": "c_brann", "name": "Brann", "nameKey": "n_brann", "cardType": "CHAMPION", "itemType": "Champion"}])");
        // The hidden champion sits between two visible ones, and the order differs from both the
        // champion list and the alphabet, so a result in this order can only come from the decks.
        setList("StarterDeck", R"([{"champion": {"id": "c_oren"}}, {"champion": {"id": "574720568c1d2f1fbf3175e5"}},
            {"champion": {"id": "c_vessa"}}, {"champion": {"id": "c_alba"}}, {"champion": {"id": "c_brann"}}])");
        // The gaps are deliberate test material: levels 5 to 9 have no row, and the slot counts
        // jump from 2 to 4, so a request for 3 has no exact match.
        setList("ChampionAscension", R"([
            {"idString": "a1", "level": 1, "xpRequired": 0, "equipments": 1},
            {"idString": "a2", "level": 2, "xpRequired": 100, "equipments": 1},
            {"idString": "a3", "level": 3, "xpRequired": 250, "equipments": 2},
            {"idString": "a4", "level": 4, "xpRequired": 500, "equipments": 4},
            {"idString": "a10", "level": 10, "xpRequired": 9000, "equipments": 5}])");
        // Translated names that sort differently from the record names.
        setTexts({{"n_vessa", "Vessa"}, {"n_oren", "oren"}, {"n_alba", "Zelda"}, {"n_brann", "Brann"}});
    }

    // Dereferences each entry, so the list must hold no null champions.
    static std::vector<std::string> ids(const ChampionsManager::Champions& list) {
        std::vector<std::string> out;
        for (const auto& c : list)
            out.push_back(c->idString);
        return out;
    }
};

TEST_F(ChampionsTest, ListedChampionsFollowTheStarterDecksAndLeaveOutTheHiddenOne) {
    EXPECT_EQ(ids(ChampionsManager::getListedChampions()),
              (std::vector<std::string>{"c_oren", "c_vessa", "c_alba", "c_brann"}));
}

TEST_F(ChampionsTest, SortingPutsOwnedFirstThenNameOrLevelAndExperience) {
    struct Owned {
        std::string id;
        int level, xp;
    };
    struct Case {
        const char* name;
        ChampionsManager::orderBy mode;
        std::vector<Owned> owned;
        std::vector<std::string> expected;
    } cases[] = {
        {.name = "by name: owned alphabetically, then unowned alphabetically (translated, case aside)",
         .mode = ChampionsManager::orderBy::Name,
         .owned = {{"c_alba", 1, 0}, {"c_vessa", 1, 0}},
         .expected = {"c_vessa", "c_alba", "c_brann", "c_oren"}},
        {.name = "by ascension: higher level first, less experience first within a level",
         .mode = ChampionsManager::orderBy::Ascension,
         .owned = {{"c_vessa", 5, 300}, {"c_oren", 5, 120}, {"c_brann", 7, 900}},
         .expected = {"c_brann", "c_oren", "c_vessa", "c_alba"}},
        {.name = "by ascension: full ties fall back to the name",
         .mode = ChampionsManager::orderBy::Ascension,
         .owned = {{"c_vessa", 2, 10}, {"c_alba", 2, 10}},
         .expected = {"c_vessa", "c_alba", "c_brann", "c_oren"}},
        {.name = "an unowned champion comes after every owned one whatever its name",
         .mode = ChampionsManager::orderBy::Ascension,
         .owned = {{"c_alba", 1, 0}},
         .expected = {"c_alba", "c_brann", "c_oren", "c_vessa"}},
    };
    // In the second case c_brann leads with level 7; c_oren and c_vessa are both level 5, so 120
    // experience goes before 300; c_alba is unowned and comes last. In the first case c_alba
    // follows c_vessa because its translated name is "Zelda".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The inventory lasts through the loop; without clearing it, champions from an earlier
        // case would still count as owned.
        inventory()->userChampions.clear();
        for (const auto& o : c.owned)
            ownChampion(o.id, o.level, o.xp);
        ChampionsManager::setSortMode(c.mode);
        const auto input = ChampionsManager::getListedChampions();
        EXPECT_EQ(ids(ChampionsManager::sortChampions(input)), c.expected);
        EXPECT_EQ(ids(input), (std::vector<std::string>{"c_oren", "c_vessa", "c_alba", "c_brann"}))
            << "the input list is left as it was";
    }
    EXPECT_EQ(ChampionsManager::Next(ChampionsManager::orderBy::Name),
              ChampionsManager::orderBy::Ascension);
    EXPECT_EQ(ChampionsManager::Next(ChampionsManager::orderBy::Ascension),
              ChampionsManager::orderBy::Name);
}

TEST_F(ChampionsTest, LevelRulesReadTheAscensionTable) {
    struct Case {
        const char* name;
        int level, xp;
        bool ready;
    } ready[] = {
        {"level 3 at the xp of level 4", 3, 500, true},
        {"level 3 one short", 3, 499, false},
        {"the highest level never rises", 10, 100000, false},
        {"a next level without a row needs 0", 5, 0, true},
    };
    // Level 3 is measured against the 500 of the level 4 row. Level 5 looks for a level 6 row,
    // finds none and needs 0. Level 10 equals MaxLevel, so even 100000 experience does not help.
    for (const auto& c : ready) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChampionsManager::isReadyToLevelUp(c.level, c.xp), c.ready);
    }
    struct Slots {
        const char* name;
        int slots, level;
    } unlocks[] = {
        {"the first row with exactly that many", 1, 1},
        {"two slots at level 3", 2, 3},
        {"no row of 3: the first row with more", 3, 4},
        {"no row with as many", 6, -1},
    };
    // One slot matches the rows of levels 1 and 2, and the first wins. Three slots match none
    // exactly, so the row with 4 answers, at level 4. Six exceeds the largest count, 5, and gives
    // -1.
    for (const auto& c : unlocks) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChampionsManager::getLevelUnlocksAbilitie(c.slots), c.level);
    }
    EXPECT_EQ(ChampionsManager::getXpForLevel(7), 0);

    const auto vessa = ChampionsManager::getChampion("c_vessa");
    ASSERT_NE(vessa, nullptr);
    EXPECT_EQ(ChampionsManager::getChampionAscension(*vessa)->level, 1) << "unowned: level 1";
    // The same definition object now answers with level 3: the owned level is looked up on the
    // call and not kept in the champion.
    ownChampion("c_vessa", 3);
    EXPECT_EQ(ChampionsManager::getChampionAscension(*vessa)->level, 3);

    // Plain records are enough here, since the comparison looks at the two levels and never at the
    // inventory.
    UserChampion before, after;
    before.level = 3;
    after.level = 4;
    EXPECT_TRUE(ChampionsManager::hasAscendedChampion(before, after));
    EXPECT_FALSE(ChampionsManager::hasAscendedChampion(after, before));
}

TEST_F(ChampionsTest, OwnedLookupsWithoutAnInventoryLogAndFindNothing) {
    // The capture must exist before the first lookup, or the logged line would be missed.
    engine::LogCapture log;
    EXPECT_TRUE(ChampionsManager::getUserChampions().empty());
    EXPECT_TRUE(log.contains("No userInventory on getUserChampions"));
    EXPECT_EQ(ChampionsManager::getUserChampion("c_vessa"), nullptr);
    EXPECT_EQ(ChampionsManager::getSelectedChampion(), nullptr);
    // From here on the session has an inventory, so the checks that need it absent must stay
    // above. The null for the empty id below then comes from the id itself, not from a missing
    // inventory.
    ownChampion("c_vessa", 2);
    EXPECT_EQ(ChampionsManager::getUserChampion(""), nullptr);
    EXPECT_NE(ChampionsManager::getUserChampion("c_vessa"), nullptr);
}

TEST_F(ChampionsTest, TheHeroCardFindsItsChampion) {
    Card hero;
    // Only the card's id takes part in the match; the rest of the card can stay at its defaults.
    hero.idString = "hero_vessa";
    ASSERT_NE(ChampionsManager::getChampionAcensionCards(hero), nullptr);
    EXPECT_EQ(ChampionsManager::getChampionAcensionCards(hero)->idString, "c_vessa");
    hero.idString = "hero_nobody";
    EXPECT_EQ(ChampionsManager::getChampionAcensionCards(hero), nullptr);
}

TEST_F(ChampionsTest, TheCollectionAsksTheMarketAboutHeroCardsWhileItIsInstalled) {
    // Taken out first so that the counting hook is already in place when the market installs
    // itself over it.
    MarketServices::uninstall();
    auto& hooks = CollectionHooks::current();
    int earlierAnswers = 0;
    hooks.getChampionAcensionCards = [&earlierAnswers](const Card&) {
        ++earlierAnswers;
        return std::shared_ptr<Champion>();
    };
    Card hero;
    hero.idString = "hero_vessa";
    MarketServices::install();
    const auto champion = hooks.getChampionAcensionCards(hero);
    ASSERT_NE(champion, nullptr);
    EXPECT_EQ(champion->idString, "c_vessa");
    // The market found the champion, so the earlier hook was not consulted.
    EXPECT_EQ(earlierAnswers, 0);
    MarketServices::uninstall();
    // Uninstalling puts the earlier hook back: the same call now returns its null and raises its
    // count to 1.
    EXPECT_EQ(hooks.getChampionAcensionCards(hero), nullptr);
    EXPECT_EQ(earlierAnswers, 1);
}

TEST_F(ChampionsTest, TheVersusChampionFallsBackWithoutForgettingTheStoredChoice) {
    struct Case {
        const char* name;
        std::string stored;
        std::string deckChampion;  // empty: no selected deck
        std::string expected;
    } cases[] = {
        {"an owned stored champion", "c_brann", "c_oren", "c_brann"},
        {"an unknown id: the selected deck's champion", "c_nobody", "c_oren", "c_oren"},
        {"an unowned champion: the selected deck's champion", "c_alba", "c_oren", "c_oren"},
        {"nothing stored and no deck: the first owned one", "", "", "c_vessa"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a cleared session and default services. Otherwise a deck left by
        // one case could answer for the last one, which needs to have no selected deck.
        DataStore::session().clear();
        UserServices::restoreDefaults();
        MarketServices::install();
        // Added first because the last case expects the front of the owned list. c_alba is left
        // unowned on purpose: it has a definition, so its case fails on ownership alone.
        ownChampion("c_vessa", 1);
        ownChampion("c_oren", 1);
        ownChampion("c_brann", 1);
        if (!c.deckChampion.empty()) {
            auto decks = std::make_shared<JsonList<UserDeck>>();
            auto deck = std::make_shared<UserDeck>();
            deck->idString = "d1";
            deck->championId = c.deckChampion;
            decks->push_back(deck);
            // Nothing selects the deck explicitly; with a single deck in the list, that one is
            // used as the selected deck.
            UserServices::collection().updateDecks(decks);
        }
        // Written even when empty, so that the choice stored by the previous case does not carry
        // over.
        UserPrefs::SetString(ChampionsManager::VERSUS_CHAMPION_KEY, c.stored);
        const auto chosen = ChampionsManager::getVersusSelectedChampion();
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->idString, c.expected);
        // The fallback is only an answer: after "c_nobody" led to c_oren, the preference must
        // still read "c_nobody".
        EXPECT_EQ(UserPrefs::GetString(ChampionsManager::VERSUS_CHAMPION_KEY), c.stored);
    }
}

TEST_F(ChampionsTest, SelectingTheVersusChampionWritesThePreferenceFileAtOnce) {
    platform::TestDataFolder data;
    // The store is a shared instance, so the earlier one is held here and put back at the end for
    // the tests that follow.
    auto previous =
        platform::PreferenceStore::setInstance(std::make_unique<platform::JsonPreferenceStore>());
    ChampionsManager::selectVersusChampion(*ChampionsManager::getChampion("c_oren"));
    // A fresh store reads the file, as the next run does.
    platform::PreferenceStore::setInstance(std::make_unique<platform::JsonPreferenceStore>());
    // The test never saves by itself, so the value can be in the file only if selectVersusChampion
    // saved it.
    EXPECT_EQ(UserPrefs::GetString(ChampionsManager::VERSUS_CHAMPION_KEY), "c_oren");
    platform::PreferenceStore::setInstance(std::move(previous));
}

TEST_F(ChampionsTest, PortraitSpriteNames) {
    // The two skins differ only in the image: "Frost" gives a look of its own, while the empty
    // image makes the other one the default.
    Cosmetic frost;
    frost.itemType = ItemType::Skin;
    frost.image = "Frost";
    Cosmetic defaultSkin;
    defaultSkin.itemType = ItemType::Skin;
    struct Case {
        const char* name;
        const Cosmetic* skin;
        std::string portrait, big, deck;
    } cases[] = {
        {"no skin", nullptr, "champ_portrait_vessa[main]", "vessa_large[portraitSquare]",
         "champ_portrait_vessa[deck]"},
        {"an empty skin image is the default look", &defaultSkin, "champ_portrait_vessa[main]",
         "vessa_large[portraitSquare]", "champ_portrait_vessa[deck]"},
        {"a skin keeps its image's case", &frost, "vessa_Frost_ui_collection_champ_portrait",
         "vessa_Frost_large[portraitSquare]", "vessa_Frost[deck]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChampionsManager::portraitSpriteName("Vessa", c.skin), c.portrait);
        EXPECT_EQ(ChampionsManager::portraitBigSpriteName("Vessa", c.skin), c.big);
        EXPECT_EQ(ChampionsManager::deckSpriteName("Vessa", c.skin), c.deck);
    }
    EXPECT_EQ(ChampionsManager::portraitSpriteName("Vessa.png", nullptr),
              "champ_portrait_vessa[main]")
        << "a name with a dot loses its last four characters";
    // Four characters go from the end, leaving "champion_vessa" with no dot to expand, and the
    // suffix is added once.
    EXPECT_EQ(ChampionsManager::missionSpriteName("champion_vessa.png"),
              "champion_vessa_large[missionBrief]");

    std::vector<std::string> loaded;
    // Stands in for the asset manager: it completes at once, inside the call, so the counter can
    // be checked without stepping the engine. The image is never touched, which is why null can be
    // passed below.
    UiHooks::current().setSprite = [&loaded](const std::string& name, engine::Image*,
                                             std::function<void(engine::Image*)> done,
                                             bool overrideColor) {
        loaded.push_back(name + (overrideColor ? " override" : ""));
        if (done)
            done(nullptr);
    };
    int completed = 0;
    ChampionsManager::setChampionPortraitSprite("Vessa", nullptr, &frost,
                                                [&completed](engine::Image*) { ++completed; });
    ChampionsManager::setChampionDeckSprite("Vessa", nullptr, nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"vessa_Frost_ui_collection_champ_portrait override",
                                                "champ_portrait_vessa[deck] override"}));
    // Two sprites were loaded but only the portrait call carried a callback; the deck setter
    // passes an empty one, which the hook has to test before calling.
    EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace qm
