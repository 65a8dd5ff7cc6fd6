// Staggering and cleansing the abilities attached to a card.
#include <gtest/gtest.h>

#include "battle/flow/rules_fixture.h"
#include "battle/rules/handlers/attached_property_ability_handler.h"

namespace qm {
namespace {

// Runs the stagger and cleanse templates through the handler that the resolver finds for them and
// checks what becomes of the abilities attached to a card in bF1. A test picks the template in the
// constructor, attaches abilities, then calls run and reads the card, the disabled flags and the
// battle's action list. The struct serves both templates despite its name. Attaching has to come
// before run, and restore belongs after it, since the stagger case compares the flags on both
// sides of that call.
struct Cleanse {
    fixture::Board board;
    AbilityHandler* handler = nullptr;
    const AbilityTemplate* abilityTemplate = nullptr;

    explicit Cleanse(AbilityTemplateName name)
        : board(fixture::makeBoard(Json::parse(
              R"({"b": {"field": {"1": {"set": {"absorbCurrent": 3, "mitigateCurrent": 2}}}}})"))) {
        abilityTemplate = AbilityTemplateFactory::GetTemplateByName(name);
        handler = AbilityHandlerResolver::GetHandler(abilityTemplate->handlerType);
    }
    // An effect carried by the target card, as attached copies are.
    AbilityInstancePtr attach(const std::string& templateName, bool alreadyRan) {
        // Cost bounds of 2 and 2 leave a single possible cost, and the duration of 3 is what the
        // remaining count below is measured against.
        auto a = fixture::makeAbility(board,
                                      {{"name", templateName},
                                       {"templateName", templateName},
                                       {"executionTime", "BEGIN_TURN"},
                                       {"duration", 3},
                                       {"costFrom", 2},
                                       {"costTo", 2}},
                                      "bF1");
        a->attached = true;
        // Whether the ability has run shows only in the turns left: 2 of 3 means one is used up, 3
        // of 3 means it still waits for its first.
        a->currentDuration = alreadyRan ? 2 : 3;
        a->value.value = std::int64_t{2};
        return a;
    }
    HandlerResult run() {
        return handler->RunAbilityIn(*board.ctx, board.slot("aF1"), board.slot("bF1"),
                                     *abilityTemplate, nullptr, *board.battle,
                                     ExecutionTime::BEGIN_TURN, board.a, board.b);
    }
    void restore() {
        handler->RunRestore(*board.ctx, board.slot("bF1"), *abilityTemplate, nullptr, *board.battle,
                            ExecutionTime::BEGIN_TURN, board.a, board.b);
    }
    // Actions of other types fail the cast and are skipped, so only ability actions of the given
    // kind count.
    int count(BattleActionKind kind) const {
        int n = 0;
        for (const auto& a : board.battle->actions)
            if (const auto* t = dynamic_cast<const AbilityAction*>(a.get()); t && t->kind == kind)
                ++n;
        return n;
    }
};

TEST(AttachedPropertyAbilityHandler, StaggerDisablesEveryAttachedAbilityUntilRestored) {
    Cleanse c(AbilityTemplateName::STAGGER);
    const auto strength = c.attach("GAIN_STRENGTH", false);
    const auto speed = c.attach("SPEED", true);
    const HandlerResult r = c.run();
    ASSERT_TRUE(std::holds_alternative<std::int32_t>(r));
    EXPECT_TRUE(strength->disabled);
    EXPECT_TRUE(speed->disabled);
    auto& card = c.board.card<CardInstanceAttack>("bF1");
    EXPECT_EQ(card.absorbCurrent, 3);  // a stagger leaves the protection alone
    c.restore();
    EXPECT_FALSE(strength->disabled);
    EXPECT_FALSE(speed->disabled);
    // Restoring flips the flags back and queues nothing, nor did the stagger itself.
    EXPECT_TRUE(c.board.battle->actions.empty());
}

TEST(AttachedPropertyAbilityHandler, CleanseStripsProtectionAndEffects) {
    Cleanse c(AbilityTemplateName::CLEANSE);
    const auto ran = c.attach("GAIN_STRENGTH", true);
    const auto waiting = c.attach("GAIN_STRENGTH", false);
    const HandlerResult r = c.run();
    ASSERT_TRUE(std::holds_alternative<std::int32_t>(r));
    auto& card = c.board.card<CardInstanceAttack>("bF1");
    EXPECT_EQ(card.absorbCurrent, 0);
    EXPECT_EQ(card.mitigateCurrent, 0);
    // The effect that ran goes without its undo; the waiting one is undone exactly once and stays.
    ASSERT_EQ(card.attachedAbilities.size(), 1u);
    EXPECT_EQ(card.attachedAbilities.front(), waiting);
    EXPECT_EQ(c.count(BattleActionKind::ActionLoseStrength), 1);
    // Together with the count above, a total of one rules out an undo of another kind for the
    // effect that ran.
    ASSERT_EQ(c.board.battle->actions.size(), 1u);
    EXPECT_EQ(dynamic_cast<const AbilityAction&>(*c.board.battle->actions.front()).abilityInstance,
              waiting);
    (void)ran;
}

TEST(AttachedPropertyAbilityHandler, EmptyTargetGivesNoResult) {
    Cleanse c(AbilityTemplateName::CLEANSE);
    // Calls the handler directly because run is tied to bF1, while this case needs bF4, which the
    // board spec does not fill.
    const HandlerResult r = c.handler->RunAbilityIn(
        *c.board.ctx, c.board.slot("aF1"), c.board.slot("bF4"), *c.abilityTemplate, nullptr,
        *c.board.battle, ExecutionTime::BEGIN_TURN, c.board.a, c.board.b);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(r));
}

}  // namespace
}  // namespace qm
