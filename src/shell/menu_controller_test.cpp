/*
 * These tests drive screens built on MenuController through the view manager and the hook tables,
 * in a test engine whose frames and clock they advance by hand. A test registers templates by
 * name, opens views by type, lets frames pass, and then checks the current view, the popups, the
 * history or the recorded header calls. Opening, closing and destroying finish over later frames,
 * so most checks follow a call to frame, frames or advance. Statics such as the back button, the
 * text source and the card caches outlive a test and are reset by hand.
 */
#include <gtest/gtest.h>

#include "core/text/text_environment.h"
#include "core/text/text_manager.h"
#include "core/text/text_test_fixture.h"
#include "battle/flow/battle_info.h"
#include "core/content/campaign.h"
#include "core/content/card_reference.h"
#include "core/content/json_cards_manager.h"
#include "core/content/json_table_source.h"
#include "core/content/json_tools.h"
#include "core/content/mode_records.h"
#include "core/services/data_store.h"
#include "core/user/user_champion.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "net/net_popups.h"
#include "net/session_hooks.h"
#include "shell/generic_popup.h"
#include "shell/exit_on_input_back_mobile.h"
#include "shell/error_controller.h"
#include "shell/loading_icon_controller.h"
#include "shell/message_controller.h"
#include "shell/view_test_fixture.h"
#include "ui/back_button.h"
#include "ui/ui_hooks.h"

namespace qm {
namespace {

using engine::KeyCode;
using V = ViewType;

// The header hooks are replaced by recorders that append to one list, so a test can compare both
// which calls were made and their order.
class ScreenController : public testing::ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        useRegistryTemplates();
        registerView("Main Menu View");
        registerView("Collections View");
        registerView("Arena Popup");
        registerView("Seeking Game View", true, 0.5);
        auto& hooks = ShellViewHooks::current();
        // The lambda reads the member at call time, so a test can switch the header on after SetUp
        // has run.
        hooks.headerExists = [this] { return header; };
        hooks.headerOnNewView = [this](ViewType t) { calls.push_back("view " + std::string(viewTypeName(t))); };
        hooks.headerOnNewController = [this](MenuController&) { calls.push_back("controller"); };
        hooks.headerSetVisible = [this](bool v) { calls.push_back(v ? "visible" : "hidden"); };
        hooks.showGloryPathButton = [this](bool v) { calls.push_back(v ? "glory on" : "glory off"); };
        hooks.hideCurrentTooltip = [this] { calls.push_back("tooltip hidden"); };
    }
    // The button instance and its click action are static, so they would carry over into the next
    // test. They are cleared before the base class takes the world down.
    void TearDown() override {
        BackButton::instance.reset();
        BackButton::addClickAction({});
        ViewTest::TearDown();
    }
    // This fills the static instance. A test that doesn't call it runs as if the scene had no back
    // button.
    void makeBackButton() {
        engine::GameObject* object = engine::UiFactory::object("Back", menus);
        BackButton::instance = object->addComponent<BackButton>();
    }
    bool header = false;
    std::vector<std::string> calls;
};

