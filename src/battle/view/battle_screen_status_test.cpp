#include "battle/view/battle_screen.h"

#include <gtest/gtest.h>

#include "battle/flow/actions/action_update_status.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/view/info/testing/info_cards.h"
#include "battle/view/testing/battle_screen_fixture.h"
#include "engine/game_object.h"
#include "ui/status_icon_view.h"

namespace qm {
namespace {

using testing::BattleScreenTest;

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

    ActionUpdateStatus::updateStatusIconAndEffects(screen, card->id, *card, board.a);
    ASSERT_EQ(view->statusIconViews.size(), 1u);
    EXPECT_EQ(view->statusIconViews[0].get(), icon) << "an unchanged card keeps its icon view";
}

}  // namespace
}  // namespace qm
