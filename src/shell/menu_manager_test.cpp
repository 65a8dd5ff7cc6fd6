/*
 * Drives the menu manager through opens, exits, back steps and a client restart, and checks the
 * results on the history, the current view, the popups, the dimming layer, the log and the key
 * callbacks. Tests ask for screens by ViewType and then run frames or advance the clock, because
 * templates arrive and exits end some frames after the call. The fixture counts MENU_TRANSITION
 * events, which tells a real open from a call that merely completed. Several tests carry one scene
 * state from step to step, so the order of their statements and table rows matters.
 */
#include <gtest/gtest.h>

#include "core/services/notification_manager.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "platform/device_info.h"
#include "shell/black_layer_popups.h"
#include "shell/exit_on_input_back_mobile.h"
#include "shell/loading_icon_controller.h"
#include "shell/view_test_fixture.h"
#include "ui/tabs_ui.h"

namespace qm {
namespace {

using engine::KeyCode;
using testing::ViewTest;
using V = ViewType;

// Registers templates, not view rows: "Sign In View" is left out here, which gives the tests a
// type that has a row but cannot load. A test that needs a further template, such as the restart,
// registers it itself.
class ViewManager : public ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        useRegistryTemplates();
        for (const char* name : {"Main Menu View", "Collections View", "Market View", "Packs View",
                                 "GloryPath View", "Select Deck View"})
            registerView(name);
        registerView("Arena Popup");
        // These two get a show of 0.5 s, long enough for a test to act while a screen is still
        // starting. The templates registered by name alone serve as the screens without animation.
        registerView("News Popup", true, 0.5);
        registerView("Seeking Game View", true, 0.5);
        registerView("Loading Icon Popup");
        // The last argument leaves out the MenuController, so this popup covers the paths where
        // the manager finds no controller.
        registerView("Badge Popup", false, 0.2, false);
        NotificationManager::Instance()->addObserver(MenuManager::MENU_TRANSITION, onTransition);
    }
    // The callback captures this fixture, so it has to be unregistered before the fixture goes; a
    // later event would otherwise call into a dead object. Adding and removing pass the same
    // member, which identifies the observer.
    void TearDown() override {
        NotificationManager::Instance()->removeObserver(MenuManager::MENU_TRANSITION, onTransition);
        ViewTest::TearDown();
    }
    int transitions = 0;
    NotificationCallback onTransition{[this](const std::any&) { ++transitions; }};
};

// Reopening COLLECTION neither appends a second entry nor moves the first, so the history stays
// MAIN, COLLECTION, MARKET although COLLECTION is on screen. The first back therefore cuts it to
// MAIN while COLLECTION remains current, and it takes a second back to show the main menu.
TEST_F(ViewManager, TheHistoryKeepsEachViewOnceAndBackReturnsThroughIt) {
    engine::GameObject* main = open(V::MAIN);
    ASSERT_NE(main, nullptr);
    open(V::COLLECTION);
    open(V::MARKET);
    open(V::COLLECTION);
    EXPECT_EQ(history(), (std::vector<V>{V::MAIN, V::COLLECTION, V::MARKET}));
    EXPECT_EQ(manager().getCurrentViewType(), V::COLLECTION);
    // The main menu is kept: it waits in the cache panel.
    EXPECT_EQ(main->parent(), manager().ViewsCache.get());
    EXPECT_FALSE(main->activeSelf());

    manager().backView();
    frames(3);
    EXPECT_EQ(history(), (std::vector<V>{V::MAIN}));
    EXPECT_EQ(manager().getCurrentViewType(), V::COLLECTION);

    manager().backView();
    frames(3);
    EXPECT_EQ(history(), (std::vector<V>{V::MAIN}));
    EXPECT_EQ(manager().getCurrentViewType(), V::MAIN);
    // The same object comes back from the cache panel, not a new instance: pointers that screens
    // hold to the main menu stay good across a change of view.
    EXPECT_EQ(manager().getCurrentView(), main);
    EXPECT_EQ(main->parent(), manager().ViewsPanel.get());
    EXPECT_TRUE(main->activeSelf());
    for (const auto& line : std::vector<std::string>{"goToDialog MAIN", "goToDialog COLLECTION",
                                                      "goToDialog MARKET"})
        EXPECT_TRUE(log.contains(line)) << line;
}

