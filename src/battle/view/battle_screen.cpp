/*
 * Joins the battle flow to the scene: the flow calls this screen, which typically runs the
 * headless version of the call and then passes it on to the views reached through refs, cards and
 * slots. Views are looked up by card id or side at each call, and a missing one is usually
 * skipped, so the flow can go on with parts of the scene absent. create binds the battle state to
 * the views and must come before a battle can start; start then begins a local battle at once or
 * waits for the server duties to report the remote start. startBattle attaches the controller,
 * update watches the back key and the remote duties, and gameOver and onDestroy wind things down.
 */
#include "battle/view/battle_screen.h"
#include "battle/view/battle_screen_template.h"

#include <algorithm>

#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_info.h"
#include "battle/flow/battle_settings.h"
#include "battle/flow/commands/autoplay_command.h"
#include "battle/flow/messages/game_message.h"
#include "battle/flow/moves/battle_moves_controller.h"
#include "battle/flow/battle_start_checker.h"
#include "battle/flow/server_battle_duties.h"
#include "battle/flow/server_battle_hooks.h"
#include "battle/flow/tutorial_hooks.h"
#include "battle/flow/view/battle_view_layer.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/card_slot.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "battle/view/battle_draggable.h"
#include "battle/view/battle_drop_zone.h"
#include "battle/view/battle_hud_widgets.h"
#include "battle/view/battle_view_cards.h"
#include "battle/view/battle_view_references.h"
#include "battle/view/input/battle_input_manager.h"
#include "battle/view/effects/battle_effects_manager.h"
#include "battle/view/battle_view_slots.h"
#include "battle/view/battle_view_user_references.h"
#include "battle/view/board/battle_attack_button.h"
#include "battle/view/board/battle_card_back.h"
#include "battle/view/board/card_pile.h"
#include "battle/view/board/player_hand.h"
#include "battle/view/info/side_log_controller.h"
#include "battle/view/info/side_log_details_controller.h"
#include "battle/view/info/status_effect_factory.h"
#include "battle/view/info/status_icon_factory.h"
#include "core/content/battle_config.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/services/notification_listener_behaviour.h"
#include "core/services/notification_manager.h"
#include "core/services/user_preferences.h"
#include "core/text/text_manager.h"
#include "engine/engine.h"
#include "engine/recorder.h"
#include "shell/toast_text.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "net/ws_battle_server_link.h"
#include "net/ws_controller.h"
#include "net/ws_game.h"
#include "shell/audio_manager.h"
#include "shell/factory_popups.h"
#include "shell/menu_manager.h"
#include "shell/menus/settings_controller.h"
#include "ui/card_battle_refs.h"
#include "ui/card_highlight.h"
#include "ui/helpers/menu_resolution_tools.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

// The slot behind find(). It is handed out by reference so that the constructor, the destructor
// and onDestroy can write to it, and it holds a bare pointer that owns nothing.
BattleScreen*& liveScreen() {
    static BattleScreen* screen = nullptr;
    return screen;
}

// Game messages need the side as a shared_ptr, while GetGameUser gives a bare pointer, so the
// owner is found by comparing addresses with the game's two sides. The result is null when there
// is no such side.
std::shared_ptr<GameUser> sharedSide(const GameInstance& game, bool isPlayer) {
    GameUser* side = game.GetGameUser(isPlayer);
    if (game.challenger.get() == side)
        return game.challenger;
    if (game.challenged.get() == side)
        return game.challenged;
    return nullptr;
}

// A step that must not stop the screen: an error is logged with the step's name.
template <class F>
void guarded(const BattleScreen& screen, const char* step, F&& fn) {
    // Only errors derived from std::exception are stopped here; whatever else is thrown passes
    // through to the caller.
    try {
        fn();
    } catch (const std::exception& e) {
        Logger::error(screen, step, e);
    }
}

}  // namespace

BattleScreen::BattleScreen() : HeadlessBattleScreen(nullptr) {
    // The flow's choices and drags wait for the screen's selectors, not for the headless rules.
    setTaskHost(this);
    // The newest screen takes the slot, even if an older one is still registered.
    liveScreen() = this;
}

BattleScreen::~BattleScreen() {
    // Only the registered screen clears the slot. If screen B is made before screen A is
    // destroyed, A finds B here and leaves it, so find() goes on returning B.
    if (liveScreen() == this)
        liveScreen() = nullptr;
}

BattleScreen* BattleScreen::find() {
    return liveScreen();
}

// A hook set in the session replaces the headless version instead of adding to it. The callback is
// moved into whichever of the two runs, so the hook becomes responsible for it. The result view,
// effect loading and defeat animation below follow the same pattern.
void BattleScreen::showBeginTurn(const GameUser& gameUser, std::function<void()> callback) {
    if (sessionHooks.showBeginTurn)
        sessionHooks.showBeginTurn(*this, gameUser, std::move(callback));
    else
        HeadlessBattleScreen::showBeginTurn(gameUser, std::move(callback));
}

void BattleScreen::openResultView(const std::string& viewType, std::function<void()> onContinue) {
    if (sessionHooks.openResultView)
        sessionHooks.openResultView(viewType, std::move(onContinue));
    else
        HeadlessBattleScreen::openResultView(viewType, std::move(onContinue));
}

void BattleScreen::loadEffectsAsync(const CardInstance& card, bool isPlayerOwned,
                                    AssetAsyncLoadOperation& operation) {
    if (sessionHooks.loadEffectsAsync)
        sessionHooks.loadEffectsAsync(card, isPlayerOwned, operation);
    else
        HeadlessBattleScreen::loadEffectsAsync(card, isPlayerOwned, operation);
}

void BattleScreen::showDefeatAnimation(const std::string& kind, std::function<void()> onFinished,
                                       std::function<void()> onDestroyChampion) {
    if (sessionHooks.showDefeatAnimation)
        sessionHooks.showDefeatAnimation(*this, kind, std::move(onFinished),
                                         std::move(onDestroyChampion));
    else
        HeadlessBattleScreen::showDefeatAnimation(kind, std::move(onFinished),
                                                  std::move(onDestroyChampion));
}

void BattleScreen::setGameOverNotification(std::shared_ptr<GameOverNotification> notification) {
    // Here the hook comes in addition to the headless version. The pointer is therefore passed on
    // unmoved first and moved only in the last call; moving it here would leave the base with
    // null.
    if (sessionHooks.setGameOverNotification)
        sessionHooks.setGameOverNotification(notification);
    HeadlessBattleScreen::setGameOverNotification(std::move(notification));
}

// The duties were built on the controller, so they go first, and the controller's frame loop is
// stopped while the screen is still there. Only the controller made by this screen is touched: an
// adopted one is known through battleController alone and keeps running.
void BattleScreen::onDestroy() {
    duties_.reset();
    if (controller_)
        if (BattleMovesController* moves = controller_->getMovesController())
            moves->stopFrameLoop();
    if (liveScreen() == this)
        liveScreen() = nullptr;
}

