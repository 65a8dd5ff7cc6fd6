/*
 * Checks the choices the computer player makes around its moves: which hand cards and blood
 * abilities it may use, which slots they can target, how a turn ends and how evaluation records
 * are saved and restored. Most tests build an AIBattle from a JSON spec and call battle.ai
 * directly, then compare the returned cards, slots or messages. The turn tests also watch the
 * controller's message sequence number, which shows whether a move was really sent. Tests that
 * change static data, such as the level rows or the player factory, put it back at the end.
 */
#include "battle/opponent/ai_player.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/flow/battle_controller.h"
#include "battle/flow/moves/battle_moves_controller.h"
#include "battle/opponent/ai_fixture.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/game_user.h"
#include "core/user/user_champion.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

using fixture::AIBattle;

// Keeps the order of the cards, so comparing with an expected list checks the order too. A card
// dealt by the spec carries its slot's id followed by "c", as in "aH0c".
template <class T>
std::vector<std::string> idsOf(const std::vector<std::shared_ptr<T>>& cards) {
    std::vector<std::string> ids;
    for (const auto& card : cards)
        ids.push_back(card->id);
    return ids;
}

// Both values are written each time, so leaving out blood means 0 and not the sample champion's
// own amount.
Json champion(int mana, int blood = 0) {
    return {{"set", {{"manaCurrent", mana}, {"skillCurrent", blood}}}};
}

// Of two identical copies the first one stays. Each "other" row changes a single value on the
// second imp, which is enough to keep both in the list. The mana of 5 in those rows covers both
// cards, so cost plays no part in the outcome.
TEST(AIPlayerFilters, AlliesInHandMergeIdenticalCopiesOnly) {
    const Json imp = {{"card", "ally_imp"}};
    struct Case {
        const char* name;
        Json hand;
        int mana;
        // The rows give checkCost first, but GetAlliesInHand takes returnOneOnly first. Keep this
        // in mind when adding a row or changing the call.
        bool checkCost, returnOneOnly;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"identical copies", {{"0", imp}, {"1", imp}}, 5, true, false, {"aH0c"}},
        {"other strength",
         {{"0", imp}, {"1", {{"card", "ally_imp"}, {"set", {{"strengthCurrent", 7}}}}}},
         5,
         true,
         false,
         {"aH0c", "aH1c"}},
        {"other maximum health",
         {{"0", imp}, {"1", {{"card", "ally_imp"}, {"set", {{"maxHealth", 9}}}}}},
         5,
         true,
         false,
         {"aH0c", "aH1c"}},
        {"other mana cost",
         {{"0", imp}, {"1", {{"card", "ally_imp"}, {"set", {{"manaCost", 3}}}}}},
         5,
         true,
         false,
         {"aH0c", "aH1c"}},
        {"unaffordable skipped",
         {{"0", {{"card", "ally_ogre"}}}, {"1", imp}},
         1,
         true,
         false,
         {"aH1c"}},
        {"cost not checked",
         {{"0", {{"card", "ally_ogre"}}}, {"1", imp}},
         1,
         false,
         false,
         {"aH0c", "aH1c"}},
        {"one only", {{"0", {{"card", "ally_ogre"}}}, {"1", imp}}, 5, true, true, {"aH0c"}},
        {"sorceries are not allies", {{"0", {{"card", "spell_bolt"}}}}, 5, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AIBattle battle(Json{{"a", {{"hand", c.hand}, {"champion", champion(c.mana)}}}});
        EXPECT_EQ(idsOf(battle.ai.GetAlliesInHand(c.returnOneOnly, c.checkCost)), c.expected);
    }
}

