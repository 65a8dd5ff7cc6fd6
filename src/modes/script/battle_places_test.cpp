/*
 * Checks the place names and playerTurnReady against a battle screen built by the fixture. The
 * place tests first bring up the views, selectors or icons they need, then run a table that
 * compares each place with the object it should reach. The turn test sets the battle's state by
 * hand for each row. The last test also reads tree dump lines, so that what a script reads and
 * what it can click are checked on the same open selectors.
 */
#include "modes/script/battle_places.h"

#include <gtest/gtest.h>

#include "battle/flow/actions/action_update_status.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/view/info/battle_view_chat.h"
#include "battle/view/info/chat_bubble_selector.h"
#include "battle/view/info/testing/info_cards.h"
#include "battle/view/testing/battle_screen_fixture.h"
#include "battle/flow/moves/battle_moves_executor.h"
#include "battle/view/input/battle_arrow_pointer.h"
#include "battle/view/input/battle_input_manager.h"
#include "battle/view/select/battle_card_selector_controller.h"
#include "battle/view/select/battle_target_selector_view.h"
#include "engine/ui/button.h"
#include "engine/ui/tree_dump.h"
#include "ui/click_buttons.h"
#include "ui/status_icon_view.h"

namespace qm {
namespace {

using testing::BattleScreenTest;

// The objects are taken by address when a table is built, so the views they belong to must exist
// by then.
struct Case {
    const char* place;
    const engine::GameObject* object;  // none: the place names nothing
};

// Each place gives its object's path, and the path finds the object; a place naming nothing
// gives no path.
template <std::size_t N>
void expectPlaces(engine::Engine& engine, const Case (&cases)[N]) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        const std::string path = battlePlacePath(c.place);
        if (c.object) {
            EXPECT_EQ(path, treePathOf(*c.object));
            // Looking the path up again catches what the string comparison cannot: a path shared
            // by two objects would match as text but could find the wrong one.
            EXPECT_EQ(engine.findObject(path), c.object);
        } else {
            EXPECT_EQ(path, "");
        }
    }
}

TEST_F(BattleScreenTest, BattlePlaceNamesStandForTheirObjectsPaths) {
    build(Json::parse(R"({"a": {"field": {"2": {"card": "ally_imp", "id": "imp"}},
        "hand": {"3": {"card": "ally_ogre", "id": "ogre"}}}})"));
    frames(1);
    // The keys follow the battle's slot names: "aH3" is slot 3 of a's hand, "aF2" slot 2 of a's
    // field.
    const auto ogre = board.slot("aH3")->card;
    CardBattleRefs* inHand = cards().GetCardViewByInstanceId(ogre->id);
    // The view may or may not exist after one frame, so it is made here if needed; without it
    // "hand 3" and "card Ogre" would have no object to reach.
    if (!inHand)
        inHand = cards().GetNewCard(ogre, SlotType::CHALLENGER_HAND, 3, true, false);
    ASSERT_NE(inHand, nullptr);
    auto card = board.slot("aF2")->card;
    // Cleared so that the icons come from the two abilities added next and not from any the card
    // had before.
    card->attachedAbilities.clear();
    card->attachedAbilities.push_back(testing::makeAbility({.time = ExecutionTime::BEGIN_TURN}));
    card->attachedAbilities.push_back(
        testing::makeAbility({.templateName = AbilityTemplateName::UPKEEP, .name = "Tax", .value = 3}));
    CardBattleRefs* view = cards().GetCardViewByInstanceId(card->id);
    if (!view)
        view = cards().GetNewCard(card, SlotType::CHALLENGER_SLOT, 2, true, false);
    ASSERT_NE(view, nullptr);
    ActionUpdateStatus::updateStatusIconAndEffects(screen, card->id, *card, board.a);
    // An ASSERT, since the table indexes entries 0 and 1; exactly two icons also make "icon a 2 2"
    // the first index past the end.
    ASSERT_EQ(view->statusIconViews.size(), 2u);

    auto* chat = screen->gameObject().getComponentInChildren<BattleViewChat>(true);
    ASSERT_NE(chat, nullptr);
    chat->showSelector();  // a click finds only what shows
    // Next to each kind that resolves stand places that must not: an index past the end, a side
    // other than a or b, a word where a number belongs, an unknown button, an empty hand slot and
    // a popup answer with no popup open.
    const Case cases[] = {
        {"icon a 2 0", &view->statusIconViews[0]->gameObject()},
        {"icon a 2 1", &view->statusIconViews[1]->gameObject()},
        {"icon a 2 2", nullptr},
        {"icon b 2 0", nullptr},
        {"icon c 2 0", nullptr},
        {"emote 0", &chat->_chatSelector->items[0]->gameObject()},
        {"emote 9", nullptr},
        {"emote x", nullptr},
        {"field a 2", &screen->slots->GetDropZone(SlotType::CHALLENGER_SLOT, 2)->gameObject()},
        {"field b 0", &side(false).slots[0]->gameObject()},
        {"field c 0", nullptr},
        {"field a 9", nullptr},
        {"ability a 0", &side(true).abilities[0]->gameObject()},
        {"button attack", &refs().attackButton->gameObject()},
        {"button surrender", &refs().surrenderButton->gameObject()},
        {"button jump", nullptr},
        {"hand 5", nullptr},
        {"hand 3", &inHand->gameObject()},
        {"card Ogre", &inHand->gameObject()},
        {"card Imp", nullptr},  // on the field, not in hand
        {"card ", nullptr},
        {"popup yes", nullptr},
    };
    expectPlaces(world.engine, cases);
    EXPECT_EQ(battlePlacePath("Canvas/Some/Path"), "Canvas/Some/Path") << "a path stays a path";
}

