// The campaign selection and its difficulty rows: Play's conditions, the locked button's toasts,
// the rows' shown and stored difficulty, the hint and the help panel.
#include "modes/campaign/view/campaign_select_controller.h"

#include <gtest/gtest.h>

#include "core/services/user_preferences.h"
#include "engine/ui/button.h"
#include "modes/campaign/view/campaign_difficulty_ui.h"
#include "modes/campaign/view/campaign_select_button.h"
#include "modes/campaign/view/campaign_select_scroll_ui.h"
#include "modes/campaign/view/campaign_select_unlock_anim.h"
#include "modes/campaign/view/campaign_view_fixture.h"
#include "shell/menus/pending_actions_manager.h"

namespace qm {
namespace {

using Difficulty = Campaign::Difficulty;

// Fixture for the popup tests. It swaps the hint, landing and tutorial hooks for lambdas that read
// or record into its own fields, so a test steers the popup through `hintSeen` and reads results
// back from `landings` and `widgets`.
class CampaignSelectTest : public testing::CampaignViewTest {
  protected:
    void SetUp() override {
        // The base set-up runs first; the hooks below are then put on top of it, and MAIN is
        // opened last so that it already runs with them.
        CampaignViewTest::SetUp();
        UiHooks::current().isHintAlreadyViewed = [this](const std::string& hint) {
            // Only the "campaign" hint can count as seen; a query for another hint gets false even
            // while `hintSeen` is true.
            return hint == "campaign" && hintSeen;
        };
        ModesHooks::current().onLandSelectCampaign = [this] { ++landings; };
        ModesHooks::current().addTutorialWidget = [this](engine::GameObject* o,
                                                         const std::string& tag) {
            widgets.push_back(o->name() + " " + tag);
        };
        open(ViewType::MAIN);
    }
    void TearDown() override {
        // Tests that set a pending unlock may end without pressing Play, which is what marks it
        // done. Clearing both actions here keeps one test's unlock from being presented in the
        // next.
        PendingActionsManager::donePendingAction(PendingAction::UnlockCampaignShowAnim);
        PendingActionsManager::donePendingAction(PendingAction::UnlockCampaignDifficulty);
        CampaignViewTest::TearDown();
    }
    // Opens the popup the way an opener must: `init` is called from the dialog callback, which may
    // receive null. The frames let the opening settle before the popup is looked up, and a failed
    // opening comes back as null for the caller's ASSERT.
    CampaignSelectController* openSelect() {
        manager().goToDialog<CampaignSelectController>(ViewType::CAMPAIGN_SELECT,
                                                       [](CampaignSelectController* c) {
                                                           if (c)
                                                               c->init();
                                                       });
        frames(3);
        engine::GameObject* popup = manager().getPopup(ViewType::CAMPAIGN_SELECT);
        return popup ? popup->getComponent<CampaignSelectController>() : nullptr;
    }
    static CampaignSelectScrollUI& scroll(CampaignSelectController& c) {
        return *c._campaignScroll;
    }
    // Looks at the whole parent chain, so a button under a hidden parent counts as not shown, and
    // so does a missing button.
    static bool shown(const engine::Button* b) { return b && b->gameObject().activeInHierarchy(); }
    static CampaignDifficultyButton* difficultyButton(CampaignSelectButton& b, int d) {
        return b._difficulty->getDifficultButton(d);
    }