// Each case focuses a fresh screen. Without a back button the header calls and the back action are
// both skipped, yet the focus listener still runs once in every case.
TEST_F(ScreenController, TheFocusBindsTheBackButtonAndFollowsTheHeaderFlags) {
    struct Case {
        const char* name;
        bool backButton;
        bool ignoreHeaderButtons;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"without a back button nothing of the header changes", false, false, {}},
        {"with one: the left buttons, then the tooltip", true, false, {"glory on", "tooltip hidden"}},
        {"ignoring the header buttons still hides the tooltip", true, true, {"tooltip hidden"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BackButton::instance.reset();
        if (c.backButton)
            makeBackButton();
        engine::GameObject* object = engine::UiFactory::object("Screen", menus);
        auto* controller = object->addComponent<MenuController>();
        controller->showLeftButtons = true;
        controller->ignoreChangeHeaderButtons = c.ignoreHeaderButtons;
        int focused = 0;
        controller->addOnFocusListener([&] { ++focused; });
        // Creating the screen may already have recorded calls, and only those made by onFocus are
        // to be compared.
        calls.clear();
        controller->onFocus();
        EXPECT_EQ(calls, c.expected);
        EXPECT_EQ(focused, 1);
        EXPECT_EQ(static_cast<bool>(BackButton::_action), c.backButton);
        engine::Object::destroy(object);
        // Destruction takes effect when the frame ends, so one frame has to pass before the next
        // case builds its screen.
        frame();
    }
}

// The history is MAIN, COLLECTION when the button is clicked, so going back has to land on MAIN.
TEST_F(ScreenController, TheBackButtonGoesBackFromTheFocusedScreen) {
    makeBackButton();
    open(V::MAIN);
    open(V::COLLECTION);
    BackButton::instance->onClickButton();
    frames(3);
    EXPECT_EQ(manager().getCurrentViewType(), V::MAIN);
    // A replacement back action runs instead.
    int replaced = 0;
    manager().getCurrentView()->getComponent<MenuController>()->overrideBackButtonCallback(
        [&] { ++replaced; });
    // No popup is open, so the manager's update hands the key to the current view's controller.
    // Escape therefore runs the same replaced action as the back button would.
    pressKey(KeyCode::Escape);
    EXPECT_EQ(replaced, 1);
}

TEST_F(ScreenController, ANewViewTellsTheHeaderOrHidesIt) {
    // This has to be set before the first view opens, because setCurrentView makes no header call
    // at all while headerExists answers false.
    header = true;
    open(V::MAIN);
    EXPECT_EQ(calls, (std::vector<std::string>{"view MAIN", "controller"}));
    calls.clear();
    // The Packs view comes without a MenuController. The manager then has no controller to
    // announce and hides the header instead, which gives "hidden" where MAIN gave "controller".
    registerView("Packs View", false, 0.2, false);
    open(V::PACKS);
    EXPECT_EQ(calls, (std::vector<std::string>{"view PACKS", "hidden"}));
}

TEST_F(ScreenController, TheGlobalBackgroundShowsForViewsThatAskForIt) {
    open(V::MAIN);
    EXPECT_FALSE(manager().globalBackground->activeSelf());
    DefineViews::getViewData(V::COLLECTION);
    // Registering the same name again replaces the template from SetUp. The flag belongs in the
    // template because setCurrentView reads it while the view is being loaded; setting it after
    // open would be too late.
    world.engine.registerTemplate("Collections View", [](engine::GameObject& root) {
        root.ensureRectTransform();
        root.addComponent<MenuController>()->showGlobalBackground = true;
    });
    open(V::COLLECTION);
    EXPECT_TRUE(manager().globalBackground->activeSelf());
}

// The hidden view is only deactivated and stays the current view. startExitingDialog turns it back
// on at once, before the popup is gone, so no frame passes between the call and the check.
TEST_F(ScreenController, AFullScreenPopupHidesTheViewUntilAScreenLeaves) {
    engine::GameObject* main = open(V::MAIN);
    world.engine.registerTemplate("Arena Popup", [](engine::GameObject& root) {
        root.ensureRectTransform();
        root.addComponent<MenuController>()->fullScreenPopup = true;
    });
    engine::GameObject* popup = open(V::ARENA_SELECTOR);
    EXPECT_FALSE(main->activeSelf());
    EXPECT_EQ(manager().getCurrentView(), main);
    manager().startExitingDialog(popup);
    EXPECT_TRUE(main->activeSelf());
}

TEST_F(ScreenController, OnExitRestoresTheMultiTouchFoundAtCreation) {
    // Starting from true makes the restore visible: the popup switches it to false, and a true at
    // the end can only come from the value it found.
    engine::Input::setMultiTouchEnabled(true);
    world.engine.registerTemplate("Arena Popup", [](engine::GameObject& root) {
        root.ensureRectTransform();
        root.addComponent<MenuController>()->disableMultiTouch = true;
    });
    engine::GameObject* popup = open(V::ARENA_SELECTOR);
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
    // The restore is part of onExit itself and is checked with no frame in between, before the
    // popup has been destroyed.
    popup->getComponent<MenuController>()->onExit({});
    EXPECT_TRUE(engine::Input::multiTouchEnabled());
}

// The exit callback is deferred: the list is still empty right after onExit and holds one entry
// once the frames have removed the popup.
TEST_F(ScreenController, TheExitCallbackRunsAtDestructionAndTheNextScreenGetsTheFocus) {
    engine::GameObject* main = open(V::MAIN);
    int mainFocus = 0;
    // The listener is added after MAIN has opened, so the count of 1 is the focus handed back by
    // the popup and not the one MAIN got on opening.
    main->getComponent<MenuController>()->addOnFocusListener([&] { ++mainFocus; });
    engine::GameObject* popup = open(V::ARENA_SELECTOR);
    std::vector<std::string> order;
    popup->getComponent<MenuController>()->onExit([&] { order.push_back("exit"); });
    EXPECT_TRUE(order.empty());
    frames(3);
    EXPECT_EQ(order, (std::vector<std::string>{"exit"}));
    EXPECT_EQ(mainFocus, 1);
    EXPECT_EQ(manager().getCurrentFocusDialog(), main->getComponent<MenuController>());
}

// The quit handler sets the static _applicationDestroying flag before it removes the screens, and
// that is what keeps the callback pending in onExit from running.
TEST_F(ScreenController, AQuittingApplicationRunsNoExitCallback) {
    engine::GameObject* popup = open(V::ARENA_SELECTOR);
    bool ran = false;
    popup->getComponent<MenuController>()->onExit([&] { ran = true; });
    world.engine.quit();
    frames(3);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(MenuController::_applicationDestroying);
    EXPECT_TRUE(log.contains("Application is Quitting"));
    // goToDialog returns at its first check once the manager is quitting, so the current view type
    // stays NULL_VIEW.
    manager().goToDialog(V::COLLECTION);
    frames(2);
    EXPECT_EQ(manager().getCurrentViewType(), V::NULL_VIEW) << "nothing opens after the quit";
}

// One long run through the UI hooks, in which the later steps build on the history and views left
// by the earlier ones. Reordering the blocks changes what they check.
TEST_F(ScreenController, TheInstalledHooksReachTheViewManager) {
    auto& ui = UiHooks::current();
    ui.goToDialog(static_cast<int>(V::MAIN));
    frames(3);
    EXPECT_EQ(manager().getCurrentViewType(), V::MAIN);
    // A number without a view type is logged and opens nothing, so MAIN stays current for the
    // steps below.
    ui.goToDialog(999);
    EXPECT_TRUE(log.contains("No view type 999"));
    EXPECT_FALSE(ui.exitTopPopup());
    engine::GameObject* popup = open(V::ARENA_SELECTOR);
    EXPECT_EQ(ui.modalViews(), manager().ModalViews.get());
    int keys = 0;
    // The listener sits on a child of the popup, not on the popup's own object, and still has to
    // receive the key.
    engine::GameObject* inner = engine::UiFactory::object("Inner", popup);
    EXPECT_TRUE(ui.registerKeyListener(inner, KeyCode::Space, [&](KeyCode) { ++keys; }));
    pressKey(KeyCode::Space);
    EXPECT_EQ(keys, 1);
    EXPECT_TRUE(ui.exitTopPopup());
    frames(3);
    EXPECT_EQ(popupCount(), 0u);
    open(V::COLLECTION);
    // The history is MAIN, COLLECTION here, since the popup was never added to it. backView drops
    // COLLECTION and reopens MAIN.
    ui.backView();
    frames(3);
    EXPECT_EQ(manager().getCurrentViewType(), V::MAIN);

    SessionHooks::current().goToMainAndRemoveAll();
    frames(3);
    // The history is emptied first and the forced opening of MAIN adds it once, so exactly one
    // entry is left.
    EXPECT_EQ(history(), (std::vector<V>{V::MAIN}));

    // An object that is no dialog gives -1, which keeps it apart from the number of any real view
    // type.
    EXPECT_EQ(ui.dialogViewType(engine::UiFactory::object("Loose", menus)), -1);
    EXPECT_EQ(ui.dialogViewType(manager().getCurrentView()), static_cast<int>(V::MAIN));
    engine::GameObject* reopened = nullptr;
    engine::GameObject* before = manager().getCurrentView();
    // MAIN is already the current type, so an unforced request would only run the completion.
    // Forcing it goes through the whole load, and the kept object is handed out again instead of a
    // new one.
    ui.goToDialogForced(static_cast<int>(V::MAIN), [&](engine::GameObject* d) { reopened = d; });
    frames(3);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened, before) << "the kept main menu comes back";
    engine::GameObject* arena = open(V::ARENA_SELECTOR);
    // The reference turns null once the object is destroyed, whereas the raw pointer would dangle.
    // The frame has to pass first, because destruction waits for its end.
    const engine::Ref<engine::GameObject> ref(arena);
    ui.destroyDialog(arena);
    frame();
    EXPECT_FALSE(ref);

    std::vector<std::string> answers;
    ui.showYesOrNo({.title = "Language",
                    .message = "Restart in French?",
                    .yesText = "Yes",
                    .noText = "No",
                    .onYes = [&] { answers.push_back("yes"); },
                    .onNo = [&] { answers.push_back("no"); }});
    frames(3);
    engine::GameObject* yesNo = manager().getPopup(V::YES_OR_NO);
    ASSERT_NE(yesNo, nullptr);
    auto* message = yesNo->getComponent<MessageController>();
    EXPECT_EQ(message->Title->text(), "Language");
    EXPECT_EQ(MessageController::labelOf(message->OptionsButton[1].get())->text(), "No");
    // Index 1 is the "No" button. The expected list also proves that the "yes" callback stayed
    // silent.
    message->OptionsButton[1]->press();
    frames(3);
    EXPECT_EQ(answers, (std::vector<std::string>{"no"}));
}

