// The handler base, the property handlers and the health rules over small boards.
#include <gtest/gtest.h>

#include "battle/flow/rules_fixture.h"
#include "battle/rules/abilities/ability_life_cycle_controller.h"
#include "battle/rules/handlers/health_handler.h"
#include "battle/rules/handlers/property_ability_handler.h"
#include "battle/rules/handlers/summon_handler.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

// One ability on a board together with the handler that runs it. The template and handler pointers
// are borrowed from the factory and the resolver; the board and the ability are held here.
struct HandlerRun {
    fixture::Board board;
    AbilityInstancePtr ability;
    const AbilityTemplate* abilityTemplate = nullptr;
    AbilityHandler* handler = nullptr;
    int result = 0;

    // Calls the handler directly, without going through a turn. The acting player is the owner of
    // the source slot and the opponent is derived from that owner, so another source slot also
    // switches sides correctly.
    int apply(const std::string& source = "aF1", const std::string& target = "bF1") {
        return handler->RunAbilitiesIn(*board.ctx, board.slot(source), board.slot(target),
                                       *abilityTemplate, ability, *board.battle,
                                       ability->ability->executionTime, board.ownerOf(source),
                                       board.battle->GetEnemy(board.ownerOf(source)));
    }
    // Undoes the ability through the same call as apply: a source whose currentDuration is 0 makes
    // the handler restore instead of run. The duration stays 0 afterwards, so a later apply on
    // this ability would restore again.
    void restore(const std::string& source = "aF1", const std::string& target = "bF1") {
        ability->currentDuration = 0;
        apply(source, target);
    }
};

// Builds the board, puts an ability of the given template on aF1 and looks up its handler.
// costFrom and costTo are equal, so the rolled value is fixed and the tests can expect exact
// numbers.
HandlerRun prepare(const Json& boardSpec, const std::string& templateName, double cost,
                   const std::string& extra = "{}") {
    HandlerRun r{fixture::makeBoard(boardSpec), nullptr, nullptr, nullptr, 0};
    Json spec = {{"name", templateName + " test"},
                 {"templateName", templateName},
                 {"executionTime", "BEGIN_TURN"},
                 {"duration", 3},
                 {"costFrom", cost},
                 {"costTo", cost},
                 {"restorable", true}};
    // Keys in extra replace the defaults above, so {"restorable": false} changes that one key and
    // leaves the duration at 3.
    spec.update(Json::parse(extra));
    r.ability = fixture::makeAbility(r.board, spec, "aF1");
    r.abilityTemplate = AbilityTemplateFactory::GetTemplateByName(r.ability->ability->templateName);
    r.handler = AbilityHandlerResolver::GetHandler(r.abilityTemplate->handlerType);
    return r;
}

// Lists the queued ability actions in queue order as kind and value. Other kinds of action are
// skipped, and an action that has not been initialised gets the marker -999, which callers filter
// out.
std::vector<std::pair<std::string, int>> queued(const GameInstance& battle) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& a : battle.actions)
        if (const auto* t = dynamic_cast<const AbilityAction*>(a.get()))
            out.emplace_back(std::string(enumName(t->kind)),
                             t->initialised ? t->currentValue : -999);
    return out;
}

// Reads a card field by name as a number. Integer fields are tried first, then booleans as 0 or 1,
// so a frozen card reads 1. A field that is neither gives -12345, a value no case expects. The
// slot must hold a card, since it is dereferenced without a check.
std::int64_t field(const fixture::Board& board, const std::string& slot, const std::string& name) {
    std::int64_t v = 0;
    bool b = false;
    const FieldRef ref = board.slot(slot)->card->fieldRef(name);
    if (readIntField(ref, v))
        return v;
    if (readBoolField(ref, b))
        return b ? 1 : 0;
    return -12345;
}

