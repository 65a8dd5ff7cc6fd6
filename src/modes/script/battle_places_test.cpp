#include "modes/script/battle_places.h"

#include <gtest/gtest.h>

#include "battle/flow/actions/action_update_status.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/view/info/battle_view_chat.h"
#include "battle/view/info/chat_bubble_selector.h"
#include "battle/view/info/testing/info_cards.h"
#include "battle/view/testing/battle_screen_fixture.h"
#include "engine/ui/button.h"
#include "ui/status_icon_view.h"

namespace qm {
namespace {

using testing::BattleScreenTest;

TEST_F(BattleScreenTest, BattlePlaceNamesStandForTheirObjectsPaths) {
    build(Json::parse(R"({"a": {"field": {"2": {"card": "ally_imp", "id": "imp"}}}})"));
    frames(1);
    auto card = board.slot("aF2")->card;
    card->attachedAbilities.clear();
    card->attachedAbilities.push_back(testing::makeAbility({.time = ExecutionTime::BEGIN_TURN}));
    card->attachedAbilities.push_back(
        testing::makeAbility({.templateName = AbilityTemplateName::UPKEEP, .name = "Tax", .value = 3}));
    CardBattleRefs* view = cards().GetCardViewByInstanceId(card->id);
    if (!view)
        view = cards().GetNewCard(card, SlotType::CHALLENGER_SLOT, 2, true, false);
    ASSERT_NE(view, nullptr);
    ActionUpdateStatus::updateStatusIconAndEffects(screen, card->id, *card, board.a);
    ASSERT_EQ(view->statusIconViews.size(), 2u);

    auto* chat = screen->gameObject().getComponentInChildren<BattleViewChat>(true);
    ASSERT_NE(chat, nullptr);
    chat->showSelector();  // a click finds only what shows
    struct Case {
        const char* place;
        const engine::GameObject* object;  // none: the place names nothing
    };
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
        {"popup yes", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        const std::string path = battlePlacePath(c.place);
        if (c.object) {
            EXPECT_EQ(path, treePathOf(*c.object));
            EXPECT_EQ(world.engine.findObject(path), c.object);
        } else {
            EXPECT_EQ(path, "");
        }
    }
    EXPECT_EQ(battlePlacePath("Canvas/Some/Path"), "Canvas/Some/Path") << "a path stays a path";
}

}  // namespace
}  // namespace qm
