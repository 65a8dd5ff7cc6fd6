#include "modes/modes_hooks.h"

#include <gtest/gtest.h>

#include "core/user/user_services.h"
#include "engine/recorder.h"

namespace qm {
namespace {

class ModesHooksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ModesHooks::restoreDefaults();
        ManagerCallLog::clear();
    }
    void TearDown() override { ModesHooks::restoreDefaults(); }
};

TEST_F(ModesHooksTest, WithoutTutorialOrTestPlayEveryQuestionIsNo) {
    auto& h = ModesHooks::current();
    EXPECT_FALSE(h.isOnFirstTutorial());
    EXPECT_FALSE(h.autotesting());
    EXPECT_FALSE(h.onFinishCompleteMissionDialog());
    h.onCampaignFinished();
    h.onLandArena();
    h.onLandSelectCampaign();
    h.onMissionCompleteDismissed();
    h.addTutorialWidget(nullptr, "campaign");
    EXPECT_TRUE(ManagerCallLog::calls().empty()) << "the tutorial's events do nothing";
}

TEST_F(ModesHooksTest, PendingActionsAreKeptOnePerActionUntilDone) {
    auto& h = ModesHooks::current();
    EXPECT_FALSE(h.hasPendingAction(5));
    EXPECT_EQ(h.getActionData(5, "none"), "none");
    EXPECT_FALSE(h.donePendingAction(5)) << "never set";
    // Setting the same action twice keeps one entry with the later data: camp_b replaces camp_a,
    // and a single donePendingAction then finishes it.
    h.setPendingAction(5, "camp_a", true);
    h.setPendingAction(5, "camp_b", false);
    EXPECT_TRUE(h.hasPendingAction(5));
    EXPECT_EQ(h.getActionData(5, "none"), "camp_b");
    EXPECT_TRUE(h.donePendingAction(5));
    EXPECT_FALSE(h.hasPendingAction(5));
    EXPECT_FALSE(h.donePendingAction(5)) << "done already";
    // Ten calls leave five lines: the two setters and all three donePendingAction calls, even
    // those that answered false. hasPendingAction and getActionData are not logged.
    EXPECT_EQ(ManagerCallLog::calls(),
              (std::vector<std::string>{"PendingActionsManager.donePendingAction(5)",
                                        "PendingActionsManager.setPendingAction(5, camp_a, true)",
                                        "PendingActionsManager.setPendingAction(5, camp_b, false)",
                                        "PendingActionsManager.donePendingAction(5)",
                                        "PendingActionsManager.donePendingAction(5)"}));
    ModesHooks::restoreDefaults();
    EXPECT_TRUE(recordedPendingActions().empty());
}

TEST_F(ModesHooksTest, AViewIsRecordedAndHandedARecordingDialog) {
    // The fixture does not clear this recorder, so an "open" left by an earlier test could
    // otherwise satisfy last("open").
    engine::Recorder::current().clear();
    bool opened = false;
    ModesHooks::current().openView(ViewType::ADDED_ITEM, [&](const OpenedModeView& view) {
        // The recording dialog stands in for several dialog kinds at once, so championSelector is
        // set here although the view is ADDED_ITEM.
        opened = view.addedItem && view.championSelector;
        view.addedItem->setDescription("Hello");
    });
    EXPECT_TRUE(opened);
    ASSERT_NE(engine::Recorder::current().last("open"), nullptr);
    EXPECT_EQ(engine::Recorder::current().last("open")->payload, "ADDED_ITEM");
    EXPECT_EQ(ManagerCallLog::calls(), (std::vector<std::string>{"ViewManager.openView(ADDED_ITEM)",
                                                                 "ADDED_ITEM.setDescription(Hello)"}));
}

}  // namespace
}  // namespace qm
