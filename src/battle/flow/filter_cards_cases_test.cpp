// The card filter: its candidate pools, its tests on definitions and cards, and its random pick.
#include <gtest/gtest.h>

#include "battle/flow/rules_fixture.h"
#include "battle/rules/handlers/filter_cards_handler.h"
#include "core/content/ally.h"
#include "core/content/json_tools.h"
#include "core/content/record_json.h"

namespace qm {
namespace {

// Turns a result into its id strings in order, so an expectation can be written as a plain list. A
// null entry becomes "(null)" and shows up as a mismatch instead of being dereferenced.
std::vector<std::string> ids(const CardDefinitionList& cards) {
    std::vector<std::string> out;
    for (const auto& c : cards)
        out.push_back(c ? c->idString : "(null)");
    return out;
}

CardFilterTarget filterOf(const Json& spec) {
    return fromJson<CardFilterTarget>(spec);
}

// Each case checks the list from getChoices for order and duplicates as well as content. The pool
// is not narrowed by kind here: the draw pile case asks for ALLY and still expects spell_bolt. The
// kind does matter for ANY with ALL, where the spells join only when SORCERY is listed, and they
// follow the allies even though SORCERY is named first.
TEST(CardFilter, CandidatePoolsByAffiliationAndArea) {
    const Json cases = Json::parse(R"([
     {"name": "anything anywhere walks the conjurable allies then spells",
      "filter": {"objects": ["SORCERY", "ALLY"], "affiliation": "ANY", "targetArea": "ALL"},
      "skipConjure": "ally_ogre", "want": ["ally_imp", "spell_bolt"]},
     {"name": "anything anywhere without spells in the kinds",
      "filter": {"objects": ["ALLY"], "affiliation": "ANY", "targetArea": "ALL"},
      "want": ["ally_imp", "ally_ogre"]},
     {"name": "the void holds each definition once, skipConjure or not",
      "filter": {"objects": ["ALLY"], "affiliation": "FRIENDLY", "targetArea": "VOID"},
      "skipConjure": "ally_imp", "want": ["ally_imp", "ally_ogre"]},
     {"name": "the enemy's draw pile",
      "filter": {"objects": ["ALLY"], "affiliation": "ENEMY", "targetArea": "ALL"},
      "want": ["spell_bolt"]},
     {"name": "a single target is the source card",
      "filter": {"objects": ["ALLY"], "affiliation": "FRIENDLY", "targetArea": "SINGLE"},
      "want": ["ally_ogre"]},
     {"name": "another area has no pool",
      "filter": {"objects": ["ALLY"], "affiliation": "FRIENDLY", "targetArea": "BLAST"},
      "want": []},
     {"name": "the board, found by targeting, each definition once",
      "filter": {"objects": ["ALLY"], "affiliation": "ANY", "targetArea": "BLAST"},
      "want": ["ally_imp", "ally_ogre"]}
    ])");
    for (const auto& c : cases) {
        SCOPED_TRACE(c["name"].get<std::string>());
        // The board is rebuilt for every case because a case may change a shared definition. The
        // first one marks ally_ogre as skipConjure, and the second expects ally_ogre back in the
        // pool. The cards have repeats on purpose: four in the void and four on the two fields
        // each reduce to two ids.
        auto board = fixture::makeBoard(Json::parse(R"({
          "a": {"field": {"1": {"card": "ally_ogre"}, "2": {"card": "ally_imp"}},
                "void": [{"card": "ally_imp"}, {"card": "ally_imp"}, {"card": "ally_ogre"}, {"card": "ally_imp"}]},
          "b": {"field": {"1": {"card": "ally_imp"}, "2": {"card": "ally_imp"}}, "pile": [{"card": "spell_bolt"}]}})"));
        // Keeps only the last card of b's draw pile, so the enemy pile case can expect exactly one
        // id. The pile must not be empty here, since end() - 1 needs an element to point at.
        board.b->pileCards.erase(board.b->pileCards.begin(), board.b->pileCards.end() - 1);
        // Sets the flag on the loaded definition itself, not on a card of this board. Only allies
        // are searched, so a spell id in skipConjure would change nothing.
        if (c.contains("skipConjure"))
            for (const auto& ally : *JsonTools::getList<Ally>())
                if (ally->idString == c["skipConjure"])
                    ally->skipConjure = true;
        FilterCardsHandler handler;
        // Side a is passed first and so counts as FRIENDLY, with b as ENEMY. The source slot aF1
        // holds ally_ogre, which is why the SINGLE case expects that id.
        const auto got = handler.getChoices(*board.ctx, board.a, board.b, filterOf(c["filter"]),
                                            board.slot("aF1"));
        EXPECT_EQ(ids(got), c["want"].get<std::vector<std::string>>());
    }
}

// Runs applyFilter on bare definitions. Both ends of the mana range are inclusive: a cost of 3
// passes 3 to 3, while 4 fails 0 to 3. A fixed cost replaces the range in both directions: 5
// against a fixed 5 passes despite a range of 0 to 1, and 4 against a fixed 3 fails despite 0 to
// 9.
TEST(CardFilter, FilterTestsOnDefinitions) {
    const Json cases = Json::parse(R"([
     {"name": "no kinds pass nothing", "card": {"mana": 2},
      "filter": {"objects": [], "manaFrom": 0, "manaTo": 9}, "pass": false},
     {"name": "inside the mana range", "card": {"mana": 3},
      "filter": {"objects": ["ALLY"], "manaFrom": 3, "manaTo": 3}, "pass": true},
     {"name": "above the mana range", "card": {"mana": 4},
      "filter": {"objects": ["ALLY"], "manaFrom": 0, "manaTo": 3}, "pass": false},
     {"name": "a fixed cost overrides the range", "card": {"mana": 5}, "fixed": 5,
      "filter": {"objects": ["ALLY"], "manaFrom": 0, "manaTo": 1}, "pass": true},
     {"name": "a fixed cost must match", "card": {"mana": 4}, "fixed": 3,
      "filter": {"objects": ["ALLY"], "manaFrom": 0, "manaTo": 9}, "pass": false},
     {"name": "the wrong kind", "card": {"mana": 1},
      "filter": {"objects": ["SORCERY"], "manaFrom": 0, "manaTo": 9}, "pass": false},
     {"name": "a mana word filters nothing", "card": {"mana": 1, "specification": "Loyal"},
      "filter": {"objects": ["ALLY"], "manaFrom": 0, "manaTo": 9,
                 "conditions": [{"specification": ["Mana-1"], "condition": "EQUALS"}]}, "pass": true},
     {"name": "a realm word fails a card without realms", "card": {"mana": 1},
      "filter": {"objects": ["ALLY"], "manaFrom": 0, "manaTo": 9,
                 "conditions": [{"specification": ["Chaos"], "condition": "DOES_NOT_CONTAIN"}]}, "pass": false},
     {"name": "Basic always passes", "card": {"mana": 1, "rarity": "RARE"},
      "filter": {"objects": ["ALLY"], "manaFrom": 0, "manaTo": 9,
                 "conditions": [{"specification": ["Basic"], "condition": "EQUALS"}]}, "pass": true},
     {"name": "a rarity word compares levels", "card": {"mana": 1, "rarity": "RARE"},
      "filter": {"objects": ["ALLY"], "manaFrom": 0, "manaTo": 9,
                 "conditions": [{"specification": ["Rare"], "condition": "EQUALS"}]}, "pass": true},
     {"name": "a rarity word of another level", "card": {"mana": 1, "rarity": "EPIC_RARE"},
      "filter": {"objects": ["ALLY"], "manaFrom": 0, "manaTo": 9,
                 "conditions": [{"specification": ["Rare"], "condition": "EQUALS"}]}, "pass": false},
     {"name": "every word of every condition must pass", "card": {"mana": 1, "specification": "Loyal Vast"},
      "filter": {"objects": ["ALLY"], "manaFrom": 0, "manaTo": 9,
                 "conditions": [{"specification": ["Loyal"], "condition": "CONTAINS"},
                                {"specification": ["Vast", "Swift"], "condition": "CONTAINS"}]}, "pass": false},
     {"name": "an empty specification text passes a word", "card": {"mana": 1},
      "filter": {"objects": ["ALLY"], "manaFrom": 0, "manaTo": 9,
                 "conditions": [{"specification": ["Loyal"], "condition": "CONTAINS"}]}, "pass": true}
    ])");
    // The returned board is dropped at once; the call is made only for what it sets up on the way.
    fixture::makeBoard(Json::object());
    for (const auto& c : cases) {
        SCOPED_TRACE(c["name"].get<std::string>());
        Json cardSpec = {{"idString", "ally_x"}, {"name", "X"}, {"cardType", "ALLY"}};
        // Keys from the case are added to the base card and win over equal ones, so a case could
        // also replace the ALLY card type.
        cardSpec.update(c["card"]);
        const Ally card = fromJson<Ally>(cardSpec);
        const CardFilterTarget filter = filterOf(c["filter"]);
        // A case without "fixed" passes -1, which leaves the mana range in force.
        EXPECT_EQ(
            FilterCardsHandler::applyFilter(&filter, nullptr, card, c.value("fixed", -1), true),
            c["pass"].get<bool>());
    }
}