// The session hooks are the way in for code that knows nothing of the shell, so the checks look at
// the popups the manager ends up holding.
TEST_F(ScreenController, TheSessionsPopupAndViewHooksReachTheViewManager) {
    auto& session = SessionHooks::current();
    int pressed = 0;
    session.showMessagePopup("Update", "A new version is out.", "Later", [&] { ++pressed; });
    frames(3);
    engine::GameObject* popup = manager().getPopup(V::MESSAGE);
    ASSERT_NE(popup, nullptr);
    auto* message = popup->getComponent<MessageController>();
    EXPECT_EQ(message->Title->text(), "Update");
    EXPECT_EQ(MessageController::labelOf(message->OptionsButton[0].get())->text(), "Later");
    // This message has one button, so the cross and the click-outside area have to be off;
    // otherwise the popup could close without the callback being run.
    EXPECT_FALSE(message->crossButton->gameObject().activeSelf());
    EXPECT_FALSE(message->exitOnClickObject->activeSelf());
    message->OptionsButton[0]->press();
    frames(3);
    EXPECT_EQ(pressed, 1);

    open(V::LOADING_ICON);
    session.hideLoadingPopup();
    frames(3);
    EXPECT_EQ(manager().getPopup(V::LOADING_ICON), nullptr);

    // Loading the main scene brings up the LOADING popup, whose template SetUp doesn't register.
    registerView("Loading Popup");
    session.loadMainScene();
    frames(3);
    EXPECT_EQ(manager().getTopPopupType(), V::LOADING);
}

