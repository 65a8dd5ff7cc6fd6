/*
 * Opens the victory and defeat popups from their templates and drives them as a player and a
 * server would: handlers are called for presses, the game-over record is set through ExitBattle,
 * and time moves by frames or seconds. The fixture puts one BattleInfo into the session store, and
 * tests alter it before opening a popup. ExitBattle, the hook tables and the store are shared
 * state, so they are reset around each test. Tests that open several popups in a loop also clear
 * the view and, where an exit was started, the loading flag between passes.
 */
#include "battle/view/session/battle_result_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/flow/battle_info.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_over_notification.h"
#include "battle/view/session/champion_frame_end_battle_ui.h"
#include "battle/view/session/defeat_popup.h"
#include "battle/view/session/exit_battle.h"
#include "battle/view/session/victory_popup.h"
#include "core/content/campaign.h"
#include "core/content/champion.h"
#include "core/content/record_mapping.h"
#include "core/content/json_value.h"
#include "core/content/record_json.h"
#include "core/services/data_store.h"
#include "core/services/notification_manager.h"
#include "core/user/reward.h"
#include "core/user/user.h"
#include "core/user/user_champion.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "net/error_manager.h"
#include "net/net_popups.h"
#include "shell/view_test_fixture.h"
#include "ui/ui_hooks.h"

namespace qm {
namespace {

using V = ViewType;
using Step = VictoryPopup::Step;

class ResultPopupTest : public testing::ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        useRegistryTemplates();
        registerResultPopupTemplates();
        // Reset here as well as in TearDown(), so a test does not depend on what ran before it: a
        // leftover record would be taken at once by the next popup.
        ExitBattle::reset();
        BattleResultPopup::restoreDefaults();
        audio = addAudioManager();
        for (const char* name : {"mus_victory_stinger", "mus_victory_loop", "ui_defeat_anim",
                                 "defeat_lightning", "defeat_ambience"})
            clips.add(name);
        info = std::make_shared<BattleInfo>();
        // Must be in the store before a popup opens, because start() looks up the active battle
        // just once.
        DataStore::session().UpdateOrAddData(info);
    }
    void TearDown() override {
        // Some tests install hooks that capture their own local variables by reference. Those
        // hooks must be replaced before anything could call them again.
        UiHooks::restoreDefaults();
        ExitBattle::reset();
        BattleResultPopup::restoreDefaults();
        DataStore::session().clear();
        ViewTest::TearDown();
    }
    // Null when the view does not open or does not carry a T, so tests assert on the pointer
    // before using it.
    template <class T>
    T* openPopup(V type) {
        engine::GameObject* popup = open(type, false, 3);
        return popup ? popup->getComponent<T>() : nullptr;
    }
    // One frame is enough for delivery, since the popup checks for the record at the end of each
    // frame. The default record has no reward and no quest progress, so it brings no dialogs.
    void result(
        std::shared_ptr<GameOverNotification> n = std::make_shared<GameOverNotification>()) {
        ExitBattle::setGameOverNotification(std::move(n));
        frame();
    }
    bool loadingIcon() { return manager().getPopup(V::LOADING_ICON) != nullptr; }
    // The loading-game flag stands for a started exit. It outlives the popup, so loops that check
    // again must clear it themselves.
    bool exitStarted() { return FactoryPopups::showingLoadingGame(); }
    // An error counts whether it is reported as showing by NetPopups or is open as a MESSAGE view.
    bool errorShown() {
        return NetPopups::current().isErrorShowing() || manager().getPopup(V::MESSAGE) != nullptr;
    }

    AudioManager* audio = nullptr;
    std::shared_ptr<BattleInfo> info;
};