// Runs over the live list in its own order and skips null entries. fn must not add or remove
// components, because the loop holds its place in that same list.
void BattleScreen::forEachComponent(const std::function<void(BattleViewComponent&)>& fn) {
    if (BattleViewReferences* r = refs.get())
        for (BattleViewComponent* c : r->components)
            if (c)
                fn(*c);
}

// Also false before the battle has started, as battleController is still null then. A false answer
// is therefore no proof of a remote battle; remoteBattle holds that from create onwards.
bool BattleScreen::isInLocalGame() const {
    return battleController && battleController->useLocalEngine;
}

bool BattleScreen::isGameOver() const {
    return gameInstance && gameInstance->gameOver;
}

// --- life ----------------------------------------------------------------------------------------

void BattleScreen::create(std::shared_ptr<GameInstance> instance) {
    // An instance given by the caller wins over the session's. Either way the screen shares
    // ownership, which keeps the state alive for the views that get a bare pointer to it below.
    gameInstance = instance ? std::move(instance) : DataStore::session().GetData<GameInstance>();
    // Without battle info in the session, remoteBattle keeps the value it had.
    if (const auto info = DataStore::session().GetData<BattleInfo>())
        remoteBattle = info->isPvp();
    if (!gameInstance) {
        Logger::error(*this, "create: no battle state in the session");
        return;
    }
    // The views receive the screen and the state before the steps below create champion cards and
    // fill the HUD from that state.
    forEachComponent([this](BattleViewComponent& c) { c.init(this, gameInstance.get()); });
    // Champions come before the tutorial step: SetChampion sets up the ability buttons, and
    // setupTutorial may then hide them. In the other order the set-up would run on buttons that
    // had just been hidden.
    SetupChampions();
    setupTutorial();
    if (auto* sideLog = gameObject().getComponentInChildren<SideLogController>(true))
        if (SideLogDetailsController* details = sideLog->details.get())
            details->gameInstance = gameInstance.get();
    // Reached only when there is a battle state. After the early return above the screen listens
    // to none of these notifications, so the handlers do not run for a screen that was never
    // filled.
    NotificationListenerBehaviour::addTo(*this)
        .addObserver(WSController::WS_RECONNECT_TO_GAME_FAILED,
                     NotificationCallback::bind<&BattleScreen::onReconnectToGameFailed>(this))
        .addObserver(BattleStartChecker::BATTLE_FINISHED_ABRUPTLY,
                     NotificationCallback::bind<&BattleScreen::onBattleFinishedAbruptly>(this))
        .addObserver(ServerBattleDuties::WS_ON_CLOSE,
                     NotificationCallback::bind<&BattleScreen::onWSClose>(this))
        .addObserver(VFX_SETTINGS_CHANGED,
                     NotificationCallback::bind<&BattleScreen::onVFXSettingsChanged>(this));
    if (BattleViewReferences* r = refs.get()) {
        for (const bool isPlayer : {true, false})
            if (GameUser* side = gameInstance->GetGameUser(isPlayer))
                r->UpdateChampionPileSize(*side);
        r->setupNames();
    }
    if (initCheatsPanel)
        initCheatsPanel(*this, false);
}

// Prepares the layout and then decides how the battle begins. A screen with no state, or one that
// does not own its battle, stops after the layout; a local battle starts at once; a remote one
// gets its controller and duties now and starts when the duties call back.
void BattleScreen::start() {
    // Opened by the view manager rather than by a tool: the battle state is the session's.
    if (!gameInstance && DataStore::session().GetData<GameInstance>())
        create(nullptr);
    BattleViewReferences* r = refs.get();
    if (BattleEffectsManager* m = r ? r->effectsManager.get() : nullptr)
        m->getPreloadedEffects();
    if (r && r->Autoplay)
        r->Autoplay->gameObject().setActive(false);
    // On screens that are not 16:9 each slot row gets a fixed width of 1200 and keeps its height,
    // after which its slots are fitted to the new width. The spacing between the player's ability
    // buttons goes to 0 as well.
    if (r && !MenuResolutionTools::isIn16_9()) {
        for (const auto& container : r->slotContainers)
            if (engine::GameObject* c = container.get()) {
                c->ensureRectTransform().setSizeDelta(
                    {1200.f, c->ensureRectTransform().sizeDelta().y});
                fitFieldSlots(*c);
            }
        if (engine::HorizontalLayoutGroup* group = r->playerAbilitiesLayoutGroup.get())
            group->spacing = 0.f;
    }
    // This comes before the tutorial check on purpose of order: if both conditions hold, the
    // tutorial's call below is the later one and the speed ends at 1, not 4.
    if (BattleSettings::autotesting())
        UserPreferences::SetAnimationSpeedPreference(4);
    // The tutorial's own mission plays at the slowest speed, with neither autoplay nor surrender.
    if (r && gameInstance && BattleTutorialHooks::isActive() &&
        gameInstance->battleType == BattleType::TUTORIAL_MISSION) {
        if (r->Autoplay)
            r->Autoplay->interactable = false;
        if (r->surrenderButton)
            r->surrenderButton->interactable = false;
        UserPreferences::SetAnimationSpeedPreference(1);
    }
    // Without ownership no controller is made here; one created elsewhere comes in through
    // adoptBattle.
    if (!gameInstance || !ownsBattle)
        return;
    if (!remoteBattle) {
        startBattle();
        return;
    }
    // The start check needs the controller object; it is set up only once the server started.
    makeController();
    // The duties take the controller by reference, so it has to exist already. If the battle has
    // begun before they call back, as after an early surrender, startBattle simply returns.
    duties_ = std::make_unique<ServerBattleDuties>(*this, *controller_);
    duties_->open([this] { startBattle(); });
}

// Creates the controller but leaves battleController null. That pointer marks a started battle, so
// while a remote start is pending update does nothing for the server side and startBattle can
// still do its work.
void BattleScreen::makeController() {
    controller_ = std::make_unique<BattleController>();
    // Known before init: the server's duties read it to wait for the remote start.
    controller_->useLocalEngine = !remoteBattle;
    // A server link is made only when there is a socket controller. The screen owns the link and
    // the battle controller gets a bare pointer, so the link must not be replaced or dropped while
    // the controller may still send through it.
    if (WSController::Instance()) {
        serverLink_ = std::make_unique<WSBattleServerLink>(WSGame::current());
        controller_->setServerLink(serverLink_.get());
    }
}

// The check on battleController makes repeated calls harmless: the first one starts the battle and
// later ones return. A remote battle arrives here with its controller ready, while a local one
// gets it now.
void BattleScreen::startBattle() {
    if (battleController || !gameInstance)
        return;
    Logger::debug(*this, "Starting battle...");
    if (!controller_)
        makeController();
    // Set before init, so that anything init triggers which comes back to this screen already
    // finds the controller.
    battleController = controller_.get();
    guarded(*this, "startBattle", [this] {
        battleController->init(this, gameInstance, !remoteBattle);
        // The views are told once init is through, but before autoplay is switched on and the
        // start is announced, so they are attached by the time the first moves arrive.
        forEachComponent([this](BattleViewComponent& c) { c.onBattleStarted(*battleController); });
        if (BattleSettings::autotesting())
            if (BattleViewReferences* r = refs.get(); r && r->Autoplay)
                r->Autoplay->setIsOn(true);
        // Only the local engine is told from here that the battle has started; in a remote battle
        // the start came from the server's side.
        if (battleController->useLocalEngine)
            battleController->sendBattleStarted();
    });
}