// Runs each template once and then undoes it. The queued actions are never executed, so "after"
// and "restored" show only what the handler itself writes, while "actions" and "restoreActions"
// show what it leaves to the queue.
TEST(PropertyHandlers, RunAndRestoreCases) {
    // In the shield row the handler writes 1 + 3 = 4 at once and its undo writes 4 - 3 = 1. In the
    // gain strength row the field stays at 3 both times, and the undo queues a loss of 2. In the
    // fortify row the gain of 2 was only queued but the undo subtracts directly, so 5 becomes 3.
    const Json cases = Json::parse(R"([
     {"name": "losing more attack rate than there is takes what there is",
      "template": "LOSE_ATTACK_RATE", "cost": 2, "field": "strengthRate", "set": {"strengthRate": 1},
      "after": 0, "actions": [["ActionUpdateStatus", 1]], "result": 1, "restored": 1, "restoreActions": []},
     {"name": "losing strength is written by its action only",
      "template": "LOSE_STRENGTH", "cost": 5, "field": "strengthCurrent", "set": {"strengthCurrent": 3},
      "after": 3, "actions": [["ActionLoseStrength", 3]], "result": 3, "restored": 3,
      "restoreActions": [["ActionGainStrength", 3]]},
     {"name": "speed at its cap changes nothing",
      "template": "SPEED", "cost": 4, "field": "strengthRate", "set": {"strengthRate": 2},
      "after": 2, "actions": [["ActionUpdateStatus", 0]], "result": 0, "restored": 2, "restoreActions": []},
     {"name": "a shield is written before its status update",
      "template": "SHIELD", "cost": 3, "field": "absorbCurrent", "set": {"absorbCurrent": 1},
      "after": 4, "actions": [["ActionUpdateStatus", 3]], "result": 3, "restored": 1, "restoreActions": []},
     {"name": "gaining strength waits for its action",
      "template": "GAIN_STRENGTH", "cost": 2, "field": "strengthCurrent", "set": {"strengthCurrent": 3},
      "after": 3, "actions": [["ActionGainStrength", 2]], "result": 2, "restored": 3,
      "restoreActions": [["ActionLoseStrength", 2]]},
     {"name": "fortify's undo subtracts directly and queues nothing",
      "template": "FORTIFY", "cost": 2, "field": "maxHealth", "set": {"maxHealth": 5},
      "after": 5, "actions": [["ActionFortify", 2]], "result": 2, "restored": 3, "restoreActions": []},
     {"name": "reflect only records its value",
      "template": "REFLECT", "cost": 4, "field": "reflect", "set": {},
      "after": 0, "actions": [], "result": 4, "restored": 0, "restoreActions": []},
     {"name": "a field the card lacks gives -1 to an action that writes itself",
      "template": "GAIN_MANA", "cost": 2, "field": "strengthCurrent", "set": {"strengthCurrent": 3},
      "after": 3, "actions": [["ActionChampionGainedMana", -1]], "result": -1, "warning": "The property 'manaCurrent' was not found when trying to assign value in PropertyAbilityHandler."},
     {"name": "freeze sets the flag and records the earlier value",
      "template": "FREEZE", "cost": 1, "field": "frozen", "set": {},
      "after": 1, "actions": [["ActionUpdateStatus", 0]], "result": 0, "restored": 0, "restoreActions": []},
     {"name": "damage is queued, not written, and undone by a heal",
      "template": "DAMAGE", "cost": 2, "field": "healthCurrent", "set": {"healthCurrent": 5},
      "after": 5, "actions": [["ActionReduceHealth", 2]], "result": 2, "restored": 5, "restoreActions": [["ActionHeal", 2]]}
    ])");
    for (const Json& c : cases) {
        SCOPED_TRACE(c["name"].get<std::string>());
        // A fresh capture for each case, so a warning logged by one row cannot satisfy another.
        engine::LogCapture log;
        // The "set" values go on the target card bF1; the source card aF1 keeps its defaults.
        Json boardSpec = {{"a", {{"field", {{"1", Json::object()}}}}},
                          {"b", {{"field", {{"1", {{"set", c["set"]}}}}}}}};
        HandlerRun r = prepare(boardSpec, c["template"], c["cost"].get<double>());
        ASSERT_NE(r.handler, nullptr);
        EXPECT_EQ(r.apply(), c["result"].get<int>());
        EXPECT_EQ(field(r.board, "bF1", c["field"]), c["after"].get<int>());
        auto ran = queued(*r.board.battle);
        std::erase_if(
            ran, [](const auto& a) { return a.second == -999; });  // the new copy's status update
        EXPECT_EQ(ran, (c["actions"].get<std::vector<std::pair<std::string, int>>>()));
        // The row with a warning has no restore values, so it ends here before those keys are
        // read.
        if (c.contains("warning")) {
            EXPECT_TRUE(log.contains(c["warning"].get<std::string>()));
            continue;
        }
        // The copy on the target is found by the id of the source ability. Its value must equal
        // the result, because that is the amact amount the undo takes back.
        const auto copy = r.board.card("bF1").GetAbilityInstanceByReferenceId(r.ability->id);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->value.integer(), c["result"].get<int>());
        // Drops the actions of the first run without executing them, so the list read after the
        // undo holds only what the undo queued.
        r.board.battle->actions.clear();
        r.restore();
        EXPECT_EQ(field(r.board, "bF1", c["field"]), c["restored"].get<int>());
        auto actions = queued(*r.board.battle);
        std::erase_if(actions, [](const auto& a) { return a.second == -999; });  // status refreshes
        EXPECT_EQ(actions, (c["restoreActions"].get<std::vector<std::pair<std::string, int>>>()));
    }
}