// A market tab type shares the market's template and differs in the start tab, which has to be set
// before the template is requested. Three answers then differ: currentDialogType and the history
// keep the requested MARKET_COINS, while getCurrentViewType gives the MARKET of the row.
TEST_F(ViewManager, AMarketTabSetsItsStartTabBeforeTheMarketLoads) {
    std::vector<std::string> order;
    auto load = ShellViewHooks::current().loadTemplate;
    // The wrapper holds a copy of the former hook and forwards to it; without the forward, done
    // would never be called and no screen would open.
    ShellViewHooks::current().loadTemplate = [&, load](const std::string& name, const std::string& tag,
                                                       std::function<void(ShellViewHooks::TemplatePtr)> done) {
        order.push_back("load " + name);
        load(name, tag, std::move(done));
    };
    ShellViewHooks::current().setMarketStartTab = [&](MarketTab tab) {
        order.push_back("tab " + std::to_string(static_cast<int>(tab)));
    };
    open(V::MAIN);
    // Drops the load of the main menu, so that the expected order holds the market's two steps
    // alone.
    order.clear();
    open(V::MARKET_COINS);
    EXPECT_EQ(order, (std::vector<std::string>{"tab 3", "load Market View"}));
    EXPECT_EQ(manager().currentDialogType(), V::MARKET_COINS);
    EXPECT_EQ(manager().getCurrentViewType(), V::MARKET) << "the row reports the market";
    EXPECT_EQ(history(), (std::vector<V>{V::MAIN, V::MARKET_COINS}));
}

// An unforced request for the type already on screen still calls onComplete with the live
// controller, but it requests no template, sends no event and does not raise the starting flag.
// Code that waits for MENU_TRANSITION after such a call would wait in vain.
TEST_F(ViewManager, OpeningTheCurrentTypeOnlyCompletes) {
    open(V::MAIN);
    const int before = transitions;
    const std::size_t asked = requested.size();
    MenuController* completed = nullptr;
    manager().goToDialog(V::MAIN, [&](MenuController* c) { completed = c; });
    frames(3);
    EXPECT_EQ(completed, manager().getCurrentView()->getComponent<MenuController>());
    EXPECT_EQ(transitions, before);
    EXPECT_EQ(requested.size(), asked);
    EXPECT_FALSE(manager().isStartingDialog());

    // Forced, the same type opens again.
    manager().goToDialog(V::MAIN, {}, true);
    frames(3);
    EXPECT_EQ(transitions, before + 1);
}

// The main menu is already current here, so an unforced open would leave the event count alone.
// The count going up by one shows that back forces the open, which also puts MAIN into the emptied
// history.
TEST_F(ViewManager, BackWithAnEmptyHistoryForcesTheMainMenu) {
    open(V::MAIN);
    manager().clearViewsHistory();
    const int before = transitions;
    manager().backView();
    frames(3);
    EXPECT_EQ(transitions, before + 1);
    EXPECT_EQ(history(), (std::vector<V>{V::MAIN}));
}

