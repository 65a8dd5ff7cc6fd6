// The solo activation screen: the free and the paid entry, the ticket poll, the countdown, the
// "StartSolo" reply's routing and a screen that goes while it waits.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/user/user_resources.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "modes/solo/view/solo_activate.h"
#include "modes/solo/view/solo_view_fixture.h"
#include "net/session_hooks.h"

namespace qm {
namespace {

// Each test starts with 200 gold in the session store and a count of loading popups closed. Runs
// come from the base fixture's run(), and time moves only when a test changes nowMs or advances
// frames.
class SoloActivateTest : public testing::SoloViewTest {
  protected:
    void SetUp() override {
        SoloViewTest::SetUp();
        auto resources = std::make_shared<UserResources>();
        resources->resources = {{"Gold", 200}};
        DataStore::session().UpdateOrAddData(resources);
        // Replaces the session's hook with a counter, so the tests can check that the loading
        // popup is closed exactly once and not merely closed.
        SessionHooks::current().hideLoadingPopup = [this] { ++hidden; };
    }
    // A finished run that started `hoursAgo` hours ago: the ticket period counts from it.
    void finishedRun(double hoursAgo) {
        // Moves the start back from nowMs instead of moving the clock. With 25 hours a ticket is
        // due, with 23 it is not, so the tests bracket a period of about 24 hours.
        auto record = run(testing::kSevenNotPlayed);
        record->finished = true;
        record->timeStarted = nowMs - static_cast<std::int64_t>(hoursAgo * testing::kHourMs);
    }
    SoloActivateButton* openActivate() {
        engine::GameObject* view = open(ViewType::ARENA_SOLO_ACTIVATE);
        // A view that failed to open gives null as well, so one ASSERT_NE on the button covers
        // both cases.
        return view ? view->getComponentInChildren<SoloActivateButton>(true) : nullptr;
    }
    static int gold() { return DataStore::session().GetData<UserResources>()->getGold(); }
    static std::size_t purchasesRecorded() {
        return engine::Recorder::current().eventsNamed("ingame purchase").size();
    }