// Two freezes from different sources overlap on one card. Each copy records whether the card was
// already frozen when it arrived, and the card may thaw only when the last one ends.
TEST(PropertyHandlers, OverlappingFreezesThawWithTheLastOne) {
    const Json boardSpec =
        Json::parse(R"({"a": {"field": {"1": {}, "2": {}}}, "b": {"field": {"1": {}}}})");
    HandlerRun first = prepare(boardSpec, "FREEZE", 1, R"({"duration": 3})");
    fixture::Board& board = first.board;
    first.apply();
    auto secondAbility = fixture::makeAbility(board,
                                              Json{{"name", "Frost"},
                                                   {"templateName", "FREEZE"},
                                                   {"executionTime", "BEGIN_TURN"},
                                                   {"duration", 4},
                                                   {"costFrom", 1},
                                                   {"costTo", 1},
                                                   {"restorable", true}},
                                              "aF2");
    // The second source runs while bF1 is already frozen, so its copy records 1 where the first
    // recorded 0. Each run counts as a turn: the durations 3 and 4 become 2 and 3.
    first.handler->RunAbilitiesIn(*board.ctx, board.slot("aF2"), board.slot("bF1"),
                                  *first.abilityTemplate, secondAbility, *board.battle,
                                  ExecutionTime::BEGIN_TURN, board.a, board.b);
    auto copies = board.card("bF1").getAttachedAbilitiesWithTemplate(AbilityTemplateName::FREEZE);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->currentDuration, 2);  // two and three turns left
    EXPECT_EQ(copies[1]->currentDuration, 3);
    EXPECT_EQ(copies[0]->value.integer(), 0);
    EXPECT_EQ(copies[1]->value.integer(), 1);
    // The shorter freeze ends first. The card stays frozen, and the 0 recorded by the ending copy
    // passes to the one that remains; with its own 1 the later undo would leave the card frozen
    // for good.
    first.restore();
    EXPECT_TRUE(board.card<CardInstanceAttack>("bF1").frozen);
    EXPECT_EQ(copies[1]->value.integer(),
              0);  // the longer copy now restores the state before freezing
    // The handler call leaves the ended copy to the caller here, so the test detaches it and only
    // the longer freeze is on the card when that one ends.
    board.card("bF1").RemoveAbilityReference(first.ability->id);
    // The second source now ends too, and its undo writes back the 0 it took over.
    secondAbility->currentDuration = 0;
    first.handler->RunAbilitiesIn(*board.ctx, board.slot("aF2"), board.slot("bF1"),
                                  *first.abilityTemplate, secondAbility, *board.battle,
                                  ExecutionTime::BEGIN_TURN, board.a, board.b);
    EXPECT_FALSE(board.card<CardInstanceAttack>("bF1").frozen);
}

