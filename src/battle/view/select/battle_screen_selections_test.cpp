/*
 * Drives the battle screen's card prompts through a simulated battle, with taps on real item and
 * button positions and frames run until a condition holds. The cases follow a mulligan from
 * marking to dismissal, a hidden selector coming back, the ids sent in a server battle, and a
 * revealed-card choice that is refused and made again. Results are read from the screen's recorded
 * moves, the recording server link and the view references.
 */
#include <gtest/gtest.h>

#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_server_link.h"
#include "battle/flow/messages/game_message.h"
#include "battle/flow/recording_server_link.h"
#include "battle/flow/view/battle_view_layer.h"
#include "battle/rules/state/card_instance.h"
#include "battle/view/select/battle_card_selector_controller.h"
#include "battle/view/testing/battle_input_fixture.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "ui/card_battle_refs.h"
#include "ui/click_buttons.h"

namespace qm {
namespace {

// Adds a stocked pile and shortcuts to the starting selector. The selector is read from the
// references on each call, so the shortcut gives null once a dismissal has cleared the field.
class PromptTest : public testing::BattleInputTest {
  protected:
    // Four cards are the least that fills the three offered places and leaves one to replace a
    // marked card.
    static Json withPile() {
        Json spec = handAndField();
        spec["a"]["pile"] = Json::parse(R"([{"card": "ally_imp", "id": "p0"},
            {"card": "ally_ogre", "id": "p1"}, {"card": "spell_bolt", "id": "p2"},
            {"card": "ally_imp", "id": "p3"}])");
        return spec;
    }
    BattleCardSelectorController* startingSelector() {
        return refs().playerStartingCardSelector.get();
    }
    void presented() {
        settle([this] { return startingSelector() && startingSelector()->isPresented(); });
        // A fatal assertion in a helper leaves only the helper; the calling test carries on after
        // it.
        ASSERT_TRUE(startingSelector() && startingSelector()->isPresented());
    }
    // Uses the checked `at`, so a missing item throws instead of reading past the end.
    engine::Vector2 itemPoint(int i) {
        return centre(startingSelector()->itemViews.at(static_cast<std::size_t>(i))->gameObject());
    }
    RecordingServerLink* link() {
        // Gives null if the battle uses another kind of link; the tests rely on the fixture
        // supplying the recording one.
        return dynamic_cast<RecordingServerLink*>(&screen->battleController->getServerLink());
    }
};

TEST_F(PromptTest, ThePlayersStartingCardsAreMarkedConfirmedReplacedAndDismissed) {
    startBattle(withPile());
    screen->showStartingCardsSelector(*board.a);
    BattleCardSelectorController* selector = startingSelector();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->gameObject().parent(), refs().playerMulligansContainer.get());
    EXPECT_EQ(selector->battleViewLayer(), BattleViewLayer::PLAYER_MULLIGANS);
    ASSERT_EQ(selector->itemViews.size(), 3u);
    EXPECT_TRUE(screen->isSelectingCards());
    EXPECT_EQ(gesture(), "none") << "the input rests while the cards are chosen";
    presented();
    // Ids are read from the pile, not assumed from the setup, and this one is taken before the
    // swap below moves the card.
    const std::string marked = board.a->pileCards[1]->id;
    tap(itemPoint(1));
    EXPECT_TRUE(selector->itemViews[1]->data.discarded) << "a tap on the card marks it";
    // Confirming runs the selector's second callback, which records the move that the next lines
    // examine.
    tap(centre(*selector->confirmButton));
    ASSERT_FALSE(screen->selectionMoves.empty());
    const GameMessage& move = *screen->selectionMoves.back();
    EXPECT_EQ(move.messageType, GameMessageType::SELECT_STARTING_CARDS);
    ASSERT_TRUE(move.cards);
    ASSERT_EQ(move.cards->size(), 1u);
    EXPECT_EQ(move.cards->front()->id, marked);
    EXPECT_TRUE(link()->sentNamed("startingCardsSelected").empty()) << "a local battle sends none";

    // The move ran: the pile's fourth card took the marked card's place.
    std::swap(board.a->pileCards[1], board.a->pileCards[3]);
    const std::string fresh = board.a->pileCards[1]->id;
    bool finished = false;
    // After the swap the marked card sits at index 3, and it is passed as the discarded one. The
    // callback starts the dismissal, as the flow would once the replacement has been shown.
    screen->selectThreeStartingCards(*board.a, {board.a->pileCards[3]}, [this, &finished] {
        finished = true;
        screen->hideStartingCardsSelector(*board.a);
    });
    // Both conditions are needed: `finished` is set as the dismissal begins, while the field is
    // cleared only when it ends.
    settle([this, &finished] { return finished && !startingSelector(); });
    EXPECT_TRUE(finished);
    EXPECT_EQ(startingSelector(), nullptr);
    EXPECT_EQ(refs().playerMulligansContainer.get(), nullptr);
    EXPECT_EQ(refs().surrenderButton->gameObject().parent(), refs().notAboveTutorial.get());
    EXPECT_NE(cards().GetCardViewByInstanceId(fresh), nullptr) << "the new card stays on screen";
    EXPECT_EQ(cards().GetCardViewByInstanceId(marked), nullptr);
    EXPECT_FALSE(screen->isSelectingCards());
}

