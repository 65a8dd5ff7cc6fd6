/*
 * Opens the standard popups from their real templates, presses their buttons and keys, and checks
 * what they show and which actions run. A popup appears some time after the call that opens it,
 * and its action runs some time after it is closed, so the tests let simulated time pass with
 * settle() or frames() before they look. Actions made by note() write their names into `ran`,
 * whose exact contents show what ran, in which order and how often. The error popup and the toast
 * are single objects that are hidden and used again, so their tests also check that nothing old
 * remains.
 */
#include <gtest/gtest.h>

#include "core/services/notification_manager.h"
#include "core/text/text_environment.h"
#include "core/text/text_manager.h"
#include "core/text/text_test_fixture.h"
#include "engine/clipboard.h"
#include "engine/device_state.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "net/connectivity_popup.h"
#include "net/error_action.h"
#include "net/maintenance_check.h"
#include "shell/error_controller.h"
#include "shell/loading_icon_controller.h"
#include "shell/message_controller.h"
#include "shell/shell_net_popups.h"
#include "shell/view_test_fixture.h"

namespace qm {
namespace {

using engine::KeyCode;
using testing::ViewTest;
using V = ViewType;

// The real popup templates through the sample asset set's catalogue.
class Popups : public ViewTest {
  protected:
    // The base class comes first, because the catalogue is set up on what it creates. The network
    // starts as reachable, since the loading icon behaves differently without it.
    void SetUp() override {
        ViewTest::SetUp();
        useSampleCatalogue();
        engine::DeviceState::setInternetReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    // Restores the network and the time scale even when a test stops half-way, for example while
    // the error popup holds the time scale at 0. Both are reset before the base class tears down
    // its part.
    void TearDown() override {
        engine::DeviceState::setInternetReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        world.engine.setTimeScale(1.0);
        ViewTest::TearDown();
    }
    // Lets a catalogue load answer and the popup show (its 0.2 s fade included).
    void settle() { advance(0.5); }

    // Returns null when no popup of this type is open, which is also the case until the load has
    // been given time to finish.
    MessageController* message(V type = V::MESSAGE) {
        engine::GameObject* popup = manager().getPopup(type);
        return popup ? popup->getComponent<MessageController>() : nullptr;
    }
    // The index is not checked, so the popup must have that many option buttons.
    static std::string labelOf(MessageController* c, std::size_t button) {
        return MessageController::labelOf(c->OptionsButton[button].get())->text();
    }
    ErrorController& errorPopup() { return *ShellNetPopups::errorPopup(); }

    std::vector<std::string> ran;
    // Makes an action that appends its name to `ran`. Comparing the whole list catches a second
    // run as well as a missing one.
    std::function<void()> note(std::string what) {
        return [this, what] { ran.push_back(what); };
    }
};

// The action belongs to the popup's removal and not to the click, so every way of closing must run
// it exactly once.
TEST_F(Popups, AMessagePopupRunsItsActionWhenItIsGoneHoweverItGoes) {
    struct Case {
        const char* name;
        std::function<void(MessageController&)> close;
    };
    // Covers a click, both keys and the two ways of clearing all popups, one of which takes them
    // away without the usual closing.
    const Case cases[] = {
        {"its button", [](MessageController& c) { c.OptionsButton[0]->press(); }},
        {"Escape", [this](MessageController&) { pressKey(KeyCode::Escape); }},
        {"Return", [this](MessageController&) { pressKey(KeyCode::Return); }},
        {"the removal of all popups", [this](MessageController&) { manager().removeAllPopups(true); }},
        {"destroyed at once", [this](MessageController&) { manager().destroyAllPopups(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the record of the previous round has to go first.
        ran.clear();
        FactoryPopups::CreateMessagePopup("body", "title", note("ok"));
        settle();
        MessageController* popup = message();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->Title->text(), "title");
        EXPECT_EQ(popup->Message->text(), "body");
        // `popup` is used for the last time here; after the next settle() the object is gone.
        c.close(*popup);
        // Checked before any time passes: closing has begun, but the action must wait until the
        // popup has left the screen.
        EXPECT_TRUE(ran.empty()) << "ran before the popup went";
        settle();
        EXPECT_EQ(ran, (std::vector<std::string>{"ok"}));
        EXPECT_EQ(popupCount(), 0u);
    }
}

// Tells three inputs apart: no text gives the translated caption, an empty string leaves the
// template's own, and any other text is shown as it is.
TEST_F(Popups, TheButtonTextIsTheTranslatedOkOnlyWhenAbsent) {
    // Supplies a table for English alone. "Okay" differs on purpose from the template's "OK", so
    // the checks can tell which of the two sources a caption came from.
    TextEnvironment::archiveEntry = [](const std::string& name) -> std::optional<std::string> {
        if (name != "English")
            return std::nullopt;
        return testing::tableJson({{"button_ok", "Okay"}});
    };
    TextManager::loadTranslation(LoadFrom::Remote);
    // Makes sure the table is really in use; without it the first comparison below could pass on
    // an untranslated text.
    ASSERT_EQ(TextManager::getText("button_ok"), "Okay");
    FactoryPopups::CreateMessagePopup("a", "b", {});
    settle();
    EXPECT_EQ(labelOf(message(), 0), TextManager::getText("button_ok"));
    // The old popup has to be gone before the next one opens, or message() might return the wrong
    // one.
    manager().destroyAllPopups();
    settle();
    FactoryPopups::CreateMessagePopup("a", "b", {}, std::string());
    settle();
    EXPECT_EQ(labelOf(message(), 0), "OK") << "the template's own label";
    manager().destroyAllPopups();
    settle();
    FactoryPopups::CreateMessagePopup("a", "b", {}, std::string("Fine"));
    settle();
    EXPECT_EQ(labelOf(message(), 0), "Fine");
    manager().destroyAllPopups();
    settle();
    // The translated form treats an empty text as absent.
    FactoryPopups::CreateMessageTrPopup("a", "b", {}, "");
    settle();
    EXPECT_EQ(labelOf(message(), 0), "Okay");
    // The hook and the loaded table are static, so they are cleared here to keep them out of later
    // tests.
    TextEnvironment::archiveEntry = nullptr;
    TextManager::reset();
}

TEST_F(Popups, EscapeAndReturnPickTheirButtonByTheButtonCount) {
    struct Case {
        const char* name;
        int buttons;
        KeyCode key;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"Escape, two buttons: the second", 2, KeyCode::Escape, {"1"}},
        {"Escape, one button: the only one", 1, KeyCode::Escape, {"0"}},
        {"Escape, three buttons: none", 3, KeyCode::Escape, {}},
        {"Return, two buttons: the first", 2, KeyCode::Return, {"0"}},
        {"Return, three buttons: the first", 3, KeyCode::Return, {"0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The click listeners hold this list by reference. The popup is destroyed before the round
        // ends, so they do not outlive it.
        std::vector<std::string> clicked;
        FactoryPopups::CreateYesOrNoPopup("t", "m", note("yes"), note("no"));
        settle();
        MessageController* popup = message(V::YES_OR_NO);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->OptionsButton.size(), 2u);
        if (c.buttons == 1)
            popup->OptionsButton.pop_back();
        // Three buttons are reached by listing the second one twice. Escape is then expected to
        // press none of them, while Return still takes the first.
        if (c.buttons == 3)
            popup->OptionsButton.push_back(popup->OptionsButton[1]);
        for (std::size_t i = 0; i < 2; ++i)
            popup->OptionsButton[i]->onClick.addListener(
                [&clicked, i] { clicked.push_back(std::to_string(i)); });
        pressKey(c.key);
        // Looks at the clicks and not at `ran`, because the popup's actions follow later, on
        // removal, and would not show which button the key chose.
        EXPECT_EQ(clicked, c.expected);
        manager().destroyAllPopups();
        settle();
    }
}

TEST_F(Popups, AYesOrNoPopupWithOnlyYesShowsOneButtonAndEscapeStillRunsYes) {
    // The empty function in place of the "no" action is what hides the second button; the empty
    // first text hides the title.
    FactoryPopups::CreateYesOrNoPopup("", "sure?", note("yes"), {}, std::string("Go"));
    settle();
    MessageController* popup = message(V::YES_OR_NO);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->OptionsButton[0]->gameObject().activeSelf());
    EXPECT_FALSE(popup->OptionsButton[1]->gameObject().activeSelf());
    EXPECT_FALSE(popup->Title->gameObject().activeSelf()) << "an empty title hides";
    EXPECT_EQ(labelOf(popup, 0), "Go");
    pressKey(KeyCode::Escape);  // the hidden cancel button only closes
    settle();
    // No visible button was pressed, yet "yes" runs: with no second action given, the removal
    // falls back on the one there is.
    EXPECT_EQ(ran, (std::vector<std::string>{"yes"}));
    EXPECT_EQ(popupCount(), 0u);
}

TEST_F(Popups, EveryTemplateOfTheStandardPopupsLoadsFromTheCatalogueUnderItsName) {
    struct Case {
        ViewType type;
        bool smallScreen;
        const char* name;
    };
    const Case cases[] = {
        {V::MESSAGE, false, "Message Popup"},
        {V::MESSAGE, true, "Message Popup Mobile"},
        {V::YES_OR_NO, true, "DynamicYesOrNo Popup Mobile"},
        {V::YES_OR_NO_RESOURCES, false, "DynamicYesOrNo Resources Popup"},
        {V::LOADING, false, "Loading Popup"},
        {V::LOADING_ICON, false, "Loading Icon Popup"},
        {V::LOADING_BATTLE, false, "Loading Battle Popup"},
        {V::CONNECTIVITY, false, "Connectivity Popup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set in every round, also to false, because the value stays in force and the case before
        // may have left it on. With it on, the same view type loads the template whose name ends
        // in " Mobile".
        GamePlatform::setForceMobile(c.smallScreen);
        manager().goToDialog(c.type);
        settle();
        engine::GameObject* popup = manager().getPopup(c.type);
        ASSERT_NE(popup, nullptr);
        // The instance carries the name of its template, so this shows which variant was picked.
        EXPECT_EQ(popup->name(), c.name);
        EXPECT_NE(popup->getComponent<MenuController>(), nullptr);
        ASSERT_NE(AssetManager::find(c.name), nullptr);
        EXPECT_EQ(AssetManager::find(c.name)->tag, "dialog");
        manager().destroyAllPopups();
        settle();
    }
    // The text after << is evaluated just when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// The sample asset set has no sign-in view, so the load fails. What matters is that the failure
// undoes everything the start of a dialog set up.
TEST_F(Popups, ATemplateTheCatalogueLacksLogsItsNameAndLeavesTheScreensUsable) {
    manager().goToDialog(V::SIGN_IN);
    // Input is blocked from the call until the load answers. If a failed load did not lift the
    // block, the player could do nothing any more.
    EXPECT_TRUE(manager().isBlockedInput());
    settle();
    EXPECT_TRUE(log.contains("Cant instance dialog Sign In View"));
    EXPECT_FALSE(manager().isStartingDialog());
    EXPECT_FALSE(manager().isBlockedInput());
    EXPECT_EQ(manager().getCurrentViewType(), V::NULL_VIEW);
    // Opening another popup proves that the failed one left nothing waiting in the manager.
    FactoryPopups::CreateMessagePopup("still", "works", {});
    settle();
    EXPECT_NE(message(), nullptr);
}

TEST_F(Popups, TheResourcesPopupShowsItsCostLine) {
    FactoryPopups::CreateYesOrNoPopup(V::YES_OR_NO_RESOURCES, "Buy?", "A new deck slot", note("buy"),
                                      note("no"));
    settle();
    MessageController* popup = message(V::YES_OR_NO_RESOURCES);
    ASSERT_NE(popup, nullptr);
    // The template builds the cost line hidden, and creating the popup does not show it; showCost
    // fills in the amount and switches the line on.
    EXPECT_FALSE(popup->goldCost->activeSelf());
    popup->showCost("250");
    EXPECT_TRUE(popup->goldCost->activeSelf());
    EXPECT_EQ(popup->cost->text(), "250");
    popup->OptionsButton[0]->press();
    settle();
    EXPECT_EQ(ran, (std::vector<std::string>{"buy"}));
}

TEST_F(Popups, ShowYesNoRunsTheNoActionWhenAllPopupsAreRemoved) {
    // The last argument allows closing without a choice: it switches on the cross and the click
    // area, which the template leaves inactive.
    PopupMessages::showYesNo("t", "b", note("1"), note("2"), std::string("A"), std::string("B"), true);
    settle();
    MessageController* popup = message(V::YES_OR_NO);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->crossButton->gameObject().activeSelf());
    EXPECT_TRUE(popup->exitOnClickObject->activeSelf());
    EXPECT_TRUE(popup->OptionsButton[0]->gameObject().activeSelf());
    EXPECT_TRUE(popup->OptionsButton[1]->gameObject().activeSelf());
    manager().removeAllPopups(true);
    settle();
    // Removal without a choice counts as "no", and the "yes" action must stay out.
    EXPECT_EQ(ran, (std::vector<std::string>{"2"}));

    ran.clear();
    PopupMessages::showYesNo("t", "b", note("1"), note("2"));
    settle();
    message(V::YES_OR_NO)->OptionsButton[0]->press();
    settle();
    // After a press on the first button the removal must not add the "no" action: the list would
    // then hold two entries.
    EXPECT_EQ(ran, (std::vector<std::string>{"1"}));
}

TEST_F(Popups, DisableCallOnRemoveAndTheApplicationsQuitRunNothing) {
    FactoryPopups::CreateMessagePopup("a", "b", note("dropped"));
    settle();
    // Called while the popup is open. The destruction that follows still removes it, but its
    // action is dropped.
    message()->disableCallOnRemove();
    manager().destroyAllPopups();
    settle();
    EXPECT_TRUE(ran.empty());

    // A closing not-supported popup must not open a page and quit while the application quits.
    FactoryPopups::CreateYesOrNoPopup("t", "m", note("ok"), note("learn more"));
    settle();
    // Quitting has to start before the popups are destroyed, because the removal looks at that
    // state to decide whether to run the action.
    world.engine.quit();
    manager().destroyAllPopups();
    frames(2);
    EXPECT_TRUE(ran.empty());
}

TEST_F(Popups, DisableCloseForTimeBringsTheOptionButtonsBackButNotTheCloseButton) {
    FactoryPopups::CreateYesOrNoPopup("t", "m", note("yes"), note("no"));
    settle();
    MessageController* popup = message(V::YES_OR_NO);
    // The template hides this button. It is shown first, so that finding it hidden after the delay
    // means something.
    popup->_closeButton->setActive(true);
    popup->setDisableCloseForTime(2.f);
    EXPECT_FALSE(popup->OptionsButton[0]->gameObject().activeSelf());
    EXPECT_FALSE(popup->_closeButton->activeSelf());
    // The delay is 2 s: at 1.9 s the buttons are still hidden, and 0.2 s later, at 2.1 s, they are
    // back.
    advance(1.9);
    EXPECT_FALSE(popup->OptionsButton[1]->gameObject().activeSelf());
    advance(0.2);
    EXPECT_TRUE(popup->OptionsButton[0]->gameObject().activeSelf());
    EXPECT_TRUE(popup->OptionsButton[1]->gameObject().activeSelf());
    EXPECT_FALSE(popup->_closeButton->activeSelf());
    // The end of the delay returns the option buttons and nothing more; the flag stays set.
    EXPECT_TRUE(popup->_disableClose);
}

TEST_F(Popups, TwoQuickLoadingScreensOpenOne) {
    addAudioManager();
    int completions = 0;
    // The two callbacks add 1 and 100, so the sum tells them apart: 1 means the first ran once and
    // the second not at all, 101 would mean both ran.
    FactoryPopups::showLoadingGame([&](MenuController*) { ++completions; });
    FactoryPopups::showLoadingGame([&](MenuController*) { completions += 100; });
    settle();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(popupCount(), 1u);
    EXPECT_EQ(manager().getTopPopupType(), V::LOADING);
    // A single request for the music shows that the second call did not start the screen's logic
    // again.
    EXPECT_EQ(clips.requests, (std::vector<std::string>{"audio_loading_loop"}));
    FactoryPopups::removeLoadingGame();
    settle();
    EXPECT_FALSE(FactoryPopups::showingLoadingGame());
    EXPECT_EQ(popupCount(), 0u);
}

TEST_F(Popups, TheLoadingMusicWaitsForTheStartUpVideo) {
    AudioManager* audio = addAudioManager();
    clips.add("loading_loop");
    bool video = true;
    // Reads the local flag by reference, so the test can end the video by changing it.
    ShellViewHooks::current().isShowingVideo = [&] { return video; };
    FactoryPopups::showLoadingGame();
    settle();
    // The loading screen is already open here; with the video still running, not even the clip may
    // be requested.
    EXPECT_TRUE(clips.requests.empty());
    video = false;
    // No frame passes between this and the check, so the notification itself has to trigger the
    // request.
    NotificationManager::post(LoadingPopController::FINISH_PLAYING_VIDEO);
    EXPECT_EQ(clips.requests, (std::vector<std::string>{"audio_loading_loop"}));
    clips.finishLoads();
    advance(2.5);
    EXPECT_EQ(audio->getNameMusicPlaying(), "loading_loop");
    FactoryPopups::removeLoadingGame();
    settle();
    NotificationManager::post(LoadingPopController::FINISH_PLAYING_VIDEO);
    // The same notification after closing leaves the count at 1, so the closed screen no longer
    // listens.
    EXPECT_EQ(clips.requests.size(), 1u) << "a closed screen plays nothing";
}

TEST_F(Popups, TheLoadingIconRunsItsActionOnceTheNetworkIsThere) {
    struct Case {
        const char* name;
        engine::NetworkReachability network;
        bool runsAtOnce;
    };
    const Case cases[] = {
        {"connected: at once, and it closes", engine::NetworkReachability::ReachableViaCarrierDataNetwork, true},
        {"offline: the retry prompt, then when the network is back", engine::NetworkReachability::NotReachable, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ran.clear();
        engine::DeviceState::setInternetReachability(c.network);
        // This call opens the icon, and its action is dropped: "never" must not appear in `ran`.
        // The second call below finds the icon open and is the one that sets the finish action.
        FactoryPopups::showTopmostLoading("waiting", note("never"));
        settle();
        engine::GameObject* icon = manager().getPopup(V::LOADING_ICON);
        ASSERT_NE(icon, nullptr);
        auto* controller = icon->getComponent<LoadingIconController>();
        EXPECT_EQ(controller->TitleText->text(), "waiting");
        EXPECT_FALSE(controller->onDoneLoad) << "a new icon gets no finish action";
        FactoryPopups::showTopmostLoading("still", note("done"));
        frames(2);
        // Offline, the action is held back and the icon asks for a retry. Once the network
        // returns, a single frame is enough to run the action, without a press on the button.
        if (!c.runsAtOnce) {
            EXPECT_TRUE(ran.empty());
            EXPECT_EQ(controller->TitleText->text(), "Check your internet connection");
            EXPECT_TRUE(controller->retryButton->gameObject().activeSelf());
            engine::DeviceState::setInternetReachability(
                engine::NetworkReachability::ReachableViaLocalAreaNetwork);
            frames(1);
        }
        EXPECT_EQ(ran, (std::vector<std::string>{"done"}));
        settle();
        EXPECT_EQ(manager().getPopup(V::LOADING_ICON), nullptr);
    }
}

TEST_F(Popups, RetryWithoutAnActionRestartsTheClient) {
    engine::DeviceState::setInternetReachability(engine::NetworkReachability::NotReachable);
    FactoryPopups::showTopmostLoading("a", {});
    settle();
    FactoryPopups::showTopmostLoading("b", note("later"));
    // Without a network "later" stays pending, so it cannot mix with what the retry button does
    // below.
    frames(1);
    auto* controller = manager().getPopup(V::LOADING_ICON)->getComponent<LoadingIconController>();
    // Gives the button an action and a caption of its own. The press then runs "own" and leaves
    // the pending "later" alone.
    controller->show("x", note("own"), "Cancel");
    controller->retryButton->press();
    EXPECT_EQ(ran, (std::vector<std::string>{"own"}));
    EXPECT_EQ(controller->textButton->text(), "Cancel");
    // With the action cleared, the same button falls back to restarting the client, which shows in
    // the recorded entry and in the loading screen on top.
    controller->actionClick = nullptr;
    controller->retryButton->press();
    EXPECT_EQ(engine::Recorder::current().count("preload disabled"), 1u);
    settle();
    EXPECT_EQ(manager().getTopPopupType(), V::LOADING) << "the restart shows the loading screen";
}

TEST_F(Popups, TheErrorPopupStopsGameTimeAndShowsTheButtonsItIsGiven) {
    struct Case {
        const char* name;
        // No value means that the popup has no such button; the action handed over beside it does
        // not make the button appear.
        std::optional<std::string> text1;
        std::optional<std::string> text2;
        int click;  // 1 or 2
    };
    const Case cases[] = {
        {"two buttons, the second clicked", "Exit Game", "Reload", 2},
        {"only the first", "OK", std::nullopt, 1},
        {"only the second", std::nullopt, "Retry", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ran.clear();
        ErrorAction action(c.text1, note("one"), c.text2, note("two"));
        NetPopups& popups = NetPopups::current();
        popups.showError("Error", "It broke", "", std::make_shared<ErrorAction>(action));
        ErrorController& error = errorPopup();
        EXPECT_TRUE(popups.isErrorShowing());
        // Game time stands still while the error is up, so the checks in this test do not wait:
        // showing and closing both take effect within the call.
        EXPECT_EQ(engine::Time::timeScale(), 0.0);
        EXPECT_EQ(error.button1->gameObject().activeSelf(), c.text1.has_value());
        EXPECT_EQ(error.button2->gameObject().activeSelf(), c.text2.has_value());
        if (c.text1) {
            EXPECT_EQ(error.button1->gameObject().find("Text")->getComponent<engine::Text>()->text(),
                      *c.text1);
        }
        // Empty details hide the toggle, so there is nothing to open.
        EXPECT_FALSE(error.detailsToggle->gameObject().activeSelf());
        (c.click == 1 ? error.button1 : error.button2)->press();
        EXPECT_FALSE(popups.isErrorShowing());
        EXPECT_EQ(engine::Time::timeScale(), 1.0);
        EXPECT_EQ(ran, (std::vector<std::string>{c.click == 1 ? "one" : "two"}));
    }
}

TEST_F(Popups, ErrorDetailsAreShownCutOnACharacterAndCopiedWhole) {
    // 999 ASCII characters and then "é" (two bytes) and more: the cut keeps the whole "é".
    const std::string details = std::string(999, 'x') + "\xc3\xa9" + std::string(50, 'y');
    NetPopups::current().showError("E", "B", details, std::make_shared<ErrorActionContinue>());
    ErrorController& error = errorPopup();
    // The details are 999 + 2 + 50 = 1051 bytes long. The text shown is 1001 bytes, which is 1000
    // characters; a cut after 1000 bytes would have split the two-byte character.
    EXPECT_EQ(error.textDetails->text(), std::string(999, 'x') + "\xc3\xa9");
    EXPECT_TRUE(error.detailsToggle->gameObject().activeSelf());
    EXPECT_FALSE(error.detailsContent->activeSelf());
    error.detailsToggle->setIsOn(true);
    EXPECT_TRUE(error.detailsContent->activeSelf());
    error.buttonCopyToClipboard->press();
    // The copy button takes the full text, including the 50 characters that the label leaves out.
    EXPECT_EQ(engine::Clipboard::text(), details);
    error.button1->press();
    // Shown again without details, the old ones are gone.
    NetPopups::current().showError("E", "B", "", std::make_shared<ErrorActionContinue>());
    // `error` still refers to the same popup, which was hidden and not destroyed. Without being
    // cleared, it would show the last error's details again.
    EXPECT_EQ(error.textDetails->text(), "");
    EXPECT_FALSE(error.detailsToggle->gameObject().activeSelf());
    error.button1->press();
}

TEST_F(Popups, AToastStaysFadesAndHidesAndFreezesUnderTheErrorPopup) {
    ToastText& toast = *ToastText::instance;
    ToastText::show("hello");
    EXPECT_EQ(toast.text->text(), "hello");
    struct Step {
        double until;  // seconds since shown
        float alpha;
        bool shown;
    };
    // 1 for 2 s, then 1 - (t - 2) / 0.5, hidden after 2.5 s.
    const Step steps[] = {{1.0, 1.f, true}, {2.0, 1.f, true}, {2.25, 0.5f, true},
                          {2.4, 0.2f, true}, {2.55, 0.f, false}};
    double at = 0;
    const double dt = 0.05;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.until);
        // Adding 0.05 again and again drifts slightly, so 40 steps may end just below 2.0. The
        // small margin prevents an extra step, which would spoil the expected alpha.
        while (at < s.until - 1e-9) {
            world.engine.step(dt);
            at += dt;
        }
        EXPECT_EQ(toast.gameObject().activeSelf(), s.shown);
        // By the formula 2.25 s gives 1 - 0.25 / 0.5 = 0.5 and 2.4 s gives 0.2. The alpha of a
        // hidden toast does not matter and is not compared.
        if (s.shown) {
            EXPECT_NEAR(toast.canvasGroup->alpha, s.alpha, 1e-3);
        }
    }

    ToastText::show("frozen");
    NetPopups::current().showError("E", "B", "", std::make_shared<ErrorActionContinue>());
    // Twice the toast's lifetime, but with the time scale at 0 none of it counts: the toast stays
    // fully visible.
    advance(5.0);
    EXPECT_TRUE(toast.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(toast.canvasGroup->alpha, 1.f);
    errorPopup().button1->press();
    // After the error closes, the toast still has its whole 2.5 s to run, and 2.6 s takes it past
    // the end.
    advance(2.6);
    EXPECT_FALSE(toast.gameObject().activeSelf());
}

TEST_F(Popups, QueuedToastsShowOnePerCall) {
    for (const char* text : {"one", "two", "three"})
        ToastText::addToShowToast(text);
    std::vector<std::string> shown;
    // Each call shows the oldest waiting text at once, without waiting for the toast before it to
    // fade, and returns false when the queue is empty. No time passes in the loop.
    while (ToastText::showQueuedToast())
        shown.push_back(ToastText::instance->text->text());
    EXPECT_EQ(shown, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_FALSE(ToastText::showQueuedToast());
}

TEST_F(Popups, TheNetworkLayersViewsOpenAsRowsWithTheirLogic) {
    NetPopups& popups = NetPopups::current();
    popups.openView(NetView::CONNECTIVITY);
    settle();
    ASSERT_TRUE(popups.isViewOpen(NetView::CONNECTIVITY));
    engine::GameObject* view = manager().getPopup(V::CONNECTIVITY);
    ASSERT_NE(view->getComponent<ConnectivityPopup>(), nullptr);
    // The controller's title is a text key, so the label is compared with its translation. The
    // path relies on the names given in the template.
    EXPECT_EQ(view->find("Panel/Title")->getComponent<engine::Text>()->text(),
              TextManager::getText(view->getComponent<ConnectivityPopup>()->title));
    popups.removeView(NetView::CONNECTIVITY);
    frames(2);
    EXPECT_FALSE(popups.isViewOpen(NetView::CONNECTIVITY));

    ran.clear();
    // Mixes a text shown as it stands with one looked up by key. The second button has a caption
    // but no action and must still show; in the one-button test above, neither was given and it is
    // hidden.
    popups.showYesNo(PopupText::plain("Title"), PopupText::key("button_ok"),
                     {PopupText::plain("Yes"), note("yes")}, {PopupText::plain("No"), {}});
    settle();
    MessageController* yesNo = message(V::YES_OR_NO);
    ASSERT_NE(yesNo, nullptr);
    EXPECT_EQ(yesNo->Message->text(), TextManager::getText("button_ok"));
    EXPECT_EQ(labelOf(yesNo, 1), "No");
    EXPECT_TRUE(yesNo->OptionsButton[1]->gameObject().activeSelf()) << "a labelled button shows";
    yesNo->OptionsButton[0]->press();
    settle();
    EXPECT_EQ(ran, (std::vector<std::string>{"yes"}));
}

TEST_F(Popups, TheMaintenanceViewShowsTheStatusTextsAndClearsThePopups) {
    // The status data is static and shared with other tests, so a copy is kept and put back at the
    // end.
    const MaintenanceData saved = MaintenanceCheck::data;
    MaintenanceCheck::data.en.title = "Down for maintenance";
    MaintenanceCheck::data.en.body = "Back at noon.";
    FactoryPopups::showLoadingGame();
    FactoryPopups::CreateMessagePopup("covering", "it", {});
    settle();
    // Two popups have to be open beforehand, or the count of 0 further down would prove nothing.
    ASSERT_EQ(popupCount(), 2u);
    NetPopups::current().openView(NetView::MAINTENANCE);
    settle();
    EXPECT_TRUE(NetPopups::current().isViewOpen(NetView::MAINTENANCE));
    // Maintenance opens as the current view and not as a popup, which is why it is fetched this
    // way and the popup count can drop to 0 while it is showing.
    engine::GameObject* view = manager().getCurrentView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->name(), "Maintenance Popup");
    // These labels sit directly under the root, so their paths have no "Panel/" in front.
    EXPECT_EQ(view->find("Title")->getComponent<engine::Text>()->text(), "Down for maintenance");
    EXPECT_EQ(view->find("Message")->getComponent<engine::Text>()->text(), "Back at noon.");
    EXPECT_EQ(popupCount(), 0u);
    EXPECT_FALSE(FactoryPopups::showingLoadingGame());
    NetPopups::current().removeView(NetView::MAINTENANCE);
    frames(2);
    EXPECT_FALSE(NetPopups::current().isViewOpen(NetView::MAINTENANCE));
    MaintenanceCheck::data = saved;
}

}  // namespace
}  // namespace qm
