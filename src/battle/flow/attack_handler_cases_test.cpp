// Defender choice for attacking cards over small boards, and the attack an ability queues.
#include <gtest/gtest.h>

#include "battle/flow/rules_fixture.h"
#include "battle/rules/handlers/attack_handler.h"

namespace qm {
namespace {

// Checks which slot an attacking card hits and how an ability turns that choice into a queued
// attack. The first two tests build small boards from JSON rows, ask GetDefenderForSlot for the
// defender and compare its slot id as text; the last one runs the handler from the resolver and
// inspects the action it leaves on the battle. slotId gives a null slot the text none, so an
// absent choice fails as a readable mismatch instead of a crash. Slot 0 of a side is its champion,
// and slots from 1 up hold allies.
std::string slotId(const CardSlotPtr& slot) {
    return slot ? slot->id.value_or("?") : "none";
}

// Each row holds the attacker's index, a board and the expected slot. For example, with index 1
// and side b holding cards in 2, 3 and 4, bF1 is empty, the card in 2 is no blocker, and 3 comes
// before the blocker in 4, so bF3 is hit. When neither the opposite card nor a blocker fits, the
// attack falls to bF0.
TEST(AttackHandler, DefenderChoiceCases) {
    // Side a attacks from the given index into side b. Imps are "Loyal", ogres "Vast".
    const Json cases = Json::parse(R"([
     {"name": "opposing ally is hit", "index": 1,
      "board": {"a": {"field": {"1": {}}}, "b": {"field": {"1": {}, "3": {"set": {"blocker": true}}}}},
      "expect": "bF1"},
     {"name": "empty opposing slot goes to the first blocker", "index": 1,
      "board": {"a": {"field": {"1": {}}}, "b": {"field": {"2": {}, "3": {"set": {"blocker": true}}, "4": {"set": {"blocker": true}}}}},
      "expect": "bF3"},
     {"name": "empty opposing slot without blocker goes to the champion", "index": 1,
      "board": {"a": {"field": {"1": {}}}, "b": {"field": {"2": {}}}},
      "expect": "bF0"},
     {"name": "stealthy opposing ally is passed over for an attackable blocker", "index": 2,
      "board": {"a": {"field": {"2": {}}}, "b": {"field": {"2": {"set": {"stealth": true}}, "3": {"set": {"blocker": true, "stealth": true}},
                "4": {"set": {"blocker": true, "healthCurrent": 0}}, "5": {"set": {"blocker": true}}}}},
      "expect": "bF5"},
     {"name": "dead opposing ally without blockers goes to the champion", "index": 1,
      "board": {"a": {"field": {"1": {}}}, "b": {"field": {"1": {"set": {"dead": true}}}}},
      "expect": "bF0"},
     {"name": "flying attacker hits an opposing flyer", "index": 1,
      "board": {"a": {"field": {"1": {"set": {"flight": true}}}}, "b": {"field": {"1": {"set": {"specification": "Sentry, Flight"}}}}},
      "expect": "bF1"},
     {"name": "flying attacker passes a plain ally for a Vast blocker", "index": 1,
      "board": {"a": {"field": {"1": {"set": {"flight": true}}}}, "b": {"field": {"1": {}, "2": {"set": {"blocker": true}}, "3": {"card": "ally_ogre", "set": {"blocker": true}}}}},
      "expect": "bF3"},
     {"name": "flying attacker without a fitting blocker goes to the champion", "index": 1,
      "board": {"a": {"field": {"1": {"set": {"flight": true}}}}, "b": {"field": {"1": {}, "2": {"set": {"blocker": true}}}}},
      "expect": "bF0"},
     {"name": "stealthy attacker is stopped only by a sentry", "index": 1,
      "board": {"a": {"field": {"1": {"set": {"stealth": true}}}}, "b": {"field": {"1": {"card": "ally_ogre"}, "2": {"set": {"blocker": true, "specification": "Flight"}},
                "5": {"set": {"blocker": true, "specification": "Sentry"}}}}},
      "expect": "bF5"},
     {"name": "stealthy attacker faces a sentry even at no health", "index": 1,
      "board": {"a": {"field": {"1": {"set": {"stealth": true}}}}, "b": {"field": {"1": {"set": {"specification": "Sentry", "healthCurrent": 0}}}}},
      "expect": "bF1"},
     {"name": "stealthy flyer needs a blocker with both words", "index": 1,
      "board": {"a": {"field": {"1": {"set": {"stealth": true, "flight": true}}}}, "b": {"field": {"2": {"set": {"blocker": true, "specification": "Sentry"}},
                "3": {"set": {"blocker": true, "specification": "Vast"}}, "4": {"set": {"blocker": true, "specification": "Sentry Vast"}}}}},
      "expect": "bF4"},
     {"name": "stealthy flyer with only half-fitting blockers goes to the champion", "index": 1,
      "board": {"a": {"field": {"1": {"set": {"stealth": true, "flight": true}}}}, "b": {"field": {"2": {"set": {"blocker": true, "specification": "Sentry"}},
                "3": {"set": {"blocker": true, "specification": "Vast"}}}}},
      "expect": "bF0"},
     {"name": "champion attacks the champion", "index": 0,
      "board": {"b": {"field": {"1": {"set": {"blocker": true}}}}},
      "expect": "bF0"},
     {"name": "empty attacking slot goes to the champion", "index": 3,
      "board": {"b": {"field": {"3": {}}}},
      "expect": "bF0"}
    ])");
    for (const auto& c : cases) {
        SCOPED_TRACE(c["name"].get<std::string>());
        // A new board per row keeps cards and the count of random numbers from leaking into the
        // next row.
        auto board = fixture::makeBoard(c["board"]);
        const CardSlotPtr hit =
            AttackHandler::GetDefenderForSlot(*board.ctx, board.a, board.b, c["index"].get<int>());
        EXPECT_EQ(slotId(hit), c["expect"].get<std::string>());
        // This choice takes no random number, even with several blockers; a draw here would shift
        // the numbers that later rules get.
        EXPECT_EQ(board.ctx->rng->getIntsCount(), 0);
    }
}

// In these rows a corrupted card looks for targets among the living allies of its own side,
// leaving itself out, and falls back to its own champion. A random number is drawn only when there
// is more than one candidate.
TEST(AttackHandler, CorruptedAttackerTurnsOnItsOwnSide) {
    const Json cases = Json::parse(R"([
     {"name": "two candidates: one number picks", "own": {"2": {}, "3": {}, "4": {"set": {"healthCurrent": 0}}},
      "draws": 1, "among": ["aF2", "aF3"]},
     {"name": "a stealthy ally of its own side still counts", "own": {"5": {"set": {"stealth": true}}},
      "draws": 0, "among": ["aF5"]},
     {"name": "no other ally: own champion", "own": {"2": {"set": {"dead": true}}},
      "draws": 0, "among": ["aF0"]}
    ])");
    for (const auto& c : cases) {
        SCOPED_TRACE(c["name"].get<std::string>());
        Json spec = {{"a", {{"field", c["own"]}}}, {"b", {{"field", {{"1", Json::object()}}}}}};
        // The attacker is an ogre because corruption is not active on a loyal card, as the end of
        // this test shows. The plain card in bF1 would be the usual target, so a hit on side a
        // proves the turn.
        spec["a"]["field"]["1"] = {{"card", "ally_ogre"}, {"set", {{"corrupted", true}}}};
        auto board = fixture::makeBoard(spec);
        const CardSlotPtr hit = AttackHandler::GetDefenderForSlot(*board.ctx, board.a, board.b, 1);
        const auto among = c["among"].get<std::vector<std::string>>();
        // With slots 2 and 3 alive and 4 at no health, either aF2 or aF3 is right, so the test
        // accepts both without fixing the random sequence.
        EXPECT_NE(std::find(among.begin(), among.end(), slotId(hit)), among.end()) << slotId(hit);
        EXPECT_EQ(board.ctx->rng->getIntsCount(), c["draws"].get<int>());
    }
    // A loyal card's corruption is not active: it attacks as usual.
    auto board = fixture::makeBoard(Json::parse(
        R"({"a": {"field": {"1": {"set": {"corrupted": true}}, "2": {}}}, "b": {"field": {"1": {}}}})"));
    EXPECT_EQ(slotId(AttackHandler::GetDefenderForSlot(*board.ctx, board.a, board.b, 1)), "bF1");
}

