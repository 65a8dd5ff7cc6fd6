/*
 * Drives a closed card box through a simulated pointer and checks when its roll-over shows and
 * what it lists. closedBox() builds a list view from a three-entry reward and returns the first
 * box; the tests then move the mouse or a touch and call step() so that the change takes effect
 * before they look. The last test needs no box and sets up the popup's controller directly.
 */
#include "progression/view/reward_cards_box.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "progression/view/reward_view_test_fixture.h"
#include "ui/card_back_counter_ref.h"

namespace qm {
namespace {

class RewardCardsBoxTest : public testing::RewardViewTest {
  protected:
    RewardItemCardsBoxUI* closedBox() {
        list = listView();
        list->setReward(reward(R"({"cardRewards": [{"card": {"id": "c_wolf"}},
                                                    {"card": {"id": "c_owl"}},
                                                    {"card": {"id": "c_wolf"}}]})"),
                        false, nullptr);
        step();
        // Null if the first view is not a card box, which the first test asserts against.
        return dynamic_cast<RewardItemCardsBoxUI*>(list->getRewards().at(0));
    }
    engine::Vector2 centre(RewardItemCardsBoxUI* box) {
        return *world.driver.centreOf(box->gameObject().path());
    }
    RewardsLoaderUI* list = nullptr;
};

// c_wolf comes twice and c_owl once, so the list has two frames, in order of first appearance,
// with the counts 2 and 1.
TEST_F(RewardCardsBoxTest, TheRollOverListsEachCardOnceWithItsCopies) {
    RewardItemCardsBoxUI* box = closedBox();
    ASSERT_NE(box, nullptr);
    // One box per card entry; each lists the whole reward.
    EXPECT_EQ(list->getRewards().size(), 3u);
    RewardCardsController* cards = box->_rollOver->_rollover.get();
    ASSERT_TRUE(cards->initialised());
    std::vector<std::string> counts;
    for (auto* frame : cards->_contentCards->children())
        counts.push_back(frame->getComponent<CardBackCounterRef>()->_countText->text());
    EXPECT_EQ(counts, (std::vector<std::string>{"2", "1"}));
    EXPECT_FALSE(box->_rollOver->isShowingRollOver());
    // Shown outside the game over, the list lets clicks through.
    EXPECT_FALSE(cards->_group->blocksRaycasts);
}

TEST_F(RewardCardsBoxTest, OffMobileHoverShowsTheListAndAClickToggles) {
    RewardItemCardsBoxUI* box = closedBox();
    auto& pointer = world.engine.pointer();
    pointer.moveMouse(centre(box));
    step();
    EXPECT_TRUE(box->_rollOver->isShowingRollOver());
    pointer.moveMouse({5.f, 5.f});
    step();
    EXPECT_FALSE(box->_rollOver->isShowingRollOver());
    // The second hover shows the list again, so the click that follows toggles it off although the
    // pointer is still over the box.
    pointer.moveMouse(centre(box));
    step();
    pointer.pressButton(0);
    step();
    pointer.releaseButton(0);
    step();
    EXPECT_FALSE(box->_rollOver->isShowingRollOver());
}

TEST_F(RewardCardsBoxTest, OnMobileATouchHoldsTheListUntilTheFirstTouchFreeFrameAfterTheGuard) {
    mobile = true;
    RewardItemCardsBoxUI* box = closedBox();
    auto& pointer = world.engine.pointer();
    pointer.touchDown(0, centre(box));
    step();
    ASSERT_TRUE(box->_rollOver->isShowingRollOver());
    // Eight steps of 0.02 s make 0.16 s, more than the 0.1 s guard.
    step(8);  // held past the guard: a touch keeps it
    EXPECT_TRUE(box->_rollOver->isShowingRollOver());
    pointer.touchUp(0);
    step();  // the lifting frame still has its touch
    EXPECT_TRUE(box->_rollOver->isShowingRollOver());
    step();
    EXPECT_FALSE(box->_rollOver->isShowingRollOver());

    pointer.touchDown(0, centre(box));
    step();
    pointer.touchUp(0);
    step(2);  // 0.04 s: the guard still holds it
    EXPECT_TRUE(box->_rollOver->isShowingRollOver());
    // With the two steps above this makes 0.12 s since the lift, so the guard has run out and no
    // touch is left to keep the list.
    step(4);
    EXPECT_FALSE(box->_rollOver->isShowingRollOver());
}

TEST_F(RewardCardsBoxTest, TheGameOverListBlocksClicks) {
    engine::GameObject* root = world.engine.instantiate(kRollOverRewardCardsPopup, world.canvas);
    auto* cards = root->getComponent<RewardCardsController>();
    int finished = 0;
    cards->init(reward(R"({"cardRewards": [{"card": {"id": "c_owl"}}]})"), [&] { ++finished; },
                true);
    // A second init must change nothing: the list still blocks clicks and holds one card, and the
    // null action does not replace the first, so destroying the popup brings finished to 1.
    cards->init(reward(R"({"cardRewards": [{"card": {"id": "c_wolf"}}]})"), nullptr, false);
    EXPECT_TRUE(cards->_group->blocksRaycasts);
    EXPECT_EQ(cards->_contentCards->childCount(), 1u);
    engine::Object::destroy(root);
    step();
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace qm
