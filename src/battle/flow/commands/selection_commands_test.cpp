// Selections on the controller's battle: the starting-hand exchange, the revealed-card choice
// cast or drawn once per target slot, the queue's wait for a choice, and the headless screen
// answering each choice from the side's opponent, the chooser or the default.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/flow/actions/action_cast_spell.h"
#include "battle/flow/actions/action_select_revealed_card.h"
#include "battle/flow/actions/action_show_revealed_cards.h"
#include "battle/flow/actions/action_show_starting_cards_selector.h"
#include "battle/flow/battle_controller.h"
#include "battle/flow/commands/controller_battle_fixture.h"
#include "battle/flow/commands/draw_card_to_hand_slot_command.h"
#include "battle/flow/commands/wait_for_revealed_card_selection_command.h"
#include "battle/flow/game_engine.h"
#include "battle/flow/messages/game_message.h"
#include "battle/rules/state/select_card_resolver.h"
#include "core/content/battle_config.h"
#include "core/content/record_json.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

// Ten pile cards named prefix0..prefix9, top first.
Json pileOf(const std::string& prefix) {
    Json pile = Json::array();
    for (int i = 0; i < 10; ++i)
        pile.push_back({{"card", "ally_imp"}, {"id", prefix + std::to_string(i)}});
    return pile;
}

// Answers the screen's questions with the moves it is given.
class ChoosingOpponent : public Opponent {
  public:
    using Opponent::Opponent;
    // Both stay null until a test sets them, and a null move stands for a computer side that gives
    // no answer.
    GameMessagePtr starting, revealed;
    GameMessagePtr selectThreeStartingCards(GameUser*) override { return starting; }
    GameMessagePtr selectFromRevealedCards(GameUser*) override { return revealed; }
};

// Side a starts with p0 to p9 and side b with q0 to q9, so an id in a hand or pile tells both
// whose card it is and how deep it lay at the start.
struct Battle : fixture::ControllerBattle {
    Battle()
        : ControllerBattle(Json{{"a", {{"pile", pileOf("p")}}}, {"b", {{"pile", pileOf("q")}}}}) {}

    // These ask the battle which side is the player's. Tests where human or computer control
    // matters use them, while the others are content with board.a.
    GameUser* local() const { return board.battle->GetPlayer(); }
    GameUser* enemy() const { return board.battle->GetOpponent(); }
    // Messages take a shared pointer to their side, so the raw pointer is matched back to its
    // owner. Any side that is not the challenger counts as the challenged one.
    std::shared_ptr<GameUser> shared(GameUser* side) const {
        return side == board.battle->challenger.get() ? board.battle->challenger
                                                      : board.battle->challenged;
    }
    ChoosingOpponent& opponentOf(GameUser* side) {
        auto opponent = std::make_unique<ChoosingOpponent>(controller);
        // The reference is taken before the move, because the unique pointer is empty afterwards.
        // The controller then owns the opponent, so the reference holds as long as the controller
        // keeps it.
        ChoosingOpponent& ref = *opponent;
        (side == board.battle->challenger.get() ? controller.challengerOpponent
                                                : controller.challengedOpponent) =
            std::move(opponent);
        return ref;
    }
    // A null card becomes "-" instead of being skipped, so the positions in the result match those
    // in the list.
    static std::vector<std::string> ids(const std::vector<CardInstancePtr>& cards) {
        std::vector<std::string> out;
        for (const auto& c : cards)
            out.push_back(c ? c->id : "-");
        return out;
    }
    // Empty slots are skipped, so the result shows the order and number of the cards held but not
    // their slot indexes.
    static std::vector<std::string> handIds(const GameUser& side) {
        std::vector<std::string> out;
        for (const auto& slot : side.cardsInHand)
            if (slot && slot->card)
                out.push_back(slot->card->id);
        return out;
    }
    // Reveals the cards to the side with a resolver of that kind aimed at `targets` enemy slots.
    std::shared_ptr<SelectCardResolver> reveal(GameUser* side, std::vector<CardInstancePtr> cards,
                                               SelectCardResolverType type, int targets,
                                               AbilityTemplateName templateName) {
        auto resolver = std::make_shared<SelectCardResolver>();
        resolver->type = type;
        resolver->effectOwnerId = "source";
        resolver->templateName = templateName;
        GameUser* other = board.battle->GetEnemy(side->userId());
        // Targets begin at index 1 of the other side's slots: three targets are slots 1, 2 and 3,
        // and slot 0 is never aimed at.
        for (int i = 0; i < targets; ++i)
            resolver->targetSlots.push_back(other->slots[static_cast<std::size_t>(i + 1)]);
        side->revealCards(cards, resolver);
        return resolver;
    }
    // Hands in the choice but does not play its outcome. A test can therefore look at the waiting
    // actions and commands first, and calls playQueue when it needs their effects.
    void choose(GameUser* side, const CardInstancePtr& card) {
        const GameParameters parameters{card};
        GameEngine::ExecuteAction(controller, ActionType::SELECT_REVEALED_CARD, side->user.get(),
                                  *board.battle, &parameters);
    }
};