TEST_F(ViewManager, TypesWithoutRowAndTemplatesThatCannotLoadChangeNothing) {
    open(V::MAIN);
    struct Case {
        const char* name;
        ViewType type;
        const char* error;
    };
    // The first two fail at the lookup of the row. The third has a row and fails later, when its
    // template does not load, so there the starting flag and the input block must be taken back.
    const Case cases[] = {
        {"no row", V::MARKET_GOLD, "No view defined for MARKET_GOLD (68)"},
        {"no row for NULL", V::NULL_VIEW, "No view defined for NULL (94)"},
        {"no template", V::SIGN_IN, "Cant instance dialog Sign In View"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager().goToDialog(c.type);
        frames(3);
        EXPECT_TRUE(log.contains(c.error));
        EXPECT_EQ(history(), (std::vector<V>{V::MAIN}));
        EXPECT_EQ(manager().getCurrentViewType(), V::MAIN);
        EXPECT_FALSE(manager().isStartingDialog());
        EXPECT_FALSE(manager().isBlockedInput());
    }
    // The screen under them still goes on.
    open(V::PACKS);
    // Opening another view proves more than the flags do: a start left pending by one of the
    // failures would get in the way here.
    EXPECT_EQ(manager().getCurrentViewType(), V::PACKS);
}

// Without a controller there is no type to read, so the top popup reports NULL_VIEW although the
// badge is open, and no exit animation to wait for, so two frames are enough to remove it.
TEST_F(ViewManager, AScreenWithoutControllerOpensAndClosesAtOnce) {
    engine::GameObject* badge = open(V::BADGE);
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(manager().isStartingDialog());
    EXPECT_EQ(manager().getTopPopupType(), V::NULL_VIEW);
    // A Ref turns false once its object is destroyed, which a raw pointer cannot show; the tests
    // on removal rely on this.
    const engine::Ref<engine::GameObject> ref(badge);
    manager().startExitingDialog(badge);
    frames(2);
    EXPECT_FALSE(ref);
}

// The removal of a screen is held back while another one starts. The popup's own exit ends
// immediately, yet it must outlive the ten frames that fall within the 0.5 s show; advancing 0.6 s
// ends that show, and two more frames let the waiting removal run.
TEST_F(ViewManager, AnExitThatEndsWhileAnotherScreenStartsWaitsForItsShow) {
    open(V::MAIN);
    engine::GameObject* popup = open(V::ARENA_SELECTOR);
    const engine::Ref<engine::GameObject> ref(popup);
    manager().goToDialog(V::SEEK_GAME);  // animated: 0.5 s show
    frames(2);
    ASSERT_TRUE(manager().isStartingDialog());
    manager().startExitingDialog(popup);  // no animation: its exit ends at once
    frames(10);
    EXPECT_TRUE(ref) << "destroyed before the new view's show ended";
    advance(0.6);
    EXPECT_FALSE(manager().isStartingDialog());
    frames(2);
    EXPECT_FALSE(ref);
}

// Two frames leave the 0.5 s show of the news popup unfinished. The exit then has to end the show
// first, so that listeners of both phases are called, in that order, and within the call itself:
// no frame runs before the checks.
TEST_F(ViewManager, AnExitDuringTheShowFinishesTheShowThenTheExitWithoutAnimOut) {
    open(V::MAIN);
    engine::GameObject* news = open(V::NEWS, false, 2);
    auto* controller = news->getComponent<MenuController>();
    ASSERT_EQ(controller->getState(), MenuController::state::Starting);
    std::vector<std::string> order;
    controller->addFinishAnimInListener([&] { order.push_back("show"); });
    controller->addFinishExitingListener([&] { order.push_back("exit"); });
    manager().startExitingDialog(news);
    EXPECT_EQ(order, (std::vector<std::string>{"show", "exit"}));
    EXPECT_EQ(controller->getState(), MenuController::state::Idle);
    EXPECT_FALSE(news->getComponent<engine::anim::Animator>()->currentState().isName("AnimOut"));
}

// With zero frames the helper returns null because the template has not arrived. The starting flag
// is up as soon as goToDialog returns, but by the time onComplete runs the controller is Idle
// again: init comes before onComplete, and a show without animation ends inside it.
TEST_F(ViewManager, AScreenWithoutAnimationIsIdleAgainWithinInit) {
    engine::GameObject* main = open(V::MAIN, false, 0);
    EXPECT_EQ(main, nullptr);  // still loading
    std::vector<MenuController::state> seen;
    manager().goToDialog(V::PACKS, [&](MenuController* c) { seen.push_back(c->getState()); });
    EXPECT_TRUE(manager().isStartingDialog());
    frames(2);
    EXPECT_EQ(seen, (std::vector<MenuController::state>{MenuController::state::Idle}));
    EXPECT_FALSE(manager().isStartingDialog());
    EXPECT_FALSE(manager().isBlockedInput());
}

// Notes whether the frame's late step ran before a key callback.
class LateProbe : public engine::Component {
  public:
    // Not owned, and used without a null check in the late step: set it before the next frame runs
    // and keep the vector alive as long as frames do.
    std::vector<std::string>* journal = nullptr;
    void lateUpdate() override { journal->push_back("late " + std::to_string(engine::Time::frameCount())); }
};

TEST_F(ViewManager, AnEscapeCallbackRunsAtTheEndOfTheFrameOfTheRelease) {
    engine::GameObject* main = open(V::MAIN);
    std::vector<std::string> journal;
    main->addComponent<LateProbe>()->journal = &journal;
    main->getComponent<MenuController>()->addKeyListener(KeyCode::Escape, [&](KeyCode) {
        journal.push_back("escape " + std::to_string(engine::Time::frameCount()));
    });
    world.engine.keyboard().press(KeyCode::Escape);
    frame();
    world.engine.keyboard().release(KeyCode::Escape);
    // Forgets the frame of the press, so the journal holds the frame of the release alone. Both
    // entries must carry that frame's number, with the late step first: the key callback waits for
    // the end of the frame but does not slip into the next one.
    journal.clear();
    frame();
    const std::string f = std::to_string(engine::Time::frameCount());
    EXPECT_EQ(journal, (std::vector<std::string>{"late " + f, "escape " + f}));
}

// The same key is pressed four times but heard twice: by the main menu, then by the arena popup
// above it. The active loading icon swallows the third press and also Escape, which is why both
// popups are still there. Hidden, the icon no longer stops the polling, yet it remains the top
// popup, so the fourth press reaches neither listener.
TEST_F(ViewManager, KeysReachOnlyTheActiveScreenAndNoneUnderALoadingIcon) {
    engine::GameObject* main = open(V::MAIN);
    std::vector<std::string> keys;
    main->getComponent<MenuController>()->addKeyListener(KeyCode::Space,
                                                         [&](KeyCode) { keys.push_back("main"); });
    pressKey(KeyCode::Space);
    engine::GameObject* arena = open(V::ARENA_SELECTOR);
    arena->getComponent<MenuController>()->addKeyListener(KeyCode::Space,
                                                          [&](KeyCode) { keys.push_back("arena"); });
    pressKey(KeyCode::Space);
    engine::GameObject* icon = open(V::LOADING_ICON);
    pressKey(KeyCode::Space);
    pressKey(KeyCode::Escape);
    EXPECT_EQ(popupCount(), 2u);
    icon->setActive(false);
    pressKey(KeyCode::Space);
    EXPECT_EQ(keys, (std::vector<std::string>{"main", "arena"}));
    // The inactive icon is the top popup: its (empty) key map is the one polled.
    EXPECT_EQ(manager().getActiveMenuController(), icon->getComponent<MenuController>());
}

// Two separate guards. During the 0.5 s show a back click is dropped, not queued: after 0.7 s the
// seek view is still current and the history has kept its entry. After disableTransitions nothing
// is requested any more, but backView still clears the popups before its open is refused.
TEST_F(ViewManager, BackIsIgnoredWhileAScreenStartsAndEveryOpenAfterDisableTransitions) {
    open(V::MAIN);
    open(V::COLLECTION);
    manager().goToDialog(V::SEEK_GAME);
    frames(2);
    ASSERT_TRUE(manager().isBlockedInput());
    manager().getCurrentView()->getComponent<MenuController>()->onClickBack();
    advance(0.7);
    EXPECT_EQ(manager().getCurrentViewType(), V::SEEK_GAME);
    EXPECT_EQ(history(), (std::vector<V>{V::MAIN, V::COLLECTION, V::SEEK_GAME}));

    open(V::ARENA_SELECTOR);
    manager().disableTransitions();
    const std::size_t asked = requested.size();
    manager().goToDialog(V::PACKS);
    manager().backView();
    frames(3);
    EXPECT_EQ(requested.size(), asked);
    EXPECT_EQ(manager().getCurrentViewType(), V::SEEK_GAME);
    EXPECT_EQ(popupCount(), 0u) << "back still closes the popups";
}

// Repeating a show must not restart the animation. A hide without animation makes isShowing()
// false but leaves showing() true, so the next show brings the layer back without a second
// BlackOverlayIn. A hide with animation ends after 0.2 s, within the 0.3 s advanced, and then both
// answers are false.
TEST_F(ViewManager, TheDimmingLayerPlaysItsAnimationOnlyOnAChange) {
    BlackLayerPopups& layer = *manager().blackLayerPopups;
    auto inCount = [] {
        std::size_t n = 0;
        for (const auto& e : engine::Recorder::current().eventsNamed("black layer"))
            n += e.payload == "BlackOverlayIn";
        return n;
    };
    layer.show(true, true);
    layer.show(true, true);
    EXPECT_EQ(inCount(), 1u);
    EXPECT_TRUE(layer.isShowing());
    layer.show(false, false);
    EXPECT_FALSE(layer.isShowing());
    EXPECT_TRUE(layer.showing());
    layer.show(true, true);
    EXPECT_EQ(inCount(), 1u);
    EXPECT_TRUE(layer.isShowing());
    layer.show(false, true);
    advance(0.3);
    EXPECT_FALSE(layer.isShowing()) << "the out animation's end hides it";
    EXPECT_FALSE(layer.showing());
}

TEST_F(ViewManager, PopupsShowTheLayerAndItFollowsThePopupBelowWhenOneCloses) {
    open(V::MAIN);
    BlackLayerPopups& layer = *manager().blackLayerPopups;
    engine::GameObject* arena = open(V::ARENA_SELECTOR);
    // The flag is set after the popup has opened, so the layer has to be checked again by hand.
    // Once the arena popup leaves, no popup remains below it to ask for dimming, and the layer
    // goes.
    arena->getComponent<MenuController>()->showBlackLayer = true;
    manager().checkShowBlackBackground(arena);
    EXPECT_TRUE(layer.showing());
    manager().startExitingDialog(arena);
    frames(3);
    EXPECT_FALSE(layer.showing());
}

// A selected tab sorts over its screen on a canvas of its own; a popup and its dimming layer
// must still cover it, in the menus and over a battle's board, and take the clicks.
TEST_F(ViewManager, PopupsAndTheirDimmingLayerDrawOverASelectedTab) {
    engine::GameObject* market = open(V::MARKET);
    ASSERT_NE(market, nullptr);
    engine::Image* tabImage = engine::UiFactory::image("Tab", market, {1.f, 1.f, 1.f, 1.f}, {300.f, 300.f});
    auto* tab = tabImage->gameObject().addComponent<TabButton>();
    tab->_tabs = market->addComponent<TabsUI>();
    tab->onClickButton();
    frame();
    // Guards the premise: selecting the tab must have given it a canvas with its own sorting, or
    // the draw order below would prove nothing.
    ASSERT_NE(tab->getComponent<engine::Canvas>(), nullptr);
    ASSERT_TRUE(tab->getComponent<engine::Canvas>()->overrideSorting);

    engine::GameObject* popup = open(V::ARENA_SELECTOR);
    ASSERT_NE(popup, nullptr);
    popup->getComponent<MenuController>()->showBlackLayer = true;
    manager().checkShowBlackBackground(popup);
    engine::Image* popupImage = engine::UiFactory::image("Panel", popup, {1.f, 1.f, 1.f, 1.f}, {300.f, 300.f});
    engine::GameObject* dim = &manager().blackLayerPopups->gameObject();
    engine::GameObject* toast = menus->find("Toast");
    ASSERT_NE(toast, nullptr);
    toast->setActive(true);
    // Runs a second order before the scene's normal one; ending on kPopupsOrder leaves the menus
    // as they were built. At 250 the dimming layer sorts at 249 and the toast at 254.
    for (const int order : {250, MenuScene::kPopupsOrder}) {
        SCOPED_TRACE(order);
        MenuScene::setPopupsOrder(*manager().ModalViews.get(), order);
        frame();
        const auto& list = world.engine.canvases().drawList();
        // Position in the draw list, where a later entry covers an earlier one, or -1 for an
        // object that is not drawn. The tab is required to be at 0 or above, as a missing tab
        // would let the comparison with the dimming layer pass; each following check then implies
        // that its object is drawn too.
        auto at = [&list](const engine::GameObject* object) {
            for (std::size_t i = 0; i < list.size(); ++i)
                if (list[i].object == object)
                    return static_cast<int>(i);
            return -1;
        };
        const int tabAt = at(&tabImage->gameObject());
        ASSERT_GE(tabAt, 0);
        EXPECT_GT(at(dim), tabAt) << "the dimming layer over the tab";
        EXPECT_GT(at(&popupImage->gameObject()), at(dim)) << "the popup over its dimming layer";
        EXPECT_GT(at(toast), at(&popupImage->gameObject())) << "the toast over the popups";
        std::vector<engine::RaycastResult> hits;
        // The middle of the 1920 by 1080 size the menus canvas is built with; the first hit is the
        // one that would take the click.
        world.engine.canvases().raycastAll({960.f, 540.f}, hits);
        ASSERT_FALSE(hits.empty());
        EXPECT_NE(hits.front().gameObject.get(), &tabImage->gameObject()) << "no click reaches the tab";
    }
    EXPECT_EQ(manager().ModalViews->getComponent<engine::Canvas>()->sortingOrder, MenuScene::kPopupsOrder);
}

TEST_F(ViewManager, TheRestartClearsEverythingOpensLoadingAndReloadsTheMainScene) {
    registerView("Loading Popup");
    world.engine.registerScene("LoadMain", [](engine::Scene& scene) {
        scene.createObject("LoadMain")->addComponent<LoadMain>();
    });
    world.engine.registerScene("Main", [](engine::Scene&) { MenuScene::build(); });
    AudioManager* audio = addAudioManager();
    clips.add("menu");
    audio->PlayMusic("menu", true);
    // The music clip arrives by an asynchronous load; the check after it makes sure there is a
    // clip for the restart to clear.
    clips.finishLoads();
    ASSERT_NE(audio->musicSource()->clip(), nullptr);
    open(V::MAIN);
    open(V::COLLECTION);
    open(V::ARENA_SELECTOR);
    MenuManager::LoadMainScene();
    frames(3);
    EXPECT_EQ(manager().getTopPopupType(), V::LOADING);
    EXPECT_EQ(manager().getCurrentView(), nullptr);
    EXPECT_EQ(manager().ViewsCache->childCount(), 0u);
    EXPECT_EQ(DefineViews::getViewData(V::MAIN).getView(), nullptr);
    EXPECT_EQ(engine::Recorder::current().count("main menu mode normal"), 1u);
    // Brackets RESTART_DELAY of 2 s: three frames and 1.9 s stay below it, and 0.2 s more goes
    // past it. Longer test frames would upset the first half.
    advance(1.9);
    EXPECT_NE(audio->musicSource()->clip(), nullptr) << "the audio restarts 2 s later";
    advance(0.2);
    EXPECT_EQ(audio->musicSource()->clip(), nullptr);
    frames(3);
    ASSERT_NE(MenuManager::Instance(), nullptr);
    EXPECT_NE(world.engine.sceneByName("Main"), nullptr);
    EXPECT_EQ(world.engine.sceneByName("LoadMain"), nullptr);
    // NULL_VIEW is the value a manager starts with, so nothing of the former session has carried
    // over into the reloaded scene.
    EXPECT_EQ(manager().currentDialogType(), V::NULL_VIEW);
}

// Three conditions must hold together: Android, the main menu's onMobileBackSentToBack flag and no
// popup. Each failing row breaks just one of them, so a wrong result points at its condition.
TEST_F(ViewManager, TheBackKeySendsTheTaskBackOnlyFromTheMainMenuWithoutPopups) {
    struct Case {
        const char* name;
        platform::RuntimePlatform platform;
        bool flag;
        bool popup;
        bool expected;
    };
    using P = platform::RuntimePlatform;
    const Case cases[] = {
        {"the main menu in its normal mode", P::Android, true, false, true},
        {"in campaign mode", P::Android, false, false, false},
        {"with a popup", P::Android, true, true, false},
        {"not on Android", P::LinuxPlayer, true, false, false},
    };
    engine::GameObject* main = open(V::MAIN);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Recorder::current().clear();
        setDevice(c.platform);
        main->getComponent<MenuController>()->onMobileBackSentToBack = c.flag;
        engine::GameObject* popup = c.popup ? open(V::ARENA_SELECTOR) : nullptr;
        world.engine.keyboard().press(KeyCode::Escape);
        frame();
        world.engine.keyboard().release(KeyCode::Escape);
        frames(3);
        EXPECT_EQ(engine::Recorder::current().count("task to back"), c.expected ? 1u : 0u);
        if (popup) {
            // The main menu and the scene are shared by the rows, so a popup left open would spoil
            // the next one.
            manager().destroyAllPopups();
            frames(2);
        }
    }
}