TEST(AttackHandler, AbilityQueuesOneAttackFromTheTargetSlot) {
    auto board = fixture::makeBoard(Json::parse(
        R"({"a": {"field": {"2": {}}}, "b": {"field": {"3": {"set": {"blocker": true}}}}})"));
    auto* handler = AbilityHandlerResolver::GetHandler(AbilityHandlerResolverType::ATTACK_HANDLER);
    ASSERT_NE(handler, nullptr);
    // The template only fills the parameter: the handler has already been chosen by type, and the
    // expected outcome is an attack, not a stagger.
    const AbilityTemplate& anyTemplate =
        *AbilityTemplateFactory::GetTemplateByName(AbilityTemplateName::STAGGER);
    const HandlerResult result =
        handler->RunAbilityIn(*board.ctx, board.slot("aF2"), board.slot("aF2"), anyTemplate,
                              nullptr, *board.battle, ExecutionTime::NONE, board.a, board.b);
    ASSERT_TRUE(std::holds_alternative<std::int32_t>(result));
    EXPECT_EQ(std::get<std::int32_t>(result), 0);
    // Asserted, not just expected, because calling front on an empty list would be undefined.
    ASSERT_EQ(board.battle->actions.size(), 1u);
    const auto* attack = dynamic_cast<const AttackAction*>(board.battle->actions.front().get());
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->attacker, board.a);
    EXPECT_EQ(attack->defender, board.b);
    EXPECT_EQ(attack->attackerSlotIndex, 2);
    // bF2, opposite the attacker, is empty, so the first blocker, bF3, takes the hit by the same
    // rules as in the table.
    EXPECT_EQ(slotId(attack->defenderSlot), "bF3");
    EXPECT_FALSE(attack->freeAttack);

    // An empty target slot queues nothing.
    const HandlerResult none =
        handler->RunAbilityIn(*board.ctx, board.slot("aF4"), board.slot("aF4"), anyTemplate,
                              nullptr, *board.battle, ExecutionTime::NONE, board.a, board.b);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(none));
    // The one action is the attack queued before; the same board is reused so that an extra entry
    // would show.
    EXPECT_EQ(board.battle->actions.size(), 1u);
}

}  // namespace
}  // namespace qm