// Attaches a controller owned by someone else. Only its address is kept and init is not called, so
// it must come ready for use and has to outlive its use here. If a battle is attached already, the
// call is ignored.
void BattleScreen::adoptBattle(BattleController& controller) {
    if (battleController)
        return;
    battleController = &controller;
    forEachComponent([this](BattleViewComponent& c) { c.onBattleStarted(*battleController); });
}

void BattleScreen::update() {
    // The back key, unless a popup has it.
    if (engine::Input::getKeyDown(engine::KeyCode::Escape) && isBattleStarted() && !isGameOver()) {
        // Without a menu manager no popup can claim the key, so it goes to the battle.
        const MenuManager* menus = MenuManager::Instance();
        if (!menus || !menus->hasPopups())
            guarded(*this, "onBackButtonPressed", [this] { onBackButtonPressed(); });
    }
    // What follows concerns only a remote battle in progress that has duties; a local, finished or
    // adopted battle leaves here.
    if (!battleController || isGameOver() || battleController->useLocalEngine || !duties_)
        return;
    guarded(*this, "update", [this] {
        duties_->update(engine::Engine::current().deltaTime());
        // hasLeft may stay true over many frames. exitBattleAbruptly sets exitedBattle, so this
        // check opens a single popup instead of a new one each frame.
        if (duties_->hasLeft() && !exitedBattle)
            exitBattleAbruptly(std::nullopt);
    });
}

// The headless version runs on every call, but the view's own clean-up runs once, guarded by
// gameOverShown_. The flag is set before the clean-up, so a call coming back in from one of its
// steps does not start it again.
void BattleScreen::gameOver() {
    HeadlessBattleScreen::gameOver();
    if (gameOverShown_)
        return;
    gameOverShown_ = true;
    BattleViewReferences* r = refs.get();
    if (BattleInputManager* input = r ? r->inputManager.get() : nullptr)
        input->gameOver();
    if (r && r->Autoplay && r->Autoplay->isOn())
        r->Autoplay->setIsOn(false);
    // Cleared directly as well, because there may be no toggle, and AutoPlayButtonCallback returns
    // before changing this field while something is being moved.
    autoplay = false;
    if (r)
        r->hideTurnTimer();
    destroyPopups();
    if (!r)
        return;
    try {
        engine::GameObject* panel = r->DragPanel.get();
        engine::GameObject* overlay = r->overlayCanvas.get();
        if (panel && overlay) {
            // Whatever still hangs in the drag panel moves to the overlay. The loop runs over a
            // copy, since setParent takes each child out of the panel's own list and would disturb
            // a walk over it.
            const std::vector<engine::GameObject*> children = panel->children();
            for (engine::GameObject* child : children)
                child->setParent(overlay);
        }
    } catch (const std::exception& e) {
        Logger::error(*this, "Error when removing drag objects when finishing battle.", e);
    }
}

// An error while the popups are removed is logged and goes no further, so the caller can carry on
// with ending the battle.
void BattleScreen::destroyPopups() {
    try {
        if (MenuManager* menus = MenuManager::Instance())
            MenuHelper::RemoveAllChildren(menus->ModalViews.get());
    } catch (const std::exception& e) {
        Logger::error(*this, "Error when removing modal views when finishing battle.", e);
    }
}

// Opens a message and leaves the battle only through that popup's callback, which resets the game.
// The flag is set first so that update does not add a second popup meanwhile. Without a message
// the general "error_game_lost" text is shown.
void BattleScreen::exitBattleAbruptly(const std::optional<std::string>& message) {
    exitedBattle = true;
    const std::string text = message ? *message : TextManager::getText("error_game_lost");
    FactoryPopups::CreateMessagePopup(
        text, TextManager::getText("error_on_battle_leave_title"),
        [] { ServerBattleHooks::current().resetGame(true); },
        TextManager::getText("error_on_battle_leave_button"));
}

void BattleScreen::onReconnectToGameFailed(const std::any&) {
    Logger::debug(*this, "onReconnectFailed");
    // The old popups go before the new message is made; the other way round, the clearing could
    // take the message with it.
    destroyPopups();
    exitBattleAbruptly(TextManager::getText("error_reconnect_failed"));
}

// A local battle ignores this notification, since it does not depend on the server.
void BattleScreen::onBattleFinishedAbruptly(const std::any&) {
    if (remoteBattle)
        exitBattleAbruptly(std::nullopt);
}

// When there are duties, the closed connection is left to them, and update reacts once they report
// that the battle was left. Only a screen without duties passes the loss straight to the moves
// controller.
void BattleScreen::onWSClose(const std::any&) {
    if (duties_)
        return;
    if (BattleMovesController* moves = moveController())
        moves->OnDisconnected();
}

// The effects are fetched again under the new settings before the controller hears of the change.
// The manager is there even before the battle, the controller only after its start, so each has
// its own check.
void BattleScreen::onVFXSettingsChanged(const std::any&) {
    if (BattleEffectsManager* m = refs ? refs->effectsManager.get() : nullptr)
        m->getPreloadedEffects();
    if (battleController)
        battleController->vfxSettingsChanged();
}

// Refused before the start, after the end and throughout the tutorial. Autoplay is switched off
// before the question appears, so it does not play on while the player decides, and cancelling
// does not switch it on again.
void BattleScreen::onClickSurrender() {
    if (!battleController || BattleTutorialHooks::isActive() || isGameOver())
        return;
    BattleViewReferences* r = refs.get();
    if (r && r->Autoplay && r->Autoplay->isOn())
        r->Autoplay->setIsOn(false);
    FactoryPopups::CreateYesOrNoPopup(
        TextManager::getText("battle_surrender_title"),
        TextManager::getText("battle_surrender_body"),
        [this] {
            if (MenuManager* menus = MenuManager::Instance())
                menus->startExitingTopPopup();
            // The battle can end while the question is open, so this is asked again before a
            // resignation is sent.
            if (!isGameOver() && gameInstance)
                executeGameMessage(std::make_shared<GameMessage>(sharedSide(*gameInstance, true),
                                                                 GameMessageType::RESIGN));
        },
        [self = engine::Ref<BattleScreen>(this)] {
            // The popup is closed first, whether or not the screen still exists. The screen is
            // reached through a Ref because this callback may run after the screen is gone.
            if (MenuManager* menus = MenuManager::Instance())
                menus->startExitingTopPopup();
            if (BattleScreen* screen = self.get())
                screen->onPopupOverSelectorsClosed(false);
        },
        TextManager::getText("battle_button_surrender"), TextManager::getText("button_cancel"));
}