// Clearing the flag must also remove the attached copies of this template, whichever source they
// came from.
TEST(PropertyHandlers, ClearingSummoningSicknessDetachesItsCopies) {
    HandlerRun r = prepare(
        Json::parse(
            R"({"a": {"field": {"1": {}}}, "b": {"field": {"1": {"set": {"summoningSickness": true}}}}})"),
        "SUMMONING_SICKNESS", 1, R"({"restorable": false})");
    auto stale = r.ability->cloneToAttach(r.board.slot("bF1").get());
    // With a different refId the copy does not belong to the ability being run, so a removal that
    // looked only for this ability's own copies would leave it behind.
    stale->refId = "other";
    r.board.card("bF1").AddAttachedAbility(stale);
    r.apply();
    EXPECT_FALSE(r.board.card<CardInstanceAttack>("bF1").summoningSickness);
    EXPECT_TRUE(r.board.card("bF1")
                    .getAttachedAbilitiesWithTemplate(AbilityTemplateName::SUMMONING_SICKNESS)
                    .empty());
}

// Checks which copies remain on a target after a run, how repeated runs and other sources affect
// them, and where a copy goes when the slot has no card.
TEST(HandlerBase, CopiesLeftOnTargets) {
    const Json boardSpec =
        Json::parse(R"({"a": {"field": {"1": {}, "2": {}}}, "b": {"field": {"1": {}}}})");
    {
        SCOPED_TRACE("a restorable gain leaves one copy that counts its first run");
        HandlerRun r = prepare(boardSpec, "GAIN_STRENGTH", 2);
        EXPECT_EQ(r.apply(), 2);
        // A repeated run of the same ability must not add a second copy or raise the recorded
        // value: the copy still says 2, not 4, and its duration is still 2.
        r.apply();
        const auto copies = r.board.card("bF1").getAttachedAbilitiesWithTemplate(
            AbilityTemplateName::GAIN_STRENGTH);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(copies[0]->id, r.ability->id);
        EXPECT_EQ(copies[0]->refId, r.ability->id);
        EXPECT_TRUE(copies[0]->isAttachedClone);
        EXPECT_EQ(copies[0]->currentDuration, 2);
        EXPECT_EQ(copies[0]->value.integer(), 2);
        // The affected targets grow with each run, so two runs give two entries although only one
        // copy exists.
        EXPECT_EQ(r.board.battle->affectedTargets.size(), 2u);
    }
    // Without a restore to remember, damage leaves nothing on the target, while a shield still
    // leaves its copy.
    for (const auto& [name, leaves] : {std::pair{"DAMAGE", false}, std::pair{"SHIELD", true}}) {
        SCOPED_TRACE(name);
        HandlerRun r = prepare(boardSpec, name, 2, R"({"restorable": false})");
        r.apply();
        EXPECT_EQ(r.board.card("bF1").GetAbilityInstanceByReferenceId(r.ability->id) != nullptr,
                  leaves);
    }
    {
        SCOPED_TRACE("a second burn from another source merges into the first copy");
        HandlerRun r = prepare(boardSpec, "BURN", 2);
        r.apply();
        // This burn has a range of 1 to 3 instead of a fixed cost, so the test can see both ends
        // being added.
        auto other = fixture::makeAbility(r.board,
                                          Json{{"name", "Ember"},
                                               {"templateName", "BURN"},
                                               {"executionTime", "BEGIN_TURN"},
                                               {"duration", 3},
                                               {"costFrom", 1},
                                               {"costTo", 3},
                                               {"restorable", true}},
                                          "aF2");
        r.board.ctx->rng->range(0.0, 1.0);
        r.handler->RunAbilitiesIn(*r.board.ctx, r.board.slot("aF2"), r.board.slot("bF1"),
                                  *r.abilityTemplate, other, *r.board.battle,
                                  ExecutionTime::BEGIN_TURN, r.board.a, r.board.b);
        const auto copies =
            r.board.card("bF1").getAttachedAbilitiesWithTemplate(AbilityTemplateName::BURN);
        ASSERT_EQ(copies.size(), 1u);
        // Counts the merges and not the burns, so two burns give 1. The cost ranges add end by
        // end: 2 + 1 = 3 for the lower and 2 + 3 = 5 for the upper.
        EXPECT_EQ(copies[0]->stackedAbilities, 1);
        EXPECT_EQ(copies[0]->ability->costFrom, 3);
        EXPECT_EQ(copies[0]->ability->costTo, 5);
        EXPECT_EQ(r.ability->ability->costFrom, 2);  // the source keeps its own definition
    }
    {
        SCOPED_TRACE("attaching to an empty slot keeps the copy on the slot");
        HandlerRun r = prepare(boardSpec, "SHIELD", 2);
        // bF4 holds no card, so the copy has to live in the slot's own list.
        auto copy = r.handler->AttachAbility(*r.board.ctx, *r.abilityTemplate, r.ability,
                                             r.board.slot("bF4"), *r.board.battle,
                                             r.board.slot("aF1"), true);
        // Stops the test if the slot has no list, since the next line dereferences it.
        ASSERT_TRUE(r.board.slot("bF4")->attachedAbilities);
        EXPECT_EQ(r.board.slot("bF4")->attachedAbilities->front(), copy);
        // The copy has an id of its own here, unlike the one left by the restorable gain above,
        // which shares the id of its source.
        EXPECT_NE(copy->id, r.ability->id);
        // No card was changed, so no status update may be queued.
        EXPECT_TRUE(r.board.battle->actions.empty());
    }
}

