#include "progression/view/reward_fly_to_header.h"

#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "progression/view/reward_view_test_fixture.h"

namespace qm {
namespace {

class RewardFlyToHeaderTest : public testing::RewardViewTest {
  protected:
    // The gold view of a list showing `gold`.
    RewardFlyToHeader* goldFlight(int gold = 50) {
        list = listView();
        // For 50 the text becomes {"resources": {"Gold": 50}}, so gold is the only reward and its
        // view is at index 0.
        list->setReward(reward(R"({"resources": {"Gold": )" + std::to_string(gold) + "}}"), false,
                        nullptr);
        step();
        return list->getRewards().at(0)->gameObject().getComponent<RewardFlyToHeader>();
    }
    bool soundAsked(const std::string& name) const {
        const auto all = sounds();
        return std::find(all.begin(), all.end(), name) != all.end();
    }
    RewardsLoaderUI* list = nullptr;
};

TEST_F(RewardFlyToHeaderTest, TheIconFliesToTheHeaderItemAndTheCounterCountsUpOnArrival) {
    auto& gold = headerItem("Gold", {600.f, 400.f}, 100);
    RewardFlyToHeader* flight = goldFlight(50);
    ASSERT_NE(flight, nullptr);
    engine::Image* startIcon = list->getRewards()[0]->getIcon();
    const engine::Vector3 start = startIcon->gameObject().transform().position();

    list->playAnimClaim();
    engine::GameObject* icon = flight->flyingIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(soundAsked("ui_reward"));
    EXPECT_EQ(icon->parent(), gold.flightParent());
    EXPECT_EQ(icon->transform().position(), start);
    // The header hears of it at the end of the frame, not before.
    EXPECT_TRUE(gold.started.empty());
    step();
    ASSERT_EQ(gold.started, std::vector<engine::GameObject*>{icon});

    // The move starts from the view's object, so progress is measured from there and not from the
    // start icon's position.
    const engine::Vector3 origin = flight->gameObject().transform().position();
    // At half time the quadratic ease-out has covered 1 - 0.5 * 0.5 = 0.75 of the way, and the
    // linear scale from 1 to 0.5 stands at 0.75 too. The bounds 0.6 and 0.9 leave room for whole
    // frames.
    advance(RewardFlyToHeader::kTimeFly / 2);
    const engine::Vector3 half = icon->transform().position();
    // Quadratic ease-out: past the middle at half time, not yet there.
    const float done = (half.x - origin.x) / (600.f - origin.x);
    EXPECT_GT(done, 0.6f);
    EXPECT_LT(done, 0.9f);
    const float scale = icon->transform().localScale().x;
    EXPECT_GT(scale, 0.6f);
    EXPECT_LT(scale, 0.9f);
    // The fade begins at 0.4 s, so at 0.25 s the copy is still opaque.
    EXPECT_FLOAT_EQ(icon->getComponent<engine::CanvasGroup>()->alpha, 1.f);
    EXPECT_EQ(gold.shown, 100);

    // Into the last tenth of a second: the copy fades out.
    advance(RewardFlyToHeader::kTimeFly / 2 - 0.04);
    // About 0.46 s have passed: the fade is a little over half done, and the landing at 0.5 s is
    // still ahead.
    ASSERT_TRUE(flight->flying());
    EXPECT_LT(icon->getComponent<engine::CanvasGroup>()->alpha, 1.f);
    advance(0.1);
    EXPECT_FALSE(flight->flying());
    EXPECT_EQ(gold.arrivals, 1);
    EXPECT_EQ(gold.shown, 150);
    EXPECT_EQ(flight->flyingIcon(), nullptr);
}

TEST_F(RewardFlyToHeaderTest, NothingFliesWithoutAHeaderItemOrAnActiveView) {
    const struct Case {
        const char* name;
        const char* headerType;
        bool viewActive;
        bool flies;
    } cases[] = {
        {.name = "a header item for the type", .headerType = "Gold", .viewActive = true, .flies = true},
        {.name = "no header item for gold", .headerType = "Emeralds", .viewActive = true, .flies = false},
        {.name = "the view inactive: only the sound", .headerType = "Gold", .viewActive = false,
         .flies = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Header items and recorded sounds are emptied for each case, so that nothing from the
        // case before can satisfy the checks.
        header.clear();
        clips.requests.clear();
        auto& item = headerItem(c.headerType, {600.f, 400.f}, 100);
        RewardFlyToHeader* flight = goldFlight(50);
        // Switching the view off runs onComplete through onDisable, which returns at once because
        // nothing is flying yet.
        flight->gameObject().setActive(c.viewActive);
        flight->startFlying(flight->gameObject().getComponent<RewardItemUI>()->getAmount());
        // Longer than the whole flight, so a flight that did start has landed by now.
        advance(0.7);
        EXPECT_TRUE(soundAsked("ui_reward"));
        EXPECT_EQ(item.arrivals, c.flies ? 1 : 0);
        EXPECT_EQ(item.shown, c.flies ? 150 : 100);
        // Holds for a landed flight as well: the header item keeps no copy of the icon.
        EXPECT_EQ(item.object_->childCount(), 0u);
        engine::Object::destroy(&list->gameObject());
        step();
    }
}

// The flight is cut off 0.2 s in, yet the full 75 arrives: 100 becomes 175. A single arrival shows
// that the later teardown calls to onComplete do not credit again.
TEST_F(RewardFlyToHeaderTest, AViewDestroyedMidFlightCreditsAtOnceAndRemovesTheIcon) {
    auto& gold = headerItem("Gold", {600.f, 400.f}, 100);
    RewardFlyToHeader* flight = goldFlight(75);
    list->playAnimClaim();
    step();
    advance(0.2);
    ASSERT_EQ(gold.shown, 100);
    engine::Object::destroy(&list->gameObject());
    step();
    EXPECT_EQ(gold.shown, 175);
    EXPECT_EQ(gold.arrivals, 1);
    EXPECT_EQ(gold.object_->childCount(), 0u);
    (void)flight;
}

TEST_F(RewardFlyToHeaderTest, AHeaderGoneMidFlightIsNotCreditedAndTheIconGoes) {
    auto& gold = headerItem("Gold", {600.f, 400.f}, 100);
    RewardFlyToHeader* flight = goldFlight(75);
    list->playAnimClaim();
    step();
    advance(0.2);
    // The flight began with a valid header item; onComplete asks the hook again on landing and now
    // gets null, so the count stays at 100.
    RewardViewHooks::current().getHeaderItem = [](const std::string&) -> RewardFlightTarget* {
        return nullptr;
    };
    // Makes 0.6 s in all, past the landing at 0.5 s.
    advance(0.4);
    EXPECT_FALSE(flight->flying());
    EXPECT_EQ(gold.shown, 100);
    EXPECT_EQ(gold.object_->childCount(), 0u);
}

TEST_F(RewardFlyToHeaderTest, AGivenTypeAndIconFlyWithoutAnItemView) {
    auto& essence = headerItem("CraftingEssence", {100.f, 700.f}, 0);
    engine::GameObject* host = engine::UiFactory::object("BrokenCard", world.canvas);
    engine::Image* icon = engine::UiFactory::image("Icon", host);
    auto* flight = host->addComponent<RewardFlyToHeader>();
    // The host has no RewardItemUI, so type and icon can come only from these arguments.
    flight->startFlying(40, "CraftingEssence", icon);
    advance(0.7);
    EXPECT_EQ(essence.shown, 40);
}

}  // namespace
}  // namespace qm
