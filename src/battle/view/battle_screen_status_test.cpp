/*
 * Checks that two kinds of information reach both the visible screen and the headless record
 * beneath it. The status test puts a card on the field, changes its state and sends the update
 * through the flow's action, then looks at the icon views and the recorded effects. The log test
 * hands an entry to the screen and finds it in the side log, then checks how the chat is wired to
 * the slots and the battle.
 */
#include "battle/view/battle_screen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "battle/flow/actions/action_update_status.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_log.h"
#include "battle/view/battle_view_references.h"
#include "battle/view/battle_view_slots.h"
#include "battle/view/info/battle_view_chat.h"
#include "battle/view/info/side_log_controller.h"
#include "battle/view/info/side_log_entry_refs.h"
#include "battle/view/info/testing/info_cards.h"
#include "battle/view/testing/battle_screen_fixture.h"
#include "engine/game_object.h"
#include "engine/ui/tree_dump.h"
#include "ui/status_icon_view.h"

namespace qm {
namespace {

using testing::BattleScreenTest;

// Flight ends up as the effect "Flying" and the begin-turn ability as the one icon, named Rally,
// so the two sources are told apart.
TEST_F(BattleScreenTest, AStatusUpdateGivesTheFieldCardItsIconsAndEffects) {
    build(Json::parse(R"({"a": {"field": {"2": {"card": "ally_imp", "id": "imp"}}}})"));
    frames(1);
    auto card = board.slot("aF2")->card;
    auto* fighter = card->asAttackCard();
    ASSERT_NE(fighter, nullptr);
    fighter->flight = true;
    fighter->attachedAbilities.clear();
    fighter->attachedAbilities.push_back(
        testing::makeAbility({.time = ExecutionTime::BEGIN_TURN, .name = "Dawn"}));
    CardBattleRefs* view = cards().GetCardViewByInstanceId(card->id);
    // The build may already have made the view; a new one is requested only if not, in slot 2 as
    // in the board text above.
    if (!view)
        view = cards().GetNewCard(card, SlotType::CHALLENGER_SLOT, 2, true, false);
    ASSERT_NE(view, nullptr);

    ActionUpdateStatus::updateStatusIconAndEffects(screen, card->id, *card, board.a);
    ASSERT_EQ(view->statusIconViews.size(), 1u);
    StatusIconView* icon = view->statusIconViews[0].get();
    EXPECT_EQ(icon->gameObject().name(), "StatusIcon " + card->ToString() + ", Time: Rally");
    EXPECT_FALSE(icon->status.tooltipBelow) << "the player's card opens its tooltip above";
    EXPECT_EQ(screen->statusEffects[card->id], std::vector<std::string>{"Flying"});
    EXPECT_EQ(screen->statusIcons[card->id].size(), 1u) << "the headless record is kept too";
    EXPECT_NE(engine::TreeDump::line(world.engine, view->gameObject()).find(" icons=rally"),
              std::string::npos)
        << "the dump lists the card's icons";

    // The same update is sent twice; comparing the pointer shows that the view was kept and not
    // replaced by an equal one.
    ActionUpdateStatus::updateStatusIconAndEffects(screen, card->id, *card, board.a);
    ASSERT_EQ(view->statusIconViews.size(), 1u);
    EXPECT_EQ(view->statusIconViews[0].get(), icon) << "an unchanged card keeps its icon view";
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

TEST_F(BattleScreenTest, TheScreenCarriesTheSideLogAndTheChat) {
    build();
    auto* sideLog = screen->gameObject().getComponentInChildren<SideLogController>(true);
    ASSERT_NE(sideLog, nullptr);
    GameLogEntry entry;
    entry.card = testing::makeAlly("Logged");
    entry.playerMove = true;
    screen->onLogEntryAdded(entry);
    ASSERT_EQ(sideLog->allEntries.size(), 1u);
    // The log keeps the entry's address, so the entry must outlive every use of the log here.
    EXPECT_EQ(sideLog->allEntries[0]->entry, &entry);
    EXPECT_EQ(screen->logEntries.size(), 1u) << "the headless record is kept too";

    auto* chat = screen->gameObject().getComponentInChildren<BattleViewChat>(true);
    ASSERT_NE(chat, nullptr);
    // The screen initialises and starts what this list holds, so a chat left out of it would exist
    // but never be started.
    EXPECT_NE(std::find(refs().components.begin(), refs().components.end(), chat),
              refs().components.end());
    EXPECT_EQ(chat->championSlot(true), screen->slots->getChampionSlotTransform(true));
    EXPECT_TRUE(chat->isLocalBattle());
}

}  // namespace
}  // namespace qm