// Both closing keys are covered, one with an exit animation and one without. In both cases the
// callback must run exactly once and the popup must be gone.
TEST_F(ScreenController, AGenericPopupClosesByItsKeysAndRunsItsCallback) {
    struct Case {
        const char* name;
        bool animated;
        KeyCode key;
    };
    for (const Case& c : {Case{"animated, Escape", true, KeyCode::Escape},
                          Case{"not animated, Return", false, KeyCode::Return}}) {
        SCOPED_TRACE(c.name);
        // The flag is captured by value because the engine keeps the template after the loop, when
        // the list of cases no longer exists.
        world.engine.registerTemplate("Arena Popup", [animated = c.animated](engine::GameObject& root) {
            root.ensureRectTransform();
            if (animated)
                root.addComponent<engine::anim::Animator>(animations(0.2));
            auto* controller = root.addComponent<MenuController>();
            controller->playAnim = animated;
            root.addComponent<GenericPopup>()->menuController = controller;
        });
        engine::GameObject* popup = open(V::ARENA_SELECTOR, false, 20);
        int closed = 0;
        popup->getComponent<GenericPopup>()->setCloseCallback([&] { ++closed; });
        pressKey(c.key);
        // The animations are built with 0.2 and the wait is twice that, so the animated popup has
        // finished leaving as well.
        advance(0.4);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(popupCount(), 0u);
    }
}