TEST_F(ViewManager, ScreensThatStayThroughTransitionsLeaveOnlyWhenForced) {
    open(V::MAIN);
    engine::GameObject* staying = open(V::ARENA_SELECTOR);
    staying->getComponent<MenuController>()->removeOnTransitions = false;
    const engine::Ref<engine::GameObject> ref(staying);
    struct Case {
        const char* name;
        std::function<void()> act;
        bool survives;
    };
    // The rows act on the same popup one after another. The forced removal has to stay last, since
    // it destroys the popup the other rows need.
    const Case cases[] = {
        {"a full-view change", [this] { open(V::COLLECTION); }, true},
        {"back", [this] { manager().backView(); }, true},
        {"back to the main menu", [this] { manager().goToMainAndRemoveAll(false); }, true},
        {"the removal of popups", [this] { manager().removeAllPopups(false); }, true},
        {"the forced removal", [this] { manager().removeAllPopups(true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        frames(3);
        EXPECT_EQ(static_cast<bool>(ref), c.survives);
    }
}

// The main menu is normally kept in the cache, but a reload must destroy the old object and build
// another of the same type. Preloading requests the template and adds no child to the popup panel;
// a type without row logs the same error as an open.
TEST_F(ViewManager, ReloadViewMakesTheCurrentViewAgainAndPreloadOnlyFetches) {
    engine::GameObject* main = open(V::MAIN);
    const engine::Ref<engine::GameObject> first(main);
    manager().reloadView();
    frames(3);
    EXPECT_FALSE(first);
    ASSERT_NE(manager().getCurrentView(), nullptr);
    EXPECT_EQ(manager().getCurrentViewType(), V::MAIN);

    requested.clear();
    const std::size_t children = manager().ModalViews->childCount();
    manager().preloadDialog(V::LOADING_ICON);
    frames(2);
    EXPECT_EQ(requested, (std::vector<std::string>{"Loading Icon Popup@dialog"}));
    EXPECT_EQ(manager().ModalViews->childCount(), children);
    manager().preloadDialog(V::MARKET_GOLD);
    EXPECT_TRUE(log.contains("No view defined for MARKET_GOLD"));
}

}  // namespace
}  // namespace qm
