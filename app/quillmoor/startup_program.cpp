/*
 * Brings the client from nothing to a finished start-up, then does what the options ask for: a
 * deck choice, a battle, a script, a dump, a picture. Hook tables and templates are filled first,
 * because the first scene is loaded right after and its objects rely on them. Start-up then
 * advances by engine steps, in one loop for a window and another without, and both ask the same
 * small predicates after stepping. Those read shared managers that may not exist yet, hence their
 * null checks. The outcome is gathered in one exit code, and teardown runs in a fixed order.
 */
#include "startup_program.h"

#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>

#include "battle/rules/state/game_over_notification.h"
#include "battle/view/battle_screen_template.h"
#include "battle/view/session/battle_result_popup.h"
#include "battle/view/session/battle_session.h"
#include "net/net_battle_bridge.h"
#include "battle/view/session/start_battle.h"
#include "battle_scene.h"
#include "battle/flow/battle_info.h"
#include "battle/opponent/ai_player.h"
#include "collection/collection_managers.h"
#include "collection/view/collection_templates.h"
#include "collection/view/collection_view_hooks.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/user/reward.h"
#include "engine/engine.h"
#include "engine/ui/tree_dump.h"
#include "engine_services.h"
#include "market/market_services.h"
#include "market/packs/pack_services.h"
#include "market/screen/market_screen_services.h"
#include "modes/account/account_controller.h"
#include "modes/campaign/campaign_manager.h"
#include "net/connectivity_popup.h"
#include "net/end_battle_service.h"
#include "progression/progression_hooks.h"
#include "battle/view/battle_screen.h"
#include "shell/menus/button_notification.h"
#include "shell/menus/menu_hooks.h"
#include "shell/menus/pending_actions_manager.h"
#include "shell/menus/push_notification_manager.h"
#include "shell/startup/videos_manager.h"
#include "shell/view_hooks.h"
#include "modes/account/account_templates.h"
#include "modes/account/user_manager.h"
#include "modes/campaign/view/campaign_views.h"
#include "modes/solo/view/solo_views.h"
#include "modes/versus/view/versus_views.h"
#include "modes/mode_managers.h"
#include "modes/social/view/social_views.h"
#include "modes/news/news_templates.h"
#include "modes/social/challenge_manager.h"
#include "net/game_session.h"
#include "net/hm_config.h"
#include "net/net_settings.h"
#include "platform/data_folder.h"
#include "platform/preference_store.h"
#include "progression/progression_services.h"
#include "progression/quest_manager.h"
#include "progression/rewards_manager.h"
#include "progression/view/glory/glory_views.h"
#include "progression/view/ranks/rank_views.h"
#include "progression/view/reward_views.h"
#include "render/offscreen_renderer.h"
#include "render/window.h"
#include "shell/asset_manager.h"
#include "shell/audio_manager.h"
#include "shell/factory_popups.h"
#include "shell/menu_manager.h"
#include "shell/menus/menu_services.h"
#include "shell/popup_templates.h"
#include "shell/preload_templates.h"
#include "shell/resolution_manager.h"
#include "shell/shell_services.h"
#include "shell/startup/init_game.h"
#include "shell/startup/init_login_and_download.h"
#include "shell/startup/startup_hooks.h"
#include "shell/startup/startup_scene.h"
#include "shell/template_factory.h"
#include "tutorial/battles/tutorial_battle_starter.h"
#include "tutorial/tutorial_hook_installer.h"
#include "tutorial/view/tutorial_view_templates.h"
#include "ui/card_view_templates.h"
#include "ui/tooltip_templates.h"
#include "ui/zoom_view_templates.h"
#ifdef QM_DEVTOOLS
#include "console_mode.h"
#include "devtools/devtools_installer.h"
#endif