BattleInputManager* BattleScreen::inputManager() const {
    const BattleViewReferences* r = refs.get();
    return r ? r->inputManager.get() : nullptr;
}

void BattleScreen::showSettings() {
    if (isMovingObject())
        return;
    // The tutorial is told of the click before the menus are looked up, so it hears of it even
    // when no dialog can be opened.
    if (BattleTutorialHooks::isActive())
        if (const auto& told = BattleTutorialHooks::current().onUIAction)
            told();
    MenuManager* menus = MenuManager::Instance();
    if (!menus)
        return;
    // Both callbacks below run after this method has returned: one when the dialog is ready, the
    // other when it is hidden. They therefore hold a Ref and look the screen up again each time
    // instead of keeping `this`.
    engine::Ref<BattleScreen> self = this;
    menus->goToDialog<SettingsController>(
        ViewType::SETTINGS_BATTLE, std::function<void(SettingsController*)>(
                                       [self](SettingsController* settings) {
                                           BattleScreen* screen = self.get();
                                           if (!screen || !settings)
                                               return;
                                           if (BattleInputManager* input = screen->inputManager())
                                               input->willShowSettings();
                                           // The counterpart of willShowSettings just above: the
                                           // input manager is told of the showing and of the
                                           // hiding, so the two calls have to stay paired.
                                           settings->hideCallback = [self] {
                                               if (BattleScreen* s = self.get())
                                                   s->willHideSettings();
                                           };
                                       }));
}

void BattleScreen::willHideSettings() {
    if (BattleInputManager* input = inputManager())
        input->willHideSettings();
    onPopupOverSelectorsClosed(true);
}

// Acts only when the second parameter is "start"; the first is not looked at. It runs the start
// commands of both users again, outside the normal turn flow, and needs a battle that has started.
// The size is tested first, because parameters[1] must not be read from a shorter list.
void BattleScreen::runTrigger(const std::vector<std::string>& parameters) {
    if (parameters.size() < 2 || parameters[1] != "start" || !battleController || !gameInstance)
        return;
    GameUser* ofTurn = gameInstance->GetUserOfTurn();
    if (!ofTurn)
        return;
    // The user whose turn it is comes first and the enemy second, and the handler receives the
    // commands in that order.
    CommandList commands{battleController->RunStartForUserCommand(ofTurn),
                         battleController->RunStartForUserCommand(gameInstance->GetEnemy(ofTurn))};
    // Either user may have yielded no command, and null entries must not reach the handler. With
    // one of the two missing, the list goes on with a single entry.
    std::erase(commands, nullptr);
    auto& handler = battleController->serviceHandler;
    handler.AddCommand(&commands, gameInstance.get());
    handler.HandleExecuteActionResponse(gameInstance.get());
}

void BattleScreen::interruptGameOnSurrender(const GameMessageResult& result) {
    // A surrender that arrives before the remote start starts the battle first, then stops it.
    startBattle();
    // In the ordinary case the battle is already running and the call above returned at once, so
    // only this line has an effect.
    HeadlessBattleScreen::interruptGameOnSurrender(result);
}

// The common gate for the attack, end-turn and autoplay controls: a click counts only in a started
// battle and while nothing is being moved.
bool BattleScreen::listenToButtonClicks() const {
    return isBattleStarted() && !isMovingObject();
}

void BattleScreen::OnClickAttackButton() {
    // With separateAttack the button sends ATTACK, and the turn is ended by the other button.
    // Without it, and also when there is no state or config, this one button sends END_TURN.
    const bool separate = gameInstance && gameInstance->config && gameInstance->config->separateAttack;
    ExecuteButtonCallback(separate ? GameMessageType::ATTACK : GameMessageType::END_TURN);
}

void BattleScreen::OnClickEndTurnButton() {
    ExecuteButtonCallback(GameMessageType::END_TURN);
}

void BattleScreen::ExecuteButtonCallback(GameMessageType messageType) {
    if (!listenToButtonClicks() || !gameInstance)
        return;
    // The tutorial's check applies to both message types, so it can hold back an end of turn as
    // well as an attack.
    if (BattleTutorialHooks::isActive() &&
        !BattleTutorialHooks::current().validateAttack(*gameInstance))
        return;
    // The sound comes only after all checks have passed, so a refused click stays silent. The
    // message is always sent in the name of the player's own side.
    PlaySFXClip("attack_button", SFXCategory::BATTLEFIELD);
    executeGameMessage(
        std::make_shared<GameMessage>(sharedSide(*gameInstance, true), messageType));
}

void BattleScreen::AutoPlayButtonCallback(bool isOn) {
    BattleViewReferences* r = refs.get();
    // When clicks are not accepted, a toggle that was just switched on is put back. It is done
    // without a notification, since a notifying change would lead back into this method.
    if (!listenToButtonClicks()) {
        if (isOn && r && r->Autoplay)
            r->Autoplay->setIsOnWithoutNotify(false);
        return;
    }
    if (r && r->autoplayImage)
        UiHooks::current().setSprite(isOn ? r->autoplayOn : r->autoplayOff, r->autoplayImage.get(),
                                     nullptr, false);
    // The field changes before the input manager and the command run, so whatever they read from
    // the screen is already the new value.
    autoplay = isOn;
    if (BattleInputManager* input = r ? r->inputManager.get() : nullptr)
        input->onAutoPlayClicked();
    // Outside the command queue: the switch takes effect at once.
    if (battleController)
        AutoplayCommand(*battleController).Execute();
}

// The champion's object is only deactivated, not destroyed, so the reference in the opponent's
// view stays usable.
void BattleScreen::destroyEnemyChampionForAnimation() {
    HeadlessBattleScreen::destroyEnemyChampionForAnimation();
    BattleViewReferences* r = refs.get();
    if (BattleViewUserReferences* o = r ? r->opponent.get() : nullptr)
        if (CardBattleRefs* champion = o->champion.get())
            champion->gameObject().setActive(false);
}

// --- the board -----------------------------------------------------------------------------------

std::shared_ptr<CardInstance> BattleScreen::findCard(const std::string& id) const {
    if (!gameInstance)
        return nullptr;
    // The challenger's side is searched before the challenged one, and within a side the order is
    // slots, pile, graveyard, then champion; the first match wins. A card held in none of these
    // gives null, which GetNewCard answers by showing a clone.
    for (const auto& side : {gameInstance->challenger, gameInstance->challenged}) {
        if (!side)
            continue;
        for (const auto& slot : side->allSlots())
            if (slot && slot->card && slot->card->id == id)
                return slot->card;
        for (const auto* list : {&side->pileCards, &side->graveyard})
            for (const auto& card : *list)
                if (card && card->id == id)
                    return card;
        if (const auto champion = side->champion(); champion && champion->id == id)
            return side->championShared();
    }
    return nullptr;
}

