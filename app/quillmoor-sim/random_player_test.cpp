/*
 * The tests set up small battles from JSON, put them into a battle state and compare what the
 * random player offers with lists written out by hand. offeredMoves turns the moves into short
 * texts, so a list is checked for its contents and its order at once. The later tests check how a
 * pick is made from that list: the drawn index, the empty offer outside the play state, and the
 * seed as the source of the choices. The picked moves are not executed, so a battle stays as it
 * was set up while several players are asked about it.
 */
#include "random_player.h"

#include "sim_random.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "battle/flow/commands/controller_battle_fixture.h"
#include "battle/flow/messages/game_message.h"
#include "core/content/castable_card.h"

namespace qm::sim {
namespace {

// A part that is absent shows as "-", and the second slot is added just when there is one:
// "SUMMON_MINION ally_imp aF1 bF2" against "END_TURN - -". Pointers are tested before they are
// followed, since an end of turn has neither card nor slot.
std::string describe(const GameMessage& gm) {
    return typeName(gm.messageType) + " " +
           (gm.cardInstance && gm.cardInstance->card ? gm.cardInstance->card->idString : "-") +
           " " + (gm.slot && gm.slot->id ? *gm.slot->id : "-") +
           (gm.secondarySlot && gm.secondarySlot->id ? " " + *gm.secondarySlot->id : "");
}

// What a random player of the side of turn offers now, each move described.
std::vector<std::string> offeredMoves(BattleController& controller) {
    // The seed must not change the list: the drawn-index test compares this list, made with seed
    // 1, with the picks of players seeded 1 to 20.
    RandomPlayer player(controller, 1);
    std::vector<std::string> offered;
    for (const auto& move : player.acceptedMoves())
        offered.push_back(describe(*move));
    return offered;
}

// Gives the card in `slot` an ability that aims at an enemy ally as its second target.
void aimAtAnEnemyAlly(fixture::ControllerBattle& battle, const std::string& slot) {
    fixture::makeAbility(
        battle.board,
        {{"name", "Aim"},
         {"templateName", "DAMAGE"},
         {"executionTime", "CREATE"},
         {"duration", 1},
         {"target",
          {{"objects", {"ALLY"}}, {"affiliation", "ENEMY"}, {"targetArea", "SECONDARY_TARGET"}}}},
        slot);
}

// The same hand is tried with different mana and attack settings. One mana gives six summons and
// the end of the turn, 7 moves; two mana add the bolt on two targets, 9 moves. With separate
// attack the single move left is the attack until it has been made, then the end of the turn.
TEST(RandomPlayer, OffersExactlyTheMovesTheValidatorAccepts) {
    struct Case {
        const char* name;
        int mana;
        bool separateAttack;
        bool attacked;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> summons = {
        "SUMMON_MINION ally_imp aF1", "SUMMON_MINION ally_imp aF2", "SUMMON_MINION ally_imp aF3",
        "SUMMON_MINION ally_imp aF4", "SUMMON_MINION ally_imp aF5", "SUMMON_MINION ally_imp aF6"};
    // Both lists are taken by value, so `summons` itself stays unchanged for the next case.
    const auto with = [](std::vector<std::string> list, std::vector<std::string> more) {
        list.insert(list.end(), more.begin(), more.end());
        return list;
    };
    const std::vector<Case> cases = {
        {"one mana: the imp on every free slot", 1, false, false, with(summons, {"END_TURN - -"})},
        {"two mana: the bolt on the enemy's cards too", 2, false, false,
         with(summons, {"CAST_SORCERY_SPELL spell_bolt bF0", "CAST_SORCERY_SPELL spell_bolt bF2",
                        "END_TURN - -"})},
        {"separate attack, not attacked yet", 0, true, false, {"ATTACK - -"}},
        {"separate attack, attacked", 0, true, true, {"END_TURN - -"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fixture::ControllerBattle battle(
            Json{{"a",
                  {{"hand", {{"0", {{"card", "ally_imp"}}}, {"1", {{"card", "spell_bolt"}}}}},
                   {"champion",
                    {{"set", {{"manaCurrent", c.mana}, {"skillCurrent", 0}, {"relicWell", 0}}}}}}},
                 {"b", {{"field", {{"2", {{"card", "ally_ogre"}}}}}}}});
        auto& instance = *battle.board.battle;
        // The config is held through a shared pointer. The case gets its own copy first; setting
        // the flag in place would change it for other holders too.
        instance.config = std::make_shared<BattleConfig>(*instance.config);
        instance.config->separateAttack = c.separateAttack;
        // The turn is fixed at 4 so that the attacked case can name the same turn as its last
        // attack, which is what "already attacked" means here.
        instance.actualTurn = 4;
        if (c.attacked)
            battle.board.a->lastTurnAttacked = 4;
        battle.controller.SetBattleState(BattleState::STATE_PLAY_TURN);
        const auto offered = offeredMoves(battle.controller);
        EXPECT_EQ(offered, c.expected);
    }
}

// An automatically aimed card goes without a slot; it is offered only where the rules accept it
// on the aim the execution would take.
TEST(RandomPlayer, AnAutomaticallyAimedCardIsOfferedOnceWhereItsAimIsAccepted) {
    struct Case {
        const char* name;
        int mana;
        Json enemy;
        bool offered;
    };
    const Json ogre = {{"field", {{"2", {{"card", "ally_ogre"}}}}}};
    const std::vector<Case> cases = {
        {"affordable, an enemy to aim at", 2, ogre, true},
        {"affordable, only the enemy champion to aim at", 2, Json::object(), true},
        {"too dear: refused before any aim", 1, ogre, false},
        // Every enemy is loyal, which the strike spares: it falls back on its own champion,
        // which a strike at enemies cannot take.
        {"affordable, no enemy it may aim at", 2,
         {{"field", {{"2", {{"card", "ally_imp"}}}}},
          {"champion", {{"set", {{"specification", "Loyal"}}}}}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fixture::ControllerBattle battle(
            Json{{"a",
                  {{"hand", {{"0", {{"card", "spell_bolt"}}}}},
                   {"champion",
                    {{"set", {{"manaCurrent", c.mana}, {"skillCurrent", 0}, {"relicWell", 0}}}}}}},
                 {"b", c.enemy}});
        // The cast gives null for a card that is not castable. The assertion then leaves the whole
        // test before the pointer is used, and the cases after it do not run.
        auto* bolt = dynamic_cast<CastableCard*>(battle.board.slot("aH0")->card->card.get());
        ASSERT_NE(bolt, nullptr);
        bolt->autoTarget = true;
        battle.controller.SetBattleState(BattleState::STATE_PLAY_TURN);
        const auto offered = offeredMoves(battle.controller);
        // The bolt's text ends in "-" because the offered move carries no slot. The end of the
        // turn follows it, and stands alone where the bolt is refused.
        std::vector<std::string> expected;
        if (c.offered)
            expected.push_back("CAST_SORCERY_SPELL spell_bolt -");
        expected.push_back("END_TURN - -");
        EXPECT_EQ(offered, expected);
    }
}

// The expected list is the product of free slots and second targets: two enemies give 6 x 2 = 12
// summons and the end of the turn, 13 moves. Without an enemy the inner loop adds nothing and the
// end of the turn is left alone.
TEST(RandomPlayer, AnAllyThatAimsAtASecondTargetIsOfferedWithEachValidOne) {
    struct Case {
        const char* name;
        Json enemyField;
        std::vector<std::string> seconds;  // with each free slot, in this order
    };
    const std::vector<Case> cases = {
        {"one enemy", {{"2", {{"card", "ally_ogre"}}}}, {"bF2"}},
        {"two enemies: both, the lower slot first",
         {{"1", {{"card", "ally_ogre"}}}, {"4", {{"card", "ally_imp"}}}},
         {"bF1", "bF4"}},
        {"no enemy to aim at: the ally is not offered", Json::object(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fixture::ControllerBattle battle(
            Json{{"a",
                  {{"hand", {{"0", {{"card", "ally_imp"}}}}},
                   {"champion", {{"set", {{"manaCurrent", 1}}}}}}},
                 {"b", {{"field", c.enemyField}}}});
        aimAtAnEnemyAlly(battle, "aH0");
        battle.controller.SetBattleState(BattleState::STATE_PLAY_TURN);
        const auto offered = offeredMoves(battle.controller);
        std::vector<std::string> expected;
        // The own slot is the outer loop, so the order is aF1 bF1, aF1 bF4, aF2 bF1 and so on;
        // swapping the loops would fail the two-enemy case.
        for (int slot = 1; slot <= 6; ++slot)
            for (const auto& second : c.seconds)
                expected.push_back("SUMMON_MINION ally_imp aF" + std::to_string(slot) + " " +
                                   second);
        expected.push_back("END_TURN - -");
        EXPECT_EQ(offered, expected);
    }
}

// The test repeats the player's draw beside it with the same seed, engine and helper. It holds as
// long as the player takes its index with one uniformBelow call and draws nothing before it.
TEST(RandomPlayer, ItPlaysTheOfferedMoveAtItsDrawnIndex) {
    fixture::ControllerBattle battle(
        Json{{"a",
              {{"hand", {{"0", {{"card", "ally_imp"}}}, {"1", {{"card", "spell_bolt"}}}}},
               {"champion", {{"set", {{"manaCurrent", 2}}}}}}},
             {"b", {{"field", {{"2", {{"card", "ally_ogre"}}}}}}}});
    battle.controller.SetBattleState(BattleState::STATE_PLAY_TURN);
    const auto offered = offeredMoves(battle.controller);
    ASSERT_EQ(offered.size(), 9u);  // six summons, the bolt on two enemy cards, the end of turn
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        RandomPlayer player(battle.controller, seed);
        std::mt19937 same(seed);
        // With n = 9 the helper draws again for outputs from 4294967292 up, so the remainder is
        // even over 0 to 8 and the index stays inside the list.
        const auto index = uniformBelow(same, static_cast<std::uint32_t>(offered.size()));
        EXPECT_EQ(describe(*player.getNextMove()), offered[index]);
    }
}

// Outside the play state the player has no move to give, and getNextMove answers null, so a caller
// has to test the result before using it.
TEST(RandomPlayer, OffersNothingOutsideThePlayState) {
    fixture::ControllerBattle battle(Json{{"a", {{"hand", {{"0", {{"card", "ally_imp"}}}}}}}});
    battle.controller.SetBattleState(BattleState::STATE_ATTACK);
    RandomPlayer player(battle.controller, 1);
    EXPECT_TRUE(player.acceptedMoves().empty());
    EXPECT_EQ(player.getNextMove(), nullptr);
}

TEST(RandomPlayer, ItsSeedAloneDecidesItsChoices) {
    fixture::ControllerBattle battle(Json{{"a",
                                           {{"hand", {{"0", {{"card", "ally_imp"}}}}},
                                            {"champion", {{"set", {{"manaCurrent", 1}}}}}}}});
    battle.controller.SetBattleState(BattleState::STATE_PLAY_TURN);
    // A new player is made per call, so its engine starts over from the seed. The forty picks are
    // made from the same unchanged battle and differ through the draws alone.
    const auto choices = [&](std::uint32_t seed) {
        RandomPlayer player(battle.controller, seed);
        std::vector<std::string> picked;
        for (int i = 0; i < 40; ++i)
            picked.push_back(describe(*player.getNextMove()));
        return picked;
    };
    const auto first = choices(7);
    EXPECT_EQ(first, choices(7));
    EXPECT_NE(first, choices(8));
    // Seven moves are offered (six summons and the end of the turn); forty picks reach most.
    std::vector<std::string> distinct = first;
    // std::unique drops neighbouring duplicates only, so the picks are sorted first.
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    // Forty even picks miss a given one of seven moves with a chance of (6/7)^40, about 0.2
    // percent, so five distinct moves is a loose bound.
    EXPECT_GE(distinct.size(), 5u);
}

}  // namespace
}  // namespace qm::sim