    // Starts as seen so that Play is not held back; the test about the hint sets it to false
    // before opening.
    bool hintSeen = true;
    int landings = 0;
    std::vector<std::string> widgets;
};

// Runs four combinations of progress, campaign and difficulty through one open popup each. Play
// and the locked button must be exact opposites, while the not-unlocked message depends on the
// difficulty alone: in the last case Normal can be selected but the campaign is not available, so
// the locked button shows without the message.
TEST_F(CampaignSelectTest, PlayShowsExactlyForASelectableDifficultyOfAnAvailableCampaign) {
    struct Case {
        const char* name;
        std::map<std::string, int> progress;
        const char* campaign;
        int difficulty;
        bool play, notUnlockedMessage;
        // Null when Play is expected; the locked button is then not clicked.
        const char* lockedToast;
    };
    const std::vector<Case> cases = {
        {.name = "Normal of an available campaign",
         .progress = {{"1", 1}},
         .campaign = testing::kStory,
         .difficulty = 1,
         .play = true,
         .notUnlockedMessage = false,
         .lockedToast = nullptr},
        {.name = "Hard before Normal is complete",
         .progress = {{"1", 2}},
         .campaign = testing::kStory,
         .difficulty = 2,
         .play = false,
         .notUnlockedMessage = true,
         .lockedToast = "Hard is locked"},
        {.name = "Hard once Normal is complete",
         .progress = {{"1", 2}, {"2", 2}, {"3", 2}, {"4", 2}, {"5", 2}},
         .campaign = testing::kStory,
         .difficulty = 2,
         .play = true,
         .notUnlockedMessage = false,
         .lockedToast = nullptr},
        {.name = "a campaign not available, even on Normal",
         .progress = {{"1", 1}},
         .campaign = testing::kSecondStory,
         .difficulty = 1,
         .play = false,
         .notUnlockedMessage = false,
         .lockedToast = "Buy the Ash Road"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        progress(c.progress);
        // The campaign is selected before opening because `init` takes the initially selected
        // button from the campaign manager.
        CampaignManager::selectCampaign(CampaignManager::getCampaignById(c.campaign), false);
        CampaignSelectController* select = openSelect();
        ASSERT_NE(select, nullptr);
        CampaignSelectButton* button = scroll(*select).selectedButton();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getCampaign()->idString, c.campaign);
        // The difficulty is clicked after opening, not stored beforehand: `init` would move an
        // unplayable stored one, such as Hard in the second case, back to the last unlocked, and
        // the locked state would never be seen.
        difficultyButton(*button, c.difficulty)->onClick();
        EXPECT_EQ(static_cast<int>(button->getCampaign()->selectedDifficulty()), c.difficulty)
            << "the row stores any difficulty";
        EXPECT_EQ(shown(scroll(*select)._selectButton.get()), c.play);
        EXPECT_EQ(shown(scroll(*select)._blockButton.get()), !c.play);
        EXPECT_EQ(scroll(*select)._messageNotUnlockedDifficulty->activeSelf(),
                  c.notUnlockedMessage);
        if (c.lockedToast) {
            // Compared as a difference, so toasts counted before this click do not matter; one
            // click must add exactly one.
            const std::size_t before = toasts(c.lockedToast);
            sounds.clear();
            select->onClickLocked();
            EXPECT_EQ(toasts(c.lockedToast) - before, 1u);
            EXPECT_EQ(sounds, (std::vector<std::string>{"ui_gen_locked"}));
        }
        select->clickClose();
        frames(3);
        // The button belonged to the popup just closed, so the pointer is dropped and must not be
        // used after this point.
        button = nullptr;
        // The campaign object outlives the popup and would carry a clicked Hard into the next
        // case.
        story()->setSelectedDifficulty(Difficulty::Normal);
    }
}

// Opening repairs the stored difficulty of the selected campaign only. Another campaign's row
// falls back to showing Normal (1) without writing it back, so its record still holds Hard, None
// or Fearless afterwards.
TEST_F(CampaignSelectTest, AStoredDifficultyThatCannotBeSelectedShowsTheLastUnlockedOne) {
    progress({{"1", 2}});
    const auto selected = story();
    const auto other = CampaignManager::getCampaignById(testing::kSecondStory);
    for (Difficulty stored : {Difficulty::Hard, Difficulty::None, Difficulty::Fearless}) {
        SCOPED_TRACE(static_cast<int>(stored));
        // Set again in each pass, since the previous opening has already rewritten it to Normal.
        // With only entry "1" at 2, Hard is not yet selectable.
        selected->setSelectedDifficulty(Difficulty::Hard);
        other->setSelectedDifficulty(stored);
        CampaignManager::selectCampaign(selected, false);
        CampaignSelectController* select = openSelect();
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(scroll(*select).selectedButton()->_difficulty->shownDifficulty(), 1);
        EXPECT_EQ(selected->selectedDifficulty(), Difficulty::Normal)
            << "opening moves the selected campaign's unplayable difficulty to the last unlocked";
        CampaignSelectButton* second = scroll(*select).getCampaignButton(other.get());
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->_difficulty->shownDifficulty(), 1) << "shown as Normal";
        EXPECT_EQ(other->selectedDifficulty(), stored) << "the other's record is unchanged";
        select->clickClose();
        frames(3);
    }
}

// Follows one Play press that is refused and one that goes through. The entry "101" makes the
// second campaign available; without it the first test's last case shows the locked button instead
// of Play.
TEST_F(CampaignSelectTest, PlayWaitsForTheHintThenSelectsAndSavesOnceThePopupIsGone) {
    progress({{"1", 1}, {"101", 1}});
    CampaignManager::selectCampaign(story(), false);
    hintSeen = false;
    CampaignSelectController* select = openSelect();
    ASSERT_NE(select, nullptr);
    CampaignSelectButton* second = scroll(*select).getCampaignButton(
        CampaignManager::getCampaignById(testing::kSecondStory).get());
    // Clicking changes the selection inside the popup; the campaign manager's selection is checked
    // only after Play has closed it.
    second->onClick();
    EXPECT_EQ(scroll(*select).getSelectedCampaign()->idString, testing::kSecondStory);
    select->onClickPlay();
    frames(3);
    EXPECT_NE(manager().getPopup(ViewType::CAMPAIGN_SELECT), nullptr) << "the hint is not seen yet";
    hintSeen = true;
    select->onClickPlay();
    // The campaign is selected only once the popup is gone, so the frames must cover both the
    // closing and the step that follows it.
    frames(5);
    EXPECT_EQ(manager().getPopup(ViewType::CAMPAIGN_SELECT), nullptr);
    EXPECT_EQ(CampaignManager::getCampaignSelected()->idString, testing::kSecondStory);
    EXPECT_EQ(UserPreferences::getSelectedCampaign(), testing::kSecondStory) << "saved";
}

// Opens the popup without and then with a pending unlock. Without one the hint is reported on
// opening (1) and the posted notification reports it again (2); with one nothing is reported on
// opening (0) and the notification brings the first report (1).
TEST_F(CampaignSelectTest, APendingUnlockBlocksInputAndHoldsTheHintUntilItsEnd) {
    progress({{"1", 1}});
    // The pass without an unlock has to come first: Play is never pressed here, so the action set
    // in the second pass stays pending until TearDown.
    for (bool pending : {false, true}) {
        SCOPED_TRACE(pending);
        landings = 0;
        if (pending)
            PendingActionsManager::setPendingText(PendingAction::UnlockCampaignShowAnim,
                                                  testing::kStory);
        CampaignSelectController* select = openSelect();
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(manager().isBlockedInput(), pending);
        EXPECT_EQ(landings, pending ? 0 : 1);
        // Posted by hand in place of the one that Play's unlock animation sends, so the test needs
        // no waiting time.
        NotificationManager::post(CampaignSelectController::FINISH_UNLOCK_CAMPAIGN_ANIM);
        EXPECT_FALSE(manager().isBlockedInput());
        EXPECT_EQ(landings, pending ? 1 : 2);
        select->clickClose();
        frames(3);
    }
}

// Walks through a difficulty unlock from opening to the end of the animation. Entries 1 to 5 at 2
// make Hard the last unlocked difficulty, and the stored Normal must be replaced by it before the
// chains appear.
TEST_F(CampaignSelectTest, ANewDifficultyWaitsInChainsUntilPlayBreaksThem) {
    progress({{"1", 2}, {"2", 2}, {"3", 2}, {"4", 2}, {"5", 2}});
    story()->setSelectedDifficulty(Difficulty::Normal);
    PendingActionsManager::setPendingText(PendingAction::UnlockCampaignDifficulty, testing::kStory);
    CampaignSelectController* select = openSelect();
    ASSERT_NE(select, nullptr);
    CampaignSelectUnlockAnim& unlock = *select->_unlockAnim;
    // The test never selects the campaign itself; the pending action's id does it during `init`.
    EXPECT_EQ(CampaignManager::getCampaignSelected(), story());
    EXPECT_EQ(story()->selectedDifficulty(), Difficulty::Hard) << "its last unlocked difficulty";
    EXPECT_TRUE(unlock.unlockedDifficulty());
    ASSERT_TRUE(unlock._unlockButton);
    EXPECT_TRUE(unlock._unlockButton->gameObject().activeInHierarchy()) << "the chains wait";
    EXPECT_EQ(unlock._animator->currentState().name, "ToUnlock");
    CampaignSelectButton* waiting = scroll(*select).buttons()[0].get();
    EXPECT_TRUE(waiting->_unlockedNextDifficulty) << "its difficulty effect waits for Play";

    // Emptied so that the comparison after Play proves that the unlock sound is the only one
    // played.
    sounds.clear();
    select->onClickPlay();
    EXPECT_EQ(sounds, std::vector<std::string>{"ui_world_map_mode_unlock"});
    EXPECT_EQ(unlock._unlockButton->_animator->currentState().name, "CampaignBtn_chains");
    EXPECT_EQ(unlock._animator->currentState().name, "Unlocked");
    EXPECT_FALSE(PendingActionsManager::hasPendingAction(PendingAction::UnlockCampaignDifficulty));
    EXPECT_NE(manager().getPopup(ViewType::CAMPAIGN_SELECT), nullptr) << "Play did not leave";
    // The notification is due 2 s after Play: at 1.9 s input must still be blocked and the hint
    // unreported, and the next 0.2 s, 2.1 s in total, carries the clock past it.
    advance(1.9);
    EXPECT_TRUE(manager().isBlockedInput());
    EXPECT_EQ(landings, 0);
    advance(0.2);
    EXPECT_FALSE(manager().isBlockedInput()) << "2 s after Play";
    EXPECT_EQ(landings, 1);
    // Hard (2) is still selectable, so the answer is false only because the animation has let go
    // of the unlocked campaign.
    EXPECT_FALSE(unlock.isWaitingForUnlockAnim(*story(), 2)) << "a second Play leaves";
}

// With both actions pending, the new campaign is presented and the difficulty is not, so no button
// is flagged for the difficulty effect even though the story has its own action.
TEST_F(CampaignSelectTest, ANewCampaignComesBeforeANewDifficulty) {
    progress({{"1", 2}, {"2", 2}, {"3", 2}, {"4", 2}, {"5", 2}});
    PendingActionsManager::setPendingText(PendingAction::UnlockCampaignShowAnim,
                                          testing::kSecondStory);
    PendingActionsManager::setPendingText(PendingAction::UnlockCampaignDifficulty, testing::kStory);
    CampaignSelectController* select = openSelect();
    ASSERT_NE(select, nullptr);
    CampaignSelectUnlockAnim& unlock = *select->_unlockAnim;
    ASSERT_NE(unlock.unlockedCampaign(), nullptr);
    EXPECT_EQ(unlock.unlockedCampaign()->idString, testing::kSecondStory);
    EXPECT_FALSE(unlock.unlockedDifficulty());
    for (const auto& button : scroll(*select).buttons())
        EXPECT_FALSE(button->_unlockedNextDifficulty);
    // One press settles both actions, including the difficulty that was never presented, so it
    // does not come up at the next opening.
    select->onClickPlay();
    EXPECT_FALSE(PendingActionsManager::hasPendingAction(PendingAction::UnlockCampaignShowAnim));
    EXPECT_FALSE(PendingActionsManager::hasPendingAction(PendingAction::UnlockCampaignDifficulty));
}

TEST_F(CampaignSelectTest, OnlyTheFirstButtonIsTheTutorialWidget) {
    progress({{"1", 1}});
    CampaignSelectController* select = openSelect();
    ASSERT_NE(select, nullptr);
    ASSERT_EQ(scroll(*select).buttons().size(), 2u);
    // Two buttons but one entry: the hook must have been called for the first button alone.
    ASSERT_EQ(widgets.size(), 1u);
    EXPECT_EQ(widgets[0], scroll(*select).buttons()[0]->gameObject().name() + " CAMPAIGN_BUTTON");
}

// The help panel and the selection content replace each other, so the test checks both flags after
// opening the help and again after Escape, then that the popup itself is still there.
TEST_F(CampaignSelectTest, EscapeWithTheHelpOpenClosesOnlyTheHelp) {
    progress({{"1", 1}});
    CampaignSelectController* select = openSelect();
    ASSERT_NE(select, nullptr);
    select->onClickHelp();
    EXPECT_TRUE(select->_contentHelp->activeSelf());
    EXPECT_FALSE(select->_contentSelect->activeSelf());
    pressKey(engine::KeyCode::Escape);
    frames(2);
    EXPECT_FALSE(select->_contentHelp->activeSelf());
    EXPECT_TRUE(select->_contentSelect->activeSelf());
    EXPECT_NE(manager().getPopup(ViewType::CAMPAIGN_SELECT), nullptr) << "the popup stays";
}

// Covers the row's locking mode, where a difficulty that cannot be selected is refused instead of
// stored.
TEST_F(CampaignSelectTest, WithLockingALockedDifficultyOnlyToasts) {
    progress({{"1", 2}});
    const auto campaign = story();
    campaign->setSelectedDifficulty(Difficulty::Normal);
    CampaignSelectController* select = openSelect();
    ASSERT_NE(select, nullptr);
    CampaignDifficultyUI* row = scroll(*select).selectedButton()->_difficulty.get();
    int told = 0;
    // The popup's own rows store a locked difficulty, as the first test shows, so the row is set
    // up again with locking on and a callback that counts the changes reported.
    row->init(
        campaign, [&](int) { ++told; }, true);
    const std::size_t before = toasts("Fearless is locked");
    row->getDifficultButton(3)->onClick();
    EXPECT_EQ(toasts("Fearless is locked") - before, 1u);
    EXPECT_EQ(campaign->selectedDifficulty(), Difficulty::Normal) << "nothing changes";
    EXPECT_EQ(told, 0);
    EXPECT_EQ(row->shownDifficulty(), 1);
    // Normal is already the stored and shown difficulty, yet clicking it still reports, which
    // proves the callback is connected and the earlier 0 was a real refusal.
    row->getDifficultButton(1)->onClick();
    EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// The null check comes before the selection is assigned, so the previous button stays selected and
// only the log shows the call.
TEST_F(CampaignSelectTest, AMissingCampaignButtonIsLoggedAndChangesNothing) {
    progress({{"1", 1}});
    CampaignSelectController* select = openSelect();
    ASSERT_NE(select, nullptr);
    CampaignSelectButton* before = scroll(*select).selectedButton();
    scroll(*select).onSelectCampaign(nullptr);
    EXPECT_TRUE(log.contains("Campaign button is  null"));
    EXPECT_EQ(scroll(*select).selectedButton(), before);
}

}  // namespace
}  // namespace qm