// The need for a target holds even when costs are not checked: the first row has 9 mana and 9
// blood and still lists nothing. Mana and blood are tested apart, each row giving plenty of one
// and too little of the other.
TEST(AIPlayerFilters, SpellsInHandNeedATargetAndOptionallyTheirCost) {
    const Json bolt = {{"card", "spell_bolt"}};
    // The sample sorcery strikes an enemy that is not "Loyal".
    const Json loyalEnemy = {{"champion", {{"set", {{"specification", "Loyal"}}}}}};
    const Json loyalEnemyWithTarget = {{"champion", {{"set", {{"specification", "Loyal"}}}}},
                                       {"field", {{"3", {{"card", "ally_ogre"}}}}}};
    struct Case {
        const char* name;
        Json hand;
        Json enemy;
        int mana, blood;
        bool checkCost;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"no valid target", {{"0", bolt}}, loyalEnemy, 9, 9, false, {}},
        {"an enemy ally is a target", {{"0", bolt}}, loyalEnemyWithTarget, 9, 9, false, {"aH0c"}},
        {"unaffordable listed without cost check",
         {{"0", bolt}},
         Json::object(),
         0,
         0,
         false,
         {"aH0c"}},
        {"unaffordable mana", {{"0", bolt}}, Json::object(), 1, 9, true, {}},
        {"unaffordable blood",
         {{"0", {{"card", "spell_bolt"}, {"set", {{"bloodCost", 2}}}}}},
         Json::object(),
         9,
         1,
         true,
         {}},
        {"copies merged", {{"0", bolt}, {"1", bolt}}, Json::object(), 9, 0, true, {"aH0c"}},
        {"other mana cost kept",
         {{"0", bolt}, {"1", {{"card", "spell_bolt"}, {"set", {{"manaCost", 1}}}}}},
         Json::object(),
         9,
         0,
         true,
         {"aH0c", "aH1c"}},
        {"allies are not sorceries",
         {{"0", {{"card", "ally_imp"}}}},
         Json::object(),
         9,
         0,
         false,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AIBattle battle(Json{{"a", {{"hand", c.hand}, {"champion", champion(c.mana, c.blood)}}},
                             {"b", c.enemy}});
        EXPECT_EQ(idsOf(battle.ai.GetSpellsInHand(false, c.checkCost)), c.expected);
    }
}

// Describes one ability to be placed on the champion; the position in the list becomes its id,
// "e0", "e1" and so on.
struct BloodAbility {
    const char* definition;  // "eq_strike" (active) or "eq_ward" (passive)
    int bloodCost;
    bool locked = false;
    bool usedThisTurn = false;
};