TEST(StartingHandTest, DiscardedCardsGoUnderThePileAndThreeDrawsRefillTheHand) {
    struct Case {
        std::vector<int> discarded;
        std::vector<std::string> hand;
        std::vector<std::string> pile;
    };
    // In the first case p0 and p2 go to the bottom in that order, and p3 and p4 take their places
    // around p1, which stays in the middle. In the third case the order of the list decides: p3
    // replaces p1, p4 replaces p0 and p5 replaces p2, so the hand reads p4, p3, p5 and the pile
    // ends with p1, p0, p2.
    const Case cases[] = {
        {{0, 2}, {"p3", "p1", "p4"}, {"p5", "p6", "p7", "p8", "p9", "p0", "p2"}},
        {{}, {"p0", "p1", "p2"}, {"p3", "p4", "p5", "p6", "p7", "p8", "p9"}},
        {{1, 0, 2}, {"p4", "p3", "p5"}, {"p6", "p7", "p8", "p9", "p1", "p0", "p2"}},
    };
    for (const Case& c : cases) {
        Battle battle;
        GameUser* side = battle.board.a;
        // The discards are the pile's own instances and not look-alikes, as the three offered
        // cards still lie on top of the pile when the choice is made.
        std::vector<CardInstancePtr> discarded;
        for (int index : c.discarded)
            discarded.push_back(side->pileCards[static_cast<std::size_t>(index)]);
        const GameParameters parameters{discarded};

        GameEngine::ExecuteAction(battle.controller, ActionType::SELECT_STARTING_CARDS,
                                  side->user.get(), *battle.board.battle, &parameters);
        ASSERT_TRUE(battle.playQueue());

        EXPECT_EQ(Battle::handIds(*side), c.hand);
        EXPECT_EQ(Battle::ids(side->pileCards), c.pile);
        EXPECT_TRUE(side->cardsDrawn);
        const auto& calls = battle.screen.calls;
        // Without a match this search yields the end of the calls, which is not before any
        // position, so a missing hide call also fails the order check below.
        const auto hidden =
            std::find(calls.begin(), calls.end(),
                      "hideStartingCardsSelector(" +
                          std::string(side->isPlayer() ? "player" : "opponent") + ")");
        // Searching backwards from position 0 can match only at the start of the string, so this
        // is a prefix test that ignores the arguments recorded after the name.
        const auto firstDraw = std::find_if(calls.begin(), calls.end(), [](const std::string& s) {
            return s.rfind("StartDrawCardAnimation", 0) == 0;
        });
        EXPECT_TRUE(hidden < firstDraw) << "the selection plays before the draws";
    }
}

