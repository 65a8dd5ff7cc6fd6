// Text changes of a card's specification and long description, and their undo.
#include <gtest/gtest.h>

#include "battle/flow/rules_fixture.h"
#include "battle/rules/handlers/string_property_handler.h"

namespace qm {
namespace {

// Each row builds a fresh board, runs the ability on the card in bF1, checks the returned old text
// and the new text, then restores and checks the text again.
TEST(StringPropertyHandler, RunAndRestoreCases) {
    // The "restored" text is listed separately because undo works on the current text and does not
    // bring back a saved copy. In the row with "Sentry, Flight, Flight" the delete takes out both
    // words and leaves "Sentry", and the restore appends the word once, giving "Sentry, Flight".
    // Stars around a name stay in a specification but are dropped in the coloured description
    // text.
    const Json cases = Json::parse(R"([
     {"name": "a word joins the specification", "template": "MORPH_ADD", "ability": "Flight",
      "field": "specification", "before": "Sentry", "after": "Sentry, Flight", "restored": "Sentry"},
     {"name": "stars stay in a specification word", "template": "MORPH_ADD", "ability": "*Flight",
      "field": "specification", "before": "Sentry", "after": "Sentry, *Flight", "restored": "Sentry"},
     {"name": "a word leaves the specification, every time it stands there", "template": "MORPH_DELETE",
      "ability": "Flight", "field": "specification", "before": "Sentry, Flight, Flight",
      "after": "Sentry", "restored": "Sentry, Flight"},
     {"name": "deleting from no specification adds the piece", "template": "MORPH_DELETE",
      "ability": "Flight", "field": "specification", "before": "", "after": ", Flight",
      "restored": ", Flight, Flight"},
     {"name": "a free ability's name goes in front of the description", "template": "DESCRIPTION_ADD",
      "ability": "*Ward*", "cost": 0, "field": "descriptionLong", "before": "Guards.",
      "after": "<color=#0060D0>Ward</color> Guards.", "restored": "Guards.", "describes": true},
     {"name": "a costed ability's name goes after the description", "template": "DESCRIPTION_ADD",
      "ability": "Ward", "cost": 1, "field": "descriptionLong", "before": "Guards.",
      "after": "Guards. <color=#0060D0>Ward</color>", "restored": "Guards.", "describes": true},
     {"name": "a description delete takes out the listed name", "template": "DESCRIPTION_DELETE",
      "ability": "Ward", "field": "descriptionLong", "before": "Guards, Ward",
      "after": "Guards", "restored": "Guards, Ward", "describes": true}
    ])");
    for (const auto& c : cases) {
        SCOPED_TRACE(c["name"].get<std::string>());
        const std::string field = c["field"];
        // Only side b gets a card, in field slot 1, with the tested text field preset to the row's
        // "before" value.
        Json boardSpec = {{"b", {{"field", {{"1", {{"set", {{field, c["before"]}}}}}}}}}};
        auto board = fixture::makeBoard(boardSpec);
        // Both cost bounds take the row's "cost", or 0 when it has none. The two DESCRIPTION_ADD
        // rows depend on it: cost 0 puts the name in front of "Guards." and cost 1 puts it behind.
        const Json spec = {{"name", c["ability"]},
                           {"templateName", c["template"]},
                           {"executionTime", "BEGIN_TURN"},
                           {"duration", 2},
                           {"costFrom", c.value("cost", 0.0)},
                           {"costTo", c.value("cost", 0.0)}};
        auto ability = fixture::makeAbility(board, spec, "aF0");
        const AbilityTemplate* t =
            AbilityTemplateFactory::GetTemplateByName(ability->ability->templateName);
        AbilityHandler* handler = AbilityHandlerResolver::GetHandler(t->handlerType);
        // The handler comes from the template's handler type, so this also checks that the three
        // templates used here are routed to StringPropertyHandler.
        ASSERT_NE(dynamic_cast<StringPropertyHandler*>(handler), nullptr);
        const CardSlotPtr target = board.slot("bF1");
        std::string text;

        const HandlerResult old =
            handler->RunAbilityIn(*board.ctx, board.slot("aF0"), target, *t, ability, *board.battle,
                                  ExecutionTime::BEGIN_TURN, board.a, board.b);
        // The handler hands back the text as it was before the change, which is why the result is
        // compared with "before" and the card's field with "after".
        ASSERT_TRUE(std::holds_alternative<std::string>(old));
        EXPECT_EQ(std::get<std::string>(old), c["before"].get<std::string>());
        ASSERT_TRUE(readTextField(target->card->fieldRef(field), text));
        EXPECT_EQ(text, c["after"].get<std::string>());
        // A description change queues exactly one update action aimed at the changed slot, while a
        // specification change queues none.
        if (c.value("describes", false)) {
            ASSERT_EQ(board.battle->actions.size(), 1u);
            const auto* update =
                dynamic_cast<const AbilityAction*>(board.battle->actions.front().get());
            ASSERT_NE(update, nullptr);
            EXPECT_EQ(update->kind, BattleActionKind::ActionUpdateDescription);
            EXPECT_EQ(update->targetSlot, target);
        } else {
            EXPECT_TRUE(board.battle->actions.empty());
        }

        // The action from the run is dropped here so that the last check of the row sees only what
        // the restore queues, which is nothing, even for descriptions.
        board.battle->actions.clear();
        handler->RunRestore(*board.ctx, target, *t, ability, *board.battle,
                            ExecutionTime::BEGIN_TURN, board.a, board.b);
        ASSERT_TRUE(readTextField(target->card->fieldRef(field), text));
        EXPECT_EQ(text, c["restored"].get<std::string>());
        EXPECT_TRUE(board.battle->actions.empty());
    }
}

// Covers both ways a target can be missing: no slot at all, and a slot that holds no card.
TEST(StringPropertyHandler, MissingTargetChangesNothing) {
    auto board = fixture::makeBoard(Json::object());
    auto ability = fixture::makeAbility(
        board, {{"name", "Flight"}, {"templateName", "MORPH_ADD"}, {"executionTime", "BEGIN_TURN"}},
        "aF0");
    const AbilityTemplate* t =
        AbilityTemplateFactory::GetTemplateByName(AbilityTemplateName::MORPH_ADD);
    StringPropertyHandler handler;
    // bF2 exists but is empty, since the board was built from an empty object.
    for (const CardSlotPtr& target : {CardSlotPtr{}, board.slot("bF2")}) {
        const HandlerResult r =
            handler.RunAbilityIn(*board.ctx, board.slot("aF0"), target, *t, ability, *board.battle,
                                 ExecutionTime::BEGIN_TURN, board.a, board.b);
        // The monostate alternative means that no old value was recorded, in contrast to the
        // string a successful run returns.
        EXPECT_TRUE(std::holds_alternative<std::monostate>(r));
    }
    EXPECT_TRUE(board.battle->actions.empty());
}

}  // namespace
}  // namespace qm