TEST_F(PromptTest, AStartingSelectorHiddenToSeeTheBoardShowsAgainWhenTheSettingsClose) {
    startBattle(withPile());
    screen->showStartingCardsSelector(*board.a);
    presented();
    BattleCardSelectorController* selector = startingSelector();
    tap(centre(*selector->hideButton));
    settle([selector] { return selector->state == BattleSelectorState::HIDDEN; });
    ASSERT_EQ(selector->state, BattleSelectorState::HIDDEN);
    // As the settings popup opens and then closes.
    input().willShowSettings();
    EXPECT_TRUE(input().showingSettings);
    screen->willHideSettings();
    EXPECT_FALSE(input().showingSettings);
    // Checked before any more frames are run: closing the settings must itself take the selector
    // out of HIDDEN, and the wait after it covers only the way back to fully presented.
    EXPECT_NE(selector->state, BattleSelectorState::HIDDEN);
    settle([selector] { return selector->isPresented(); });
    EXPECT_TRUE(selector->isPresented());
    EXPECT_EQ(refs().surrenderButton->gameObject().parent(), refs().notAboveTutorial.get());
}

TEST_F(PromptTest, InAServerBattleEachMarkSendsTheMarkedIdsInItemOrder) {
    startBattle(withPile());
    // Must be set before the selector is shown, because the sending hook is installed at that
    // moment and only when the local engine is off.
    screen->battleController->useLocalEngine = false;
    screen->showStartingCardsSelector(*board.a);
    presented();
    // The third tap takes back the first mark. The lists sent are therefore {third}, then {first,
    // third}, then {first}: the whole current set each time, in item order and not in tap order.
    tap(itemPoint(2));
    tap(itemPoint(0));
    tap(itemPoint(2));
    std::vector<Json> lists;
    for (const auto& frame : link()->sentNamed("startingCardsSelected"))
        lists.push_back(frame["cardIds"]);
    // The items are the first three pile cards, in pile order.
    const std::string first = board.a->pileCards[0]->id, third = board.a->pileCards[2]->id;
    EXPECT_EQ(lists, (std::vector<Json>{Json{third}, Json{first, third}, Json{first}}));
    screen->battleController->useLocalEngine = true;
}

// Builds the selector by hand instead of through selectFromRevealedCards, so no resolver is needed
// and the callback only notes the picked ids.
TEST_F(PromptTest, ARevealedCardIsTakenAsASelectMoveAndARefusalOpensTheChoiceAgain) {
    startBattle(withPile());
    BattleCardSelectorController* selector = nullptr;
    // Two revealed cards to choose from, as an ability reveals them.
    engine::GameObject* panel = screen->getDragPanel();
    ASSERT_NE(panel, nullptr);
    std::vector<BattleCardSelectorItem::ItemData> items;
    for (int i = 0; i < 2; ++i) {
        const auto& card = board.a->pileCards[static_cast<std::size_t>(i)];
        CardBattleRefs* v = screen->newSelectorCardView(*card, *board.a, BattleViewLayer::DRAG_PANEL);
        ASSERT_NE(v, nullptr);
        items.emplace_back(&v->gameObject(), card, true);
    }
    engine::GameObject* object =
        world.engine.instantiate(BattleScreen::CARDS_SELECTOR_TEMPLATE, panel);
    selector = object->getComponent<BattleCardSelectorController>();
    // Set by hand because hideCardSelector looks for the selector in this field and would
    // otherwise go the headless way.
    refs().cardSelector = selector;
    std::vector<std::string> picks;
    selector->selectOne(screen, board.a, std::move(items), true,
                        [&picks](const BattleCardSelectorItem::ItemData& d) {
                            picks.push_back(d.cardInstance->id);
                        });
    settle([selector] { return selector->isPresented(); });
    const std::string first = board.a->pileCards[0]->id, second = board.a->pileCards[1]->id;
    tap(centre(selector->itemViews[1]->gameObject()));
    EXPECT_EQ(picks, (std::vector<std::string>{second}));
    // The choice is locked after the first pick, so this tap adds nothing. Only after the reported
    // failure does the same tap count, which makes the list {second, first}.
    tap(centre(selector->itemViews[0]->gameObject()));
    EXPECT_EQ(picks.size(), 1u) << "the choice is made";
    selector->onCardSelectionFailed();
    tap(centre(selector->itemViews[0]->gameObject()));
    EXPECT_EQ(picks, (std::vector<std::string>{second, first}));
    bool dismissed = false;
    screen->hideCardSelector([&dismissed] { dismissed = true; }, true);
    settle([&dismissed] { return dismissed; });
    EXPECT_TRUE(dismissed);
    EXPECT_FALSE(screen->isCardSelectorOpen());
}

}  // namespace
}  // namespace qm