TEST(RevealedCardTest, ChoiceIsCastOrDrawnOncePerTargetSlotTheChosenCardFirst) {
    struct Case {
        const char* name;
        SelectCardResolverType type;
        const char* card;
        int targets;
        AbilityTemplateName templateName;
        bool slowZoom;
    };
    // A choice to play is checked through the waiting actions and a choice to draw through the
    // queued commands. The curse row differs from the first in its template, which is what turns
    // the slow zoom on.
    const Case cases[] = {
        {"play three", SelectCardResolverType::PLAY, "spell_bolt", 3, AbilityTemplateName::CONJURE,
         false},
        {"play a curse", SelectCardResolverType::PLAY, "spell_bolt", 1, AbilityTemplateName::CURSE,
         true},
        {"draw two", SelectCardResolverType::DRAW, "spell_bolt", 2, AbilityTemplateName::CONJURE,
         false},
    };
    for (const Case& c : cases) {
        Battle battle;
        GameUser* side = battle.board.a;
        auto chosen = fixture::makeCard({{"card", c.card}, {"id", "pick"}}, "pick");
        auto other = fixture::makeCard({{"card", c.card}, {"id", "other"}}, "other");
        auto resolver = battle.reveal(side, {chosen, other}, c.type, c.targets, c.templateName);
        // Drops whatever revealing the cards has put into the list, so that the front action
        // checked below comes from the choice itself.
        battle.board.battle->actions.clear();

        battle.choose(side, chosen);

        auto& actions = battle.board.battle->actions;
        ASSERT_FALSE(actions.empty()) << c.name;
        auto* selection = dynamic_cast<ActionSelectRevealedCard*>(actions.front().get());
        ASSERT_NE(selection, nullptr) << c.name;
        EXPECT_EQ(selection->cardInstance, chosen);
        EXPECT_EQ(selection->effectOwnerId, "source");
        std::vector<CardInstancePtr> used;
        if (c.type == SelectCardResolverType::PLAY) {
            // One selection action comes first and one cast per target follows: three targets give
            // four actions, with the cast for target i at index i + 1.
            ASSERT_EQ(actions.size(), 1u + static_cast<std::size_t>(c.targets)) << c.name;
            for (int i = 0; i < c.targets; ++i) {
                auto* cast =
                    dynamic_cast<ActionCastSpell*>(actions[static_cast<std::size_t>(i + 1)].get());
                ASSERT_NE(cast, nullptr) << c.name;
                EXPECT_EQ(cast->targetSlot, resolver->targetSlots[static_cast<std::size_t>(i)]);
                EXPECT_FALSE(cast->castedByUser);
                EXPECT_EQ(cast->slowZoom, c.slowZoom) << c.name;
                used.push_back(cast->cardInstanceSpell);
            }
        } else {
            // The draws are counted before playQueue, while they still wait in the queue. The two
            // flags tell them from normal draws.
            const auto& queue = battle.controller.serviceHandler.queue();
            const auto draws = std::count_if(queue.begin(), queue.end(), [](const auto& command) {
                auto* draw = dynamic_cast<DrawCardToHandSlotCommand*>(command.get());
                return draw && !draw->normalDrawing && draw->peekIfNoSpace;
            });
            EXPECT_EQ(draws, c.targets) << c.name;
            // The chosen card and its copies are already on top of the pile at this point, ahead
            // of p0. With two targets the first two pile cards are therefore "pick" and one copy,
            // and they must be saved before the draws remove them.
            used.assign(side->pileCards.begin(), side->pileCards.begin() + c.targets);
            ASSERT_TRUE(battle.playQueue());
            EXPECT_EQ(Battle::handIds(*side), Battle::ids(used)) << c.name;
            EXPECT_FALSE(side->selectCardResolver) << c.name;
        }
        ASSERT_EQ(used.size(), static_cast<std::size_t>(c.targets));
        EXPECT_EQ(used[0], chosen) << c.name;
        // Comparing with the chosen card and with the previous one covers every pair for up to
        // three cards: the third is checked against the first and the second. A table row with
        // four targets would need a fuller comparison.
        for (std::size_t i = 1; i < used.size(); ++i) {
            EXPECT_NE(used[i]->id, chosen->id) << c.name;
            EXPECT_NE(used[i]->id, used[i - 1]->id) << c.name;
            EXPECT_EQ(used[i]->card->name, chosen->card->name) << c.name;
        }
    }
}

TEST(RevealedCardTest, PlayRefusesAnythingButASpellAndStillClosesTheChoice) {
    Battle battle;
    GameUser* side = battle.board.a;
    auto ally = fixture::makeCard({{"card", "ally_imp"}, {"id", "pick"}}, "pick");
    // Two targets are set on purpose, so that a refusal which still handled the targets would show
    // up as extra actions.
    battle.reveal(side, {ally}, SelectCardResolverType::PLAY, 2, AbilityTemplateName::CONJURE);
    battle.board.battle->actions.clear();
    // The capture has to exist before the choice is made, because the refusal is logged during
    // that call.
    engine::LogCapture log;

    battle.choose(side, ally);

    EXPECT_TRUE(log.contains(
        "Invalid card selected for play. Card 'Imp' is of type ALLY, was expecting a SPELL."));
    // The one action left is the selection: neither target got a cast, yet playing that action
    // ends the choice and clears the revealed cards.
    ASSERT_EQ(battle.board.battle->actions.size(), 1u);
    ASSERT_TRUE(battle.playQueue());
    EXPECT_FALSE(side->isSelectingCards());
    EXPECT_FALSE(side->hasRevealedCards());
}

