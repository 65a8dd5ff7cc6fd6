/*
 * Checks both gameBody overloads against a second construction of the same body, written with
 * braced lists, by comparing the dumped text. The fixture installs the content around each test,
 * listed reads its records, and bracedSide builds one side of the expected tree. The seeded test
 * also repeats the random draws, so it must draw in the same order as gameBody. A deliberate
 * change to the body's members, ids or draws has to be made here as well.
 */
#include "sim_setup.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/rules/state/card_instance.h"
#include "core/content/battle_config.h"
#include "core/content/champion.h"
#include "core/content/json_tools.h"
#include "core/content/mode_records.h"
#include "core/content/record_json.h"
#include "core/content/relic.h"
#include "sim_random.h"

namespace qm::sim {
namespace {

// The content's list of T; its entries are all records (the simulator skips none).
template <class T>
const JsonList<T>& listed() {
    // Static, so that the reference returned for a missing list stays valid.
    static const JsonList<T> none;
    const auto list = JsonTools::getList<T>(false);
    // gameBody drops null entries before it picks. Only a list without nulls has the same size and
    // positions there and here, which the repeated draws rely on. EXPECT is used because ASSERT
    // cannot stand in a function that returns a value.
    EXPECT_TRUE(list && std::find(list->begin(), list->end(), nullptr) == list->end());
    return list ? *list : none;
}

// The side as braced initialiser lists build it: the form the body had before it was built in
// place, kept here as the reference its text must match byte for byte.
nlohmann::json bracedSide(const std::string& side, std::int64_t userId, const char* nickname,
                          const StarterDeck& deck, const std::vector<std::shared_ptr<Relic>>& relics) {
    ChampionInstanceData hero(side + "hero", *deck.referencedChampion(), 1, relics);
    for (auto& equipment : hero.equipments)
        equipment.locked = false;
    for (std::size_t i = 0; i < hero.relics.size(); ++i)
        hero.relics[i].instanceId = side + "relic" + std::to_string(i);
    for (std::size_t i = 0; i < hero.equipments.size(); ++i)
        hero.equipments[i].instanceId = side + "eq" + std::to_string(i);
    // An explicit array, so that a deck without cards gives [] and not null.
    nlohmann::json pile = nlohmann::json::array();
    // Counts only the cards that are kept, which matches numbering by pile size in sideBody.
    int n = 0;
    for (const auto& card : deck.cards)
        if (card)
            pile.push_back({{"id", card->id}, {"instanceId", side + "card" + std::to_string(n++)}});
    const auto ids = [&side](const char* kind, int count) {
        nlohmann::json list = nlohmann::json::array();
        for (int i = 0; i < count; ++i)
            list.push_back(side + kind + std::to_string(i));
        return list;
    };
    // A braced list whose items are all pairs starting with a string becomes an object. The slot
    // counts are literals because the constants are local to sim_setup.cpp, so a changed constant
    // makes these tests fail.
    return {{"user", {{"id", userId}, {"nickname", nickname}}},
            {"pileCards", pile},
            {"slots", ids("F", 7)},
            {"cardsInHand", ids("H", 8)},
            {"revealedSlots", ids("R", 3)},
            {"equipmentSlots", ids("E", 3)},
            {"relicSlots", ids("X", 2)},
            {"lastKilled", side + "K"},
            {"lastPlayed", side + "P"},
            {"lastSummoned", side + "S"},
            {"lastConsumed", side + "C"},
            {"cardBackId", "back"},
            {"champion", toJson(hero)}};
}

class SimSetup : public ::testing::Test {
  protected:
    // Installed content is global state, so each test sets it up afresh and takes it away again.
    void SetUp() override { installContent(QM_SIM_CONTENT); }
    void TearDown() override { uninstallContent(); }
};

TEST_F(SimSetup, ASeededBodyHasTheBytesOfItsBracedTree) {
    const auto& decks = listed<StarterDeck>();
    const auto& configs = listed<BattleConfig>();
    const auto& relics = listed<Relic>();
    ASSERT_FALSE(decks.empty());
    ASSERT_FALSE(configs.empty());
    // gameBody itself accepts content without relics, but the draws below need at least one.
    ASSERT_FALSE(relics.empty());
    // Seeds of either side beginning, past 32 bits (the source folds the high half in), and 0.
    for (const std::uint64_t seed : {0ull, 1ull, 2ull, 3ull, 17ull, 150ull, 499ull, 4294967297ull}) {
        SCOPED_TRACE(seed);
        // The same folding as in gameBody; without it the last seed, 2^32 + 1, would start the
        // generator at 1 here and at 0 there.
        std::mt19937 random(static_cast<std::uint32_t>(seed ^ (seed >> 32)));
        const auto pick = [&](const auto& list) {
            return list[uniformBelow(random, static_cast<std::uint32_t>(list.size()))];
        };
        const auto deckA = pick(decks);
        const auto deckB = pick(decks);
        // Items of a braced list are evaluated from left to right, so the two draws come in a
        // fixed order, as in gameBody's loop. Function arguments would not give that guarantee.
        const std::vector<std::shared_ptr<Relic>> relicsA{pick(relics), pick(relics)};
        const std::vector<std::shared_ptr<Relic>> relicsB{pick(relics), pick(relics)};
        const auto config = pick(configs);
        const nlohmann::json expected = {
            {"id", "sim-" + std::to_string(seed)},
            {"battleId", static_cast<std::int64_t>(seed)},
            {"gameId", 1},
            {"challenger", bracedSide("a", SIDE_A_USER_ID, "U2lkZSBB", *deckA, relicsA)},
            {"challenged", bracedSide("b", SIDE_B_USER_ID, "U2lkZSBC", *deckB, relicsB)},
            {"initialTurn", seed % 2 == 0 ? "CHALLENGER" : "CHALLENGED"},
            {"battleType", "SOLO"},
            {"config", {{"id", config->idString}}}};
        // gameBody starts its own generator from the seed, so the draws above do not disturb it.
        // Text is stricter than comparing the trees, where the numbers 1 and 1.0 count as equal.
        EXPECT_EQ(gameBody(seed).dump(), expected.dump());
    }
}

TEST_F(SimSetup, ATutorialBodyHasTheBytesOfItsBracedTree) {
    const auto& decks = listed<StarterDeck>();
    const auto& configs = listed<BattleConfig>();
    // The cases index decks 0 and 1, so a shorter list has to stop the test here.
    ASSERT_GE(decks.size(), 2u);
    ASSERT_FALSE(configs.empty());
    struct Case {
        std::size_t challenger, challenged;
        std::int64_t challengerId;
        std::uint64_t battleId;
    };
    // The second case swaps the decks, and within each case the challenger id differs from the
    // battle id, so handing one over in place of the other shows in the text.
    for (const Case& c : {Case{.challenger = 0, .challenged = 1, .challengerId = 7, .battleId = 1},
                          Case{.challenger = 1, .challenged = 0, .challengerId = 42, .battleId = 9}}) {
        SCOPED_TRACE(c.battleId);
        const nlohmann::json expected = {
            {"id", "sim-" + std::to_string(c.battleId)},
            {"battleId", static_cast<std::int64_t>(c.battleId)},
            {"gameId", 1},
            {"challenger", bracedSide("a", c.challengerId, "U2lkZSBB", *decks[c.challenger], {})},
            {"challenged", bracedSide("b", SIDE_B_USER_ID, "U2lkZSBC", *decks[c.challenged], {})},
            {"initialTurn", "CHALLENGED"},
            {"battleType", "TUTORIAL_MISSION"},
            {"tutorial", true},
            {"config", {{"id", configs.front()->idString}}}};
        EXPECT_EQ(gameBody(*decks[c.challenger], c.challengerId, *decks[c.challenged], c.battleId)
                      .dump(),
                  expected.dump());
    }
}

}  // namespace
}  // namespace qm::sim