// Hides the ability buttons of both sides when a tutorial is active that does not show them yet.
// Outside the tutorial nothing is hidden.
void BattleScreen::setupTutorial() {
    BattleViewReferences* r = refs.get();
    if (!r || !BattleTutorialHooks::isActive() ||
        BattleTutorialHooks::current().showBloodAbilities())
        return;
    for (const bool isPlayer : {true, false})
        if (BattleViewUserReferences* side = r->getUserRefs(isPlayer))
            side->hideBloodAbilities();
}

void BattleScreen::SetupChampions() {
    BattleViewReferences* r = refs.get();
    if (!r || !gameInstance || !cards)
        return;
    for (const bool isPlayer : {true, false}) {
        BattleViewUserReferences* side = r->getUserRefs(isPlayer);
        GameUser* user = gameInstance->GetGameUser(isPlayer);
        // A side that already has a champion view keeps it, so running this again does not put a
        // second card on the board. The widgets are still refreshed for both sides by the
        // SetChampion calls at the end.
        if (!side || !user || side->champion)
            continue;
        CardBattleRefs* view = cards->GetNewCard(user->championShared(),
                                                 gameInstance->getSlotSlotType(user), 0, true, true);
        side->champion = view;
        if (view)
            view->updateBattleViewLayer(BattleViewLayer::FIELD);
    }
    SetChampion(true);
    SetChampion(false);
}

// Fills one side's ability buttons, mana and blood from its champion. Buttons and equipment are
// matched by position, and for the player's side the buttons are also connected to the moves
// controller.
void BattleScreen::SetChampion(bool isPlayer) {
    BattleViewReferences* r = refs.get();
    BattleViewUserReferences* side = r ? r->getUserRefs(isPlayer) : nullptr;
    GameUser* user = gameInstance ? gameInstance->GetGameUser(isPlayer) : nullptr;
    const auto champion = user ? user->champion() : nullptr;
    if (!side || !champion)
        return;
    BattleMovesController* moves = moveController();
    for (std::size_t i = 0; i < side->abilities.size(); ++i) {
        BattleBloodAbility* widget = side->abilities[i].get();
        if (!widget)
            continue;
        // With three buttons and two equipments, indexes 0 and 1 find their equipment, while index
        // 2 lies past the end, gets null and is hidden. Equipment beyond the number of buttons is
        // not shown.
        const auto equipment =
            i < champion->equipmentInstances.size() ? champion->equipmentInstances[i] : nullptr;
        if (!equipment) {
            widget->hide();
            continue;
        }
        widget->setup(*user, equipment);
        BattleDraggable* draggable = widget->draggable.get();
        // The opponent's buttons show icon and cost like the player's, but they get no drag
        // settings or callbacks.
        if (!isPlayer || !draggable)
            continue;
        draggable->dragScale = {1.5f, 1.5f, 1.5f};
        draggable->setDragAllowed(!equipment->locked, std::nullopt);
        draggable->dragsWithArrow = equipment->useArrowPointer();
        // Without a moves controller the callbacks stay as they were; the scale, permission and
        // arrow set above do not depend on it.
        if (moves) {
            draggable->dragBeganCallback = moves->DragBegan(equipment->id);
            draggable->dragValidationCallBack = moves->validator.EquipmentDropValidate(equipment);
            draggable->afterDragAction = moves->EquipmentDropAction(equipment);
            draggable->autoCastAction = moves->EquipmentAutoCastAction(equipment);
            draggable->failedToPlayAction = moves->CardFailedToPlay(equipment);
        }
    }
    // The mana display begins at "0/0" until an update brings real numbers, while the blood below
    // is taken from the champion right away.
    if (BattleManaUI* mana = side->manaSupply.get())
        mana->setup(0, 0);
    if (side->bloodSupply)
        side->bloodSupply->setText(std::to_string(champion->skillCurrent));
}

// Connects a new card view to the moves controller, which supplies the start of the drag, the drop
// check, the drop itself and the failed play. Spells also get an auto-cast action. Other types,
// champions among them, are left unconnected.
void BattleScreen::wireCardDraggable(CardBattleRefs& view, bool fullCard) {
    // The view only knows a general draggable, so the cast gives null both for none at all and for
    // one of another kind, and such a card is left as it is.
    auto* draggable = dynamic_cast<BattleDraggable*>(view.iDraggable);
    const auto card = view.cardInstance;
    BattleMovesController* moves = moveController();
    if (!draggable || !card || !card->card || !moves)
        return;
    switch (card->card->cardType) {
        case CardType::SPELL:
            draggable->dragBeganCallback = moves->DragBegan(card->id);
            draggable->dragValidationCallBack = moves->validator.SpellDropValidate(card);
            draggable->afterDragAction = moves->SpellDropAction(card);
            draggable->failedToPlayAction = moves->CardFailedToPlay(card);
            draggable->autoCastAction = moves->SpellAutoCastAction(card);
            break;
        case CardType::ALLY:
            draggable->dragBeganCallback = moves->DragBegan(card->id);
            draggable->dragValidationCallBack = moves->validator.AllyDropValidation(card);
            draggable->afterDragAction = moves->AllyDropAction(card);
            draggable->failedToPlayAction = moves->CardFailedToPlay(card);
            // An ally shown as a full card keeps its content free; only the smaller form is locked
            // down.
            if (!fullCard)
                view.lockCardContentDown();
            break;
        default:
            break;
    }
}

bool BattleScreen::hasCardView(const std::string& id) const {
    return cards && cards->GetCardViewByInstanceId(id) != nullptr;
}

CardObject BattleScreen::GetNewCard(const CardInstance& card, SlotType slotType, int slotIndex,
                                    bool fullCard, bool doDrop) {
    // The headless version does its part first and its result is dropped: the caller gets a handle
    // to the real view, or an empty one if none could be made.
    HeadlessBattleScreen::GetNewCard(card, slotType, slotIndex, fullCard, doDrop);
    if (!cards)
        return {};
    // A card outside the side's lists (in limbo, just made) is shown as it is now.
    std::shared_ptr<CardInstance> instance = findCard(card.id);
    // The view then holds this copy and not the caller's object, so it shows the card as it was at
    // the moment of the call.
    if (!instance)
        instance = card.Clone();
    CardBattleRefs* view = cards->GetNewCard(instance, slotType, slotIndex, fullCard, doDrop);
    if (!view)
        return {};
    wireCardDraggable(*view, fullCard);
    // Until the draw animation opens hand slots as cards fly in, a card dropped into a hand slot
    // opens its slot at once.
    if (doDrop)
        showHandSlotOf(view->gameObject().parent());
    // The handle is made from the card's id, the same key by which the other methods here look up
    // the view.
    return CardObject::view(card.id);
}

// The answer tells only whether the scene's view was cleared; what the headless version returns is
// not used.
bool BattleScreen::ClearCardViewByInstanceId(const std::string& id, bool destroyCard) {
    HeadlessBattleScreen::ClearCardViewByInstanceId(id, destroyCard);
    return cards && cards->ClearCardViewByInstanceId(id, destroyCard);
}

