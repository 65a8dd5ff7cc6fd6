// The small handlers whose work is done by the actions they queue: blood costs and equipment,
// lookup values, peeks and custom actions.
#include <gtest/gtest.h>

#include "battle/flow/template_run.h"
#include "battle/rules/handlers/custom_ability_handler.h"
#include "battle/rules/handlers/equipment_handler.h"
#include "battle/rules/handlers/lookup_ability_handler.h"
#include "battle/rules/handlers/peek_handler.h"

namespace qm {
namespace {

// A TemplateRun on a board that names a single card, in slot 1 of side b's field, which is why bF1
// is the default target. The ability's source is aF0. A run and a later restore add to the same
// action list, so a test has to clear it or count past the earlier entries.
struct SmallRun : fixture::TemplateRun {
    SmallRun(const std::string& templateName, double cost, const Json& extra = Json::object())
        : TemplateRun(Json::parse(R"({"b": {"field": {"1": {}}}})"), templateName, cost, extra,
                      "aF0") {}
    HandlerResult run(const std::string& target = "bF1") { return TemplateRun::run(target); }
    void restore(const std::string& target = "bF1") { TemplateRun::restore(target); }
    // Kind, value and restore flag of the queued template actions.
    std::vector<std::tuple<std::string, int, bool>> queued() const {
        // Actions that aren't an AbilityAction are skipped silently, so an empty result here
        // doesn't prove an empty action list. Tests that expect other action classes look at
        // battle->actions directly.
        std::vector<std::tuple<std::string, int, bool>> out;
        for (const auto& a : board.battle->actions)
            if (const auto* t = dynamic_cast<const AbilityAction*>(a.get()))
                out.emplace_back(std::string(enumName(t->kind)), t->currentValue, t->restore);
        return out;
    }
};

using Queued = std::vector<std::tuple<std::string, int, bool>>;

TEST(EquipmentHandler, SignedValueRecordedAndRestored) {
    // The sign carries the direction: a cost of 2 under REDUCE_BLOOD_COST gives -2 both as the
    // handler's result and in the queued action, while a 3 under INCREASE_BLOOD_COST further down
    // stays 3. Both templates queue the same action kind.
    SmallRun r("REDUCE_BLOOD_COST", 2);
    const HandlerResult result = r.run();
    ASSERT_TRUE(std::holds_alternative<std::int32_t>(result));
    EXPECT_EQ(std::get<std::int32_t>(result), -2);
    EXPECT_EQ(r.queued(), (Queued{{"ActionModifyBloodCost", -2, false}}));

    // The undo passes the value recorded on the attached copy.
    r.ability->attached = true;
    r.ability->value.value = std::int64_t{-2};
    // The restore works from a copy attached to the target card; without one it queues nothing, as
    // MissingTargetsQueueNothing shows.
    r.board.card("bF1").AddAttachedAbility(r.ability);
    // Drops the entry left by the run, so the comparison below sees just what the undo queued.
    r.board.battle->actions.clear();
    r.restore();
    // The undo repeats -2 instead of turning it into 2; the restore flag is what tells it from the
    // first action.
    EXPECT_EQ(r.queued(), (Queued{{"ActionModifyBloodCost", -2, true}}));

    SmallRun up("INCREASE_BLOOD_COST", 3);
    EXPECT_EQ(std::get<std::int32_t>(up.run()), 3);
    EXPECT_EQ(up.queued(), (Queued{{"ActionModifyBloodCost", 3, false}}));
}

TEST(EquipmentHandler, EffectOnUnlockedEquipmentOnly) {
    SmallRun plain("REDUCE_BLOOD_COST", 1);
    plain.run("aF0");
    EXPECT_TRUE(plain.board.ctx->view.effectsPlayed.empty());

    // The sample champion carries one unlocked and one locked piece of equipment.
    SmallRun shown("REDUCE_BLOOD_COST", 1, {{"specialAnimation", "fx/blood"}});
    shown.run("aF0");
    // One entry, not two: the locked piece adds no effect, and the plain run above shows that
    // equipment without a specialAnimation on the ability plays nothing either.
    EXPECT_EQ(shown.board.ctx->view.effectsPlayed, (std::vector<std::string>{"fx/blood"}));
}

TEST(EquipmentHandler, MissingTargetsQueueNothing) {
    SmallRun r("REDUCE_BLOOD_COST", 2);
    // The board puts no card in bF3. Nothing is cleared between the two calls, so the single check
    // at the end covers both of them.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(r.run("bF3")));
    r.restore("bF1");  // no attached copy to restore
    EXPECT_TRUE(r.board.battle->actions.empty());
}

TEST(LookupAbilityHandler, StoresUnderTheStarlessNameAndClears) {
    const Json cases = Json::parse(R"([
     {"name": "ability value", "source": "ABILITY_PROPERTY", "value": 4},
     {"name": "instance id source stores -1", "source": "CARD_INSTANCE_ID", "value": -1}
    ])");
    for (const auto& c : cases) {
        SCOPED_TRACE(c["name"].get<std::string>());
        // The cost of 4 is what the ABILITY_PROPERTY case must store; the CARD_INSTANCE_ID case
        // must store -1 in spite of it. The stars around the name must be gone from the key, both
        // when storing and when deleting.
        SmallRun r("LOOKUP_ADD", 4,
                   {{"name", "*Marked*"}, {"lookupFilter", {{"source", c["source"]}}}});
        r.run();
        ASSERT_EQ(r.board.battle->actions.size(), 1u);
        const auto* add =
            dynamic_cast<const AddLookupValueAction*>(r.board.battle->actions[0].get());
        ASSERT_NE(add, nullptr);
        EXPECT_EQ(add->key, "Marked");
        EXPECT_EQ(add->slot, r.board.slot("bF1"));
        ASSERT_TRUE(add->value.has_value());
        EXPECT_EQ(add->value->value, Json(c["value"]));

        r.restore();
        // The list isn't cleared after the run, so entry 0 is still the add and the undo's delete
        // is entry 1.
        ASSERT_EQ(r.board.battle->actions.size(), 2u);
        const auto* del =
            dynamic_cast<const DeleteLookupValuesAction*>(r.board.battle->actions[1].get());
        ASSERT_NE(del, nullptr);
        EXPECT_EQ(del->key, "Marked");
    }
}

TEST(LookupAbilityHandler, DeleteClearsAndItsUndoStoresAFreshValue) {
    SmallRun r("LOOKUP_DELETE", 1,
               {{"name", "Marked"}, {"lookupFilter", {{"source", "ABILITY_PROPERTY"}}}});
    r.run();
    ASSERT_EQ(r.board.battle->actions.size(), 1u);
    EXPECT_NE(dynamic_cast<const DeleteLookupValuesAction*>(r.board.battle->actions[0].get()),
              nullptr);
    // Changed between the run and its undo on purpose: storing 6 rather than the original 1 shows
    // that the value is worked out when the undo runs.
    r.ability->ability->costFrom = r.ability->ability->costTo = 6;
    r.restore();
    ASSERT_EQ(r.board.battle->actions.size(), 2u);
    const auto* add = dynamic_cast<const AddLookupValueAction*>(r.board.battle->actions[1].get());
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(add->value.has_value());
    EXPECT_EQ(add->value->value, Json(6));

    // No filter: nothing to store.
    SmallRun bare("LOOKUP_ADD", 1, {{"name", "Marked"}});
    bare.run();
    ASSERT_EQ(bare.board.battle->actions.size(), 1u);
    // The action is still queued, but its optional value is empty. The cast to a reference throws
    // std::bad_cast for any other class, so this line checks the type as well.
    EXPECT_FALSE(dynamic_cast<const AddLookupValueAction&>(*bare.board.battle->actions[0]).value);
}

TEST(PeekHandler, CostTwoStopsThePeek) {
    for (const auto& [cost, kind] :
         std::vector<std::pair<double, std::string>>{{1, "ActionPeek"}, {2, "ActionStopPeeking"}}) {
        SmallRun r("PEEK", cost);
        EXPECT_TRUE(std::holds_alternative<std::monostate>(r.run()));
        // Cost 1 expects {ActionPeek, 0, false} and cost 2 expects {ActionStopPeeking, 0, true}:
        // the cost picks the kind and the restore flag, and isn't passed on as the action's value.
        EXPECT_EQ(r.queued(), (Queued{{kind, 0, cost == 2}}));
    }
}

TEST(CustomAbilityHandler, OneAddActionCommandPerAction) {
    const Json cases = Json::parse(R"([
     {"template": "COPY", "cost": 3, "commands": 3, "kind": "ActionCopy"},
     {"template": "COPY", "cost": 0, "commands": 0},
     {"template": "STEAL", "cost": 5, "commands": 1, "kind": "ActionSteal"},
     {"template": "TARGETING", "cost": 2, "commands": 0}
    ])");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dump());
        SmallRun r(c["template"], c["cost"].get<double>());
        r.run();
        // The number of commands follows the cost for COPY (3 gives three, 0 gives none) but not
        // for STEAL, where 5 still gives one. With three commands the full listing has 2 * 3 + 1 =
        // 7 entries, and with none it has 1.
        const int commands = c["commands"];
        std::vector<std::string> expected(static_cast<std::size_t>(commands), "AddAction");
        EXPECT_EQ(r.board.ctx->describeQueue(), expected);
        // Each command is followed by its own execution step, with one more at the head.
        EXPECT_EQ(r.board.ctx->describeQueue(true).size(),
                  static_cast<std::size_t>(2 * commands + 1));
        // The handler only queues commands; the actions themselves turn up in playedActions once
        // the queue is drained.
        EXPECT_TRUE(r.board.battle->actions.empty());
        r.board.ctx->drain();
        ASSERT_EQ(r.board.ctx->playedActions.size(), static_cast<std::size_t>(commands));
        // With no commands this loop has no turns, which is why those cases can leave out "kind".
        for (const auto& played : r.board.ctx->playedActions)
            EXPECT_EQ(enumName(dynamic_cast<const AbilityAction&>(*played).kind),
                      c["kind"].get<std::string>());
    }
}

}  // namespace
}  // namespace qm