// Covers the path from a template to its queued action, including the two ways of getting no
// action, and then the lookup of handlers by name.
TEST(HandlerBase, ActionsAndResolver) {
    HandlerRun r = prepare(Json::parse(R"({"a": {"field": {"1": {}}}, "b": {"field": {"1": {}}}})"),
                           "SHIELD", 2);
    AbilityHandler::AddAction(*r.board.ctx, 4, r.abilityTemplate, true, r.board.slot("bF1"),
                              r.board.a, r.board.b, *r.board.battle, r.ability);
    EXPECT_EQ(queued(*r.board.battle),
              (std::vector<std::pair<std::string, int>>{{"ActionUpdateStatus", 4}}));
    engine::LogCapture log;
    // Makes the fixture's context refuse this kind, which brings out the failure path: a null
    // result and a logged message naming the template.
    r.board.ctx->unbuildableKinds = {BattleActionKind::ActionUpdateStatus};
    EXPECT_EQ(AbilityHandler::CreateAction(*r.board.ctx, r.abilityTemplate, false, *r.board.battle,
                                           r.ability),
              nullptr);
    EXPECT_TRUE(log.contains(
        "The action could not be created inside the AbilityTemplate for the template [SHIELD]."));
    // Reflect has no action at all, so a null result is normal for it and must log nothing. The
    // log is cleared first so that the earlier message does not count.
    const auto* reflect = AbilityTemplateFactory::GetTemplateByName(AbilityTemplateName::REFLECT);
    log.clear();
    EXPECT_EQ(
        AbilityHandler::CreateAction(*r.board.ctx, reflect, false, *r.board.battle, r.ability),
        nullptr);
    EXPECT_EQ(log.size(), 0u);

    const auto& handlers = AbilityHandlerResolver::handlers();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(handlers.empty());
    // Looking up a handler's own name must give back the same object, so two handlers registered
    // under one name would fail here.
    for (AbilityHandler* h : handlers)
        EXPECT_EQ(AbilityHandlerResolver::GetHandler(h->HandlerName), h);
    EXPECT_NE(dynamic_cast<HealthHandler*>(
                  AbilityHandlerResolver::GetHandler(AbilityHandlerResolverType::HEALTH_HANDLER)),
              nullptr);
    EXPECT_NE(dynamic_cast<SummonHandler*>(
                  AbilityHandlerResolver::GetHandler(AbilityHandlerResolverType::SUMMON_HANDLER)),
              nullptr);
}