void BattleScreen::destroyCardView(const std::string& id) {
    HeadlessBattleScreen::destroyCardView(id);
    if (cards)
        if (CardBattleRefs* view = cards->GetCardViewByInstanceId(id)) {
            // The view is taken out of the lookup first, with destroyCard false, because
            // finishRemovingCard still needs the object. From then on a lookup by this id no
            // longer finds the view being removed.
            cards->ClearCardViewByInstanceId(id, false);
            cards->finishRemovingCard(*view);
        }
}

void BattleScreen::SetCardConsumed(const std::string& cardId) {
    HeadlessBattleScreen::SetCardConsumed(cardId);
    if (CardBattleRefs* view = cards ? cards->GetCardViewByInstanceId(cardId) : nullptr)
        cards->SetCardConsumed(*view);
}

void BattleScreen::PutCardInDragPanel(const CardInstance& card) {
    HeadlessBattleScreen::PutCardInDragPanel(card);
    if (CardBattleRefs* view = cards ? cards->GetCardViewByInstanceId(card.id) : nullptr)
        cards->PutCardInDragPanel(*view);
}

bool BattleScreen::hasDropZone(const CardSlot& slot) {
    return slots && slots->GetDropZone(slot) != nullptr;
}

// The position is in world space, while the scale is relative to the parent. An empty result means
// that there is no view, which differs from a view lying at the origin.
std::optional<CardViewPlace> BattleScreen::cardViewPlace(const std::string& id) const {
    CardBattleRefs* view = cards ? cards->GetCardViewByInstanceId(id) : nullptr;
    if (!view)
        return std::nullopt;
    const engine::Transform& t = view->gameObject().transform();
    const engine::Vector3 p = t.position();
    const engine::Vector3 s = t.localScale();
    return CardViewPlace{{p.x, p.y, p.z}, {s.x, s.y, s.z}};
}

void BattleScreen::onCardViewRemoved(CardBattleRefs& view) {
    if (BattleInputManager* input = refs ? refs->inputManager.get() : nullptr)
        input->onCardRemoved(view);
}

// Adds the player's own drag to what the headless version counts as movement. As a result the
// attack, end-turn and autoplay controls and the settings are refused while a card is being
// dragged.
bool BattleScreen::isMovingObject() const {
    const BattleInputManager* input = refs ? refs->inputManager.get() : nullptr;
    return HeadlessBattleScreen::isMovingObject() || (input && input->isDraggingCard());
}

void BattleScreen::showToast(const std::string& message) {
    HeadlessBattleScreen::showToast(message);
    // When no toast widget is there to show the message, it goes to the recorder instead of being
    // lost.
    if (ToastText::instance)
        ToastText::show(message);
    else
        engine::Recorder::current().record("toast", message);
}

void BattleScreen::onEndTurnReceivedFromGameServer() {
    HeadlessBattleScreen::onEndTurnReceivedFromGameServer();
    if (BattleInputManager* input = refs ? refs->inputManager.get() : nullptr)
        input->onEndTurnReceivedFromGameServer();
}

void BattleScreen::showCardPlayed(const CardInstance& card) {
    HeadlessBattleScreen::showCardPlayed(card);
    if (BattleInputManager* input = refs ? refs->inputManager.get() : nullptr)
        input->onCardPlayed(card);
}

void BattleScreen::onBackButtonPressed() {
    // The input manager has the first claim on the key. If it returns true it has used the key up,
    // and the surrender question is not opened.
    if (BattleInputManager* input = refs ? refs->inputManager.get() : nullptr)
        if (input->onClickEscape())
            return;
    onClickSurrender();
}

void BattleScreen::hideEmptyHandSlots(bool playerSide) {
    HeadlessBattleScreen::hideEmptyHandSlots(playerSide);
    BattleViewReferences* r = refs.get();
    BattleViewUserReferences* side = r ? r->getUserRefs(playerSide) : nullptr;
    if (HandView* hand = side ? side->hand() : nullptr)
        hand->hideEmptySlots(true);
}

// The new card's parent need not be a drop zone, and a zone need not belong to a hand. Both cases
// are passed over, so GetNewCard can call this for any card it drops.
void BattleScreen::showHandSlotOf(engine::GameObject* zoneObject) {
    auto* zone = zoneObject ? zoneObject->getComponent<BattleDropZone>() : nullptr;
    BattleViewReferences* r = refs.get();
    if (!zone || !r || zone->DropType != ZoneType::HandSlot)
        return;
    // The hand is found from the zone itself, so the method works without being told the side. The
    // slot is opened first, and the layers are refreshed with it included.
    if (HandView* hand = handHolding(*zone)) {
        hand->displayImmediately(*zone);
        hand->refreshSlotLayers();
    }
}

CardPile* BattleScreen::cardPile(bool playerSide) const {
    BattleViewReferences* r = refs.get();
    BattleViewUserReferences* side = r ? r->getUserRefs(playerSide) : nullptr;
    return side ? side->cardPile.get() : nullptr;
}

// Takes a card back from the pile and registers it in cardBacks. The returned handle is what
// playCardBackAnimation and setCardBackTurned later use to find it. Without a pile or a user the
// handle is empty.
CardObject BattleScreen::drawCardBackFromPile(bool playerSide) {
    HeadlessBattleScreen::drawCardBackFromPile(playerSide);
    CardPile* pile = cardPile(playerSide);
    GameUser* user = gameInstance ? gameInstance->GetGameUser(playerSide) : nullptr;
    if (!pile || !user)
        return {};
    return cardBacks.add(pile->drawOneAndRefresh(*user));
}

bool BattleScreen::hasCardPile(bool playerSide) {
    return cardPile(playerSide) != nullptr;
}

void BattleScreen::refreshCardPile(bool playerSide) {
    HeadlessBattleScreen::refreshCardPile(playerSide);
    CardPile* pile = cardPile(playerSide);
    if (GameUser* user = gameInstance ? gameInstance->GetGameUser(playerSide) : nullptr; pile && user)
        pile->refresh(*user);
}

bool BattleScreen::isVoidActivated(bool playerSide) const {
    const CardPile* pile = cardPile(playerSide);
    return pile && pile->isVoidActivated();
}

// As with isVoidActivated, a side without a pile answers false, so the caller cannot tell a
// missing pile from a closed void.
bool BattleScreen::isVoidOpened(bool playerSide) const {
    const CardPile* pile = cardPile(playerSide);
    return pile && pile->isVoidOpened();
}

void BattleScreen::closeCardHolderAndOpenVoid(bool playerSide) {
    HeadlessBattleScreen::closeCardHolderAndOpenVoid(playerSide);
    if (CardPile* pile = cardPile(playerSide))
        pile->closeCardHolderAndOpenVoid();
}

void BattleScreen::playCardBackAnimation(const CardObject& cardBack, const std::string& trigger) {
    HeadlessBattleScreen::playCardBackAnimation(cardBack, trigger);
    BattleCardBack* back = cardBacks.find(cardBack);
    // A handle whose card back is not found is passed over silently; only a back that exists but
    // does not know the trigger is reported.
    if (back && !back->playTrigger(trigger))
        Logger::warn(*this, "playCardBackAnimation: unknown trigger {0}", trigger);
}

