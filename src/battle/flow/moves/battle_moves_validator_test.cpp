// The validator on the sample board: optimistic costs of moves not executed yet, the player's
// turn around attacks, ally drops, the attack button's pulse, and the select-target summon that
// waits for every pending move.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_server_link.h"
#include "battle/flow/battle_view.h"
#include "battle/flow/commands/controller_battle_fixture.h"
#include "battle/flow/moves/battle_moves_controller.h"
#include "battle/flow/recording_server_link.h"
#include "battle/flow/tutorial_hooks.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/content/record_json.h"
#include "core/content/spell.h"

namespace qm {
namespace {

using Type = GameMessageType;

// Side a is the local player's side in these boards.
struct ValidatorBattle : fixture::ControllerBattle {
    RecordingServerLink link;
    BattleMovesController& moves = *controller.getMovesController();
    BattleMovesValidator& validator = moves.validator;

    explicit ValidatorBattle(const Json& spec) : ControllerBattle(spec) {
        board.battle->localPlayer = board.battle->challenger;
        board.a->lastTurnAttacked = -1;
        controller.SetBattleState(BattleState::STATE_PLAY_TURN);
        link.remoteGame = true;
        controller.useLocalEngine = false;
        controller.setServerLink(&link);
    }
    bool ready() const { return board.battle->GetPlayer() == board.a; }
    BattleConfig& config() {
        board.battle->config = board.battle->config
                                   ? std::make_shared<BattleConfig>(*board.battle->config)
                                   : std::make_shared<BattleConfig>();
        return *board.battle->config;
    }
    std::shared_ptr<GameMessage> play(Type type, const std::string& cardSlot,
                                      const std::string& target) {
        auto gm = std::make_shared<GameMessage>(board.battle->challenger, type,
                                                board.slot(cardSlot)->card, board.slot(target));
        moves.ExecuteGameMessage(gm, nullptr);
        return gm;
    }
};

Json costCard(int mana, int blood = 0) {
    return Json{{"card", "ally_imp"}, {"set", {{"manaCost", mana}, {"bloodCost", blood}}}};
}

TEST(BattleMovesValidator, PendingPlaysSpendManaAndBloodOptimistically) {
    ValidatorBattle s(Json{{"a",
                            {{"champion", {{"set", {{"manaCurrent", 5}, {"skillCurrent", 2}}}}},
                             {"hand",
                              {{"0", costCard(3, 1)},
                               {"1", costCard(3)},
                               {"2", costCard(1)},
                               {"3", costCard(0, 2)}}}}}});
    ASSERT_TRUE(s.ready());
    EXPECT_EQ(s.validator.GetRemainingMana(), 5);
    s.play(Type::SUMMON_MINION, "aH0", "aF2");
    s.play(Type::SUMMON_MINION, "aH1", "aF3");
    EXPECT_EQ(s.validator.GetRemainingMana(), -1);
    EXPECT_EQ(s.validator.GetRemainingBlood(), 1);
    EXPECT_FALSE(s.validator.ValidateCost(*s.board.slot("aH2")->card));
    EXPECT_FALSE(s.validator.ValidateCost(*s.board.slot("aH3")->card));
    // What the hand's drag enabling was last told.
    EXPECT_NE(std::find(s.screen.moveCalls.begin(), s.screen.moveCalls.end(),
                        "EnableHandCardDragging(true, {BattlePendingState:remainingMana=-1, "
                        "remainingBlood=1})"),
              s.screen.moveCalls.end());
    s.moves.OnDisconnected();
    EXPECT_EQ(s.validator.GetRemainingMana(), 5);
    EXPECT_TRUE(s.validator.ValidateCost(*s.board.slot("aH2")->card));
}

TEST(BattleMovesValidator, BloodAbilityInAPendingMoveIsUsedUntilItIsCancelled) {
    ValidatorBattle s(Json{{"a", {{"champion", {{"set", {{"skillCurrent", 9}}}}}}}});
    const auto champion = s.board.a->champion();
    ASSERT_TRUE(s.ready());
    ASSERT_FALSE(champion->equipmentInstances.empty());
    const auto equipment = champion->equipmentInstances[0];
    equipment->lastTurnActivated = -1;
    s.validator.RefreshPendingState();
    EXPECT_FALSE(s.validator.state.isAbilityUsed(equipment->id));
    auto gm = std::make_shared<GameMessage>(s.board.battle->challenger, Type::BLOOD_ABILITY,
                                            equipment, s.board.slot("bF0"));
    s.moves.ExecuteGameMessage(gm, nullptr);
    EXPECT_TRUE(s.validator.state.isAbilityUsed(equipment->id));
    s.moves.pendingMoves.CancelAll();
    s.validator.RefreshPendingState();
    EXPECT_FALSE(s.validator.state.isAbilityUsed(equipment->id));
}

TEST(BattleMovesValidator, AttackEndsThePlayersInputUnlessTheAttackIsSeparate) {
    struct Case {
        bool separateAttack;
        bool attacked;
        bool pendingAttack;
        bool playerTurn;
    };
    const Case cases[] = {{false, false, false, true},
                          {false, true, false, false},
                          {true, true, false, true},
                          {true, false, true, true},
                          {false, false, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.separateAttack << c.attacked << c.pendingAttack);
        ValidatorBattle s(Json::object());
        ASSERT_TRUE(s.ready());
        s.config().separateAttack = c.separateAttack;
        s.board.battle->turn = Turn::CHALLENGER;
        s.board.a->lastTurnAttacked = c.attacked ? s.board.battle->actualTurn : -1;
        if (c.pendingAttack)
            s.moves.ExecuteGameMessage(
                std::make_shared<GameMessage>(s.board.battle->challenger, Type::ATTACK), nullptr);
        s.moves.RefreshAvailableActions();
        EXPECT_EQ(s.validator.state.isPlayerTurn, c.playerTurn);
        EXPECT_EQ(s.validator.state.userAttacked, c.attacked || c.pendingAttack);
        EXPECT_EQ(s.validator.playerInteractionEnabled, c.playerTurn);
        EXPECT_EQ(s.screen.attackButtonInteractable, c.playerTurn);
    }
}

TEST(BattleMovesValidator, AllyDrops) {
    struct Case {
        const char* name;
        const char* target;
        bool consumes;
        int manaCost;
        bool allowed;
    };
    const Case cases[] = {
        {"own empty slot", "aF2", false, 0, true},
        {"occupied", "aF1", false, 0, false},
        {"occupied, consuming", "aF1", true, 0, true},
        {"champion, consuming", "aF0", true, 0, false},
        {"veiled, consuming", "aF3", true, 0, false},
        {"invulnerable, consuming", "aF4", true, 0, false},
        {"enemy slot", "bF2", false, 0, false},
        {"too expensive", "aF2", false, 6, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ValidatorBattle s(
            Json{{"a",
                  {{"champion", {{"set", {{"manaCurrent", 5}}}}},
                   {"field",
                    {{"1", {{"card", "ally_imp"}}},
                     {"3", {{"card", "ally_imp"}, {"set", {{"veiled", true}}}}},
                     {"4", {{"card", "ally_imp"}, {"set", {{"invulnerable", true}}}}}}},
                   {"hand", {{"0", costCard(c.manaCost)}}}}}});
        ASSERT_TRUE(s.ready());
        if (c.consumes)
            fixture::makeAbility(s.board, Json::parse(R"({"name": "Feast", "templateName": "HEAL",
                "executionTime": "CONSUME", "target": {"objects": ["ALLY"], "targetArea": "SINGLE"}})"),
                                 "aH0");
        s.validator.RefreshPendingState();
        const auto check = s.validator.AllyDropValidation(s.board.slot("aH0")->card);
        EXPECT_EQ(check(DropZone{s.board.slot(c.target), ZoneType::PlayerSlot}), c.allowed);
    }
}

TEST(BattleMovesValidator, SpellAndBloodAbilityDrops) {
    struct Case {
        const char* name;
        const char* target;
        int manaCost;
        bool allowed;
    };
    // The spell aims at allies of either side; the blood ability at enemy allies.
    const Case spellCases[] = {{"own ally", "aF1", 0, true},
                               {"enemy ally", "bF1", 0, true},
                               {"empty slot", "aF2", 0, false},
                               {"hand slot", "aH1", 0, false},
                               {"too expensive", "bF1", 6, false}};
    const Case bloodCases[] = {{"enemy ally", "bF1", 0, true},
                               {"own ally", "aF1", 0, false},
                               {"too expensive", "bF1", 6, false}};
    const Json board = Json::parse(R"({"a": {"champion": {"set": {"manaCurrent": 5}},
                                            "field": {"1": {"card": "ally_imp"}},
                                            "hand": {"0": {"card": "ally_imp"},
                                                     "1": {"card": "ally_imp"}}},
                                      "b": {"field": {"1": {"card": "ally_imp"}}}})");
    const auto aimAt = [](const char* affiliation) {
        auto target = std::make_shared<Target>(fromJson<Target>(
            Json{{"objects", {"ALLY"}}, {"targetArea", "SINGLE"}, {"affiliation", affiliation}}));
        auto ability = std::make_shared<Ability>();
        ability->target = target;
        return ability;
    };
    for (const auto& c : spellCases) {
        SCOPED_TRACE(c.name);
        ValidatorBattle s(board);
        const auto spell = s.board.slot("aH0")->card;
        spell->manaCost = c.manaCost;
        spell->card = std::make_shared<Spell>();
        spell->card->abilities = {aimAt("ANY")};
        s.validator.RefreshPendingState();
        EXPECT_EQ(s.validator.SpellDropValidate(spell)(DropZone{s.board.slot(c.target)}),
                  c.allowed);
    }
    for (const auto& c : bloodCases) {
        SCOPED_TRACE(c.name);
        ValidatorBattle s(board);
        const auto equipment = s.board.a->champion()->equipmentInstances.at(0);
        equipment->manaCost = c.manaCost;
        equipment->bloodCost = 0;
        equipment->card->abilities = {aimAt("ENEMY")};
        s.validator.RefreshPendingState();
        EXPECT_EQ(s.validator.EquipmentDropValidate(equipment)(DropZone{s.board.slot(c.target)}),
                  c.allowed);
    }
}