// A screen whose selector waits for the player.
class WaitingScreen : public HeadlessBattleScreen {
  public:
    // The callbacks are stored instead of called, so the test decides when each stage of the wait
    // ends.
    std::function<void()> selectorFinished, selectionDone;
    bool doCardSelection(const GameUser&, std::function<void()> callback) override {
        selectorFinished = std::move(callback);
        // True makes the command wait for its callbacks. The test below relies on this, since the
        // command would otherwise have no reason to stay unfinished after Execute.
        return true;
    }
    void waitForCardSelection(const GameUser&, std::function<void()> callback) override {
        selectionDone = std::move(callback);
    }
};

TEST(RevealedCardTest, WaitHoldsTheQueueUntilTheSelectorIsDone) {
    Battle battle;
    WaitingScreen screen;
    WaitForRevealedCardSelectionCommand wait(battle.controller, battle.board.a);
    // The command is run by hand and outside the queue, so it is given its view directly.
    wait.battleView = &screen;
    EXPECT_TRUE(wait.waitsForRevealedCardSelection());

    wait.Execute();
    EXPECT_FALSE(wait.IsFinished());
    ASSERT_TRUE(screen.selectorFinished);
    // The wait has two stages. The end of the selector leaves the command unfinished and leads to
    // waitForCardSelection, and it is that second callback which finishes the command.
    screen.selectorFinished();
    EXPECT_FALSE(wait.IsFinished());
    ASSERT_TRUE(screen.selectionDone);
    screen.selectionDone();
    EXPECT_TRUE(wait.IsFinished());
}

TEST(HeadlessSelectionTest, ChoiceComesFromTheComputerSideThenTheChooserThenTheDefault) {
    struct Case {
        const char* name;
        bool localSide;
        bool autoplay;
        int opponentPick;  // index into the revealed cards; -1: no answer
        int chooserPick;   // -1: no chooser
        int expected;      // -1: not answered here
        bool serverBattle = false;
    };
    // Index 0 is card x and index 1 is card y. Where both could answer, the two picks differ, so
    // the result shows who was asked: in the first row the computer picks y and the chooser x, and
    // y is expected. In the fourth row the computer's y must be ignored and the default x taken.
    const Case cases[] = {
        {"computer side answers first", false, false, 1, 0, 1},
        {"computer without answer: chooser", false, false, -1, 1, 1},
        {"human side: chooser, computer not asked", true, false, 0, 1, 1},
        {"human side without chooser: first card", true, false, 1, -1, 0},
        {"human under autoplay: computer", true, true, 1, 0, 1},
        {"remote player of a server battle", false, false, 1, 0, -1, true},
    };
    for (const Case& c : cases) {
        Battle battle;
        GameUser* side = c.localSide ? battle.local() : battle.enemy();
        battle.screen.autoplay = c.autoplay;
        // With the local engine off, a side that is not the local player belongs to a remote
        // player, so the last row expects no answer even though both an opponent and a chooser
        // have one ready.
        battle.controller.useLocalEngine = !c.serverBattle;
        const std::vector<CardInstancePtr> revealed = {
            fixture::makeCard({{"card", "spell_bolt"}, {"id", "x"}}, "x"),
            fixture::makeCard({{"card", "spell_bolt"}, {"id", "y"}}, "y")};
        battle.reveal(side, revealed, SelectCardResolverType::DRAW, 1,
                      AbilityTemplateName::CONJURE);
        // The opponent and the chooser are set up before the show action and the wait command run,
        // because the choice is made within those two steps.
        ChoosingOpponent& opponent = battle.opponentOf(side);
        if (c.opponentPick >= 0)
            opponent.revealed = std::make_shared<GameMessage>(
                battle.shared(side), GameMessageType::SELECT_SPELL,
                revealed[static_cast<std::size_t>(c.opponentPick)], nullptr);
        // The chooser captures the revealed cards by reference, which works because they live
        // until the end of the loop body, while the pick is copied into the lambda.
        if (c.chooserPick >= 0)
            battle.screen.revealedCardChooser = [&revealed, pick = c.chooserPick](const GameUser&) {
                return revealed[static_cast<std::size_t>(pick)];
            };
        ActionShowRevealedCards show(&battle.controller);
        show.Init(side);
        show.StartAction();
        WaitForRevealedCardSelectionCommand wait(battle.controller, side);
        engine::LogCapture log;

        wait.Execute();

        EXPECT_TRUE(wait.IsFinished()) << c.name;
        // Expected for each row, the unanswered one included: the wait does not hold the queue
        // open for a selection that no selector on this screen will deliver.
        EXPECT_TRUE(log.contains("Finished early because selection was handled by the AI."));
        // For the remote player the wait ends without a move, and the side stays in its selecting
        // state.
        if (c.expected < 0) {
            EXPECT_TRUE(battle.screen.selectionMoves.empty()) << c.name;
            EXPECT_TRUE(side->isSelectingCards()) << c.name;
            continue;
        }
        // Exactly one move, so showing the cards and waiting for them must not both answer the
        // same choice.
        ASSERT_EQ(battle.screen.selectionMoves.size(), 1u) << c.name;
        EXPECT_EQ(battle.screen.selectionMoves[0]->cardInstance,
                  revealed[static_cast<std::size_t>(c.expected)])
            << c.name;
        ASSERT_TRUE(battle.playQueue());
        EXPECT_FALSE(side->isSelectingCards()) << c.name;
        // With a single target slot no copy is made, so the hand holds just the chosen card under
        // its own id.
        EXPECT_EQ(Battle::handIds(*side),
                  std::vector<std::string>{revealed[static_cast<std::size_t>(c.expected)]->id})
            << c.name;
    }
}