// The middle case has a champion with an empty name key and description, so its texts are emptied.
// The last case has no champion at all, so its texts must be left alone.
TEST_F(ScreenController, TheBattleLoadingScreenShowsTheOpponentChampionOrNothing) {
    struct Case {
        const char* name;
        std::optional<LoadingChampion> champion;
        const char* title;
        const char* description;
        bool art;
    };
    const Case cases[] = {
        {"a campaign champion", LoadingChampion{"champions/lich.png", "champion_lich", "Raises the dead."},
         "The Lich", "Raises the dead.", true},
        {"a versus battle: the art alone", LoadingChampion{"champions/knight.png", "", ""}, "", "", true},
        {"no battle information", std::nullopt, "keep", "keep", false},
    };
    // The archive holds just the English table, which is what turns the key "champion_lich" into
    // the title "The Lich".
    TextEnvironment::archiveEntry = [](const std::string& name) -> std::optional<std::string> {
        if (name != "English")
            return std::nullopt;
        return testing::tableJson({{"champion_lich", "The Lich"}});
    };
    TextManager::loadTranslation(LoadFrom::Remote);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> art;
        UiHooks::current().setCardSpriteNormal = [&](const std::string& image, engine::Image*,
                                                     const Cosmetic*) { art.push_back(image); };
        ShellViewHooks::current().loadingChampion = [&] { return c.champion; };
        engine::GameObject* screen = world.engine.instantiate("Loading Battle Popup", menus);
        auto* loading = screen->getComponent<LoadingController>();
        // The marker text is written after the screen is created but before its first frame, when
        // the champion is filled in. If "keep" is still there afterwards, the screen wrote
        // nothing.
        loading->title->setText("keep");
        loading->description->setText("keep");
        auto* group = screen->getComponent<engine::CanvasGroup>();
        EXPECT_FLOAT_EQ(group->alpha, 0.f) << "it fades in";
        frame();
        EXPECT_EQ(loading->title->text(), c.title);
        EXPECT_EQ(loading->description->text(), c.description);
        EXPECT_EQ(art.size(), c.art ? 1u : 0u);
        // The fade starts at alpha 0 and has to be complete within this time.
        advance(0.3);
        EXPECT_FLOAT_EQ(group->alpha, 1.f);
        engine::Object::destroy(screen);
        frame();
    }
    // The archive source is static, so it is taken out again along with the loaded texts to keep
    // later tests from reading this table.
    TextEnvironment::archiveEntry = nullptr;
    TextManager::reset();
}