// Sets a card's health through the handler and compares the whole trigger queue, order included,
// with the resulting health and maximum.
TEST(HealthRules, TriggersOfHealthChanges) {
    const Json boardSpec = Json::parse(R"({
      "a": {"field": {"1": {"set": {"healthCurrent": 5, "maxHealth": 5}}, "2": {}}},
      "b": {"field": {"3": {}}}})");
    // While an ability with this execution time is in play, damage to a card is announced to the
    // others; without one, those commands are not queued.
    const Json watcher = Json::parse(
        R"({"name": "Watch", "templateName": "DAMAGE", "executionTime": "OTHER_CARD_TOOK_DAMAGE"})");
    // newHealth is the health to end up with, not a change. In the first row the announcement goes
    // to the opposing side before the card's own side, champions included, and skips the hurt
    // card. In the row for a new maximum, health drops from 7 to 4 and still queues BECOME_HEALED,
    // because the damage flag picks the trigger and not the direction of the change.
    const struct {
        const char* name;
        const char* slot;
        int start, startMax, newHealth;
        bool damage, setMax, watchers;
        std::vector<std::string> queue;
        int healthAfter, maxAfter;
    } cases[] = {
        {"an ally hurt from full health",
         "aF1",
         5,
         5,
         3,
         true,
         false,
         true,
         {"RunCardSlotAbilities AFTER_ATTACK_OR_DAMAGE_TAKEN aF1",
          "RunCardSlotAbilities OTHER_CARD_TOOK_DAMAGE bF0",
          "RunCardSlotAbilities OTHER_CARD_TOOK_DAMAGE bF3",
          "RunCardSlotAbilities OTHER_CARD_TOOK_DAMAGE aF0",
          "RunCardSlotAbilities OTHER_CARD_TOOK_DAMAGE aF2",
          "RunCardSlotAbilities BECOME_DAMAGED aF1"},
         3,
         5},
        {"no damage abilities in play",
         "aF1",
         5,
         5,
         3,
         true,
         false,
         false,
         {"RunCardSlotAbilities AFTER_ATTACK_OR_DAMAGE_TAKEN aF1",
          "RunCardSlotAbilities BECOME_DAMAGED aF1"},
         3,
         5},
        {"healed back to full",
         "aF1",
         3,
         5,
         5,
         false,
         false,
         true,
         {"RunCardSlotAbilities BECOME_HEALED aF1"},
         5,
         5},
        {"a champion gets no damage triggers",
         "aF0",
         30,
         30,
         20,
         true,
         false,
         true,
         {"RunCardSlotAbilities BECOME_DAMAGED aF0"},
         20,
         30},
        {"down to 0: damage triggers only",
         "aF1",
         5,
         5,
         0,
         true,
         false,
         false,
         {"RunCardSlotAbilities AFTER_ATTACK_OR_DAMAGE_TAKEN aF1"},
         0,
         5},
        {"a new maximum",
         "aF1",
         7,
         10,
         4,
         false,
         true,
         false,
         {"RunCardSlotAbilities BECOME_HEALED aF1"},
         4,
         4},
        {"above the maximum is capped",
         "aF1",
         3,
         5,
         9,
         false,
         false,
         false,
         {"RunCardSlotAbilities BECOME_HEALED aF1"},
         5,
         5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fixture::Board board = fixture::makeBoard(boardSpec);
        auto& card = board.card<CardInstanceAttack>(c.slot);
        // Written straight to the card, so setting up the starting health queues no triggers of
        // its own.
        card.healthCurrent = c.start;
        card.maxHealth = c.startMax;
        // One watcher on each side, so the announcement is tested with listeners among both allies
        // and enemies.
        if (c.watchers) {
            fixture::makeAbility(board, watcher, "bF3");
            fixture::makeAbility(board, watcher, "aF2");
        }
        // With no command list given, the triggers go to the context's queue. The call returns
        // true in each row, also when the new health is capped, as with 9 on a card whose maximum
        // is 5.
        EXPECT_TRUE(HealthHandler::SetNewHealth(*board.ctx, *board.battle, card, c.newHealth,
                                                c.damage, nullptr, c.setMax));
        EXPECT_EQ(board.ctx->describeQueue(), c.queue);
        EXPECT_EQ(card.healthCurrent, c.healthAfter);
        EXPECT_EQ(card.maxHealth, c.maxAfter);
    }
}

// With a command list the triggers are split: AFTER_ATTACK_OR_DAMAGE_TAKEN still goes to the
// context's queue and the others go to the list. The order differs from the queued form too:
// BECOME_DAMAGED comes first, and the hurt card's side is told before the opposing one.
TEST(HealthRules, CommandListTakesAllButTheDamageTakenTrigger) {
    fixture::Board board = fixture::makeBoard(
        Json::parse(R"({"a": {"field": {"1": {"set": {"healthCurrent": 5, "maxHealth": 5}}}},
      "b": {"field": {"3": {}}}})"));
    fixture::makeAbility(board,
                         Json{{"name", "Watch"},
                              {"templateName", "DAMAGE"},
                              {"executionTime", "OTHER_CARD_TOOK_DAMAGE"}},
                         "bF3");
    CommandList list;
    HealthHandler::SetNewHealth(*board.ctx, *board.battle, board.card<CardInstanceAttack>("aF1"), 2,
                                true, &list, false);
    EXPECT_EQ(describeCommands(list),
              (std::vector<std::string>{"RunCardSlotAbilities BECOME_DAMAGED aF1",
                                        "RunCardSlotAbilities OTHER_CARD_TOOK_DAMAGE aF0",
                                        "RunCardSlotAbilities OTHER_CARD_TOOK_DAMAGE bF0",
                                        "RunCardSlotAbilities OTHER_CARD_TOOK_DAMAGE bF3"}));
    EXPECT_EQ(board.ctx->describeQueue(),
              (std::vector<std::string>{"RunCardSlotAbilities AFTER_ATTACK_OR_DAMAGE_TAKEN aF1"}));
}

