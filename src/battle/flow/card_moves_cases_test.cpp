// Discards, removals, the void and the limbo, consumes, gains, copies, steals and peeks on small
// boards, played through the battle controller's real queue with a recording screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/flow/actions/action_add_to_graveyard.h"
#include "battle/flow/actions/action_add_to_limbo.h"
#include "battle/flow/actions/action_consume.h"
#include "battle/flow/actions/action_copy.h"
#include "battle/flow/actions/action_discard.h"
#include "battle/flow/actions/action_discard_from_card_list_base.h"
#include "battle/flow/actions/action_gain_card.h"
#include "battle/flow/actions/action_pause.h"
#include "battle/flow/actions/action_peek.h"
#include "battle/flow/actions/action_remove_card_from_slot.h"
#include "battle/flow/actions/action_steal.h"
#include "battle/flow/battle_controller.h"
#include "battle/flow/commands/add_action_command.h"
#include "battle/flow/commands/draw_card_to_hand_slot_command.h"
#include "battle/flow/commands/run_ability_command.h"
#include "battle/flow/commands/run_card_slot_abilities_command.h"
#include "battle/flow/commands/update_card_status_command.h"
#include "battle/flow/execute_battle_actions_command.h"
#include "battle/flow/rules_fixture.h"
#include "battle/flow/view/headless_battle_screen.h"
#include "battle/rules/state/ability_instance.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

using engine::LogCapture;
using fixture::Board;
using fixture::makeBoard;

// The controller of a board without its flow: the queue, the random source and a recording
// screen; the ability-run steps are the real commands.
class CardMovesController : public BattleController {
  public:
    // The instance is shared with the board, so what an action changes can be read back through
    // board.battle. It has to be set before the random source, which is built from it. battleView
    // points into this same object, so the controller has to stay where it was made.
    explicit CardMovesController(std::shared_ptr<GameInstance> instance) {
        gameInstance = std::move(instance);
        battleView = &screen;
        rng = std::make_unique<RNGGenerator>(*gameInstance, true);
    }
    // Keeps the calls it received as texts in `calls`; `called` searches them by their beginning,
    // and one peek test expects the list to stay empty.
    HeadlessBattleScreen screen;
    BattleView* flowView() override { return &screen; }
    CommandPtr RunCardSlotAbilitiesCommand(ExecutionTime time, GameInstance* instance,
                                           CardSlotPtr slot) override {
        // The class has to be named from the global scope, because inside this controller the bare
        // name finds the member function. The concrete type matters too: `queued` recognises the
        // step by a cast and reads its executionTime.
        return std::make_shared<::qm::RunCardSlotAbilitiesCommand>(*this, time, instance,
                                                                   std::move(slot));
    }
    CommandPtr AddActionCommand(std::shared_ptr<BattleAction> action) override {
        return std::make_shared<::qm::AddActionCommand>(*this, std::move(action));
    }
};

// A null action and one that is not a PlayableAction both fail the cast and come out as "?", so a
// list of names keeps its length and order.
std::string actionName(const std::shared_ptr<BattleAction>& action) {
    auto* playable = dynamic_cast<const PlayableAction*>(action.get());
    return playable ? playable->ToString() : "?";
}

// The queue, head first, without the playback steps: "slot:TIME", "all:TIME", "add:Action",
// "draw", "status".
std::vector<std::string> queued(const BattleController& c) {
    // Reads the queue without running it, so a test sees the steps exactly as the action left
    // them. A command of an unexpected type is listed by its own text, which makes an exact
    // comparison fail instead of passing unnoticed.
    std::vector<std::string> out;
    for (const auto& command : c.serviceHandler.queue()) {
        if (auto* s = dynamic_cast<const ::qm::RunCardSlotAbilitiesCommand*>(command.get()))
            out.push_back("slot:" + std::string(enumName(s->executionTime)));
        else if (auto* r = dynamic_cast<const RunAbilityCommand*>(command.get()))
            out.push_back("all:" + std::string(enumName(r->executionTime)));
        else if (auto* a = dynamic_cast<const ::qm::AddActionCommand*>(command.get()))
            out.push_back("add:" + actionName(a->action));
        else if (dynamic_cast<const DrawCardToHandSlotCommand*>(command.get()))
            out.push_back("draw");
        else if (dynamic_cast<const UpdateCardStatusCommand*>(command.get()))
            out.push_back("status");
        else if (!dynamic_cast<const ::qm::ExecuteBattleActionsCommand*>(command.get()))
            out.push_back(command->ToString());
    }
    return out;
}