// This uses the loadingChampion hook as installed, unlike the test above, which replaces it. The
// battle is handed over through the session data store.
TEST_F(ScreenController, TheDefaultChampionComesFromTheBattleBeingEntered) {
    JsonTools::resetForTests();
    JsonCardsManager::clearCachedJsons();
    auto source = std::make_shared<JsonTableSource>();
    // One row is enough: every reference to "c1" resolves to the Warden, so the campaign and solo
    // cases expect the same image and name key by different routes.
    source->texts["Champion"] = R"([{"idString": "c1", "name": "Warden", "nameKey": "champion_warden",
        "cardType": "CHAMPION", "itemType": "Champion", "imagePath": "champions/warden.png"}])";
    JsonTools::setEntrySource(source);
    const auto champion = [] {
        auto c = std::make_shared<UserChampion>();
        c->championReference = std::make_shared<CardReference>("c1");
        return c;
    };
    struct Case {
        const char* name;
        std::function<std::shared_ptr<BattleInfo>()> info;
        std::optional<std::string> image;  // none: no battle information
        std::string nameKey;
    };
    const Case cases[] = {
        {"no battle information", [] { return nullptr; }, std::nullopt, ""},
        {"a campaign mission's enemy",
         [] {
             auto info = std::make_shared<BattleInfo>();
             info->campaign = std::make_shared<Campaign>();
             info->mission = std::make_shared<Mission>();
             info->mission->enemy = std::make_shared<CardReference>("c1");
             return info;
         },
         "champions/warden.png", "champion_warden"},
        {"the solo opponent",
         [&] {
             auto info = std::make_shared<BattleInfo>();
             info->soloMatch = std::make_shared<SoloMatch>();
             info->soloMatch->champion = champion();
             return info;
         },
         "champions/warden.png", "champion_warden"},
        {"a versus battle without a battle state: nothing chosen",
         [] {
             auto info = std::make_shared<BattleInfo>();
             info->leaderboardId = BattleInfo::VERSUS_LEADERBOARD_ID;
             return info;
         },
         "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store would otherwise still hold the battle of the previous case, and the cases
        // without their own would find it.
        DataStore::session().clear();
        if (auto info = c.info())
            DataStore::session().UpdateOrAddData(info);
        const auto got = ShellViewHooks::current().loadingChampion();
        // A mismatch has to stop the test here, because the lines below read through both
        // optionals.
        ASSERT_EQ(got.has_value(), c.image.has_value());
        if (!got)
            continue;
        EXPECT_EQ(got->cardImage, *c.image);
        EXPECT_EQ(got->nameKey, c.nameKey);
    }
    JsonTools::resetForTests();
    JsonCardsManager::clearCachedJsons();
}

// The scene holding LoadMain must replace itself: Main is built once, becomes the active scene,
// and LoadMain is no longer found by name.
TEST_F(ScreenController, LoadMainLoadsTheMainSceneFromTheCatalogue) {
    useSampleCatalogue();
    int built = 0;
    world.engine.registerScene("Main", [&](engine::Scene&) { ++built; });
    world.engine.registerScene("LoadMain", [](engine::Scene& scene) {
        scene.createObject("LoadMain")->addComponent<LoadMain>();
    });
    world.engine.loadScene("LoadMain");
    advance(0.2);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(world.engine.sceneByName("LoadMain"), nullptr) << "loaded single";
    EXPECT_EQ(world.engine.activeScene().name(), "Main");
}

// Escape only deactivates the prompt. The same object is switched on again and still reacts to
// Return.
TEST_F(ScreenController, AQuitPromptQuitsOnReturnAndHidesOnEscape) {
    engine::GameObject* prompt = engine::UiFactory::object("Quit", menus);
    prompt->addComponent<ExitApp>();
    frame();
    pressKey(KeyCode::Escape);
    EXPECT_FALSE(prompt->activeSelf());
    prompt->setActive(true);
    pressKey(KeyCode::Return);
    EXPECT_TRUE(world.engine.quitRequested());
}

TEST_F(ScreenController, ALegacyModalPanelShowsHidesAndTakesItsText) {
    engine::GameObject* object = engine::UiFactory::object("Legacy", menus);
    auto* panel = object->addComponent<ModalVisible>();
    panel->modal = engine::UiFactory::object("Modal", object);
    panel->textoModal = engine::UiFactory::text("Text", object, "");
    panel->closeModal();
    EXPECT_FALSE(panel->modal->activeSelf());
    panel->showModal();
    EXPECT_TRUE(panel->modal->activeSelf());
    panel->setText("Saving");
    EXPECT_EQ(panel->textoModal->text(), "Saving");
    // getBackButton follows the static instance: null until a button has been made, then that very
    // button.
    EXPECT_EQ(MenuController::getBackButton(), nullptr);
    makeBackButton();
    EXPECT_EQ(MenuController::getBackButton(), BackButton::instance.get());
}

TEST_F(ScreenController, AnInlineErrorLineShowsItsText) {
    engine::GameObject* object = engine::UiFactory::object("Error", menus);
    auto* line = object->addComponent<ErrorMessageUI>();
    line->_text = engine::UiFactory::text("Text", object, "");
    // The line starts hidden, so show has to switch its object on as well as set the text.
    object->setActive(false);
    line->show("Wrong password");
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(line->_text->text(), "Wrong password");
}

}  // namespace
}  // namespace qm