// A protected card refuses a lethal change: the call returns false, the health stays at 4 and the
// flag is not used up. The refusal queues triggers of its own, beginning with the champion of the
// card's side.
TEST(HealthRules, DeathProtection) {
    fixture::Board board = fixture::makeBoard(Json::parse(
        R"({"a": {"field": {"1": {"set": {"healthCurrent": 4, "deathProtected": true}}}}})"));
    auto& card = board.card<CardInstanceAttack>("aF1");
    EXPECT_FALSE(
        HealthHandler::SetNewHealth(*board.ctx, *board.battle, card, 0, true, nullptr, false));
    EXPECT_EQ(card.healthCurrent, 4);
    EXPECT_TRUE(card.deathProtected);
    const auto queue = board.ctx->describeQueue();
    ASSERT_EQ(queue.size(), 7u);
    EXPECT_EQ(queue[0], "RunCardSlotAbilities CHAMPION_DEATH_PROTECTED aF0");
    // At 0 health the protection no longer blocks the call: it returns true, and the requested -3
    // is held at 0.
    card.healthCurrent = 0;
    EXPECT_TRUE(
        HealthHandler::SetNewHealth(*board.ctx, *board.battle, card, -3, true, nullptr, false));
    EXPECT_EQ(card.healthCurrent, 0);
}

// Applies health changes at once through SetValue instead of queuing an action. The amount is 3 in
// each row. Healing 4 + 3 stops at the maximum of 5; damage loses 1 to the shield and takes the
// other 2, leaving 3; suffering takes all 3 past the shield, leaving 2.
TEST(HealthRules, DirectApplication) {
    const struct {
        const char* name;
        const char* templateName;
        int health, shield;
        bool invulnerable;
        int healthAfter, shieldAfter, shown;
    } cases[] = {
        {"heal up to the maximum", "HEAL", 4, 0, false, 5, 0, 0},
        {"damage through the shield", "DAMAGE", 5, 1, false, 3, 0, 3},
        {"suffering skips the shield", "SUFFER", 5, 1, false, 2, 1, 3},
        {"invulnerable suffers nothing", "LOSE_HEALTH", 5, 0, true, 5, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HandlerRun r = prepare(Json{{"a", {{"field", {{"1", Json::object()}}}}},
                                    {"b",
                                     {{"field",
                                       {{"1",
                                         {{"set",
                                           {{"healthCurrent", c.health},
                                            {"maxHealth", 5},
                                            {"absorbCurrent", c.shield},
                                            {"invulnerable", c.invulnerable}}}}}}}}}},
                               c.templateName, 3);
        auto* health = dynamic_cast<HealthHandler*>(r.handler);
        // SetValue is called on the concrete type, so the test stops here if the template resolves
        // to some other handler.
        ASSERT_NE(health, nullptr);
        // No explicit value is passed, so the amount comes from the ability's own cost of 3.
        health->SetValue(*r.board.ctx, r.board.slot("aF1"), r.board.slot("bF1"), *r.abilityTemplate,
                         r.ability, std::nullopt);
        auto& card = r.board.card<CardInstanceAttack>("bF1");
        EXPECT_EQ(card.healthCurrent, c.healthAfter);
        EXPECT_EQ(card.absorbCurrent, c.shieldAfter);
        // One hit is shown in each row, for a heal and for an invulnerable card that loses nothing
        // as well.
        EXPECT_EQ(r.board.ctx->view.hitsShown, 1);
    }
}

}  // namespace
}  // namespace qm