// These are the actions waiting in the game instance, a different list from the controller's
// command queue. An action may fill one, both or neither, so tests check them separately.
std::vector<std::string> pending(const GameInstance& instance) {
    std::vector<std::string> out;
    for (const auto& action : instance.actions)
        out.push_back(actionName(action));
    return out;
}

// Plays the action and counts its completions.
template <class A>
int play(A& action) {
    // The listener refers to this local and stays on the action after the return. An action is
    // therefore played once, and has to complete inside StartAction for the count to include it.
    int completions = 0;
    action.OnActionCompleted.add([&](PlayableAction*) { ++completions; });
    action.StartAction();
    return completions;
}

// The search is pinned to position 0, so it matches beginnings: "GetNewCard" finds "GetNewCard(x,
// ...)" but not a call that merely mentions it later on.
bool called(const HeadlessBattleScreen& screen, const std::string& prefix) {
    return std::any_of(screen.calls.begin(), screen.calls.end(),
                       [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
}

AbilityInstancePtr abilityOf(const Board& board, const std::string& templateName,
                             const std::string& sourceSlot) {
    // The template name is pasted into the JSON text as it stands, so it must not hold quotes or
    // backslashes. A malformed text would fail in the parse, before the action under test is made.
    return fixture::makeAbility(board,
                                Json::parse(R"({"name":"Test","templateName":")" + templateName +
                                            R"(","executionTime":"CREATE"})"),
                                sourceSlot, false);
}

// --- random discards from the pile and the void ------------------------------------------------

struct ListDiscardCase {
    // Becomes the last part of the test's name, so it has to be unique within the suite and made
    // of letters, digits and underscores.
    const char* name;
    // Picks the list that is filled, the action that is played, and whether the taken card is
    // expected to be banished.
    bool fromVoid;
    int cards;
    bool conjured;
    // How many integers the action should draw from the random source: 1 when there are three
    // cards to choose from, 0 when there is one or none.
    int randomValues;
    // The expected queue in the notation of `queued`; empty when the card leaves its list without
    // setting off triggers.
    std::vector<std::string> queue;
};

class ListDiscard : public ::testing::TestWithParam<ListDiscardCase> {};

TEST_P(ListDiscard, TakesOneCardAndQueuesWhatItsListRequires) {
    const ListDiscardCase& c = GetParam();
    // The cards share one definition and one conjured flag, so the random pick cannot change the
    // expected result.
    Json cards = Json::array();
    for (int i = 0; i < c.cards; ++i)
        cards.push_back({{"card", "ally_imp"}, {"set", {{"conjured", c.conjured}}}});
    Board board = makeBoard({{"a", {{c.fromVoid ? "void" : "pile", cards}}}});
    CardMovesController controller(board.battle);
    // `list` refers to the live vector and shrinks with the discard, while `before` is a copy of
    // the pointers. Both are needed to tell which card left and that it came from here.
    auto& list = c.fromVoid ? board.a->graveyard : board.a->pileCards;
    const std::vector<CardInstancePtr> before = list;

    std::shared_ptr<ActionDiscardFromCardListBase> action;
    if (c.fromVoid)
        action = std::make_shared<ActionDiscardFromVoid>(&controller, board.a, nullptr);
    else
        action = std::make_shared<ActionDiscardFromPile>(&controller, board.a, nullptr);
    // One completion is expected for an empty list as well: having nothing to discard still ends
    // the action.
    EXPECT_EQ(play(*action), 1);

    // Counting the draws guards the random sequence. A needless draw for a single card would shift
    // the random results that come after it.
    EXPECT_EQ(controller.rng->getGeneratedIntsCount(), c.randomValues);
    // Three cards leave 2 and one leaves 0; the max keeps the empty case at 0 instead of -1.
    EXPECT_EQ(static_cast<int>(list.size()), std::max(0, c.cards - 1));
    EXPECT_EQ(queued(controller), c.queue);
    if (c.cards > 0) {
        ASSERT_TRUE(action->cardInstance);
        // Cards are compared by pointer, as their definitions are identical. The taken instance
        // must be gone from the list, and below it must be found in the earlier copy, so a newly
        // made card would fail.
        EXPECT_EQ(std::count(list.begin(), list.end(), action->cardInstance), 0);
        EXPECT_EQ(action->cardInstance->banished, c.fromVoid);
        EXPECT_NE(std::find(before.begin(), before.end(), action->cardInstance), before.end());
    }
}