void BattleScreen::setCardBackTurned(const CardObject& cardBack) {
    HeadlessBattleScreen::setCardBackTurned(cardBack);
    if (BattleCardBack* back = cardBacks.find(cardBack))
        back->fakeTurned();
}

CardObject BattleScreen::GetBattleCardBack(const CardSlot& slot) {
    BattleDropZone* zone = slots ? slots->GetDropZone(slot) : nullptr;
    if (!zone)
        return {};
    // Only the zone's direct children are searched, and the first live back wins. An object
    // already marked as destroyed can still hang under its parent, so it is skipped and not handed
    // out again.
    for (engine::GameObject* child : zone->gameObject().children())
        if (auto* back = child->getComponent<BattleCardBack>(); back && !child->isDestroyed())
            return cardBacks.add(back);
    return {};
}

CardObject BattleScreen::getCardBackFromDragPanel() {
    engine::GameObject* panel = refs ? refs->DragPanel.get() : nullptr;
    if (!panel)
        return {};
    // The same search as in GetBattleCardBack, for a back that is in the drag panel and so belongs
    // to no slot.
    for (engine::GameObject* child : panel->children())
        if (auto* back = child->getComponent<BattleCardBack>(); back && !child->isDestroyed())
            return cardBacks.add(back);
    return {};
}

void BattleScreen::refreshAttackButton(const BattlePendingState& state) {
    HeadlessBattleScreen::refreshAttackButton(state);
    if (BattleAttackButton* button = refs ? refs->attackButtonWidget.get() : nullptr)
        button->Refresh(state);
}

void BattleScreen::setAttackButtonInteractable(bool interactable) {
    HeadlessBattleScreen::setAttackButtonInteractable(interactable);
    if (BattleAttackButton* button = refs ? refs->attackButtonWidget.get() : nullptr)
        button->SetInteractionEnabled(interactable);
}

void BattleScreen::setAttackButtonHighlighted(bool highlighted) {
    HeadlessBattleScreen::setAttackButtonHighlighted(highlighted);
    if (BattleAttackButton* button = refs ? refs->attackButtonWidget.get() : nullptr)
        button->SetHighlighted(highlighted);
}

// --- the HUD -------------------------------------------------------------------------------------

void BattleScreen::showChampionMana(bool playerSide, int value) {
    HeadlessBattleScreen::showChampionMana(playerSide, value);
    BattleViewReferences* r = refs.get();
    // Only the current half changes and the income stays: a display reading "3/5" becomes "1/5"
    // for a value of 1. UpdateChampionMana is the call that carries a new income.
    if (BattleViewUserReferences* side = r ? r->getUserRefs(playerSide) : nullptr)
        if (BattleManaUI* mana = side->manaSupply.get())
            mana->setCurrentMana(value);
}

void BattleScreen::showChampionBlood(bool playerSide, int value) {
    HeadlessBattleScreen::showChampionBlood(playerSide, value);
    BattleViewReferences* r = refs.get();
    if (BattleViewUserReferences* side = r ? r->getUserRefs(playerSide) : nullptr)
        if (side->bloodSupply)
            side->bloodSupply->setText(std::to_string(value));
}

void BattleScreen::showPileSize(bool playerSide, int size) {
    HeadlessBattleScreen::showPileSize(playerSide, size);
    BattleViewReferences* r = refs.get();
    if (BattleViewUserReferences* side = r ? r->getUserRefs(playerSide) : nullptr)
        if (side->pileSize)
            side->pileSize->setText(std::to_string(size));
}

// The scene's own setting wins; the headless value serves only when there are no references.
float BattleScreen::bloodManaPause() const {
    BattleViewReferences* r = refs.get();
    return r ? r->bloodManaPause : HeadlessBattleScreen::bloodManaPause();
}

void BattleScreen::UpdateChampionMana(const CardInstanceChampion& champion, bool isPlayer,
                                      int income, bool refreshActions) {
    // The headless version gets false for refreshActions because the view references receive the
    // caller's flag below. Passing it to both would ask for the refresh twice. UpdateChampionBlood
    // splits the work in the same way.
    HeadlessBattleScreen::UpdateChampionMana(champion, isPlayer, income, false);
    if (BattleViewReferences* r = refs.get())
        r->UpdateChampionMana(champion, isPlayer, income, refreshActions);
}

void BattleScreen::UpdateChampionBlood(const CardInstanceChampion& champion, bool isPlayer,
                                       bool refreshActions) {
    HeadlessBattleScreen::UpdateChampionBlood(champion, isPlayer, false);
    if (BattleViewReferences* r = refs.get())
        r->UpdateChampionBlood(champion, isPlayer, refreshActions);
}

bool BattleScreen::AreBloodAbilitiesHidden(bool isPlayer) const {
    BattleViewReferences* r = refs.get();
    return r ? r->AreBloodAbilitiesHidden(isPlayer)
             : HeadlessBattleScreen::AreBloodAbilitiesHidden(isPlayer);
}

void BattleScreen::refreshBloodAbilities(const GameUser& gameUser) {
    HeadlessBattleScreen::refreshBloodAbilities(gameUser);
    if (BattleViewReferences* r = refs.get())
        r->refreshBloodAbilities(gameUser);
}

void BattleScreen::showUpkeepVFX(const GameUser& gameUser) {
    HeadlessBattleScreen::showUpkeepVFX(gameUser);
    if (cards)
        cards->showUpkeepVFX(gameUser);
}

// The common path for board effects: playEffectAtPosition comes through here with a null source.
// The flight is noted, the headless version is told the target's position, and the effects
// manager, if there is one, plays it between the objects.
void BattleScreen::playEffectFromTo(const std::string& path, engine::GameObject& target,
                                    engine::GameObject* source, int layer) {
    // Names are stored instead of pointers, so the entry can still be read after the objects are
    // gone. A missing source gives an empty name.
    effectFlights.push_back(
        {path, target.name(), source ? source->name() : std::string(), layer});
    const engine::Vector3 p = target.transform().position();
    HeadlessBattleScreen::playEffectAtPosition(path, ViewPoint{p.x, p.y, p.z}, layer);
    if (BattleEffectsManager* m = refs ? refs->effectsManager.get() : nullptr)
        m->playEffectAtPosition(battleController, path, &target, source, layer);
}

// Returns the count reported by the view references and does not consult the headless version;
// with no references the answer is 0. EnableEquipmentDragging does the same for the ability
// buttons.
int BattleScreen::EnableHandCardDragging(bool enable, const BattlePendingState& state) {
    BattleViewReferences* r = refs.get();
    return r ? r->EnableHandCardDragging(enable, state) : 0;
}

int BattleScreen::EnableEquipmentDragging(bool enable, const BattlePendingState& state) {
    BattleViewReferences* r = refs.get();
    return r ? r->EnableEquipmentDragging(enable, state) : 0;
}

