// Attack resolution over small boards, through the real queue and playback: misses and dodges,
// shields, trample, drain, retaliation, repeated and extra attacks, deaths and the attack's view
// calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "battle/flow/actions/action_attack.h"
#include "battle/flow/actions/action_heal.h"
#include "battle/flow/attack_fixture.h"
#include "battle/flow/commands/add_slot_attack_commands_command.h"

namespace qm::attacktest {
namespace {

// Matches whole strings, so an expected view call must be spelled with its exact arguments.
bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

using AttackResolution = AttackFixture;

// Side a attacks from "attack" into side b; imps have health 5 and strength 2, champions health
// 30 and strength 2. "expect" reads fields as "slot.field".
TEST_F(AttackResolution, Cases) {
    // "set" overrides card fields before the attack. A case without side b's field leaves the
    // champion as the target, so an imp's strength 2 takes it from 30 to 28. "hits" lists the
    // damage numbers shown, in order, "draws" counts random numbers, and "present" and "absent"
    // name triggers with their slot. In the first case strength 5 meets health 3: the ally shows 5
    // and drops to 0, and the excess of 2 takes the champion to 28.
    const Json cases = Json::parse(R"json([
     {"name": "strength 5 against health 3 deals 3 and tramples 2",
      "a": {"field": {"1": {"set": {"strengthCurrent": 5, "trample": true}}}},
      "b": {"field": {"1": {"set": {"healthCurrent": 3}}}},
      "expect": {"bF1.healthCurrent": 0, "bF1.dead": 1, "bF0.healthCurrent": 28}, "hits": [5, 2], "draws": 0,
      "sound": "PlaySFXClip(ally_attack,BATTLEFIELD)"},
     {"name": "lethal doubles against the ally and halves the excess for the champion",
      "a": {"field": {"1": {"set": {"strengthCurrent": 5, "trample": true, "lethal": true}}}},
      "b": {"field": {"1": {"set": {"healthCurrent": 3}}}},
      "expect": {"bF1.healthCurrent": 0, "bF0.healthCurrent": 27}, "hits": [10, 3]},
     {"name": "no trample without excess",
      "a": {"field": {"1": {"set": {"strengthCurrent": 3, "trample": true}}}},
      "b": {"field": {"1": {"set": {"healthCurrent": 3}}}},
      "expect": {"bF1.healthCurrent": 0, "bF0.healthCurrent": 30}, "hits": [3]},
     {"name": "absorb 4 against 6 spends the shield and shows 6",
      "a": {"field": {"1": {"set": {"strengthCurrent": 6}}}},
      "b": {"field": {"1": {"set": {"healthCurrent": 10, "maxHealth": 10, "absorbCurrent": 4}}}},
      "expect": {"bF1.healthCurrent": 8, "bF1.absorbCurrent": 0}, "hits": [6],
      "sound": "PlaySFXClip(ally_block,BATTLEFIELD)"},
     {"name": "a giant takes half of an odd damage rounded up",
      "a": {"field": {"1": {"set": {"strengthCurrent": 5}}}},
      "b": {"field": {"1": {"set": {"healthCurrent": 10, "maxHealth": 10, "giant": true}}}},
      "expect": {"bF1.healthCurrent": 7}},
     {"name": "a giant takes half of an even damage",
      "a": {"field": {"1": {"set": {"strengthCurrent": 4}}}},
      "b": {"field": {"1": {"set": {"healthCurrent": 10, "maxHealth": 10, "giant": true}}}},
      "expect": {"bF1.healthCurrent": 8}},
     {"name": "a weakened attacker deals nothing",
      "a": {"field": {"1": {"set": {"strengthCurrent": 4, "weakened": true}}}},
      "b": {"field": {"1": {}}},
      "expect": {"bF1.healthCurrent": 5}, "absent": ["ATTACK_DAMAGE aF1"]},
     {"name": "drain heals the champion by the health taken",
      "a": {"field": {"1": {"set": {"strengthCurrent": 3, "drain": true}}}, "champion": {"set": {"healthCurrent": 20}}},
      "b": {"field": {"1": {"set": {"healthCurrent": 2}}}},
      "expect": {"bF1.healthCurrent": 0, "aF0.healthCurrent": 22}},
     {"name": "an ally that dies still retaliates", "retaliate": true,
      "a": {"field": {"1": {}}},
      "b": {"field": {"1": {"set": {"healthCurrent": 1, "strengthCurrent": 4}}}},
      "expect": {"bF1.healthCurrent": 0, "aF1.healthCurrent": 1}},
     {"name": "a champion as main target never retaliates", "retaliate": true,
      "a": {"field": {"1": {}}},
      "expect": {"bF0.healthCurrent": 28, "aF1.healthCurrent": 5}},
     {"name": "a miss draws once and runs the defender's missed trigger",
      "a": {"field": {"1": {"set": {"missProbability": 100}}}},
      "b": {"field": {"1": {"set": {"dodgeProbability": 100}}}},
      "expect": {"bF1.healthCurrent": 5}, "draws": 1, "hits": [],
      "present": ["ATTACKER_MISSED bF1"], "absent": ["AFTER_ATTACK aF1", "AFTER_DEFENSE bF1"],
      "sound": "PlaySFXClip(ally_miss,BATTLEFIELD)"},
     {"name": "a dodge draws after the miss roll",
      "a": {"field": {"1": {"set": {"missProbability": 1}}}},
      "b": {"field": {"1": {"set": {"dodgeProbability": 100}}}},
      "expect": {"bF1.healthCurrent": 5}, "present": ["ATTACKER_MISSED bF1"]},
     {"name": "missed attacks count against the attack rate",
      "a": {"field": {"1": {"set": {"missProbability": 100, "strengthRate": 2}}}},
      "b": {"field": {"1": {}}},
      "expect": {"bF1.healthCurrent": 5, "aF1.attackCount": 0}, "draws": 2},
     {"name": "attack rate 2 attacks twice and resets the count",
      "a": {"field": {"1": {"set": {"strengthRate": 2}}}},
      "b": {"field": {"1": {"set": {"healthCurrent": 10, "maxHealth": 10}}}},
      "expect": {"bF1.healthCurrent": 6, "aF1.attackCount": 0}},
     {"name": "a card that dies in its first attack does not attack again", "retaliate": true,
      "a": {"field": {"1": {"set": {"strengthRate": 2, "healthCurrent": 2, "strengthCurrent": 1}}}},
      "b": {"field": {"1": {"set": {"healthCurrent": 10, "maxHealth": 10, "strengthCurrent": 5}}}},
      "expect": {"bF1.healthCurrent": 9, "aF1.healthCurrent": 0, "aF1.dead": 1}},
     {"name": "rage after killing an ally goes to the champion past a blocker",
      "a": {"field": {"1": {"set": {"strengthCurrent": 5, "rage": true}}}},
      "b": {"field": {"1": {"set": {"healthCurrent": 3}}, "2": {"set": {"blocker": true}}}},
      "expect": {"bF1.healthCurrent": 0, "bF2.healthCurrent": 5, "bF0.healthCurrent": 25, "aF1.attackCount": 0}},
     {"name": "rage without a kill does nothing more",
      "a": {"field": {"1": {"set": {"strengthCurrent": 5, "rage": true}}}},
      "b": {"field": {"1": {"set": {"healthCurrent": 10, "maxHealth": 10}}}},
      "expect": {"bF1.healthCurrent": 5, "bF0.healthCurrent": 30}},
     {"name": "attack again after a kill lets the rules choose again",
      "a": {"field": {"1": {"set": {"strengthCurrent": 5, "attackAgain": true}}}},
      "b": {"field": {"1": {"set": {"healthCurrent": 3}}}},
      "expect": {"bF1.healthCurrent": 0, "bF0.healthCurrent": 25}},
     {"name": "killing the champion ends the game before the follow-ups",
      "a": {"field": {"1": {"set": {"strengthCurrent": 40, "strengthRate": 2}}}},
      "expect": {"bF0.healthCurrent": 0}, "gameOver": true,
      "absent": ["AFTER_ATTACK aF1", "KILL aF1"]}
    ])json");
    for (const auto& c : cases) {
        // All cases share one test, so the name is what tells which of them failed.
        SCOPED_TRACE(c["name"].get<std::string>());
        load({{"a", c.value("a", Json::object())}, {"b", c.value("b", Json::object())}},
             c.value("retaliate", false));
        // The cards themselves: a dead one may have left its slot.
        std::map<std::string, CardInstancePtr> cards;
        // Collected before the attack runs. "bF1.healthCurrent" is cut at the dot, giving slot
        // "bF1"; several fields of one slot simply store the same card again.
        for (const auto& [key, value] : c["expect"].items())
            cards[key.substr(0, key.find('.'))] = board.slot(key.substr(0, key.find('.')))->card;
        queueAttackFrom("aF1");
        // Runs to the end of the queue, so follow-up attacks, heals and deaths are part of the
        // values checked below.
        runQueue();
        for (const auto& [key, value] : c["expect"].items()) {
            const auto dot = key.find('.');
            const CardInstancePtr& card = cards[key.substr(0, dot)];
            ASSERT_TRUE(card) << key;
            // The part after the dot names the field. Boolean fields are tried first and compared
            // as 1 or 0, which is why "dead" is expected as 1.
            const FieldRef ref = card->fieldRef(key.substr(dot + 1));
            std::int64_t actual = -999;
            bool flag = false;
            if (readBoolField(ref, flag))
                actual = flag ? 1 : 0;
            else
                EXPECT_TRUE(readIntField(ref, actual)) << key;
            EXPECT_EQ(actual, value.get<std::int64_t>()) << key;
        }
        // An empty list demands that no damage was shown, while a case without "hits" checks
        // nothing. For lethal, [10, 3] comes from strength 5 doubled, less health 3, with the
        // remaining 7 halved and rounded down.
        if (c.contains("hits")) {
            EXPECT_EQ(screen.damageHits, c["hits"].get<std::vector<int>>());
        }
        // A certain miss takes one draw even when the defender would surely dodge, because the
        // dodge is never rolled. With attack rate 2 two misses take two. The dodge case after a 1
        // percent miss roll lists no count, since either outcome gives the same health and
        // trigger.
        if (c.contains("draws")) {
            EXPECT_EQ(controller.rng->getGeneratedIntsCount(), c["draws"].get<int>());
        }
        for (const auto& t : c.value("present", Json::array()))
            EXPECT_TRUE(contains(controller.triggers, t.get<std::string>())) << t;
        // For a killed champion this shows that AFTER_ATTACK and KILL do not run once the game is
        // over, although the attack builds their commands before its death check.
        for (const auto& t : c.value("absent", Json::array()))
            EXPECT_FALSE(contains(controller.triggers, t.get<std::string>())) << t;
        if (c.contains("sound")) {
            EXPECT_TRUE(contains(screen.attackCalls, c["sound"].get<std::string>()))
                << ::testing::PrintToString(screen.attackCalls);
        }
        // Checked for each case: one that does not mention "gameOver" must leave the battle
        // running.
        EXPECT_EQ(battle()->gameOver, c.value("gameOver", false));
        // The screen's records would otherwise carry over and be compared with the next case's
        // expectations.
        screen.damageHits.clear();
        screen.attackCalls.clear();
    }
}

// Pins the two moments of damage: the main target loses health at the hit, the champion behind it
// only when the animation ends.
TEST_F(AttackResolution, TrampleShowsItsEffectsAndAppliesAtTheEnd) {
    load(Json::parse(R"({"a": {"field": {"1": {"set": {"strengthCurrent": 5, "trample": true}}}},
                         "b": {"field": {"1": {"set": {"healthCurrent": 3}}}}})"));
    // The delay keeps the end callback from running within the same call, so the state between the
    // two steps can be read.
    screen.callbackDelayFrames = 3;
    queueAttackFrom("aF1");
    controller.serviceHandler.HandleExecuteActionResponse(battle());
    // Between the hit and the end: the main target is hit, the champion not yet.
    EXPECT_EQ(fighter("bF1").healthCurrent, 0);
    EXPECT_EQ(fighter("bF0").healthCurrent, 30);
    runQueue();
    // Strength 5 less the ally's health of 3 leaves 2 for the champion.
    EXPECT_EQ(fighter("bF0").healthCurrent, 28);
    // The champion is missing from the animation's target list because trample keeps it in
    // championTarget, apart from `targets`.
    EXPECT_TRUE(contains(screen.attackCalls, "StartCardAttackAnimation(aF1c,[bF1c])"));
    EXPECT_TRUE(contains(screen.attackCalls,
                         "playEffectPointingTowards(Abilities/Trample_Attack,aF1c,bhero,209)"));
    EXPECT_TRUE(contains(screen.effectsPlayed, "Abilities/Trample_Impact"));
}

// Rules and display are separate: the damage must be the same when the animation cannot be played.
TEST_F(AttackResolution, WithoutCardViewsTheAttackStillApplies) {
    load(Json::parse(R"({"a": {"field": {"1": {"set": {"strengthCurrent": 4}}}},
                         "b": {"field": {"1": {}}}})"));
    // Only the attacker's view is missing. The defender still has one, but the animation needs
    // both, so neither it nor the sound is started.
    screen.missingCardViews = {"aF1c"};
    queueAttackFrom("aF1");
    runQueue();
    // Health 5 less strength 4, applied by calling the hit step directly.
    EXPECT_EQ(fighter("bF1").healthCurrent, 1);
    EXPECT_TRUE(screen.attackCalls.empty());
}

// A weakened attacker takes no health, yet drain still queues its heal, with amount 0.
TEST_F(AttackResolution, DrainQueuesAHealEvenForNothing) {
    load(Json::parse(R"({"a": {"field": {"1": {"set": {"weakened": true, "drain": true}}}},
                         "b": {"field": {"1": {}}}})"));
    // Built and started by hand instead of through the queue, so the heal stays in the battle's
    // action list where it can be inspected.
    auto attack =
        std::make_shared<ActionAttack>(&controller, board.a, board.b, 1, board.slot("bF1"), false);
    attack->gameInstance = battle();
    attack->StartAction();
    ASSERT_FALSE(battle()->actions.empty());
    auto* heal = dynamic_cast<ActionHeal*>(battle()->actions.front().get());
    ASSERT_NE(heal, nullptr);
    EXPECT_EQ(heal->amount, 0);
    // The heal goes to the attacking side's own champion, addressed by card id.
    EXPECT_EQ(heal->target, "ahero");
}

// The main target is slot 2, opposite the attacker. Slots 1 and 3 differ from it by one and take
// the full strength of 3, going from 5 to 2.
TEST_F(AttackResolution, ReachHitsTheNeighboursOfTheMainTarget) {
    load(Json::parse(R"({"a": {"field": {"2": {"set": {"strengthCurrent": 3, "reach": true}}}},
                         "b": {"field": {"1": {}, "2": {}, "3": {}, "4": {}}}})"));
    queueAttackFrom("aF2");
    runQueue();
    EXPECT_EQ(fighter("bF1").healthCurrent, 2);
    EXPECT_EQ(fighter("bF2").healthCurrent, 2);
    EXPECT_EQ(fighter("bF3").healthCurrent, 2);
    // Two slots away from the main target, so out of reach.
    EXPECT_EQ(fighter("bF4").healthCurrent, 5);
    EXPECT_EQ(fighter("bF0").healthCurrent, 30);
    // The main target comes first and the neighbours follow in slot order, the order in which
    // resolve appends them.
    EXPECT_TRUE(contains(screen.attackCalls, "StartCardAttackAnimation(aF2c,[bF2c,bF1c,bF3c])"));
}

// Covers three early exits in turn: no attacking side, an empty defender slot, and a frozen
// attacker. Each must still complete, or whatever waits for the action would not go on.
TEST_F(AttackResolution, MissingSidesOrFrozenAttackersChangeNothing) {
    load(Json::parse(
        R"({"a": {"field": {"1": {"set": {"frozen": true}}}}, "b": {"field": {"1": {}}}})"));
    const std::vector<std::shared_ptr<ActionAttack>> attacks{
        std::make_shared<ActionAttack>(&controller, nullptr, board.b, 1, board.slot("bF1"), false),
        std::make_shared<ActionAttack>(&controller, board.a, board.b, 1, board.slot("bF5"), false),
        std::make_shared<ActionAttack>(&controller, board.a, board.b, 1, board.slot("bF1"), false),
    };
    for (const auto& attack : attacks) {
        // Counted rather than flagged, so that a second completion of the same action would fail
        // as well.
        int completed = 0;
        attack->OnActionCompleted.add([&](PlayableAction*) { ++completed; });
        attack->gameInstance = battle();
        attack->StartAction();
        EXPECT_EQ(completed, 1);
    }
    EXPECT_EQ(fighter("bF1").healthCurrent, 5);
    // None of the refused attacks may leave a heal or other follow-up action behind.
    EXPECT_TRUE(battle()->actions.empty());
}

}  // namespace
}  // namespace qm::attacktest