// The two pile cases with triggers differ in the random count alone. The conjured pile card and
// the void card both end with an empty queue, so neither is sent on to the graveyard.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListDiscard,
    ::testing::Values(
        ListDiscardCase{"EmptyPile", false, 0, false, 0, {}},
        ListDiscardCase{"EmptyVoid", true, 0, false, 0, {}},
        ListDiscardCase{"PileOfOne",
                        false,
                        1,
                        false,
                        0,
                        {"slot:DISCARDED_SELF", "all:CARD_DISCARDED", "add:ActionAddToGraveyard"}},
        ListDiscardCase{"PileOfThree",
                        false,
                        3,
                        false,
                        1,
                        {"slot:DISCARDED_SELF", "all:CARD_DISCARDED", "add:ActionAddToGraveyard"}},
        ListDiscardCase{"ConjuredPileCardLeavesWithoutTriggers", false, 3, true, 1, {}},
        ListDiscardCase{"VoidCardIsBanishedWithoutTriggers", true, 3, false, 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- discard of a hand card ------------------------------------------------------------------

TEST(HandDiscard, ProtectedCardStaysAndRunsProtectionThenDiscardTriggers) {
    // The hand slot "1" written here is the one looked up below as "aH1"; a field slot "2" is
    // likewise "aF2".
    Board board = makeBoard(
        {{"a",
          {{"hand", {{"1", {{"card", "ally_imp"}, {"set", {{"discardProtected", true}}}}}}}}}});
    CardMovesController controller(board.battle);
    const CardSlotPtr slot = board.slot("aH1");
    const CardInstancePtr card = slot->card;
    ActionDiscard discard(&controller, board.a, slot, nullptr);
    EXPECT_EQ(play(discard), 1);

    // The very same instance has to be in the slot, not an equal copy put back after the fake
    // discard.
    EXPECT_EQ(slot->card, card);
    // The order is part of the rule: the fake discard is shown, the slot's protection trigger
    // runs, the card goes back to its hand slot, and then the general discard trigger runs.
    // "slot:DISCARDED_SELF" is absent because the card was not really discarded.
    EXPECT_EQ(
        queued(controller),
        (std::vector<std::string>{"add:ActionFakeDiscard", "slot:CARD_DISCARD_PROTECTED",
                                  "add:ActionAnimateCardToHandSlot(aH1c)", "all:CARD_DISCARDED"}));
    // No removal and no move to the void may be waiting, and no id is generated because no copy of
    // the card is made.
    EXPECT_TRUE(board.battle->actions.empty());
    EXPECT_EQ(controller.rng->getGeneratedUUIDCount(), 0);
}

TEST(HandDiscard, CardRunsItsDiscardOnACopyAndIsRemovedBeforeTheCopyReachesTheVoid) {
    // A conjured card runs the same triggers as a plain one; the two runs differ in whether a move
    // to the void follows.
    for (const bool conjured : {false, true}) {
        SCOPED_TRACE(conjured ? "conjured" : "plain");
        Board board = makeBoard(
            {{"a",
              {{"hand", {{"1", {{"card", "ally_imp"}, {"set", {{"conjured", conjured}}}}}}}}}});
        CardMovesController controller(board.battle);
        const CardSlotPtr slot = board.slot("aH1");
        // Taken before the discard, so that the id of the original can be told from that of the
        // copy.
        const std::string id = slot->card->id;
        ActionDiscard discard(&controller, board.a, slot, nullptr);
        EXPECT_EQ(play(discard), 1);

        // The single generated id belongs to the copy on which the discard triggers run.
        EXPECT_EQ(controller.rng->getGeneratedUUIDCount(), 1);
        EXPECT_EQ(queued(controller),
                  (std::vector<std::string>{"slot:DISCARDED_SELF", "all:CARD_DISCARDED"}));
        // The removal has to come first, so that the card has left the hand by the time its copy
        // enters the void. A conjured card stops after the removal: its list holds one action, a
        // plain card's two.
        std::vector<std::string> expected{"ActionRemoveCardFromSlot"};
        if (!conjured)
            expected.push_back("ActionAddToGraveyard");
        EXPECT_EQ(pending(*board.battle), expected);
        auto* removal =
            dynamic_cast<ActionRemoveCardFromSlot*>(board.battle->actions.front().get());
        ASSERT_NE(removal, nullptr);
        // The removal looks for the original's id. With the copy's id it would find no slot, and
        // the card would stay in the hand.
        EXPECT_EQ(removal->cardId, id);
        EXPECT_TRUE(removal->discardCard);
    }
}

TEST(HandDiscard, EmptySlotIsRefusedWithItsWarning) {
    Board board = makeBoard({});
    CardMovesController controller(board.battle);
    LogCapture log;
    ActionDiscard discard(&controller, board.a, board.slot("aH1"), nullptr);
    // A refused discard still completes once; it logs the warning and leaves the queue empty.
    EXPECT_EQ(play(discard), 1);
    EXPECT_TRUE(log.contains("Attempting to discard empty slot!"));
    EXPECT_TRUE(queued(controller).empty());
}

// --- removal from a slot ---------------------------------------------------------------------

struct RemovalCase {
    // Forms the readable end of the test's name, under the same limits as in the discard cases.
    const char* name;
    const char* slot;
    // Copied to the action's discardCard. The field case leaves it false and expects no pause.
    bool discard;
    // Puts another ActionDiscard among the waiting actions, so that this removal is not the last
    // of its batch.
    bool otherDiscardWaiting;
    // Reveals the card beforehand, which lengthens the expected pause from 0.8 to 1.2.
    bool revealed;
    // Whether the slot ends up empty. It is false for the champion, whose stale pile entry has to
    // survive as well.
    bool removed;
    float pause;  // 0: no pause queued
};

class Removal : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(Removal, EmptiesTheSlotAndPausesOncePerBatch) {
    const RemovalCase& c = GetParam();
    // The champion's slot "aF0" is not set up here, yet it holds a card; the assertion on `card`
    // below relies on that.
    Board board = makeBoard({{"a",
                              {{"field", {{"2", {{"card", "ally_imp"}}}}},
                               {"hand", {{"1", {{"card", "ally_ogre"}}}}}}}});
    CardMovesController controller(board.battle);
    const CardSlotPtr slot = board.slot(c.slot);
    const CardInstancePtr card = slot->card;
    ASSERT_TRUE(card);
    board.a->pileCards.push_back(card);  // a stale pile entry of the same card goes too
    if (c.revealed)
        board.a->revealCard(card);
    if (c.otherDiscardWaiting)
        board.battle->AddAction(std::make_shared<ActionDiscard>(&controller));

    // The action is given the card's id and no slot, so it has to find the slot by itself.
    ActionRemoveCardFromSlot removal(&controller, card->id);
    removal.discardCard = c.discard;
    EXPECT_EQ(play(removal), 1);

    // Both sides are booleans: for the champion the slot is not empty and `removed` is false,
    // which agrees.
    EXPECT_EQ(slot->card == nullptr, c.removed);
    // One pile entry was added above, so the count is 0 after a removal and 1 when the champion is
    // refused.
    EXPECT_EQ(std::count(board.a->pileCards.begin(), board.a->pileCards.end(), card),
              c.removed ? 0 : 1);
    // Holds in every case, including the one where the card was revealed before the removal.
    EXPECT_FALSE(board.a->hasRevealedCards());
    // A pause is looked for at the head of the waiting actions. An empty list gives null, and so
    // does a head of another type, such as the ActionDiscard of the batch case.
    auto* pause = board.battle->actions.empty()
                      ? nullptr
                      : dynamic_cast<ActionPause*>(board.battle->actions.front().get());
    if (c.pause > 0) {
        ASSERT_NE(pause, nullptr);
        EXPECT_FLOAT_EQ(pause->pause, c.pause);
    } else {
        EXPECT_EQ(pause, nullptr);
    }
}

// The two hand discards with a pause differ in the reveal alone, and the batch case repeats the
// first of them with a second discard waiting. This way each expected pause can be traced to one
// condition.
INSTANTIATE_TEST_SUITE_P(
    Cases, Removal,
    ::testing::Values(
        RemovalCase{"ChampionStays", "aF0", true, false, false, false, 0},
        RemovalCase{"HandDiscardPauses", "aH1", true, false, false, true, 0.8f},
        RemovalCase{"RevealedDiscardPausesLonger", "aH1", true, false, true, true, 1.2f},
        RemovalCase{"BatchPausesOnlyAfterItsLast", "aH1", true, true, false, true, 0},
        RemovalCase{"FieldRemovalWithoutDiscardDoesNotPause", "aF2", false, false, false, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RemovalWarnings, MissingIdOrCardIsLoggedAndChangesNothing) {
    Board board = makeBoard({});
    CardMovesController controller(board.battle);
    LogCapture log;
    // An empty id and an id that no card has take different paths, and each is expected to log its
    // own message.
    ActionRemoveCardFromSlot noId(&controller, "");
    ActionRemoveCardFromSlot unknown(&controller, "ghost");
    // Both removals complete although nothing is removed, and neither leaves a pause or another
    // action behind.
    EXPECT_EQ(play(noId), 1);
    EXPECT_EQ(play(unknown), 1);
    EXPECT_TRUE(log.contains("No card Id received when trying to remove a car from slot."));
    EXPECT_TRUE(log.contains("The card id 'ghost' was not found in any slot."));
    EXPECT_TRUE(board.battle->actions.empty());
}

// --- void and limbo ----------------------------------------------------------------------------

TEST(VoidAndLimbo, GraveyardTakesTheCardOrAFreshCopyAtItsEnd) {
    for (const bool fresh : {false, true}) {
        // The void already holds a card, so a size of 2 with the new card at the back proves that
        // it is appended and not put in front.
        Board board = makeBoard({{"a", {{"void", {{{"card", "ally_ogre"}}}}}}});
        CardMovesController controller(board.battle);
        auto card = fixture::makeCard({{"card", "ally_imp"}}, "gone");
        ActionAddToGraveyard add(&controller, board.a, card, fresh);
        EXPECT_EQ(play(add), 1);
        ASSERT_EQ(board.a->graveyard.size(), 2u);
        const CardInstancePtr& last = board.a->graveyard.back();
        // Without `fresh` the void holds the given instance itself; with it the pointer differs,
        // the id is no longer "gone", and one id has been generated.
        EXPECT_EQ(last == card, !fresh);
        EXPECT_EQ(last->id != "gone", fresh);
        EXPECT_EQ(controller.rng->getGeneratedUUIDCount(), fresh ? 1 : 0);
        // Both flags are expected for the original and for the fresh copy alike.
        EXPECT_TRUE(last->inGraveyard);
        EXPECT_TRUE(last->wasInGraveyard);
    }
}

TEST(VoidAndLimbo, RebornCardTiesTheOriginalToItsIdUntilUpdated) {
    Board board =
        makeBoard({{"a", {{"field", {{"2", {{"card", "ally_imp"}, {"id", "reborn"}}}}}}}});
    CardMovesController controller(board.battle);
    auto original = fixture::makeCard({{"card", "ally_imp"}}, "original");
    // The slot already holds the reborn card when this runs. The limbo entry pairs the given
    // original with the id of that card, here "reborn".
    ActionAddToLimbo toLimbo(&controller, original, board.slot("aF2"), board.a);
    EXPECT_EQ(play(toLimbo), 1);
    ASSERT_EQ(board.a->limbo.size(), 1u);
    EXPECT_EQ(board.a->limbo[0].originalCard, original);
    EXPECT_EQ(board.a->limbo[0].rebirthedInstanceId, "reborn");

    // Replacing the card in the slot does not touch the limbo entry by itself; the update action
    // below carries the new id over.
    board.slot("aF2")->card = fixture::makeCard({{"card", "ally_imp"}}, "again");
    ActionUpdateLimboElement update(&controller, board.a, board.a->limbo[0], board.slot("aF2"));
    EXPECT_EQ(play(update), 1);
    // Read from the side's own list, so the change must have reached the stored entry and not just
    // a copy of it.
    EXPECT_EQ(board.a->limbo[0].rebirthedInstanceId, "again");
}

// --- consume -------------------------------------------------------------------------------------

TEST(Consume, ConsumedAllyIsRememberedDiesAndLosesItsOwnRebirth) {
    Board board = makeBoard({{"a", {{"field", {{"2", {{"card", "ally_imp"}}}}}}}});
    CardMovesController controller(board.battle);
    const CardSlotPtr slot = board.slot("aF2");
    // Gives the ally an ability that would bring it back on death, so the test can tell whether
    // consuming takes it away.
    auto rebirth = fixture::makeAbility(
        board, Json::parse(R"({"name":"Again","templateName":"REBIRTH","executionTime":"DEAD"})"),
        "aF2", true);
    // Keeps the instance reachable for the checks below, whatever the consume does to the slot.
    auto card = slot->card;
    ActionConsume consume(&controller, board.a, slot, nullptr);
    EXPECT_EQ(play(consume), 1);

    // Returns the first REBIRTH ability of a card, or null if it has none. Empty entries and
    // entries without a definition are skipped, so they cannot be dereferenced.
    const auto rebirthOf = [](const CardInstance& c) {
        const auto it = std::find_if(
            c.attachedAbilities.begin(), c.attachedAbilities.end(),
            [](const AbilityInstancePtr& a) {
                return a && a->ability && a->ability->templateName == AbilityTemplateName::REBIRTH;
            });
        return it == c.attachedAbilities.end() ? nullptr : *it;
    };
    EXPECT_TRUE(card->consumed);
    // The cast to a reference throws for a card without attack stats, so a wrong card type fails
    // the test here.
    EXPECT_EQ(dynamic_cast<CardInstanceAttack&>(*card).healthCurrent, 0);
    EXPECT_EQ(rebirthOf(*card), nullptr);
    ASSERT_TRUE(board.a->lastConsumed && board.a->lastConsumed->card);
    // What is remembered is a separate copy of the card. It still has a rebirth while the consumed
    // card has lost its own, and that ability is another instance than the one attached above.
    EXPECT_NE(board.a->lastConsumed->card, card);
    const auto kept = rebirthOf(*board.a->lastConsumed->card);
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(kept, rebirth);
}

// --- gain and copy -------------------------------------------------------------------------------

TEST(Gain, LocalPlayersDeckGainIsDrawnWithoutTheZoom) {
    Board board = makeBoard({});
    CardMovesController controller(board.battle);
    GameUser* player = board.battle->GetPlayer();
    ActionGainCard gain(&controller, player, nullptr, nullptr, "ally_ogre",
                        GainCardSourceLocation::DECK);
    // The size is taken first because the board may already have cards in the pile; what matters
    // is that it grows by one.
    const auto pileBefore = player->pileCards.size();
    EXPECT_EQ(play(gain), 1);

    ASSERT_EQ(player->pileCards.size(), pileBefore + 1);
    // The gained card goes to the front of the pile, and the one queued step is the draw.
    EXPECT_EQ(player->pileCards.front(), gain.cardInstance);
    EXPECT_TRUE(gain.cardInstance->conjured);
    EXPECT_EQ(controller.rng->getGeneratedUUIDCount(), 1);
    // Neither screen call may be made for the local player's gain from the deck; the opponent's
    // gain in the next test expects both.
    EXPECT_FALSE(called(controller.screen, "GetNewCard"));
    EXPECT_FALSE(called(controller.screen, "ZoomInCard"));
    EXPECT_EQ(queued(controller), std::vector<std::string>{"draw"});
}

TEST(Gain, OpponentsGainGrowsInFromItsSourceBeforeTheDraw) {
    Board board = makeBoard({});
    CardMovesController controller(board.battle);
    GameUser* opponent = board.battle->GetOpponent();
    ActionGainCard gain(&controller, opponent, nullptr, nullptr, "ally_ogre",
                        GainCardSourceLocation::DEFAULT);
    EXPECT_EQ(play(gain), 1);
    // The id is made while the action plays, so this text can be put together only afterwards. The
    // closing bracket is left out because more arguments may follow.
    EXPECT_TRUE(called(controller.screen, "GetNewCard(" + gain.cardInstance->id));
    EXPECT_TRUE(called(controller.screen, "ZoomInCard"));
    // The card has to end fully opaque once it has grown in.
    EXPECT_FLOAT_EQ(gain.cardAlpha, 1.0f);
    // From the champion's own card: a champion's gain animates fast.
    EXPECT_EQ(gain.animationType, DrawAnimationType::FAST);
    EXPECT_EQ(queued(controller), std::vector<std::string>{"draw"});
}

TEST(Gain, RandomDeckPlaceDrawsOnlyWhenThereIsAChoice) {
    for (const int pileSize : {0, 4}) {
        SCOPED_TRACE(pileSize);
        Board board = makeBoard({{"a", {{"field", {{"2", {{"card", "ally_imp"}}}}}}}});
        CardMovesController controller(board.battle);
        GameUser* player = board.battle->GetPlayer();
        // Whatever the fixture put into the pile is dropped, so that the size is exactly 0 or 4.
        player->pileCards.clear();
        for (int i = 0; i < pileSize; ++i)
            player->pileCards.push_back(
                fixture::makeCard({{"card", "ally_imp"}}, "p" + std::to_string(i)));
        // The ability's template is what asks for a random place; without it the card would go to
        // the front and be drawn.
        auto ability = abilityOf(board, "GAIN_CARD_RANDOM_DECK", "aF2");
        ActionGainCard gain(&controller, player, nullptr, ability, "ally_ogre",
                            GainCardSourceLocation::DECK);
        EXPECT_EQ(play(gain), 1);
        // An empty pile offers one place, so nothing is drawn from the random source; with four
        // cards one integer chooses the place.
        EXPECT_EQ(controller.rng->getGeneratedIntsCount(), pileSize == 0 ? 0 : 1);
        EXPECT_EQ(static_cast<int>(player->pileCards.size()), pileSize + 1);
        // A card put at a random place is not drawn: the command queue stays empty, and the end of
        // peeking is what waits.
        EXPECT_EQ(pending(*board.battle), std::vector<std::string>{"ActionStopPeeking"});
        EXPECT_TRUE(queued(controller).empty());
    }
}

TEST(Gain, UnknownCardIsWarnedAndGivesNothing) {
    Board board = makeBoard({});
    CardMovesController controller(board.battle);
    LogCapture log;
    ActionGainCard gain(&controller, board.a, nullptr, nullptr, "no_such_card",
                        GainCardSourceLocation::DEFAULT);
    // The action completes with two warnings, one for the missing card and one for the missing
    // target. No id is generated, so no card instance was made.
    EXPECT_EQ(play(gain), 1);
    EXPECT_TRUE(log.contains("Card not found with id 'no_such_card'"));
    EXPECT_TRUE(log.contains("The target was not found."));
    EXPECT_EQ(controller.rng->getGeneratedUUIDCount(), 0);
}

TEST(Copy, CopyHasTheDefinitionsStatsIsConjuredAndIsDrawn) {
    // The source is damaged down to 1 health, which is what lets the test tell the definition's
    // value from the current one.
    Board board = makeBoard(
        {{"b", {{"field", {{"2", {{"card", "ally_imp"}, {"set", {{"healthCurrent", 1}}}}}}}}}});
    CardMovesController controller(board.battle);
    ActionCopy copy(&controller);
    // The copied card stands in slot "bF2", and the copy is expected in the pile of the first side
    // passed.
    copy.Init(0, nullptr, false, board.slot("bF2"), board.a, board.b, nullptr);
    EXPECT_EQ(play(copy), 1);

    ASSERT_TRUE(copy.cardInstance);
    EXPECT_EQ(controller.rng->getGeneratedUUIDCount(), 1);
    EXPECT_TRUE(copy.cardInstance->conjured);
    // 5 is the health of the definition. A copy of the current state would show 1, the value the
    // source must still have at the end.
    EXPECT_EQ(dynamic_cast<CardInstanceAttack&>(*copy.cardInstance).healthCurrent, 5);
    EXPECT_EQ(board.a->pileCards.front(), copy.cardInstance);
    // The draw is queued ahead of the status update, and the comparison fixes that order.
    EXPECT_EQ(queued(controller), (std::vector<std::string>{"draw", "status"}));
    EXPECT_EQ(board.card<CardInstanceAttack>("bF2").healthCurrent, 1);
}

// --- steal -----------------------------------------------------------------------------------

TEST(Steal, ChampionIsRefusedAndAnAllyMovesToTheThiefsPile) {
    Board board = makeBoard({{"b", {{"field", {{"2", {{"card", "ally_imp"}}}}}}}});
    CardMovesController controller(board.battle);
    {
        // The block limits the log capture to the refused steal, so the warning cannot come from
        // the second one.
        LogCapture log;
        ActionSteal steal(&controller);
        steal.Init(0, nullptr, false, board.slot("bF0"), board.a, board.b, nullptr);
        EXPECT_EQ(play(steal), 1);
        EXPECT_TRUE(log.contains("Cannot steal the champion!."));
        // The champion stays in its slot although the action completed.
        EXPECT_TRUE(board.slot("bF0")->card);
    }
    // Held before the steal, because the slot is empty afterwards.
    const CardInstancePtr ally = board.slot("bF2")->card;
    auto steal = std::make_shared<ActionSteal>(&controller);
    steal->Init(0, nullptr, false, board.slot("bF2"), board.a, board.b, nullptr);
    EXPECT_EQ(play(*steal), 1);
    EXPECT_EQ(board.slot("bF2")->card, nullptr);
    EXPECT_FALSE(ally->inPlay);
    // The same instance moves over, not a copy, and it is no longer in play.
    EXPECT_EQ(board.a->pileCards.front(), ally);
    EXPECT_FALSE(board.a->hasRevealedCards());
    // Both steals used this controller, so a single draw also shows that the refused one queued
    // nothing.
    EXPECT_EQ(queued(controller), std::vector<std::string>{"draw"});
}

// --- peeks ---------------------------------------------------------------------------------------

TEST(Peek, SideRevealsOneCardAtATime) {
    Board board = makeBoard({});
    CardMovesController controller(board.battle);
    GameUser* player = board.battle->GetPlayer();
    // The first entry is the top of the pile, which the order of these two cards makes visible.
    player->pileCards = {fixture::makeCard({{"card", "ally_imp"}}, "top"),
                         fixture::makeCard({{"card", "ally_ogre"}}, "second")};
    // Without a given card the peek takes the top one, here the card with the id "top".
    auto first = std::make_shared<ActionPeek>(&controller, player, nullptr, false);
    EXPECT_EQ(play(*first), 1);
    ASSERT_EQ(player->GetRevealedCards().size(), 1u);
    EXPECT_EQ(player->GetRevealedCards().front()->id, "top");
    EXPECT_TRUE(called(controller.screen, "zoomCard"));

    // Names the second card outright. The side still shows one card afterwards, so the new reveal
    // has replaced the first instead of joining it.
    auto second = std::make_shared<ActionPeek>(&controller, player, player->pileCards[1], false);
    EXPECT_EQ(play(*second), 1);
    ASSERT_EQ(player->GetRevealedCards().size(), 1u);
    EXPECT_EQ(player->GetRevealedCards().front()->id, "second");
}

TEST(Peek, EnemysPeekNotRevealedToBothIsStateOnly) {
    Board board = makeBoard({});
    CardMovesController controller(board.battle);
    GameUser* opponent = board.battle->GetOpponent();
    opponent->pileCards = {fixture::makeCard({{"card", "ally_imp"}}, "top")};
    // The last argument is false, so the reveal is not for both sides: the state records it, but
    // the local screen must not receive a single call.
    auto peek = std::make_shared<ActionPeek>(&controller, opponent, nullptr, false);
    EXPECT_EQ(play(*peek), 1);
    EXPECT_TRUE(opponent->hasRevealedCards());
    EXPECT_TRUE(controller.screen.calls.empty());
}

TEST(Peek, StopPeekingEmptiesTheRevealedSlotAndShowsTheCardGoingBack) {
    Board board = makeBoard({});
    CardMovesController controller(board.battle);
    GameUser* player = board.battle->GetPlayer();
    player->pileCards = {fixture::makeCard({{"card", "ally_imp"}}, "top")};
    // Revealed directly on the side, not through a peek, so the screen calls found below come from
    // the stop action.
    player->revealCard(player->pileCards.front());
    auto stop = std::make_shared<ActionStopPeeking>(&controller, player, false);
    EXPECT_EQ(play(*stop), 1);
    EXPECT_FALSE(player->hasRevealedCards());
    EXPECT_TRUE(called(controller.screen, "RunAnimation"));

    // Starts after the first stop, so the warning must come from the run without a pile.
    LogCapture log;
    // Makes the screen report no pile for the player's side. The action is expected to warn and
    // still complete once.
    controller.screen.sidesWithoutPile = {true};
    auto noPile = std::make_shared<ActionStopPeeking>(&controller, player, true);
    EXPECT_EQ(play(*noPile), 1);
    EXPECT_TRUE(log.contains("Couldn't find user's card pile."));
}

}  // namespace
}  // namespace qm