TEST_F(ResultPopupTest, AVictoryWithNothingToShowReachesTheEndAsSoonAsTheResultIsIn) {
    auto* popup = openPopup<VictoryPopup>(V::VICTORY);
    ASSERT_NE(popup, nullptr);
    // The entrance is already over here, so the missing result is all that holds the popup at
    // FinishServerAndAnim.
    EXPECT_TRUE(popup->_finishEnterAnim);
    EXPECT_EQ(popup->_currentStep, Step::FinishServerAndAnim) << "the result is not in yet";
    EXPECT_TRUE(ExitBattle::onVictory);
    // Clips are requested with "audio_" in front of the name the fixture added: mus_victory_loop
    // is asked for as audio_mus_victory_loop.
    for (const char* clip : {"audio_mus_victory_stinger", "audio_mus_victory_loop"})
        EXPECT_NE(std::find(clips.requests.begin(), clips.requests.end(), clip),
                  clips.requests.end())
            << clip;
    result();
    EXPECT_EQ(popup->_currentStep, Step::Finish);
    // Reaching the last step only permits leaving; the exit itself needs a stored press.
    EXPECT_FALSE(exitStarted()) << "nothing was pressed";
}

TEST_F(ResultPopupTest, ContinueBeforeTheResultWaitsBehindTheLoadingIcon) {
    auto* popup = openPopup<VictoryPopup>(V::VICTORY);
    ASSERT_NE(popup, nullptr);
    // The record is not there yet, so the press is stored and the loading icon goes up in place of
    // an exit.
    popup->onClickContinue();
    frames(3);
    EXPECT_TRUE(loadingIcon());
    EXPECT_FALSE(exitStarted());
    // No second press follows. The exit checked below can only come from the one stored before the
    // record arrived.
    result();
    frames(3);
    EXPECT_FALSE(loadingIcon());
    EXPECT_TRUE(exitStarted()) << "the press runs after the last step";
}

TEST_F(ResultPopupTest, ContinueTwiceStartsOneExit) {
    auto* popup = openPopup<VictoryPopup>(V::VICTORY);
    ASSERT_NE(popup, nullptr);
    result();
    int exits = 0;
    // Counts at the far end of the exit, because the popup stores an action for each press and
    // does not itself merge two of them.
    ExitBattle::onBattleCallBack = [&] { ++exits; };
    popup->onClickContinue();
    popup->onClickContinue();
    // Leaves time for the exit to play out and for a second one, if there were any, to be counted.
    frames(10);
    EXPECT_EQ(exits, 1);
}

TEST_F(ResultPopupTest, NoResultWithinTenSecondsShowsTheErrorAndALateOneIsStillTaken) {
    // This test expects an error to become visible, so its world gets an ErrorManager.
    world.engine.createObject("Errors")->addComponent<ErrorManager>();
    auto* popup = openPopup<DefeatPopup>(V::DEFEAT);
    ASSERT_NE(popup, nullptr);
    popup->onClickContinue();
    // The ten seconds run from the press. 9.5 s is still inside RESULT_TIMEOUT, and the next step
    // brings the total to 10.5 s, just past it.
    advance(9.5);
    EXPECT_FALSE(errorShown());
    advance(1.0);
    EXPECT_TRUE(errorShown());
    EXPECT_FALSE(exitStarted());
    // The wait for the record goes on after the error, so the popup accepts it now.
    result();
    EXPECT_TRUE(popup->hasServerNotification());
    popup->onClickContinue();
    frames(5);
    EXPECT_TRUE(exitStarted());
}

