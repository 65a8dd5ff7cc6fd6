// The draw service, the draw commands and the draw actions on small boards, run through the
// battle controller's real queue and playback.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/flow/actions/action_animate_card_to_hand_slot.h"
#include "battle/flow/actions/action_draw_card_to_hand_slot.h"
#include "battle/flow/actions/action_open_void.h"
#include "battle/flow/actions/action_show_starting_cards_selector.h"
#include "battle/flow/battle_controller.h"
#include "battle/flow/commands/add_action_command.h"
#include "battle/flow/commands/draw_card_to_hand_slot_command.h"
#include "battle/flow/commands/draw_cards_command.h"
#include "battle/flow/commands/game_command_factory.h"
#include "battle/flow/commands/run_ability_command.h"
#include "battle/flow/commands/run_card_slot_abilities_command.h"
#include "battle/flow/commands/void_draw_command.h"
#include "battle/flow/draw_service.h"
#include "battle/flow/rules_fixture.h"
#include "battle/flow/view/headless_battle_screen.h"
#include "core/content/record_json.h"
#include "engine/log_capture.h"
#include "engine/test_support.h"

namespace qm {
namespace {

// Only the keys given here are set; a test that needs more, such as roundBehaviours, adds them to
// the result.
Json drawBehaviour(bool drawFromVoid, const std::string& onEmptyDeck,
                   const std::string& voidDamageType = "FIXED_5") {
    return {{"drawFromVoid", drawFromVoid},
            {"onEmptyDeck", onEmptyDeck},
            {"voidDamageType", voidDamageType}};
}

// The entries carry no ids, so tests that check a certain card use the ids the board builder
// assigns, such as apile0.
Json cards(int n, const std::string& card = "ally_imp") {
    Json list = Json::array();
    for (int i = 0; i < n; ++i)
        list.push_back({{"card", card}});
    return list;
}

// Each test calls setUp before anything else, and may call it again in a loop to start afresh on a
// new board. draw and run then drive the queue to its end, while tests that look at queued
// commands call the code under test directly.
class DrawTest : public ::testing::Test {
  protected:
    // Member order matters: the host is created from the world and the screen from the host.
    // Destruction runs the other way, so the controller goes before the board and the world.
    engine::testing::TestWorld world;
    FlowTaskHost* host = world.engine.createObject("Battle")->addComponent<FlowTaskHost>();
    HeadlessBattleScreen screen{host};
    fixture::Board board;
    BattleController ctl;
    GameUser* a = nullptr;