// Gives one card a cost and text that differ from its definition, then puts the same filter to
// both. The range of 6 to 6 admits the card's current cost of 6 and shuts out the definition's 1,
// so reading the wrong source would flip a result.
TEST(CardFilter, CardInBattleUsesItsCurrentCostAndText) {
    auto board = fixture::makeBoard(Json::parse(R"({
      "a": {"field": {"1": {"card": "ally_imp", "set": {"manaCost": 6, "specification": "Vast"}}}}})"));
    const CardFilterTarget filter = filterOf(Json::parse(R"({"objects": ["ALLY"], "manaFrom": 6,
      "manaTo": 6, "conditions": [{"specification": ["Vast"], "condition": "CONTAINS"}]})"));
    const CardInstance& card = board.card("aF1");
    EXPECT_TRUE(FilterCardsHandler::applyFilter(&filter, nullptr, card, -1, false));
    // The definition itself (mana 1, "Loyal") does not pass.
    EXPECT_FALSE(FilterCardsHandler::applyFilter(&filter, nullptr, *card.card, -1, false));
}

// An upper mana limit of 1 leaves ally_imp as the sole candidate, and a limit of 4 leaves two. The
// random generator may be used only in the second case, because an extra draw would shift every
// later random result of the battle.
TEST(CardFilter, OneCardDrawsOnlyWhenThereIsAChoice) {
    for (const int manaTo : {1, 4}) {
        SCOPED_TRACE(manaTo);
        // A new board for each round gives the draw count below a fresh context to start from.
        auto board =
            fixture::makeBoard(Json::parse(R"({"a": {"field": {"1": {"card": "ally_imp"}}}})"));
        Json ability = {{"name", "Pick"},
                        {"templateName", "CONJURE"},
                        {"executionTime", "CREATE"},
                        {"cardFilter",
                         {{"objects", {"ALLY"}},
                          {"affiliation", "ANY"},
                          {"targetArea", "ALL"},
                          {"manaFrom", 1},
                          {"manaTo", manaTo}}}};
        auto instance = fixture::makeAbility(board, ability, "aF1");
        FilterCardsHandler handler;
        const auto card =
            handler.getOneCard(*board.ctx, instance, board.a, board.b, board.slot("aF1"));
        // An assert rather than an expect, since the card is dereferenced further down.
        ASSERT_TRUE(card);
        const int candidates = manaTo == 1 ? 1 : 2;
        // This is the generator's total count, so setting up the board and the ability must not
        // draw either.
        EXPECT_EQ(board.ctx->rng->getGeneratedIntsCount(), candidates == 1 ? 0 : 1);
        // With two candidates the pick depends on the draw, so its id is checked only when there
        // is a single one.
        if (candidates == 1) {
            EXPECT_EQ(card->idString, "ally_imp");
        }
    }
}

}  // namespace
}  // namespace qm