TEST(HeadlessSelectionTest, StartingCardsAreAnsweredAtOnceSoTheHandIsComplete) {
    struct Case {
        const char* name;
        bool localSide;
        bool opponentAnswers;
        bool chooserSet;
        std::size_t discarded;  // the pile index of the card that ends at the bottom
    };
    // The computer discards pile card 1 and the chooser pile card 0, so the last id names who
    // answered; the first row sets both and expects the computer's. With neither, nothing is
    // discarded, and the tenth card at index 9 stays at the bottom.
    const Case cases[] = {
        {"computer side", false, true, true, 1},
        {"human side with chooser", true, true, true, 0},
        {"human side keeps its cards", true, false, false, 9},
    };
    for (const Case& c : cases) {
        Battle battle;
        GameUser* side = c.localSide ? battle.local() : battle.enemy();
        // The id is read before anything plays, because the exchange reorders the pile and the
        // index would then point at another card.
        const std::string bottom = side->pileCards[c.discarded]->id;
        ChoosingOpponent& opponent = battle.opponentOf(side);
        if (c.opponentAnswers)
            opponent.starting = std::make_shared<GameMessage>(
                battle.shared(side), GameMessageType::SELECT_STARTING_CARDS,
                std::vector<CardInstancePtr>{side->pileCards[1]});
        if (c.chooserSet)
            battle.screen.startingCardsChooser = [](const GameUser& chooser) {
                return std::vector<CardInstancePtr>{chooser.pileCards[0]};
            };
        ActionShowStartingCardsSelector show(&battle.controller, side);
        show.StartAction();
        ASSERT_TRUE(battle.playQueue());

        EXPECT_TRUE(side->cardsDrawn) << c.name;
        EXPECT_EQ(Battle::handIds(*side).size(), 3u) << c.name;
        EXPECT_EQ(side->pileCards.back()->id, bottom) << c.name;
    }
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

TEST(HeadlessSelectionTest, BattleStartingWithAChoiceOfStartingCardsReachesItsFirstTurn) {
    engine::testing::TestWorld world;
    auto* host = world.engine.createObject("Battle")->addComponent<FlowTaskHost>();
    HeadlessBattleScreen screen{host};
    fixture::Board board =
        fixture::makeBoard(Json{{"a", {{"pile", pileOf("p")}}}, {"b", {{"pile", pileOf("q")}}}});
    // The draw behaviour has to be set before init, which hands the battle to the controller and
    // so to the flow that reads the setting.
    board.battle->config = std::make_shared<BattleConfig>(
        fromJson<BattleConfig>(Json{{"_drawBehaviour", {{"onBattleStart", "SELECT_THREE"}}}}));
    BattleController controller;
    controller.init(&screen, board.battle, true);
    // At most 600 steps of a sixtieth of a second, which is ten seconds of engine time. The loop
    // stops early at the first turn, and the state check after it fails for a battle that got
    // stuck on the way.
    for (int i = 0; i < 600 && controller.GetBattleState() != BattleState::STATE_PLAY_TURN; ++i)
        world.engine.step(1.0 / 60);

    EXPECT_EQ(controller.GetBattleState(), BattleState::STATE_PLAY_TURN);
    // One move for each side: both starting hands were answered, and neither was answered twice.
    EXPECT_EQ(screen.selectionMoves.size(), 2u);
    for (GameUser* side : {board.a, board.b}) {
        EXPECT_TRUE(side->cardsDrawn);
        // At least three and not exactly three, because a side whose turn has begun may already
        // hold a further card.
        EXPECT_GE(Battle::handIds(*side).size(), 3u);
    }
}

}  // namespace
}  // namespace qm