TEST_F(ResultPopupTest, TheButtonsChooseTheNextView) {
    struct Case {
        const char* name;
        // A pointer to a member function still honours overrides, so a popup's own
        // onClickContinue() is the one called.
        void (BattleResultPopup::*press)();
        V dialog;
    };
    const Case cases[] = {
        {.name = "continue", .press = &BattleResultPopup::onClickContinue, .dialog = V::NULL_VIEW},
        {.name = "market", .press = &BattleResultPopup::onClickMarket, .dialog = V::MARKET_PACK},
        {.name = "upgrade", .press = &BattleResultPopup::onClickUpgrade, .dialog = V::COLLECTION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The chosen view is static and would carry over. Without the reset, a pass could see the
        // dialog left by the one before.
        ExitBattle::reset();
        auto* popup = openPopup<DefeatPopup>(V::DEFEAT);
        ASSERT_NE(popup, nullptr);
        result();
        (popup->*c.press)();
        // Checked without stepping a frame: the record is in, so the press runs at once and sets
        // the dialog before the exit begins.
        EXPECT_EQ(ExitBattle::dialog, c.dialog);
        // Clears the popup and the loading flag, so the next pass starts from an empty screen.
        manager().removeAllPopupsAndViews();
        FactoryPopups::setShowingLoadingGame(false);
        frames(3);
    }
}

TEST_F(ResultPopupTest, TheQuestStepMovesOnOneSecondLater) {
    auto* popup = openPopup<VictoryPopup>(V::VICTORY);
    ASSERT_NE(popup, nullptr);
    int shown = 0;
    BattleResultPopup::hooks().showQuestProgress = [&](const GameOverNotification&) { ++shown; };
    auto n = std::make_shared<GameOverNotification>();
    // One empty entry is enough, because the quest step only asks whether the list has anything in
    // it.
    n->questProgress = std::vector<AnyJsonValue>{AnyJsonValue{}};
    result(n);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(popup->_currentStep, Step::Quest);
    // 0.9 s is short of QUEST_STEP_DELAY, and 0.2 s more makes 1.1 s, just beyond it. The hook
    // does nothing but count, so the timer alone moves the step on.
    advance(0.9);
    EXPECT_EQ(popup->_currentStep, Step::Quest);
    advance(0.2);
    EXPECT_EQ(popup->_currentStep, Step::Finish);
}

TEST_F(ResultPopupTest, TheRewardDialogIsTitledByTheMission) {
    struct Case {
        const char* name;
        bool lastMission;
        std::string title;
    };
    for (const Case& c :
         {Case{"the campaign's last mission", true, "reward_campaign_complete_title"},
          Case{"another mission", false, "reward_boss_win_title"}}) {
        SCOPED_TRACE(c.name);
        std::string title;
        // Both hooks are installed anew in each pass because they refer to that pass's case and
        // title.
        BattleResultPopup::hooks().isLastMission = [&](const BattleInfo&) { return c.lastMission; };
        BattleResultPopup::hooks().showRewardDialog = [&](const Reward&, const std::string& t,
                                                          const std::string&) {
            title = t;
            // True says that a dialog opened, so the popup waits at RewardsDialogs and does not go
            // on by itself.
            return true;
        };
        auto* popup = openPopup<VictoryPopup>(V::VICTORY);
        ASSERT_NE(popup, nullptr);
        auto n = std::make_shared<GameOverNotification>();
        n->winnerReward = std::make_shared<Reward>();
        // Gives the reward a card pack, so there is something for the dialog to show.
        readJsonText(R"({"cardPack":{"id":"pack_1"}})", *n->winnerReward);
        result(n);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(popup->_currentStep, Step::RewardsDialogs) << "the dialog moves it on";
        // Plays the part of the dialog closing. The observers run within the post, so the new step
        // can be checked on the next line.
        NotificationManager::post(BattleResultPopup::NEXT_BATTLE_RESULT_STEP);
        EXPECT_EQ(popup->_currentStep, Step::Finish);
        manager().removeAllPopupsAndViews();
        frames(3);
    }
}

TEST_F(ResultPopupTest, ADefeatSuggestsAChampionOnlyAfterTheTutorialInTheCampaignAndNotFirst) {
    // The banner checks below need real sprites with names, which the sample catalogue supplies.
    useSampleCatalogue();
    struct Case {
        const char* name;
        bool tutorialDone;
        bool firstLoss;
        bool campaign;
        bool suggests;
        bool content;
    };
    // The panel is empty only for a campaign loss that is not the first. A suggestion needs the
    // same and a finished tutorial as well, which is why the first and last cases share a panel
    // but differ in what they suggest.
    const Case cases[] = {
        {.name = "a later campaign loss",
         .tutorialDone = true,
         .firstLoss = false,
         .campaign = true,
         .suggests = true,
         .content = false},
        {.name = "the first campaign loss",
         .tutorialDone = true,
         .firstLoss = true,
         .campaign = true,
         .suggests = false,
         .content = true},
        {.name = "outside the campaign",
         .tutorialDone = true,
         .firstLoss = false,
         .campaign = false,
         .suggests = false,
         .content = true},
        {.name = "during the tutorial",
         .tutorialDone = false,
         .firstLoss = false,
         .campaign = true,
         .suggests = false,
         .content = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExitBattle::reset();
        BattleResultPopup::hooks().tutorialFinished = [&] { return c.tutorialDone; };
        int suggested = 0;
        BattleResultPopup::hooks().suggestChampion = [&] {
            ++suggested;
            // True means the suggestion dialog opened. From then on the exit is the dialog's
            // business, so the popup must not start one.
            return true;
        };
        // Campaign and mission are set or cleared together, since the fixture's battle is reused
        // and would otherwise keep the last pass's values.
        info->campaign = c.campaign ? std::make_shared<Campaign>() : nullptr;
        info->mission = c.campaign ? std::make_shared<Mission>() : nullptr;
        auto state = std::make_shared<GameInstance>();
        state->firstCampaignLoss = c.firstLoss;
        // Stored before the popup opens, because the panels are checked before any result arrives.
        DataStore::session().UpdateOrAddData(state);
        auto* popup = openPopup<DefeatPopup>(V::DEFEAT);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->_panelContent->activeSelf(), c.content);
        EXPECT_EQ(popup->_panelEmpty->activeSelf(), !c.content);
        frames(3);
        for (engine::Image* banner : {popup->_banerLeft.get(), popup->_banerRight.get()}) {
            ASSERT_NE(banner, nullptr);
            ASSERT_NE(banner->sprite(), nullptr) << "the sample set holds every banner picture";
            // The banner must agree with the panel: pictures ending in "_noreward" go with the
            // empty one.
            EXPECT_EQ(banner->sprite()->name.ends_with("_noreward"), !c.content)
                << banner->sprite()->name;
        }
        result();
        popup->onPointerClick();
        frames(5);
        EXPECT_EQ(suggested, c.suggests ? 1 : 0);
        // Exactly one of the two happens: either a champion is suggested or the exit starts
        // directly.
        EXPECT_EQ(exitStarted(), !c.suggests);
        manager().removeAllPopupsAndViews();
        FactoryPopups::setShowingLoadingGame(false);
        frames(3);
    }
}

TEST_F(ResultPopupTest, TheDefeatSoundsFollowOneAnother) {
    // Looks at what was requested, not at what is heard, so it holds before a clip has loaded.
    const auto asked = [&](const char* clip) {
        return std::find(clips.requests.begin(), clips.requests.end(), clip) !=
               clips.requests.end();
    };
    engine::GameObject* popup = open(V::DEFEAT, false, 2);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(asked("audio_ui_defeat_anim"));
    EXPECT_FALSE(asked("audio_defeat_lightning")) << "the lightning strikes 0.1 s later";
    // Passes the 0.1 s mark at which the lightning is due.
    advance(0.15);
    EXPECT_TRUE(asked("audio_defeat_lightning"));
    EXPECT_TRUE(audio->isLoopRegistered(DefeatPopup::AMBIENCE));
    // Lets the clips finish loading first, so the removal is tested with the ambience loaded and
    // not still pending.
    clips.finishLoads();
    manager().removeAllPopupsAndViews();
    // Gives the loop time to end after its popup is gone.
    advance(2.0);
    EXPECT_FALSE(audio->isLoopRegistered(DefeatPopup::AMBIENCE)) << "the popup takes it along";
}

TEST_F(ResultPopupTest, TheTutorialCountsAsDoneAfterItsSixthCheckpoint) {
    struct Case {
        const char* name;
        std::optional<int> checkpoint;
        bool done;
    };
    const Case cases[] = {
        {.name = "no user record", .checkpoint = std::nullopt, .done = true},
        {.name = "checkpoint 0", .checkpoint = 0, .done = true},
        {.name = "checkpoint 1", .checkpoint = 1, .done = false},
        {.name = "checkpoint 6", .checkpoint = 6, .done = false},
        {.name = "checkpoint 7", .checkpoint = 7, .done = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the user of the previous pass. The case without a checkpoint needs a store with
        // no user at all, which is a different path from a user at 0.
        DataStore::session().RemoveData<User>();
        if (c.checkpoint) {
            auto user = std::make_shared<User>();
            user->tutorialCheckpoint = *c.checkpoint;
            DataStore::session().UpdateOrAddData(user);
        }
        // Calls the default hook directly, so no popup is needed. The cases sit on both sides of
        // the two limits: 0 and 1, then 6 and 7.
        EXPECT_EQ(BattleResultPopup::hooks().tutorialFinished(), c.done);
    }
}

TEST_F(ResultPopupTest, WithoutABattleRecordThePopupSaysSoAndStillLeaves) {
    // The fixture still holds its battle, but the popup looks in the store and finds none.
    DataStore::session().clear();
    auto* popup = openPopup<VictoryPopup>(V::VICTORY);
    ASSERT_NE(popup, nullptr);
    const auto errs = errors();
    EXPECT_NE(std::find_if(errs.begin(), errs.end(),
                           [](const std::string& e) {
                               return e.find("Error empty battle") != std::string::npos;
                           }),
              errs.end());
    // The missing battle is only logged; the wait for the record starts regardless, so the popup
    // can still be left.
    result();
    popup->onClickContinue();
    frames(5);
    EXPECT_TRUE(exitStarted());
}

// Both popups show the champion the battle began with in their frame, from the card's own art.
TEST_F(ResultPopupTest, BothPopupsShowTheStartedChampionsPictureInTheirFrame) {
    auto champion = std::make_shared<Champion>();
    champion->idString = "champion_oren";
    // Set as .jpg while the cases below expect .png, so the test also covers the change of
    // extension on the way to the sprite.
    champion->setImage("Cards/oren.jpg");
    // The battle names its champion only by id, so the champion itself must be in the store to be
    // found.
    DataStore::session().UpdateOrAddData(
        std::make_shared<JsonList<Champion>>(JsonList<Champion>{champion}));
    std::vector<std::string> asked;
    // Records the picture asked for and the object it goes into, in place of loading a sprite.
    UiHooks::current().setCardSpriteNormal = [&asked](const std::string& name,
                                                      engine::Image* image, const Cosmetic*) {
        asked.push_back(name + " in " + (image ? image->gameObject().name() : "nothing"));
    };
    struct Case {
        const char* name;
        V view;
        bool owned;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {"victory", V::VICTORY, true, {"Cards/oren.png in ChampionImage"}},
        {"defeat", V::DEFEAT, true, {"Cards/oren.png in ChampionImage"}},
        {"no champion: no picture", V::VICTORY, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        // The battle is shared by all passes, so the champion is cleared first; the last case
        // relies on there being none.
        info->userChampion = nullptr;
        if (c.owned) {
            info->userChampion = std::make_shared<UserChampion>();
            info->userChampion->championReference =
                std::make_shared<CardReference>("champion_oren");
        }
        engine::GameObject* popup = open(c.view, false, 3);
        ASSERT_NE(popup, nullptr);
        // Asking for the base class finds either popup, so one loop covers both views.
        auto* frame = popup->getComponent<BattleResultPopup>()->_championFrame.get();
        ASSERT_NE(frame, nullptr);
        // Compares the whole list, so a picture requested twice fails as surely as one that is
        // missing.
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(frame->gameObject().activeSelf(), c.owned) << "no empty frame";
        manager().removeAllPopupsAndViews();
        frames(3);
    }
}

}  // namespace
}  // namespace qm