namespace qm::app {
namespace {

using engine::GameObject;

// The shell's services and the layers above it, in the order they rely on.
void wireServices(const StartupOptions& options) {
    // Much of what follows writes into shared tables, where a later entry replaces an earlier one,
    // so moving a line can change which hook answers.
    ShellServices::install();
    AssetManager::SetInternalIdTransform();
    // Before the market and progression, which answer some of the menus' hooks.
    MenuServices::install();
    MarketServices::install();
    PackServices::install();
    MarketScreenServices::install();
    installProgression();
    installRewardViews();
    installGloryViews();
    installRankViews();
    // Before the session is made: its connector asks for the seek manager.
    ModeManagers::install();
    ModeManagers::installPresentations();
    installSocialViews();
    UserManager::install();
    // The campaign screens answer the menus' campaign calls and carry their templates.
    CampaignViews::install();
    // The solo and versus screens, the arena selector and the main menu's arena button.
    SoloViews::install();
    VersusViews::install();
    // Last: its operations replace the defaults of every table below it.
    TutorialHookInstaller::install();
#ifdef QM_DEVTOOLS
    DevtoolsInstaller::install({.saveLogName = options.saveLogName});
#else
    (void)options;
#endif
    // The start-up calls its managers through this table. The entries capture nothing and look
    // their target up at each call, so they can be set before the managers have any data.
    StartupHooks& hooks = StartupHooks::current();
    hooks.updateQuests = [] { QuestManager::updateUserQuests(); };
    hooks.resetDecks = [] { CollectionManagers::reset(); };
    hooks.resetCampaign = [] { CampaignManager::reset(); };
    hooks.initPendingActions = [] { PendingActionsManager::init(); };
    hooks.initNotificationActions = [] { NotificationActionLoader::init(); };
    hooks.checkPushPermission = [] { PushNotificationManager::hasPermission(); };
    hooks.showSignInErrorCode = [](int code) {
        // Menus, current view and account screen may each be absent; the code is then dropped
        // without a word.
        MenuManager* menus = MenuManager::Instance();
        GameObject* view = menus ? menus->getCurrentView() : nullptr;
        if (auto* account = view ? view->getComponentInChildren<AccountController>(true) : nullptr)
            account->showErrorCode(code);
    };
    // The device's notifications are planned by the one manager; a desktop build has none.
    const auto planNotifications = [] { PushNotificationManager::calculateNextPushNotifications(); };
    // One function goes into three tables, so start-up, the end of a battle and progression all
    // plan notifications the same way.
    hooks.calculateNextPushNotifications = planNotifications;
    EndBattleHooks::current().calculateNextPushNotifications = planNotifications;
    ProgressionHooks::current().calculateNextPushNotifications = planNotifications;
    // The intro video is the start-up's; the menus and the views only ask about it.
    MenuHooks::current().hasToShowIntroVideo = [] { return VideosManager::hasToShowIntroVideo(); };
    ShellViewHooks::current().isShowingVideo = [] { return VideosManager::isShowingVideo(); };

    // Registering only fills tables; it happens here so that every template is known before the
    // first scene is loaded.
    registerPopupTemplates();
    registerCardViewTemplates();
    registerCollectionTemplates();
    registerTooltipTemplates();
    registerZoomViewTemplates();
    registerNewsTemplates();
    registerAccountTemplates();
    registerStartupTemplates();
    // The battle screen and the road into and out of it.
    registerBattleScreenTemplate();
    BattleSession::install();
    // The computer's side of battles on the client's rules (campaign, solo, the tutorial's
    // script); without it the opponent only ends its turns.
    installComputerPlayer();
    // The server's game bodies become the battle state the play reply and the game start read.
    auto bridge = std::make_shared<NetBattleBridge>();
    // The callback is set before the bridge is handed over: set() takes the pointer by move, and
    // the local one is empty afterwards.
    bridge->openBattle = [](std::shared_ptr<GameInstance> instance, const nlohmann::json&) {
        StartBattle::goToBattle(std::move(instance));
    };
    BattleBridge::set(std::move(bridge));
    // Asked of the live screen each time, so there is no flag to keep in step when a battle opens
    // or closes.
    CollectionViewHooks::current().battleGameRunning = [] { return BattleScreen::find() != nullptr; };
    // In a battle the connectivity popup speaks of the battle ("reconnecting_body", not its
    // "_no_game" variant).
    ConnectivityPopup::battleViewExists = [] { return BattleScreen::find() != nullptr; };
    // The deck choice starts its battle through the battle's own entry.
    CollectionViewHooks::current().startBattle = [](std::shared_ptr<BattleInfo> battle) {
        StartBattle::startBattle(std::move(battle));
    };
    // The battle passed in is not used; the challenge manager is called without it.
    StartBattle::hooks().startChallenge = [](const std::shared_ptr<BattleInfo>&) {
        ChallengeManager::startChallenge();
    };
    StartBattle::hooks().challengeBattleStarts = [] { ChallengeManager::startBattle(); };
    wireBattleResultDialogs();
    registerTutorialViewTemplates();

    // Only registers the builder. The objects below are made later, when a start-up scene is
    // built, and not during wiring.
    registerStartupScenes([](engine::Scene& scene) {
        GameObject* audio = scene.createObject("AudioManager");
        audio->addComponent<AudioManager>();
        scene.createObject("ResolutionManager")->addComponent<ResolutionManager>();
        scene.createObject("TemplateFactory")
            ->addComponent<TemplateFactory>(TemplateFactory::catalogueEntries());
        scene.createObject("PreloadTemplates")->addComponent<PreloadTemplates>();
    });
}

// The collection managers take over once the session has started (its start puts the card
// records' default lookups back); once per process.
void installCollectionOnceSessionStarted(bool& installed, bool& sessionSeen) {
    // Called after each start-up step. The first call that sees a session only notes it, and the
    // next one installs, which leaves a whole step for the session's start to put its defaults
    // back first. With a session made in step 10, the call after step 10 sets the mark and the
    // call after step 11 installs. Installing at the first sight would risk being overwritten.
    if (installed)
        return;
    if (!GameSession::Exists()) {
        // A session that goes away before the second call starts the count again.
        sessionSeen = false;
        return;
    }
    if (sessionSeen) {
        CollectionManagers::install();
        installed = true;
    }
    sessionSeen = true;
}

// --choose-deck: a practice battle between two of the user's decks, each chosen on SELECT_DECK.
void openPracticeDeckChoice() {
    // The battle is stored before the dialog opens, so that it is there when the deck choice comes
    // up. With no menu manager yet, only the storing happens.
    DataStore::session().UpdateOrAddData(BattleInfo::createPvPTrainBattleInfo());
    if (MenuManager* menus = MenuManager::Instance())
        menus->goToDialog(ViewType::SELECT_DECK);
}

// --battle: false (with one error line) when the seed makes no battle.
bool enterSeedBattle(std::uint64_t seed) {
    // An empty string means that the battle was entered.
    const std::string error = enterLocalBattle(seed);
    if (!error.empty())
        std::fprintf(stderr, "quillmoor: --battle: %s\n", error.c_str());
    return error.empty();
}

// --battle --tutorial N: false (with one error line) when no battle was asked for (the starter
// logged why).
bool enterTutorialBattle(int battle) {
    // The starter returns nothing, so success is read from the active battle afterwards. An active
    // battle that is not a tutorial counts as a failure, as does none at all.
    TutorialBattleStarter::startBattle(battle);
    const auto info = BattleInfo::getActive();
    if (info && info->isTutorial())
        return true;
    std::fprintf(stderr, "quillmoor: --tutorial %d: no tutorial battle started\n", battle);
    return false;
}

// The finished flag alone is not enough: a view must be current, with no popup and no loading
// cover over it. The answer can turn false again, for instance when a popup opens, so callers that
// need it later keep the result.
bool startupOver() {
    const MenuManager* menus = MenuManager::Instance();
    return InitGame::finishInit && menus && menus->getCurrentView() && !menus->hasPopups() &&
           !FactoryPopups::showingLoadingGame();
}

// The battle view is current and its loading view gone.
bool battleOpen() {
    // The battle view can be current while its loading popup still covers it, so both are asked.
    const MenuManager* menus = MenuManager::Instance();
    return menus && menus->getCurrentViewType() == ViewType::BATTLE &&
           !menus->getPopup(ViewType::LOADING_BATTLE);
}

// A first run's welcome screen waits for the player to choose: a script may go on from there.
bool waitingOnWelcome() {
    // Does not ask for the finished flag, since start-up is still waiting for the player at this
    // point. Callers use it only when a script is there to answer.
    const MenuManager* menus = MenuManager::Instance();
    return menus && menus->getCurrentViewType() == ViewType::WELCOME_VIEW && !menus->hasPopups() &&
           !FactoryPopups::showingLoadingGame();
}

std::string stateText() {
    // While the login and download object exists, its state's name is given. Afterwards the text
    // is "Finish finishInit" for a completed start-up and "none" for one that has neither.
    std::string out;
    if (const InitLoginAndDownload* join = InitLoginAndDownload::instance())
        out = std::string(InitLoginAndDownload::stateName(join->currentState()));
    else
        out = InitGame::finishInit ? "Finish" : "none";
    if (InitGame::finishInit)
        out += " finishInit";
    return out;
}

void applySettings(const StartupOptions& o) {
    // Both readers take arguments in the form main() gets them, so the program's name fills slot 0
    // and two settings make a count of 3. The pointers borrow the option strings, which live
    // through both calls.
    std::vector<const char*> argv{"quillmoor"};
    for (const auto& s : o.settings)
        argv.push_back(s.c_str());
    HMConfig::applySettings(static_cast<int>(argv.size()), argv.data());
    NetSettings::apply(static_cast<int>(argv.size()), argv.data());
}

}  // namespace

void wireBattleResultDialogs() {
    BattleResultPopup::hooks().showQuestProgress = [](const GameOverNotification& result) {
        // Worked out once from the result, so that the quests queued and the quests shown are the
        // same list.
        const QuestManager::ProgressList progress = QuestManager::progressOf(result);
        QuestManager::addQuestsToShow(&progress);
        QuestManager::showProgressQuestAllDialogs(progress);
    };
    // The victory's reward dialog, which moves the popup's steps on when it closes.
    BattleResultPopup::hooks().showRewardDialog = [](const Reward& reward, const std::string& title,
                                                     const std::string& body) {
        // False tells the popup that no dialog was opened, so it has no closing to wait for.
        if (!MenuManager::Instance())
            return false;
        // The dialog stays open after this call, while the reward belongs to the caller, so it
        // gets a copy of its own.
        RewardsManager::showRewardedItem(std::make_shared<Reward>(reward), title, body);
        return true;
    };
}

// One line for a person or a test to read, in a fixed form. Without a menu manager it is "view
// stack: current=NULL history=[] popups=[]".
std::string viewStackLine() {
    std::ostringstream out;
    const MenuManager* menus = MenuManager::Instance();
    out << "view stack: current="
        << (menus ? viewTypeName(menus->getCurrentViewType()) : std::string_view("NULL"))
        << " history=[";
    if (menus)
        for (std::size_t i = 0; i < menus->viewHistory.size(); ++i)
            out << (i ? "," : "") << viewTypeName(menus->viewHistory[i]);
    out << "] popups=[";
    if (menus) {
        // A flag and not an index, because skipped popups would otherwise leave a stray comma at
        // the front.
        bool first = true;
        // The parent of the popups may be missing, in which case an empty list stands in for its
        // children.
        for (GameObject* popup : menus->ModalViews ? menus->ModalViews->children()
                                                   : std::vector<GameObject*>{}) {
            // A destroyed popup can still be among the children; it no longer counts as open.
            if (popup->isDestroyed())
                continue;
            out << (first ? "" : ",") << popup->name();
            first = false;
        }
    }
    out << "]";
    return out.str();
}

// Returns 0 when all went well. A data folder, window, start-up or picture that fails gives 1, and
// a battle that could not be entered gives 2. A script or the after-start callback brings its own
// code.
int runStartup(const StartupOptions& o) {
    // Checked before anything else is made, so a failure here has nothing to undo.
    if (!platform::DataFolder::ensureFolder()) {
        std::fprintf(stderr, "quillmoor: cannot use the data folder %s\n",
                     platform::DataFolder::path().string().c_str());
        return 1;
    }
    // Ahead of the engine and the services, so that whatever they read while being set up is
    // already in force.
    applySettings(o);
    int code = 0;
    {
        // The block ends the lives of services, window and engine, in that order, before the
        // collection managers are uninstalled below. The engine is declared first because the
        // window is attached to it and must go before it.
        engine::Engine engine;
        std::unique_ptr<render::Window> window;
        if (o.window) {
            std::string error;
            render::WindowOptions wo;
            // Without an explicit size a window opens at 1280 x 720; the option's own default size
            // is not used for it.
            wo.width = o.screenSet ? o.width : 1280;
            wo.height = o.screenSet ? o.height : 720;
            window = render::Window::open(wo, error);
            if (!window) {
                std::fprintf(stderr, "quillmoor: --window: %s\n", error.c_str());
                return 1;
            }
            window->input().mouseAsTouch = o.mouseAsTouch;
        }
        const bool scripted = !o.script.file.empty();
        // A script's waits are game time, in a window as headless.
        if (!window || o.dtSet || scripted)
            engine.useManualClock();
        // The services are told whether there is a window, and the choice holds for the whole run.
        EngineServices services(window != nullptr);
        if (window) {
            window->attach(engine);
            std::fprintf(stderr, "quillmoor: window %dx%d (%s renderer); close it to quit\n",
                         window->width(), window->height(),
                         window->software() ? "software" : "accelerated");
        } else
            engine.screen().setSize(o.width, o.height);
        // Must come before the scene is loaded, since the scene's objects use what is wired here.
        wireServices(o);
        engine::SceneManager::loadScene("Splash");

        // Both flags are carried from step to step by the function that installs the collection.
        bool collectionInstalled = false, sessionSeen = false;
        // Measured in real time on a clock that cannot jump, because game time may be stepped
        // faster or slower than that.
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(o.timeoutSeconds));
        if (window) {
            // Switched on before the first frame: the picture and the script's shots are taken
            // from the last frame the window kept.
            window->setCapture(!o.png.empty() || scripted);
            // Each of these makes its action happen once, though the condition for it can hold for
            // many frames.
            bool deckChoiceOpened = false, battleEntered = false;
            [[maybe_unused]] bool consoleRan = false;
            // A script takes over once the start-up is over (or waits on the welcome screen).
            bool scriptReady = false;
            // A negative frame count means no limit, and 3 gives exactly three steps. The window's
            // events are pumped before the step so that the step sees them; a closed window ends
            // the loop without another step.
            for (int frame = 1; (o.frames < 0 || frame <= o.frames) && window->pump(engine) &&
                                !engine.quitRequested();
                 ++frame) {
                engine.step(o.dt);
                installCollectionOnceSessionStarted(collectionInstalled, sessionSeen);
                // Taken before the deck choice and the battle below, which change views and can
                // make the answer false. The loop still goes through them before it breaks, so a
                // script begins with the battle already asked for.
                scriptReady = scripted && (startupOver() || waitingOnWelcome());
                if (o.chooseDeck && !deckChoiceOpened && startupOver()) {
                    openPracticeDeckChoice();
                    deckChoiceOpened = true;
                }
                if ((o.battleSeed || o.tutorialBattle) && !battleEntered && startupOver()) {
                    // Set before the attempt, so one that fails is not repeated on every following
                    // frame.
                    battleEntered = true;
                    // The seed wins when both are given, and the tutorial number is read only when
                    // there is no seed. After a failure the loop goes on, but the code of 2 keeps
                    // the script from running.
                    if (o.battleSeed ? !enterSeedBattle(*o.battleSeed)
                                     : !enterTutorialBattle(*o.tutorialBattle))
                        code = 2;
                }
#ifdef QM_DEVTOOLS
                if (!o.consoleFile.empty() && !consoleRan && startupOver()) {
                    consoleRan = true;
                    if (runConsoleFile(engine, o.consoleFile, o.dt) != 0)
                        code = 1;
                }
#endif
                // After the step, so the window carries out what this very frame asked of it.
                window->follow(engine);
                if (scriptReady)
                    break;
                // The deadline is for scripted runs. Without a script the window stays until it is
                // closed, its frames run out or the engine quits.
                if (scripted && std::chrono::steady_clock::now() >= deadline)
                    break;
            }
            // A battle that failed leaves the code at 2 and the script is passed over. Being ready
            // is then no timeout either, so the message below is not printed.
            if (scriptReady && code == 0) {
                code = runScriptMode(engine, o.script, window.get());
            } else if (scripted && !scriptReady) {
                // Timed out, or the window closed first.
                std::printf("start-up did not finish: state=%s\n", stateText().c_str());
                code = 1;
            }
            // In a window the dump comes after the script and shows what the script left behind.
            if (o.dump)
                std::fputs(engine::TreeDump::dump(engine).c_str(), stdout);
            std::printf("%s\n", viewStackLine().c_str());
            if (!o.png.empty()) {
                // Writes the frame that was last shown and draws nothing anew. An empty error text
                // means the file was written.
                if (const std::string error = render::writePngFile(window->lastFrame(), o.png);
                    !error.empty()) {
                    std::fprintf(stderr, "quillmoor: %s\n", error.c_str());
                    code = 1;
                } else {
                    std::printf("png: %s\n", o.png.c_str());
                }
            }
            std::fflush(stdout);
        } else {
            // The same wait without a window. Besides the end of start-up, a quit and the deadline
            // end it, so it cannot run for ever.
            while (!startupOver() && !(scripted && waitingOnWelcome()) &&
                   !engine.quitRequested() && std::chrono::steady_clock::now() < deadline) {
                engine.step(o.dt);
                installCollectionOnceSessionStarted(collectionInstalled, sessionSeen);
                // Keeps the loop from taking a whole processor. Game time does not depend on it,
                // as the clock is manual and moves by the step given.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            // Kept from here on, because opening a deck choice or a battle changes the very things
            // it is read from.
            const bool over = startupOver();
            // The welcome screen counts as an arrival only when a script is there to go on from
            // it.
            const bool welcome = !over && scripted && waitingOnWelcome();
            if (over && o.chooseDeck) {
                openPracticeDeckChoice();
                // The menu manager is known to exist here, since the finished start-up was checked
                // through it. The dialog gets up to 120 steps to appear; if it does not, the run
                // goes on all the same.
                for (int i = 0; i < 120 && MenuManager::Instance()->getCurrentViewType() !=
                                               ViewType::SELECT_DECK;
                     ++i)
                    engine.step(o.dt);
                for (int i = 0; i < 10; ++i)  // the view's first steps
                    engine.step(o.dt);
            }
            bool battleFailed = false;
            // Without a script the loop below steps until the battle view is uncovered, so that
            // dump and picture show the battle. A script is left to do its own waiting. The
            // deadline is the one start-up already used, so a slow start leaves less time here,
            // and reaching it does not change the exit code.
            if (over && (o.battleSeed || o.tutorialBattle)) {
                battleFailed = o.battleSeed ? !enterSeedBattle(*o.battleSeed)
                                            : !enterTutorialBattle(*o.tutorialBattle);
                if (battleFailed)
                    code = 2;
                else if (o.script.file.empty())
                    while (!battleOpen() && std::chrono::steady_clock::now() < deadline) {
                        engine.step(o.dt);
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    }
            }
            // Without a window the dump comes before the script, so it shows the state the script
            // starts from.
            if (o.dump)
                std::fputs(engine::TreeDump::dump(engine).c_str(), stdout);
            std::printf("%s\n", viewStackLine().c_str());
            if (!over && !welcome) {
                std::printf("start-up did not finish: state=%s\n", stateText().c_str());
                code = 1;
            }
#ifdef QM_DEVTOOLS
            // Needs a finished start-up; standing on the welcome screen is not enough.
            if (over && !o.consoleFile.empty() && runConsoleFile(engine, o.consoleFile, o.dt) != 0)
                code = 1;
#endif
            // Runs from a finished start-up or from the welcome screen, but not after a battle
            // that failed to start.
            if ((over || welcome) && !battleFailed && scripted)
                code = runScriptMode(engine, o.script);
            // The callback runs while the engine is still whole, after any script, and its result
            // becomes the exit code.
            if (over && o.afterStartup)
                code = o.afterStartup(engine);
            // Also when it did not finish: the picture shows where it stopped.
            if (!o.png.empty()) {
                // Draws the present state afresh at the size asked for, since no window has kept a
                // frame.
                if (const std::string error = render::renderToPng(engine, o.width, o.height, o.png);
                    !error.empty()) {
                    std::fprintf(stderr, "quillmoor: %s\n", error.c_str());
                    code = 1;
                } else {
                    std::printf("png: %s\n", o.png.c_str());
                }
            }
            std::fflush(stdout);
        }
        // The session is ended by hand, while the engine and the services it may call on its way
        // out still exist.
        if (GameSession::Exists())
            engine::Object::destroy(&GameSession::Instance()->gameObject());
        // One more frame lets that destruction be carried out before the engine itself goes.
        engine.frame();
        // Saved last, so that preferences changed during the final frame are written as well.
        platform::PreferenceStore::instance().Save();
    }
    // Outside the block, once no engine object is left that could still ask the collection
    // managers for anything.
    CollectionManagers::uninstall();
    return code;
}

}  // namespace qm::app