    int hidden = 0;
};

TEST_F(SoloActivateTest, EntryByTicket) {
    struct Case {
        const char* name;
        double hoursAgo;
        bool free;
        int goldAfter;
        std::size_t purchases;
    };
    // The two rows sit an hour on each side of the ticket period. The paid one shows the fee: 200
    // - 50 = 150 gold.
    const Case cases[] = {
        {"a ticket is due: free, nothing deducted", 25, true, 200, 0},
        {"no ticket yet: the fee is paid once", 23, false, 150, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one fixture, so the recorder, the written frames, the gold and
        // SoloManager's state are reset first. Otherwise the second row would also count the first
        // row's events and frames.
        engine::Recorder::current().clear();
        written.clear();
        DataStore::session().GetData<UserResources>()->resources["Gold"] = 200;
        SoloManager::unload();
        finishedRun(c.hoursAgo);
        SoloActivateButton* button = openActivate();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->_freeContainer->activeSelf(), c.free);
        EXPECT_EQ(button->_buyContainer->activeSelf(), !c.free);
        EXPECT_EQ(button->_freeTicketText->activeSelf(), !c.free);
        button->onClickPurchase();
        button->onClickPurchase();  // a second click while starting does nothing
        const auto frames = sentNamed("StartSolo");
        ASSERT_EQ(frames.size(), 1u);
        // The default is the opposite of the expected value, so a frame without "showFreeTicket"
        // fails instead of passing by chance.
        EXPECT_EQ(frames[0].value("showFreeTicket", !c.free), c.free);
        EXPECT_EQ(gold(), c.goldAfter);
        EXPECT_EQ(purchasesRecorded(), c.purchases);
        if (c.purchases) {
            // rfind with position 0 matches only at the start, which makes this a prefix test. The
            // rest of the payload is left open.
            EXPECT_EQ(engine::Recorder::current().eventsNamed("ingame purchase")[0].payload.rfind(
                          "Solo|Solo ticket purchase|", 0),
                      0u);
        }
        // One icon for two clicks: the second click must not open another.
        EXPECT_EQ(engine::Recorder::current().eventsNamed("topmost loading").size(), 1u);
        // Leaves the activation screen, so the next row opens it again with its own run.
        open(ViewType::MAIN);
    }
}

TEST_F(SoloActivateTest, TheButtonTurnsFreeWithinHalfASecondOfTheTicket) {
    // 23.9 hours is just short of the ticket. The 0.2 hours added below make it 24.1, so the
    // ticket falls due while the button is already on screen.
    finishedRun(23.9);
    SoloActivateButton* button = openActivate();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->_freeContainer->activeSelf());
    nowMs += static_cast<std::int64_t>(0.2 * testing::kHourMs);
    // Slightly longer than kPollSeconds (0.5), so one poll is sure to fall inside it.
    advance(0.55);
    EXPECT_TRUE(button->_freeContainer->activeSelf());
    EXPECT_TRUE(button->getComponent<engine::Button>()->interactable);
}

TEST_F(SoloActivateTest, TheCountdownReadsTheWaitAndHidesWhenTheTicketIsDue) {
    setTexts({{"solo_arena_entry_fee_in", "Free entry in {0}"}});
    finishedRun(22.5);
    SoloActivateButton* button = openActivate();
    auto* countdown = button->_freeTicketText->getComponent<SoloActivateTimerUI>();
    ASSERT_NE(countdown, nullptr);
    advance(0.6);
    // 22.5 hours after the start about 1.5 remain, so the text put in for {0} begins with 1. Only
    // the prefix is compared, because the minutes and seconds depend on the clock and the format.
    EXPECT_EQ(countdown->_timeText->text().rfind("Free entry in 1", 0), 0u)
        << countdown->_timeText->text();
    // 22.5 + 2 = 24.5 hours: the wait is over, and the next update has to hide the countdown's own
    // object.
    nowMs += 2 * testing::kHourMs;
    advance(0.6);
    EXPECT_FALSE(countdown->gameObject().activeSelf());
}

TEST_F(SoloActivateTest, WithoutAFeeRowThePaidEntryStaysOff) {
    setList("SoloArena", "[]");
    // One hour after the last run no ticket is due, so the click has to take the paid path, the
    // one that needs the fee row.
    finishedRun(1);
    SoloActivateButton* button = openActivate();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->getComponent<engine::Button>()->interactable);
    button->onClickPurchase();
    EXPECT_TRUE(sentNamed("StartSolo").empty());
    EXPECT_TRUE(log.contains("no SoloArena row"));
}

TEST_F(SoloActivateTest, TheReplyRoutesToTheRunAndClosesTheLoadingIcon) {
    SoloActivateButton* button = openActivate();
    ASSERT_NE(button, nullptr);
    button->onClickPurchase();
    // The server's answer brings the new run with its champion.
    auto record = run(testing::kSevenNotPlayed);
    // The new run is in place before answerAll() delivers the reply, so the routing finds a run to
    // show.
    record->timeStarted = nowMs;
    answerAll();
    frames(5);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(manager().getCurrentViewType(), ViewType::ARENA_SOLO);
}

TEST_F(SoloActivateTest, AScreenThatGoesWhileWaitingClosesTheLoadingIcon) {
    SoloActivateButton* button = openActivate();
    ASSERT_NE(button, nullptr);
    button->onClickPurchase();
    open(ViewType::MAIN);
    frames(3);
    EXPECT_EQ(hidden, 1);
    // A run is supplied here too, so staying on MAIN is due to the button being gone and not to a
    // lack of anything to route to.
    run(testing::kSevenNotPlayed);
    answerAll();
    frames(5);
    EXPECT_EQ(manager().getCurrentViewType(), ViewType::MAIN);
    // Still 1: the late reply must not close the popup a second time.
    EXPECT_EQ(hidden, 1);
}

}  // namespace
}  // namespace qm
