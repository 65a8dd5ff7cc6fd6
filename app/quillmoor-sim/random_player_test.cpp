#include "random_player.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "battle/flow/commands/controller_battle_fixture.h"
#include "battle/flow/messages/game_message.h"

namespace qm::sim {
namespace {

std::string describe(const GameMessage& gm) {
    return typeName(gm.messageType) + " " +
           (gm.cardInstance && gm.cardInstance->card ? gm.cardInstance->card->idString : "-") +
           " " + (gm.slot && gm.slot->id ? *gm.slot->id : "-") +
           (gm.secondarySlot && gm.secondarySlot->id ? " " + *gm.secondarySlot->id : "");
}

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
        instance.config = std::make_shared<BattleConfig>(*instance.config);
        instance.config->separateAttack = c.separateAttack;
        instance.actualTurn = 4;
        if (c.attacked)
            battle.board.a->lastTurnAttacked = 4;
        battle.controller.SetBattleState(BattleState::STATE_PLAY_TURN);
        RandomPlayer player(battle.controller, 1);
        std::vector<std::string> offered;
        for (const auto& move : player.acceptedMoves())
            offered.push_back(describe(*move));
        EXPECT_EQ(offered, c.expected);
    }
}

TEST(RandomPlayer, AnAllyThatAimsAtASecondTargetIsOfferedWithEachValidOne) {
    fixture::ControllerBattle battle(Json{{"a",
                                           {{"hand", {{"0", {{"card", "ally_imp"}}}}},
                                            {"champion", {{"set", {{"manaCurrent", 1}}}}}}},
                                          {"b", {{"field", {{"2", {{"card", "ally_ogre"}}}}}}}});
    fixture::makeAbility(
        battle.board,
        {{"name", "Aim"},
         {"templateName", "DAMAGE"},
         {"executionTime", "CREATE"},
         {"duration", 1},
         {"target",
          {{"objects", {"ALLY"}}, {"affiliation", "ENEMY"}, {"targetArea", "SECONDARY_TARGET"}}}},
        "aH0");
    battle.controller.SetBattleState(BattleState::STATE_PLAY_TURN);
    RandomPlayer player(battle.controller, 1);
    std::vector<std::string> offered;
    for (const auto& move : player.acceptedMoves())
        offered.push_back(describe(*move));
    std::vector<std::string> expected;
    for (int slot = 1; slot <= 6; ++slot)
        expected.push_back("SUMMON_MINION ally_imp aF" + std::to_string(slot) + " bF2");
    expected.push_back("END_TURN - -");
    EXPECT_EQ(offered, expected);
}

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
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    EXPECT_GE(distinct.size(), 5u);
}

}  // namespace
}  // namespace qm::sim