void BattleScreen::highlightValidSlots(const std::string& cardInstanceId) {
    HeadlessBattleScreen::highlightValidSlots(cardInstanceId);
    BattleViewReferences* r = refs.get();
    if (BattleDraggable* d = cards ? cards->GetDraggableByInstanceId(cardInstanceId) : nullptr)
        r->highlightValidSlots(*d);
}

void BattleScreen::resetAvailableTargets() {
    HeadlessBattleScreen::resetAvailableTargets();
    if (BattleViewReferences* r = refs.get())
        r->resetAvailableTargets();
}

void BattleScreen::stopHighlight() {
    HeadlessBattleScreen::stopHighlight();
    if (BattleViewReferences* r = refs.get())
        r->stopHighlight();
}

void BattleScreen::setCardDragAllowed(const std::string& cardInstanceId, bool allowed) {
    HeadlessBattleScreen::setCardDragAllowed(cardInstanceId, allowed);
    if (BattleDraggable* d = cards ? cards->GetDraggableByInstanceId(cardInstanceId) : nullptr)
        d->setDragAllowed(allowed, std::nullopt);
}

void BattleScreen::hideCardHighlight(const std::string& cardInstanceId) {
    HeadlessBattleScreen::hideCardHighlight(cardInstanceId);
    // A card may have no view, and a view may have no highlight, so both are checked before
    // hiding.
    if (CardBattleRefs* view = cards ? cards->GetCardViewByInstanceId(cardInstanceId) : nullptr)
        if (view->highlight)
            view->highlight->Hide(false);
}

// --- CardBattleView ------------------------------------------------------------------------------

void BattleScreen::playEffectAtPosition(const std::string& effectPath, engine::GameObject& target,
                                        int viewLayer) {
    playEffectFromTo(effectPath, target, nullptr, viewLayer);
}

std::vector<StatusIcon> BattleScreen::GetIconsForCard(const CardInstance& card) {
    return StatusIconFactory::GetIconsForCard(card.asAttackCard());
}

// The first half of a hand-over in two steps. The caller gets only the effect paths, while the
// full records wait in pendingEffects_ under the card's id until SetStatusEffects collects them. A
// card that is not an attack card gives no paths and leaves no entry.
std::vector<std::string> BattleScreen::GetEffectsForCard(const CardInstance& card,
                                                         const GameUser* owner) {
    std::vector<std::string> paths;
    const CardInstanceAttack* fighter = card.asAttackCard();
    if (!fighter)
        return paths;
    // Asking twice for the same card reuses the entry and overwrites it, so the records do not
    // pile up and the latest ones count.
    PendingEffects& pending = pendingEffects_[card.id];
    pending.records = StatusEffectFactory::GetEffectsForCard(*fighter, owner);
    // A bare pointer into the caller's card, so the entry must be collected while that card still
    // exists.
    pending.card = fighter;
    paths.reserve(pending.records.size());
    for (const StatusEffect& record : pending.records)
        paths.push_back(record.getEffectPath());
    return paths;
}

void BattleScreen::onLogEntryAdded(const GameLogEntry& entry) {
    HeadlessBattleScreen::onLogEntryAdded(entry);
    if (auto* sideLog = gameObject().getComponentInChildren<SideLogController>(true))
        sideLog->onEntryAdded(entry);
}

void BattleScreen::SetStatusIcons(const std::string& cardId, std::vector<StatusIcon> icons) {
    // The view goes first because it reads the same list through a pointer; the line after it
    // moves the list away and would leave the view with nothing to show.
    if (CardBattleRefs* view = cards ? cards->GetCardViewByInstanceId(cardId) : nullptr)
        view->SetStatusIcons(this, &icons);
    HeadlessBattleScreen::SetStatusIcons(cardId, std::move(icons));
}

// The view is optional here, but the headless version always receives the value, so a card that is
// not on the screen is still tracked. Health, shield and mana cost below work the same way.
void BattleScreen::SetStrength(const std::string& cardId, int value) {
    if (CardBattleRefs* view = cards ? cards->GetCardViewByInstanceId(cardId) : nullptr)
        view->SetStrength(value);
    HeadlessBattleScreen::SetStrength(cardId, value);
}

void BattleScreen::SetHealth(const std::string& cardId, int value) {
    if (CardBattleRefs* view = cards ? cards->GetCardViewByInstanceId(cardId) : nullptr)
        view->SetHealth(value);
    HeadlessBattleScreen::SetHealth(cardId, value);
}

void BattleScreen::SetShield(const std::string& cardId, int value) {
    if (CardBattleRefs* view = cards ? cards->GetCardViewByInstanceId(cardId) : nullptr)
        view->SetShield(this, value);
    HeadlessBattleScreen::SetShield(cardId, value);
}

void BattleScreen::SetManaCost(const std::string& cardId, int value) {
    if (CardBattleRefs* view = cards ? cards->GetCardViewByInstanceId(cardId) : nullptr)
        view->SetManaCost(value);
    HeadlessBattleScreen::SetManaCost(cardId, value);
}

void BattleScreen::SetStatusEffects(const std::string& cardId, std::vector<std::string> effects) {
    // The second half of the hand-over begun in GetEffectsForCard. If that call produced two
    // records, the view gets both records here, while the headless version gets the two matching
    // paths.
    auto pending = pendingEffects_.find(cardId);
    CardBattleRefs* view = cards ? cards->GetCardViewByInstanceId(cardId) : nullptr;
    if (view) {
        // Paths that come without records (a caller outside the refresh) clear the effects.
        static const std::vector<StatusEffect> none;
        const bool known = pending != pendingEffects_.end();
        view->SetStatusEffects(this, known ? &pending->second.records : &none,
                               known ? pending->second.card : nullptr);
    }
    // Erased only after the view has read the records, as they live inside this entry. It is
    // erased even when there is no view, so that neither the records nor the card pointer are left
    // for a later call.
    if (pending != pendingEffects_.end())
        pendingEffects_.erase(pending);
    HeadlessBattleScreen::SetStatusEffects(cardId, std::move(effects));
}

// Null when there is no effects manager, so the caller has to allow for an icon without an effect.
BattleEffect* BattleScreen::playIconEffect(const std::string& effectPath, engine::GameObject& icon,
                                           int viewLayer) {
    BattleEffectsManager* m = refs ? refs->effectsManager.get() : nullptr;
    return m ? m->playIconEffect(effectPath, &icon, viewLayer) : nullptr;
}

// Like playIconEffect, this may return null. The full record is passed on here instead of a path,
// which is why SetStatusEffects hands records to the view.
BattleEffect* BattleScreen::playStatusEffect(const StatusEffect& record, CardBattleRefs& view,
                                             int viewLayer) {
    BattleEffectsManager* m = refs ? refs->effectsManager.get() : nullptr;
    return m ? m->playStatusEffect(battleController, record, view, viewLayer) : nullptr;
}

engine::GameObject* BattleScreen::getDragPanel() {
    BattleViewReferences* r = refs.get();
    // Null without references or without a panel, so the caller must check before attaching
    // anything to it.
    return r ? r->DragPanel.get() : nullptr;
}

}  // namespace qm
