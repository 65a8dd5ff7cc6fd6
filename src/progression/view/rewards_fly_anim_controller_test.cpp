/*
 * Opens the real popup template in a test engine and checks where the views land and how the
 * dismiss is timed. Each test calls open first, since it sets the root that the helpers search,
 * then fills the dialog and moves the clock just past the delays named in the classes. Results are
 * read from transforms, recorded sounds, the header item and the notification bus.
 */
#include "progression/view/rewards_fly_anim_controller.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "progression/view/reward_view_test_fixture.h"

namespace qm {
namespace {

class RewardsFlyAnimTest : public testing::RewardViewTest {
  protected:
    // Sets root, which originPoint and placeOf read, so it has to run before them. The engine is
    // stepped once before the component is handed out.
    RewardsFlyAnimController* open() {
        root = world.engine.instantiate(kRewardsFlyAnimPopup, world.canvas);
        step();
        return root->getComponent<RewardsFlyAnimController>();
    }
    engine::Vector3 originPoint() const { return root->find("Origin")->transform().position(); }

    // Where a view ended: the name of the slot it sits on, else "row" (not moved).
    std::string placeOf(RewardItemUI* view) const {
        // Compares x and y within half a unit, leaves z out, and returns the first slot that
        // matches.
        const engine::Vector3 at = view->gameObject().transform().position();
        for (auto* slot : root->find("Slots")->children()) {
            const engine::Vector3 p = slot->transform().position();
            if (std::abs(p.x - at.x) < 0.5f && std::abs(p.y - at.y) < 0.5f)
                return slot->name();
        }
        return "row";
    }

    engine::GameObject* root = nullptr;
};

TEST_F(RewardsFlyAnimTest, ViewsFlyToTheirSlots) {
    const struct Case {
        const char* name;
        const char* reward;
        std::vector<std::string> places;  // in view order
    } cases[] = {
        {.name = "gold alone takes the centre",
         .reward = R"({"resources": {"Gold": 100}})",
         .places = {"Center"}},
        {.name = "gold and a pack take the first two slots",
         .reward = R"({"cardPack": {"id": "pk_core"}, "resources": {"Gold": 100}})",
         .places = {"Slot 0", "Slot 1"}},
        {.name = "a pack with two others goes to the bottom, the others to the first two",
         .reward = R"({"cardPack": {"id": "pk_core"}, "resources": {"Gold": 100, "Emeralds": 5}})",
         .places = {"Bottom", "Slot 0", "Slot 1"}},
        {.name = "views beyond the slots stay",
         .reward = R"({"resources": {"Gold": 1, "Emeralds": 2, "Shards": 3, "Glory": 4,
                                     "CraftingEssence": 5}})",
         .places = {"Slot 0", "Slot 1", "Slot 2", "Slot 3", "row"}},
    };
    // Each case opens its own dialog and destroys it at the end, so placements do not carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RewardsFlyAnimController* dialog = open();
        dialog->setReward(reward(c.reward), originPoint(), nullptr);
        auto views = dialog->_rewardsLoader->getRewards();
        // Checked first because the lines below index views[0] and the place lists are compared
        // one to one.
        ASSERT_EQ(views.size(), c.places.size());
        // Arriving: the icon grows from nothing, the text waits.
        ASSERT_NE(views[0]->_text.get(), nullptr);
        // Read right after setReward with no time passed, so this is the state at the start of the
        // flight.
        EXPECT_FALSE(views[0]->_text->gameObject().activeSelf());
        EXPECT_EQ(views[0]->_icon->gameObject().transform().localScale().x, 0.f);
        // 0.45 seconds in total: past the 0.4 second flight, but before the shimmer starts at 0.5.
        advance(MoveRewardUI::kArriveSeconds + 0.05);
        std::vector<std::string> places;
        for (RewardItemUI* view : views)
            places.push_back(placeOf(view));
        EXPECT_EQ(places, c.places);
        EXPECT_FLOAT_EQ(views[0]->_icon->gameObject().transform().localScale().x, 1.f);
        // Where a pack is the first view, as in the case with the bottom slot, its text is left
        // unchecked.
        if (!views[0]->isPackItem()) {
            EXPECT_TRUE(views[0]->_text->gameObject().activeSelf());
        }
        EXPECT_TRUE(root->find("DismissButton")->activeSelf());
        engine::Object::destroy(root);
        step();
    }
}

TEST_F(RewardsFlyAnimTest, TheFirstDismissClaimsAndClosesTwoSecondsLater) {
    auto& gold = headerItem("Gold", {800.f, 900.f}, 10);
    int dismissed = 0;
    int enabledHeader = 0;
    bus.addObserver(
        NotificationManager::ENABLE_UPDATE_HEADER_VALUES, [&](const std::any&) { ++enabledHeader; });
    RewardsFlyAnimController* dialog = open();
    // A Ref turns null when its object is destroyed, which the raw root pointer could not show.
    const engine::Ref<engine::GameObject> held(root);
    dialog->setReward(reward(R"({"resources": {"Gold": 25}})"), originPoint(),
                      [&] { ++dismissed; });
    EXPECT_EQ(sounds(), std::vector<std::string>{"ui_rewards_fly_display"});
    advance(RewardsFlyAnimController::kShimmerDelaySeconds + 0.05);
    EXPECT_TRUE(audio->isLoopRegistered("ui_reward_shimmer_loop"));

    dialog->onClickDismiss();
    advance(0.1);
    // The second click comes 0.1 seconds after the first, well inside the closing delay. The sound
    // list below must still hold the claim and the chosen sound once each.
    dialog->onClickDismiss();
    // The claim sound comes before the chosen sound because onClickDismiss plays the loader's
    // claim first.
    EXPECT_EQ(sounds(), (std::vector<std::string>{"ui_rewards_fly_display",
                                                  "ui_reward_shimmer_loop", "ui_reward",
                                                  "ui_rewards_fly_items_chosen"}));
    // Now 1.1 seconds after the first click: the flight has landed and the header shows 10 + 25 =
    // 35, while the 2 second closing task is still waiting.
    advance(1.0);
    EXPECT_EQ(gold.shown, 35);
    EXPECT_EQ(dismissed, 0);
    EXPECT_EQ(enabledHeader, 0);
    // At 2.1 seconds the closing task has run: callback once, header notification once, dialog
    // gone.
    advance(1.0);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(enabledHeader, 1);
    EXPECT_EQ(gold.arrivals, 1);
    EXPECT_EQ(held.get(), nullptr);
}

}  // namespace
}  // namespace qm
