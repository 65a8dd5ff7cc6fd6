/*
 * Checks what each answer to the review prompt does, and that it does so only after the popup has
 * closed. The fixture opens the prompt over the main menu, and the tests call the click handlers
 * directly, let frames pass and then read the rating state, the requested views and the recorded
 * calls. A last test presses the buttons of the notification permission popup.
 */
#include "shell/menus/review_us_controller.h"

#include <functional>

#include "core/user/user_services.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "shell/menus/menu_hooks.h"
#include "shell/menus/menu_templates.h"
#include "shell/menus/menus_test_fixture.h"
#include "shell/rate_game_manager.h"

namespace qm::testing {
namespace {

class ReviewUsTest : public MenusTest {
  protected:
    void SetUp() override {
        MenusTest::SetUp();
        useRegistryTemplates();
        registerView("Main Menu View");
        registerView("ReviewUs Popup");
        registerView("RewardItem Popup");
        open(ViewType::MAIN);
        // The controller is added to the opened popup by hand, so onExit() finds that popup's
        // MenuController as its parent.
        review = open(ViewType::REVIEW_US)->addComponent<ReviewUsController>();
        // Opening the two views above also counts as requests; clearing here leaves only what an
        // answer asks for.
        requested.clear();
    }
    ReviewUsController* review = nullptr;
};

TEST_F(ReviewUsTest, EachAnswerClosesThenMovesTheState) {
    struct Case {
        const char* name;
        std::function<void(ReviewUsController&)> click;
        RateGameManager::State state;
    };
    const Case cases[] = {
        {.name = "later",
         .click = [](ReviewUsController& r) { r.onClickLater(); },
         .state = RateGameManager::State::Later},
        {.name = "no thanks",
         .click = [](ReviewUsController& r) { r.onClickNoThanks(); },
         .state = RateGameManager::State::Canceled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass starts from ToSelect, so a state left by the previous case cannot pass for a
        // result.
        RateGameManager::setState(RateGameManager::State::ToSelect);
        c.click(*review);
        EXPECT_EQ(RateGameManager::getState(), RateGameManager::State::ToSelect)
            << "not before the close";
        frames(5);
        EXPECT_EQ(RateGameManager::getState(), c.state);
        EXPECT_EQ(manager().getTopPopup(), nullptr);
        // The closed popup took its controller with it, so the next case needs a new one.
        review = open(ViewType::REVIEW_US)->addComponent<ReviewUsController>();
    }
}

TEST_F(ReviewUsTest, AgreeingRatesAndShowsTheReviewReward) {
    review->onClickReview();
    frames(6);
    EXPECT_EQ(RateGameManager::getState(), RateGameManager::State::Rated);
    EXPECT_EQ(requested, std::vector<std::string>{"RewardItem Popup@dialog"});
    // The line shows the reward built in exitRateGame(): one item with REWARD_ITEM_ID, hence "x
    // 1", and the title and body passed on as text keys.
    EXPECT_EQ(
        ManagerCallLog::calls(),
        std::vector<std::string>{"RewardItemController.showReward(4fe333af17ff31fea7cf6b88 x 1, "
                                 "pending_title_review_reward, pending_body_review_reward)"});
    // No connection here: the request shows in the controller's refusal.
    EXPECT_TRUE(log.contains("UserReview is not sent"));
}

// The permission popup from our template: either button closes it.
TEST_F(ReviewUsTest, ThePermissionPopupClosesOnEitherAnswer) {
    registerMenuTemplates();
    for (const char* answer : {"Panel/Accept", "Panel/Cancel"}) {
        SCOPED_TRACE(answer);
        engine::GameObject* popup = open(ViewType::NOTIFICATION_PERMISSION, false, 20);
        ASSERT_NE(popup, nullptr);
        engine::GameObject* button = popup->find(answer);
        ASSERT_NE(button, nullptr);
        button->getComponent<engine::Button>()->press();
        // Gives the closing time to finish before the popup is looked up again.
        advance(0.5);
        EXPECT_EQ(manager().getPopup(ViewType::NOTIFICATION_PERMISSION), nullptr);
    }
}

}  // namespace
}  // namespace qm::testing
