/*
 * Checks the recursion guard, the values of empty result records and the handler tables of
 * AIPlayer. The first three tests need no battle. The last one compares exact counts and an
 * ordered list, so a new, removed or re-pointed table entry can require new numbers there.
 */
#include "battle/opponent/ai_result.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "battle/opponent/ai_player.h"

namespace qm {
namespace {

TEST(AIStackManager, SameFunctionAndCardNestedGivesZeroOtherCardsRun) {
    AIStackManager stack;
    int calls = 0;
    // A valuation of card "x" that values "x" again and then "y" inside itself.
    const std::int32_t outer = stack.ExecuteFunction("ValueOfDestroyingMinion", "x", [&] {
        ++calls;
        const std::int32_t sameCard =
            stack.ExecuteFunction("ValueOfDestroyingMinion", "x", [&] { return ++calls, 50; });
        const std::int32_t otherCard =
            stack.ExecuteFunction("ValueOfDestroyingMinion", "y", [&] { return ++calls, 7; });
        const std::int32_t otherFunction =
            stack.ExecuteFunction("RemoveCorruptScore", "x", [&] { return ++calls, 3; });
        return 100 + sameCard + otherCard + otherFunction;
    });
    // The outer handler gives 100, the blocked "x" 0, "y" 7 and the other function 3. If the
    // nested "x" ran, the sum would be 160 and the calls 4.
    EXPECT_EQ(outer, 110);
    EXPECT_EQ(calls, 3);
    // Nothing stays marked once the handlers have returned.
    EXPECT_EQ(stack.ExecuteFunction("ValueOfDestroyingMinion", "x", [] { return 9; }), 9);
    // Only the ids are gone: the key stays in the map with an empty list until Reset clears it.
    EXPECT_TRUE(stack.cardStacks["ValueOfDestroyingMinion"].empty());
    stack.Reset();
    EXPECT_TRUE(stack.cardStacks.empty());
}

TEST(AIResult, EmptyResultLosesToAnyScoredResultAndNoResultHasNoTarget) {
    const AIResult empty;
    EXPECT_EQ(empty.score, -999999);
    EXPECT_FALSE(empty.hasTarget());
    // A refusal scores 0 and so beats the start value of a search, which is why hasTarget, not the
    // score, tells whether something can be played.
    EXPECT_EQ(NO_AIRESULT.score, 0);
    EXPECT_FALSE(NO_AIRESULT.hasTarget());
    EXPECT_EQ(NO_AIRESULT.cardToPlay, nullptr);
}

TEST(AIEvaluationData, EmptyRecordCostsNothingAndHasNoCard) {
    const AIEvaluationData record;
    EXPECT_EQ(record.cost, 0);
    EXPECT_EQ(record.currentCard(), nullptr);
    EXPECT_EQ(record.ToString(), "Unknown move");
}

// Member pointers have no order: distinct ones are counted by equality.
std::vector<AIPlayer::Handler> distinct(std::span<const AIPlayer::HandlerEntry> table) {
    // First-seen order is kept; the comparison with the expected list depends on it.
    std::vector<AIPlayer::Handler> handlers;
    for (const auto& entry : table)
        if (std::find(handlers.begin(), handlers.end(), entry.handler) == handlers.end())
            handlers.push_back(entry.handler);
    return handlers;
}

TEST(AIPlayerTables, NamesAreUniqueAndHandlersAreSharedAsListed) {
    const auto blood = AIPlayer::bloodAbilityTable();
    const auto sorceries = AIPlayer::sorceryTable();
    std::set<std::string_view> bloodNames, sorceryNames;
    for (const auto& entry : blood)
        bloodNames.insert(entry.name);
    for (const auto& entry : sorceries)
        sorceryNames.insert(entry.name);
    EXPECT_EQ(bloodNames.size(), 114u);
    EXPECT_EQ(sorceryNames.size(), 107u);
    const auto bloodHandlers = distinct(blood);
    const auto sorceryHandlers = distinct(sorceries);
    // There are 114 blood ability names but 109 handlers, so some names share one. The 107 sorcery
    // names have as many distinct handlers.
    EXPECT_EQ(bloodHandlers.size(), 109u);
    EXPECT_EQ(sorceryHandlers.size(), 107u);
    std::vector<AIPlayer::Handler> shared;
    for (const auto handler : bloodHandlers)
        if (std::find(sorceryHandlers.begin(), sorceryHandlers.end(), handler) !=
            sorceryHandlers.end())
            shared.push_back(handler);
    // The order matters: shared handlers are collected in the order of the blood table, and
    // vectors compare element by element.
    const std::vector<AIPlayer::Handler> expected = {
        &AIPlayer::PillarOfFlame,   &AIPlayer::EtherealChains, &AIPlayer::ServeTheShadow,
        &AIPlayer::GladiatorsGlory, &AIPlayer::Wish,           &AIPlayer::Apotheosis};
    EXPECT_EQ(shared, expected);
    const auto deferred = AIPlayer::deferredBloodAbilityNames();
    EXPECT_EQ(std::set<std::string_view>(deferred.begin(), deferred.end()).size(), 22u);
    // A deferred name that the blood table lacks fails here, and the message prints it.
    for (const auto name : deferred)
        EXPECT_TRUE(bloodNames.contains(name)) << name;
}

}  // namespace
}  // namespace qm