// The count and the highest cost cover abilities that are active, unlocked and within the row's
// slots, whether or not they can be paid for or were already used. In the first row the ability
// costing 5 lies beyond the two slots, so the highest cost is 2. In the second, 9 is locked and 8
// is passive, which leaves one ability with cost 3, and with 1 blood it is counted but not listed.
TEST(AIPlayerFilters, PlayableBloodAbilitiesFollowTheLevelRowAndCountActiveOnes) {
    struct Case {
        const char* name;
        // Zero and none both list nothing, but only the missing row logs a failed assertion.
        std::optional<int> rowSlots;  // none: the champion's level has no row
        std::vector<BloodAbility> abilities;
        int blood;
        bool includePassive;
        std::vector<std::string> expected;
        int count, mostExpensive;
        bool assertion;
    };
    const std::vector<Case> cases = {
        {"row allows two of three",
         2,
         {{"eq_strike", 1}, {"eq_strike", 2}, {"eq_strike", 5}},
         9,
         false,
         {"e0", "e1"},
         2,
         2,
         false},
        {"locked and passive do not count, unaffordable active does",
         3,
         {{"eq_strike", 9, true}, {"eq_ward", 8}, {"eq_strike", 3}},
         1,
         false,
         {},
         1,
         3,
         false},
        {"passive listed on request",
         3,
         {{"eq_ward", 1}, {"eq_strike", 2}},
         9,
         true,
         {"e0", "e1"},
         1,
         2,
         false},
        {"used this turn counts but is not listed",
         3,
         {{"eq_strike", 2, false, true}},
         9,
         false,
         {},
         1,
         2,
         false},
        {"no blood-ability slots", 0, {{"eq_strike", 1}}, 9, false, {}, 0, 0, false},
        {"no level row", std::nullopt, {{"eq_strike", 1}}, 9, false, {}, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AIBattle battle(Json{{"a", {{"champion", champion(0, c.blood)}}}});
        auto hero = battle.board.a->champion();
        // For the missing row a valid one is still written, but for the level above the
        // champion's. The content list is therefore not empty and only the lookup by level fails.
        const int rowLevel = c.rowSlots ? hero->level : hero->level + 1;
        fixture::addContentList("ChampionAscension",
                                Json::array({{{"idString", "asc"},
                                              {"level", rowLevel},
                                              {"equipments", c.rowSlots.value_or(3)}}})
                                    .dump());
        // Reset after the new list is added and again at the end of the case, so that rows loaded
        // for one case do not serve the next.
        ChampionAscension::reset();
        battle.board.battle->actualTurn = 4;
        // The sample champion carries the active "eq_strike" and the passive "eq_ward".
        const auto strike = hero->equipmentInstances.at(0)->equipment;
        const auto ward = hero->equipmentInstances.at(1)->equipment;
        ASSERT_TRUE(strike && ward && ward->passive && !strike->passive);
        hero->equipmentInstances.clear();
        for (const auto& a : c.abilities) {
            const auto definition = std::string(a.definition) == "eq_ward" ? ward : strike;
            // The id uses the list's size before the push, so numbering starts at "e0".
            auto instance = std::make_shared<EquipmentInstance>(
                *definition, "e" + std::to_string(hero->equipmentInstances.size()));
            instance->bloodCost = a.bloodCost;
            instance->locked = a.locked;
            // The current turn is 4, so 4 marks the ability as used this turn and 3 as used the
            // turn before.
            instance->lastTurnActivated = a.usedThisTurn ? 4 : 3;
            hero->equipmentInstances.push_back(instance);
        }
        // Arbitrary non-zero values, so the rows that expect 0 prove that both fields are written
        // even when nothing is listed.
        battle.ai.mostExpensiveEquipment = battle.ai.equipmentCount = 77;
        // Has to exist before the call, or the assertion message would not be caught.
        engine::LogCapture log;
        EXPECT_EQ(idsOf(battle.ai.GetPlayableEquipment(c.includePassive)), c.expected);
        EXPECT_EQ(battle.ai.equipmentCount, c.count);
        EXPECT_EQ(battle.ai.mostExpensiveEquipment, c.mostExpensive);
        EXPECT_EQ(log.contains("Assertion failed!"), c.assertion);
        ChampionAscension::reset();
    }
}

TEST(AIPlayerTargets, EquipmentTargetsPreferOwnSlotsAndRandomPicksAmongAllValid) {
    AIBattle battle(
        Json{{"b", {{"field", {{"2", {{"card", "ally_ogre"}}}, {"4", {{"card", "ally_imp"}}}}}}}});
    const auto strike = battle.board.a->champion()->equipmentInstances.at(0)->equipment;
    ASSERT_TRUE(strike);
    // Enemy slots that are not "Loyal": the champion (slot 0) and the ogre (slot 2).
    EXPECT_EQ(battle.ai.GetAnyValidTargetForEquipment(strike.get()), battle.board.slot("bF0"));
    // With two valid slots and an even choice, 64 picks miss one of them with a chance of 2 in
    // 2^64. The imp in slot 4 must not turn up in the set.
    std::set<CardSlotPtr> picked;
    for (int i = 0; i < 64; ++i)
        picked.insert(battle.ai.GetRandomValidTargetForEquipment(strike.get()));
    EXPECT_EQ(picked, (std::set<CardSlotPtr>{battle.board.slot("bF0"), battle.board.slot("bF2")}));
    // The random choice must not draw from the controller's generator, since a draw there would
    // shift the numbers the battle itself gets afterwards.
    EXPECT_EQ(battle.controller.rng->getIntsCount(), 0);
    EXPECT_EQ(battle.ai.GetAnyValidTargetForEquipment(nullptr), nullptr);
    EXPECT_EQ(battle.ai.GetRandomValidTargetForEquipment(nullptr), nullptr);
}

// The side counts as having attacked when lastTurnAttacked equals the current turn, so 5 means yes
// and 4 means no. Without the separate attack setting the turn ends directly.
TEST(AIPlayerTurn, EndTurnMessageIsAttackOnlyBeforeASeparateAttack) {
    struct Case {
        bool separateAttack, attacked;
        GameMessageType expected;
    };
    const std::vector<Case> cases = {
        {false, false, GameMessageType::END_TURN},
        {true, false, GameMessageType::ATTACK},
        {true, true, GameMessageType::END_TURN},
    };
    for (const auto& c : cases) {
        AIBattle battle(Json::object());
        battle.board.battle->config->separateAttack = c.separateAttack;
        battle.board.battle->actualTurn = 5;
        battle.board.a->lastTurnAttacked = c.attacked ? 5 : 4;
        EXPECT_EQ(battle.ai.GetEndTurnMessageType(), c.expected) << c.separateAttack << c.attacked;
    }
}

TEST(AIPlayerTurn, WithoutAChosenMoveTheTurnEndsThroughTheMoveController) {
    // With a busy queue the move controller keeps the move until the queue is idle.
    for (const bool queueBusy : {false, true}) {
        SCOPED_TRACE(queueBusy ? "busy queue" : "idle queue");
        AIBattle battle(Json::object());
        // Set before the turn is started, so that the battle is in its playing state when the AI
        // hands over its move.
        battle.controller.SetBattleState(BattleState::STATE_PLAY_TURN);
        if (queueBusy)
            battle.controller.serviceHandler.insertExecuteBattleActions(battle.board.battle.get());
        const auto before = battle.controller.getCurrentMessageSequenceNumber();
        // The task runs to its end inside startTask, so the results can be checked right away
        // without advancing the host.
        auto handle = battle.host->startTask(battle.ai.PlayTurn());
        EXPECT_FALSE(handle.running());
        EXPECT_FALSE(battle.ai.isTurnTaskRunning());
        EXPECT_EQ(battle.ai.playerOfTurn, battle.board.a);
        // The number rises by one when the end of turn is sent. With a busy queue it stays the
        // same and the move is held by the moves controller, as the next check shows.
        EXPECT_EQ(battle.controller.getCurrentMessageSequenceNumber(),
                  queueBusy ? before : before + 1);
        EXPECT_EQ(battle.controller.getMovesController()->hasPendingOrWaitingMoves(), queueBusy);
        EXPECT_FALSE(battle.controller.serviceHandler.IsIdle());
    }
}

// getNextMove only builds the message and does not send it, which is why the sequence number is
// still 0 at the end. An end of turn names the user but carries no card and no slot.
TEST(AIPlayerTurn, NextMoveIsTheEndOfTurnWithoutASlot) {
    AIBattle battle(Json::object());
    const auto next = battle.ai.getNextMove();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->messageType, GameMessageType::END_TURN);
    EXPECT_EQ(next->gameUser.get(), battle.board.a);
    EXPECT_EQ(next->cardInstance, nullptr);
    EXPECT_EQ(next->slot, nullptr);
    EXPECT_EQ(battle.controller.getCurrentMessageSequenceNumber(), 0);
}