TEST_F(BattleScreenTest, APlayersTurnIsReadyInItsPlayStateWithTheQueueIdle) {
    // Asked before build, while there is no screen to find.
    EXPECT_FALSE(playerTurnReady(0)) << "no battle on screen";
    idleOpponents();
    build();
    frames(30);
    ASSERT_NE(screen->battleController, nullptr);
    BattleController& controller = *screen->battleController;
    GameInstance& game = *board.battle;
    // If the queue were still busy after these frames, the rows that expect true would fail for a
    // reason unrelated to their names, so the test stops here.
    ASSERT_TRUE(controller.serviceHandler.IsIdle());
    struct Case {
        const char* name;
        Turn turn;
        BattleState state;
        int asked;
        bool ready;
    };
    // Each row that expects false differs from the first in one value only: the turn asked, whose
    // turn it is, or the battle state. A failure therefore points at one condition of
    // playerTurnReady.
    const Case cases[] = {
        {"the player's turn 4", Turn::CHALLENGER, BattleState::STATE_PLAY_TURN, 4, true},
        {"a later turn than asked", Turn::CHALLENGER, BattleState::STATE_PLAY_TURN, 2, true},
        {"before the turn asked", Turn::CHALLENGER, BattleState::STATE_PLAY_TURN, 6, false},
        {"the opponent's turn", Turn::CHALLENGED, BattleState::STATE_PLAY_TURN, 4, false},
        {"not in its play state", Turn::CHALLENGER, BattleState::STATE_INIT, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three values are set anew for every row, and no frame runs before the question, so
        // the battle cannot move on by itself in between.
        game.actualTurn = 4;
        game.turn = c.turn;
        controller.SetBattleState(c.state);
        EXPECT_EQ(playerTurnReady(c.asked), c.ready);
    }
}

TEST_F(BattleScreenTest, ThePromptsPlacesAndDumpsNameWhatIsOpen) {
    idleOpponents();
    // The two pile cards become the selector's two items, the imp in field slot 2 is a target, and
    // the imp in the hand is the card that asks for targets.
    build(Json::parse(R"({"a": {"field": {"2": {"card": "ally_imp", "id": "imp"}},
        "hand": {"0": {"card": "ally_imp", "id": "inhand"}},
        "pile": [{"card": "ally_imp", "id": "p0"}, {"card": "ally_ogre", "id": "p1"}]}})"));
    frames(1);
    // Asked before either selector is shown, so both places must come back empty and not as the
    // text itself.
    EXPECT_EQ(battlePlacePath("selector 0"), "") << "no selector open";
    EXPECT_EQ(battlePlacePath("target 0"), "");
    screen->showStartingCardsSelector(*board.a);
    BattleCardSelectorController* selector = refs().playerStartingCardSelector.get();
    ASSERT_NE(selector, nullptr);
    ASSERT_EQ(selector->itemViews.size(), 2u);
    // Marks the second item as discarded, which the dump shows as a "*" after its id.
    selector->itemViews[1]->data.discarded = true;

    BattleSelectTargetData data;
    data.card = board.slot("aH0")->card;
    // The order matters: bF0 becomes "target 0" and aF2 "target 1", and the dump lists them the
    // same way.
    data.targets = {board.slot("bF0"), board.slot("aF2")};
    screen->showTargetSelector(data);
    const BattleTargetSelectorView* target = refs().targetSelector.get();
    ASSERT_NE(target, nullptr);
    // "selector 0 1" is refused for its extra word although 0 alone is a valid item, and "target
    // a" because it is not a number.
    const Case cases[] = {
        {"selector 0", &selector->itemViews[0]->gameObject()},
        {"selector 1", &selector->itemViews[1]->gameObject()},
        {"selector 2", nullptr},
        {"selector confirm", &selector->confirmButton->gameObject()},
        {"selector hide", &selector->hideButton->gameObject()},
        {"selector show", nullptr},  // shown only while the selector is hidden
        {"selector x", nullptr},
        {"selector 0 1", nullptr},
        {"target 0", &side(false).slots[0]->gameObject()},
        {"target 1", &screen->slots->GetDropZone(SlotType::CHALLENGER_SLOT, 2)->gameObject()},
        {"target 2", nullptr},
        {"target a", nullptr},
    };
    expectPlaces(world.engine, cases);
    const std::string line = engine::TreeDump::line(world.engine, selector->gameObject());
    // The items are the pile's first cards in pile order; the second is marked.
    const std::string items =
        board.a->pileCards[0]->id + "|" + board.a->pileCards[1]->id + "*";
    // Searched for as a part of the line, so other fields in the dump do not matter; the leading
    // blank ties the match to the start of a field name.
    EXPECT_NE(line.find(" selector=PRESENTING mode=DISCARD items=" + items), std::string::npos)
        << line;
    const std::string targets = engine::TreeDump::line(world.engine, target->gameObject());
    EXPECT_NE(targets.find(" targetSelector=PRESENTING targets=bF0|aF2"), std::string::npos)
        << targets;
    BattleArrowPointer& arrow = *refs().inputManager->arrowPointer;
    // Checked before show is called, so the field's later appearance can be put down to the arrow
    // being shown.
    EXPECT_EQ(engine::TreeDump::line(world.engine, arrow.gameObject()).find(" arrow="),
              std::string::npos)
        << "a hidden arrow has no field";
    arrow.show(&side(true).slots[0]->gameObject(), BattleArrowPointer::FadeMode::BY_DISTANCE);
    const std::string shown = engine::TreeDump::line(world.engine, arrow.gameObject());
    // Only the beginning of the field is compared; what follows the colon is left open.
    EXPECT_NE(shown.find(" arrow=0:"), std::string::npos) << shown;
}

}  // namespace
}  // namespace qm