    // A null behaviour leaves the board's own config in place.
    void setUp(const Json& spec, const Json& behaviour = nullptr) {
        board = fixture::makeBoard(spec);
        if (!behaviour.is_null())
            board.battle->config = std::make_shared<BattleConfig>(
                fromJson<BattleConfig>(Json{{"idString", "cfg"}, {"_drawBehaviour", behaviour}}));
        // Without a battle the controller's flow takes no step; the test's battle comes after.
        ctl.init(&screen, nullptr, true);
        // The flow and the queue left by init are dropped before the test's battle is attached, so
        // only commands from the test are found in the queue.
        ctl.battleFlow.reset();
        ctl.serviceHandler.clearQueue();
        ctl.gameInstance = board.battle;
        // A new generator for each board makes randomValues count from zero in each pass of a
        // loop.
        ctl.rng = std::make_unique<RNGGenerator>(*board.battle, true);
        a = board.a;
    }
    int randomValues() const { return ctl.rng->getGeneratedIntsCount(); }
    // Steps at most 600 frames, ten seconds of battle time at 1/60, so a queue that never becomes
    // idle ends in failed expectations instead of a hanging test.
    void run() {
        ctl.serviceHandler.executeCommands();
        for (int i = 0; i < 600 && !ctl.serviceHandler.IsIdle(); ++i)
            world.engine.step(1.0 / 60);
    }
    // The full path of one draw: command, actions and playback. Afterwards health, hand and screen
    // calls can be checked.
    void draw(GameUser* side) {
        ctl.InsertCommand(ctl.DrawCardToHandSlotCommand(side), board.battle.get());
        run();
    }
    static std::vector<std::string> ids(const std::vector<CardInstancePtr>& list) {
        std::vector<std::string> out;
        for (const auto& c : list)
            out.push_back(c->id);
        return out;
    }
    // In slot order, with empty slots left out, so the size is the number of cards held.
    static std::vector<std::string> hand(const GameUser* side) {
        std::vector<std::string> out;
        for (const auto& slot : side->cardsInHand)
            if (slot->card)
                out.push_back(slot->card->id);
        return out;
    }
    // Every card of the side, wherever it is: a card is in exactly one zone.
    static std::vector<std::string> allCards(const GameUser* side) {
        std::vector<std::string> out = ids(side->pileCards);
        for (const auto& id : ids(side->graveyard))
            out.push_back(id);
        for (const auto& id : hand(side))
            out.push_back(id);
        // Sorted, so a comparison checks which cards exist and not where they are.
        std::sort(out.begin(), out.end());
        return out;
    }
    int championHealth(const GameUser* side) const { return side->champion()->healthCurrent; }
    // Counts by prefix because the recorded calls carry their arguments, as in
    // "playSound(battle_card_deal1".
    int count(const std::string& prefix) const {
        return static_cast<int>(
            std::count_if(screen.calls.begin(), screen.calls.end(),
                          [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }
};

// --- random values ---------------------------------------------------------------------------

TEST_F(DrawTest, ShufflingDrawsOneValueLessThanTheCardsAndKeepsEveryCard) {
    // Covers the edges too: an empty pile expects max(0, -1) = 0 values and a single card also 0,
    // while seven cards expect 6.
    for (int n : {0, 1, 2, 3, 7}) {
        SCOPED_TRACE(n);
        setUp({{"a", {{"pile", cards(n)}}}});
        auto before = ids(a->pileCards);
        DrawService::ShufflePile(ctl, *a);
        EXPECT_EQ(randomValues(), std::max(0, n - 1));
        auto after = ids(a->pileCards);
        // The order may differ after a shuffle; sorting both lists checks only that no card was
        // lost or doubled.
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, before);
    }
}

TEST_F(DrawTest, ReshuffleRefillsOnlyAnEmptyPile) {
    struct Case {
        int pile, graveyard, values, pileAfter;
    };
    // Three void cards need two values, since the last pick has no alternative. With two cards in
    // the pile nothing moves: the pile stays at 2 and the void at 2 + 3 - 2 = 3.
    for (const Case& c : {Case{0, 3, 2, 3}, Case{0, 1, 0, 1}, Case{2, 3, 0, 2}, Case{0, 0, 0, 0}}) {
        // Packs both counts into one number, so 23 means two pile cards and three void cards.
        SCOPED_TRACE(c.pile * 10 + c.graveyard);
        setUp({{"a", {{"pile", cards(c.pile)}, {"void", cards(c.graveyard)}}}});
        DrawService::ReshuffleGraveyard(ctl, *a);
        EXPECT_EQ(randomValues(), c.values);
        EXPECT_EQ(static_cast<int>(a->pileCards.size()), c.pileAfter);
        EXPECT_EQ(static_cast<int>(a->graveyard.size()), c.pile + c.graveyard - c.pileAfter);
    }
}

TEST_F(DrawTest, ShuffleOnAnEmptyPileDrawsTwoValuesForThreeVoidCardsThenTheTopCard) {
    setUp({{"a", {{"void", cards(3)}}}}, drawBehaviour(false, "SHUFFLE"));
    const auto card = DrawService::drawCard(ctl, *board.battle, *a, std::nullopt);
    ASSERT_TRUE(card);
    // Two values are spent on the shuffle and none on the draw, as the card is then simply the
    // front of the pile. Two cards are left there.
    EXPECT_EQ(randomValues(), 2);
    EXPECT_EQ(a->pileCards.size(), 2u);
    EXPECT_TRUE(a->graveyard.empty());
    // The card passed through the pile, so it isn't marked as a draw from the void although it
    // came from there.
    EXPECT_FALSE(card->drawVoidDamage);
}

TEST_F(DrawTest, TheDrawSoundUsesNoBattleValue) {
    setUp({{"a", {{"pile", cards(2)}}}});
    screen.missingCardViews = {"apile0", "apile1"};
    draw(a);
    EXPECT_EQ(hand(a), std::vector<std::string>{"apile0"});
    // One of several deal sounds is played, but choosing it must not touch the battle's generator,
    // or the presentation would change the game's random sequence.
    EXPECT_EQ(randomValues(), 0);
    const int sounds = count("playSound(battle_card_deal1") + count("playSound(battle_card_deal2") +
                       count("playSound(battle_card_deal3");
    EXPECT_GE(sounds, 1);
    // Equality with the total shows that no sound other than the three variants was played.
    EXPECT_EQ(sounds, count("playSound("));
}

// --- taking cards ----------------------------------------------------------------------------

TEST_F(DrawTest, PullCardTakesTheIndexOrTheFirstCardOfTheNamedDefinition) {
    struct Case {
        int index;
        std::optional<std::string> specific;
        std::string taken;  // empty: none
    };
    // A name beats the index (0 with "Ogre" gives c1, the first of two), an unknown name falls
    // back to the index, and both 3 and -1 lie outside a list of three.
    const std::vector<Case> cases = {{0, std::nullopt, "c0"}, {2, std::nullopt, "c2"},
                                     {0, "Ogre", "c1"},       {2, "Nobody", "c2"},
                                     {3, std::nullopt, ""},   {-1, std::nullopt, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        setUp({{"a",
                {{"pile",
                  {{{"card", "ally_imp"}, {"id", "c0"}},
                   {{"card", "ally_ogre"}, {"id", "c1"}},
                   {{"card", "ally_ogre"}, {"id", "c2"}}}}}}});
        // Capturing starts after the setup, just before the call whose message is checked.
        engine::LogCapture log;
        const auto card = DrawService::pullCard(a->pileCards, c.index, c.specific);
        EXPECT_EQ(card ? card->id : "", c.taken);
        EXPECT_EQ(a->pileCards.size(), c.taken.empty() ? 3u : 2u);
        const auto lines = log.lines();
        const std::string error = "Tried to draw card at index " + std::to_string(c.index) +
                                  " when there are only 3 cards.";
        // The error must appear exactly when no card was taken, so a successful pull that logs it
        // fails as well.
        EXPECT_EQ(
            std::any_of(lines.begin(), lines.end(),
                        [&](const std::string& l) { return l.find(error) != std::string::npos; }),
            c.taken.empty());
    }
}

TEST_F(DrawTest, DrawStepActionsQueueTheirDraws) {
    struct Case {
        std::string action;
        int handCards;
        int queuedDraws;
        bool cardsDrawn;
    };
    // DRAW_FULL_CARDS with five cards queues 8 - 5 = 3 draws. DRAW_THREE_CARDS ignores free slots:
    // with seven cards it still queues three, of which one fits.
    for (const Case& c : {Case{"DRAW_FULL_CARDS", 5, 3, true}, Case{"DRAW_THREE_CARDS", 7, 3, true},
                          Case{"DRAW_ONE_CARD", 0, 1, true}, Case{"DRAW_FREE_CARD", 0, 1, true},
                          Case{"DO_NOTHING", 0, 0, true}, Case{"END_OF_DAYS", 0, 0, true},
                          Case{"SELECT_THREE", 0, 0, false}}) {
        SCOPED_TRACE(c.action);
        Json handSpec = Json::object();
        for (int i = 0; i < c.handCards; ++i)
            handSpec[std::to_string(i)] = {{"card", "ally_imp"}};
        Json behaviour = drawBehaviour(false, "DO_NOTHING");
        // The action applies to round 1 only, which is why the battle's turn is set to 1 below.
        behaviour["roundBehaviours"] = {
            {{"from", 1}, {"to", 1}, {"drawAction", c.action}, {"tillEnd", true}}};
        setUp({{"a", {{"hand", handSpec}, {"pile", cards(8)}}}}, behaviour);
        board.battle->actualTurn = 1;
        DrawCardsCommand step;
        // Called directly instead of through the queue, so the draws it queues can be counted
        // before any of them executes.
        step.DoCommand(ctl, a->user.get(), *board.battle, nullptr);
        int draws = 0;
        // The comparison adds 1 for a draw command and 0 for any other command.
        for (const auto& command : ctl.serviceHandler.queue())
            draws += dynamic_cast<DrawCardToHandSlotCommand*>(command.get()) != nullptr;
        EXPECT_EQ(draws, c.queuedDraws);
        // SELECT_THREE is the one row that leaves the flag unset after the step; even the actions
        // that draw nothing set it.
        EXPECT_EQ(a->cardsDrawn, c.cardsDrawn);
        // The selector is looked for among the battle's actions, because selectThree adds an
        // action and queues no command.
        const bool selector = std::any_of(
            board.battle->actions.begin(), board.battle->actions.end(), [](const auto& action) {
                return dynamic_cast<ActionShowStartingCardsSelector*>(action.get());
            });
        EXPECT_EQ(selector, c.action == "SELECT_THREE");
        run();
        // Draws beyond the eighth hand slot add nothing, so 7 + 3 still ends at 8.
        EXPECT_EQ(static_cast<int>(hand(a).size()), std::min(8, c.handCards + c.queuedDraws));
    }
}

// Checks the concrete class behind each factory result, since the callers see only the base type.
TEST_F(DrawTest, TheRulesStepsOfTheDrawAreBuiltByTheFactory) {
    setUp({});
    EXPECT_TRUE(dynamic_cast<DrawCardsCommand*>(
        GameCommandFactory::GetCommand(ActionType::DRAW_CARDS, ctl).get()));
    EXPECT_TRUE(dynamic_cast<DrawMechanicsCommand*>(
        GameCommandFactory::GetCommand(ActionType::DRAW_MECHANICS, ctl).get()));
    EXPECT_TRUE(dynamic_cast<DrawCardToHandSlotCommand*>(ctl.DrawCardToHandSlotCommand(a).get()));
    EXPECT_TRUE(dynamic_cast<VoidDrawCommand*>(ctl.VoidDrawCommand(a, nullptr).get()));
}

TEST_F(DrawTest, AFullHandDrawsNothingAndKeepsThePile) {
    Json handSpec = Json::object();
    // Eight cards fill the hand, so the draw must end with both pile cards still in the pile.
    for (int i = 0; i < 8; ++i)
        handSpec[std::to_string(i)] = {{"card", "ally_imp"}};
    setUp({{"a", {{"hand", handSpec}, {"pile", cards(2)}}}});
    draw(a);
    EXPECT_EQ(a->pileCards.size(), 2u);
}

// A card the draw action refuses goes back where it was taken from.
TEST_F(DrawTest, ARefusedCardReturnsToItsZone) {
    // Run once for each source, because the drawn card itself has to carry enough to find its way
    // back to the pile or to the void.
    for (bool fromVoid : {false, true}) {
        SCOPED_TRACE(fromVoid);
        setUp({{"a", {{"pile", cards(fromVoid ? 0 : 2)}, {"void", cards(fromVoid ? 2 : 0)}}}},
              drawBehaviour(fromVoid, "DO_NOTHING"));
        const auto before = allCards(a);
        // From here until the action plays, the card is in no list. A refusal that forgot it would
        // lose it for good.
        const auto card = DrawService::drawCard(ctl, *board.battle, *a, std::nullopt);
        ASSERT_TRUE(card);
        // The hand fills up before the draw action plays.
        for (int i = 0; i < 8; ++i)
            board.battle->AddCardToSlot(
                fixture::makeCard({{"card", "ally_imp"}}, "x" + std::to_string(i)),
                board.battle->getHandSlotType(a), i);
        ActionDrawCardToHandSlot action(&ctl, a, card);
        action.StartAction();
        // Gathers pile and void only; the hand now holds the eight filler cards, which allCards
        // would include.
        auto after = ids(a->pileCards);
        for (const auto& id : ids(a->graveyard))
            after.push_back(id);
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, before);
        EXPECT_EQ(fromVoid ? a->graveyard.size() : a->pileCards.size(), 2u);
        // A refused pile card must be back at the front, so the next draw finds the same card. For
        // the void only membership is checked, as draws from there are random anyway.
        if (!fromVoid) {
            EXPECT_EQ(a->pileCards.front(), card);
        }
    }
}

// The draw-time abilities run before the arrival is shown only for a card with on-draw effects.
TEST_F(DrawTest, TheDrawActionOrdersAbilitiesAndArrival) {
    // queue holds the expected labels in order. arrivalPlaysNext tells whether the arrival is
    // already the battle's first action instead of waiting in the queue.
    struct Case {
        const char* name;
        const char* timing;  // the card's ability, none when empty
        bool inGraveyard;
        bool normalDrawing;
        std::vector<std::string> queue;
        bool arrivalPlaysNext;
    };
    // A plain card arrives at once. With a draw-time ability the arrival is queued behind it, and
    // a card from the void runs CARD_EXIT_VOID before that. A draw outside the rules skips both
    // the SURFACE step and DRAW_CARDS.
    const std::vector<Case> cases = {
        {"plain", "", false, true, {"DRAW_CARDS", "slot ENTERED_HAND", "CARD_ENTER_HAND"}, true},
        {"surface",
         "SURFACE",
         false,
         true,
         {"slot SURFACE", "arrival", "DRAW_CARDS", "slot ENTERED_HAND", "CARD_ENTER_HAND"},
         false},
        {"from the void",
         "SURFACE_VOID",
         true,
         true,
         {"slot CARD_EXIT_VOID", "slot SURFACE_VOID", "arrival", "DRAW_CARDS", "slot ENTERED_HAND",
          "CARD_ENTER_HAND"},
         false},
        {"not a rules draw",
         "SURFACE",
         false,
         false,
         {"slot ENTERED_HAND", "CARD_ENTER_HAND"},
         true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setUp({});
        auto card = fixture::makeCard(
            {{"card", "ally_imp"}, {"set", {{"inGraveyard", c.inGraveyard}}}}, "drawn");
        // An empty timing string ends at its first character, so the plain row gets no ability.
        if (*c.timing)
            card->AddAbilityInstances({std::make_shared<Ability>(fromJson<Ability>(
                Json{{"name", "Rise"}, {"templateName", "DAMAGE"}, {"executionTime", c.timing}}))});
        ActionDrawCardToHandSlot action(&ctl, a, card);
        action.normalDrawing = c.normalDrawing;
        // Only the start of the action runs and the queue isn't executed, so the order can be read
        // as it was built.
        action.StartAction();
        std::vector<std::string> queued;
        // Turns the queue into labels. Commands of other types are passed over, so steps that only
        // play actions don't have to be listed in the table.
        for (const auto& command : ctl.serviceHandler.queue()) {
            if (auto* slot = dynamic_cast<RunCardSlotAbilitiesCommand*>(command.get()))
                queued.push_back("slot " + std::string(enumName(slot->executionTime)));
            else if (auto* run = dynamic_cast<RunAbilityCommand*>(command.get()))
                queued.push_back(std::string(enumName(run->executionTime)));
            else if (auto* add = dynamic_cast<AddActionCommand*>(command.get()))
                queued.push_back(dynamic_cast<ActionAnimateCardToHandSlot*>(add->action.get())
                                     ? "arrival"
                                     : "other action");
        }
        EXPECT_EQ(queued, c.queue);
        const auto& pending = board.battle->actions;
        // The emptiness check has to come first, as front on an empty list is undefined.
        EXPECT_EQ(
            !pending.empty() && dynamic_cast<ActionAnimateCardToHandSlot*>(pending.front().get()),
            c.arrivalPlaysNext);
        // The card is already in the hand before any queued step runs, and its void mark is
        // cleared even for the card that came from the void.
        EXPECT_EQ(hand(a), std::vector<std::string>{"drawn"});
        EXPECT_FALSE(card->inGraveyard);
    }
}

// --- the void --------------------------------------------------------------------------------

TEST_F(DrawTest, AnEmptyPileAndVoidLoseTheGameFromTurnFive) {
    // Turns 4 and 5 enclose the limit: at 4 a draw with nothing left costs nothing, at 5 the
    // champion drops to 0 and the battle ends.
    for (int turn : {1, 4, 5, 8}) {
        SCOPED_TRACE(turn);
        setUp({}, drawBehaviour(true, "DO_NOTHING"));
        board.battle->actualTurn = turn;
        const int health = championHealth(a);
        draw(a);
        EXPECT_EQ(championHealth(a), turn >= 5 ? 0 : health);
        EXPECT_EQ(board.battle->gameOver, turn >= 5);
    }
}

// Escalating damage follows the side's own count of void draws, giving 1, 2 and 3; the fixed type
// takes 5 each time.
TEST_F(DrawTest, VoidDrawsDealEscalatingOrFixedDamagePerSide) {
    struct Case {
        std::string type;
        std::vector<int> damage;
    };
    for (const Case& c : {Case{"ESCALATING", {1, 2, 3}}, Case{"FIXED_5", {5, 5, 5}}}) {
        SCOPED_TRACE(c.type);
        setUp({{"a", {{"void", cards(3)}}}, {"b", {{"void", cards(1)}}}},
              drawBehaviour(true, "DO_NOTHING", c.type));
        screen.missingCardViews = {"avoid0", "avoid1", "avoid2", "bvoid0"};
        // The other side draws first. If the counter were shared, the first draw of side a would
        // then cost 2 instead of 1.
        draw(board.b);
        EXPECT_EQ(board.b->voidDraws, 1);
        for (int i = 0; i < 3; ++i) {
            // Read again before each draw, so every step is compared on its own and not as a
            // running total.
            const int before = championHealth(a);
            draw(a);
            EXPECT_EQ(before - championHealth(a), c.damage[static_cast<std::size_t>(i)]);
            EXPECT_EQ(a->voidDraws, i + 1);
        }
        EXPECT_EQ(hand(a).size(), 3u);
        EXPECT_EQ(randomValues(), 2);  // void counts 3 and 2; the last card needs none
    }
}

TEST_F(DrawTest, AVoidProtectingAllyTakesTheDamageAndItBypassesShields) {
    const Json protectAbility = {{"name", "Shelter"},
                                 {"templateName", "VOID_PROTECT"},
                                 {"executionTime", "CREATE"},
                                 {"specialAnimation", "ShelterFX"}};
    // The ally has the protection flag and an absorb value of 10, twice the damage, so a hit that
    // respected the shield would leave its health untouched.
    setUp({{"a",
            {{"void", cards(1)},
             {"field",
              {{"2",
                {{"card", "ally_ogre"},
                 {"id", "guard"},
                 {"set", {{"voidProtect", true}, {"absorbCurrent", 10}}}}}}}}}},
          drawBehaviour(true, "DO_NOTHING", "FIXED_5"));
    // The flag alone makes the ally the target; the ability attached here supplies the protection
    // animation, the first of the three actions.
    fixture::makeAbility(board, protectAbility, "aF2");
    auto& guard = board.card<CardInstanceAttack>("aF2");
    const int guardHealth = guard.healthCurrent;
    const int champion = championHealth(a);
    EXPECT_EQ(DrawService::getVoidDamageTarget(*a), board.slot("aF2"));
    const auto actions = DrawService::takeVoidDamage(ctl, *board.battle, *a);
    ASSERT_EQ(actions.size(), 3u);  // the protection's animation, the projectile, the damage
    // takeVoidDamage only returns its actions, so they must be added to the battle and an execute
    // step inserted before any health changes.
    for (const auto& action : actions)
        board.battle->AddAction(action);
    ctl.insertExecuteBattleActions(board.battle.get());
    run();
    // The full 5 comes off the ally's health despite the absorb value of 10, and the champion
    // loses nothing.
    EXPECT_EQ(guard.healthCurrent, guardHealth - 5);
    EXPECT_EQ(championHealth(a), champion);
}

TEST_F(DrawTest, EmptyingThePileOpensTheVoidOnce) {
    setUp({{"a", {{"pile", cards(1)}, {"void", cards(2)}}}}, drawBehaviour(true, "DO_NOTHING"));
    screen.missingCardViews = {"apile0", "avoid1", "avoid2"};
    // The first draw takes the only pile card and empties the pile. The second comes from the void
    // and must not open it again.
    draw(a);
    draw(a);
    EXPECT_EQ(count("closeCardHolderAndOpenVoid"), 1);
    EXPECT_EQ(screen.toasts.size(), 1u);
    EXPECT_EQ(hand(a).size(), 2u);
}

TEST_F(DrawTest, AVoidDrawTakesAFilteredVoidCardThroughThePile) {
    // The void isn't part of normal drawing here and the pile still has a card, so only the
    // ability's own void draw can reach the ogre.
    setUp({{"a",
            {{"pile", {{{"card", "ally_imp"}, {"id", "top"}}}},
             {"void",
              {{{"card", "ally_imp"}, {"id", "imp"}}, {{"card", "ally_ogre"}, {"id", "ogre"}}}}}}},
          drawBehaviour(false, "DO_NOTHING"));
    screen.missingCardViews = {"imp", "ogre", "top"};
    const Json voidDraw = {{"name", "Dredge"},
                           {"templateName", "DRAW_VOID"},
                           {"executionTime", "CREATE"},
                           {"cardFilter",
                            {{"objects", {"ALLY"}},
                             {"affiliation", "ANY"},
                             {"targetArea", "ALL"},
                             {"manaFrom", 3},
                             {"manaTo", 5}}}};
    fixture::Board& b = board;
    // The source card must be on aF1 before the ability is made for that slot.
    b.battle->AddCardToSlot(fixture::makeCard({{"card", "ally_imp"}}, "src"),
                            b.battle->getSlotSlotType(a), 1);
    const auto ability = fixture::makeAbility(b, voidDraw, "aF1");
    ctl.InsertCommand(ctl.VoidDrawCommand(a, ability), b.battle.get());
    run();
    // Only the ogre fits the cost range of 3 to 5. The imp stays in the void, and the pile's card
    // is neither drawn nor replaced.
    EXPECT_EQ(hand(a), std::vector<std::string>{"ogre"});
    EXPECT_EQ(ids(a->graveyard), std::vector<std::string>{"imp"});
    EXPECT_EQ(ids(a->pileCards), std::vector<std::string>{"top"});
}

// --- where a card that leaves play goes -------------------------------------------------------

TEST_F(DrawTest, CyclingSkipsConjuredBanishedAndOnceVoidedCards) {
    struct Case {
        const char* field;
        bool drawFromVoid;
        bool cycles;
    };
    // Conjured and banished cards don't cycle under either setting used here. A card that was in
    // the void before still cycles while the battle doesn't draw from it, and stops once it does.
    for (const Case& c :
         {Case{"", false, true}, Case{"conjured", false, false}, Case{"banished", true, false},
          Case{"wasInGraveyard", false, true}, Case{"wasInGraveyard", true, false}}) {
        SCOPED_TRACE(std::string(c.field) + (c.drawFromVoid ? " void" : ""));
        setUp({}, drawBehaviour(c.drawFromVoid, "DO_NOTHING"));
        Json spec = {{"card", "ally_imp"}};
        // The row's text doubles as the name of the card field to set, and an empty one leaves an
        // ordinary card.
        if (*c.field)
            spec["set"] = {{c.field, true}};
        const auto card = fixture::makeCard(spec, "x");
        EXPECT_EQ(DrawService::shouldCycleCard(*board.battle, *card), c.cycles);
    }
}

}  // namespace
}  // namespace qm