TEST(AIPlayerTurn, InstallingMakesTheControllerBuildComputerPlayers) {
    // The factory is static and shared by all tests in the process, so the earlier value is kept
    // here and put back on the last line.
    const auto previous = Opponent::computerPlayerFactory;
    installComputerPlayer();
    AIBattle battle(Json::object());
    ASSERT_TRUE(Opponent::computerPlayerFactory);
    const OpponentPtr made = Opponent::computerPlayerFactory(battle.controller);
    EXPECT_NE(dynamic_cast<AIPlayer*>(made.get()), nullptr);
    Opponent::computerPlayerFactory = previous;
}

// Follows one record through its life: a fresh start sets the cost from the given card, a push
// saves the current record and begins another, and a pop brings the saved one back. A pop with
// nothing saved leaves the current record alone, so surplus pops do no harm.
TEST(AIPlayerRecords, PushPopAndFreshStarts) {
    AIBattle battle(Json{{"a", {{"hand", {{"0", {{"card", "spell_bolt"}}}}}}}});
    auto& ai = battle.ai;
    const auto bolt = std::dynamic_pointer_cast<CardInstanceSpell>(battle.board.slot("aH0")->card);
    const auto strike = battle.board.a->champion()->equipmentInstances.front();
    ASSERT_TRUE(bolt && strike);
    // Differs from the bolt's cost of 2 mana, so the two records can be told apart by amount as
    // well as by unit.
    strike->bloodCost = 3;

    ai.PopEvaluationDataFromStack();  // nothing saved: nothing changes
    EXPECT_FALSE(ai.data);
    ai.StartEvaluationFresh(bolt);
    EXPECT_EQ(ai.data->cost, 2 * AIPlayer::MANA_VALUE);
    // The bolt's record moves to the saved list, and the cost now comes from the ability's 3 blood
    // instead of the spell's mana.
    ai.PushEvaluationDataToStack(strike);
    EXPECT_EQ(ai.data->cost, 3 * AIPlayer::BLOOD_VALUE);
    EXPECT_EQ(ai.data->currentCard(), strike);
    ai.PopEvaluationDataFromStack();
    EXPECT_EQ(ai.data->currentSpell, bolt);
    ai.PopEvaluationDataFromStack();  // the saved list is empty again: the record stays
    EXPECT_EQ(ai.data->currentSpell, bolt);

    ai.PushEvaluationDataToStack(strike);
    // Started without a card, the new record costs 0. The bolt's record pushed on the line before
    // is still saved, hence the size of 1; only StopEvaluation clears both the current record and
    // the saved list.
    ai.StartEvaluationFresh();  // keeps the saved records
    EXPECT_EQ(ai.dataStack.size(), 1u);
    EXPECT_EQ(ai.data->cost, 0);
    ai.StopEvaluation();
    EXPECT_FALSE(ai.data);
    EXPECT_TRUE(ai.dataStack.empty());
}

}  // namespace
}  // namespace qm