TEST(BattleMovesValidator, AttackButtonPulsesWhenNothingIsLeftToPlay) {
    struct Case {
        int handCards;
        int bloodAbilities;
        bool queueBusy;
        bool pulses;
    };
    const Case cases[] = {
        {0, 0, false, true}, {1, 0, false, false}, {0, 1, false, false}, {0, 0, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.handCards << c.bloodAbilities << c.queueBusy);
        ValidatorBattle s(Json::object());
        ASSERT_TRUE(s.ready());
        s.board.battle->turn = Turn::CHALLENGER;
        s.screen.playableHandCards = c.handCards;
        s.screen.usableBloodAbilities = c.bloodAbilities;
        if (c.queueBusy)
            s.controller.serviceHandler.AddCommand(
                std::make_shared<TutorialSetupCommand>(s.controller), s.board.battle.get());
        s.moves.RefreshAvailableActions();
        EXPECT_TRUE(s.validator.playerInteractionEnabled);
        EXPECT_EQ(s.screen.attackButtonHighlighted, c.pulses);
    }
}

TEST(BattleMovesValidator, SelectTargetSummonWaitsForPendingMovesThenSendsAnOrdinarySummon) {
    ValidatorBattle s(
        Json{{"a", {{"champion", {{"set", {{"manaCurrent", 5}}}}}, {"hand", {{"0", costCard(1)}}}}},
             {"b", {{"field", {{"2", {{"card", "ally_imp"}}}}}}}});
    ASSERT_TRUE(s.ready());
    s.board.battle->turn = Turn::CHALLENGER;
    fixture::makeAbility(s.board, Json::parse(R"({"name": "Aim", "templateName": "DAMAGE",
        "executionTime": "PLAY", "target": {"objects": ["ALLY"], "targetArea": "SECONDARY_TARGET",
        "affiliation": "ENEMY"}})"),
                         "aH0");
    auto end = std::make_shared<GameMessage>(s.board.battle->challenger, Type::END_TURN);
    s.moves.ExecuteGameMessage(end, nullptr);
    bool summoned = false;
    const auto drop = s.moves.AllyDropAction(s.board.slot("aH0")->card);
    drop(DropZone{s.board.slot("aF2"), ZoneType::PlayerSlot}, [&](bool ok) { summoned = ok; });
    ASSERT_NE(s.moves.executor.specialMove, nullptr);
    EXPECT_FALSE(s.validator.IsInteractionEnabled());
    EXPECT_EQ(s.link.sent.size(), 1u);  // the select-target summon never leaves the client

    s.moves.update();
    EXPECT_NE(s.moves.executor.specialMove, nullptr);
    // The end of the turn is answered; its result waits for the queue, then the special move runs.
    s.link.deliverResult([&] {
        auto gmr = std::make_shared<GameMessageResult>();
        gmr->sequenceNumber = end->sequenceNumber;
        gmr->gameMessage = std::make_shared<GameMessage>(*end);
        return gmr;
    }());
    s.controller.serviceHandler.clearQueue();
    for (int i = 0; i < 3 && s.screen.targetSelections.empty(); ++i) {
        s.controller.serviceHandler.clearQueue();
        s.moves.update();
    }
    EXPECT_EQ(s.moves.executor.specialMove, nullptr);
    ASSERT_EQ(s.screen.targetSelections.size(), 1u);
    const auto& data = *s.screen.targetSelections[0];
    ASSERT_EQ(data.targets.size(), 1u);
    EXPECT_EQ(data.targets[0], s.board.slot("bF2"));
    data.handler(data.targets[0]);
    ASSERT_EQ(s.link.sent.size(), 2u);
    EXPECT_EQ(s.link.sent[1].value("sequenceNumber", -1), end->sequenceNumber + 1);
    ASSERT_EQ(s.moves.pendingMoves.moves.size(), 1u);
    const auto& summon = *s.moves.pendingMoves.moves[0]->gameMessage;
    EXPECT_EQ(summon.messageType, Type::SUMMON_MINION);
    EXPECT_EQ(summon.secondarySlot, s.board.slot("bF2"));
    EXPECT_FALSE(summoned);
}

}  // namespace
}  // namespace qm
