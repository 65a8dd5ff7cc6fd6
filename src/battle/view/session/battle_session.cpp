/*
 * Connects the battle screen to the rest of the client by filling callback slots that other
 * classes expose. install() registers the popup and animation templates, then assigns the hooks,
 * and the work itself happens later, when the owners of those slots call them. Hooks that need the
 * screen receive it as an argument or ask BattleScreen::find() at call time, so they hold no
 * pointer to a screen that may have gone. The end of a battle runs through ExitBattle, whose
 * stored callback is set before a result popup opens. Installing comes before the screen is
 * created, so that addSessionParts is in place when the screen's references are set up.
 */
#include "battle/view/session/battle_session.h"

#include "ui/ui_hooks.h"
#include "core/text/text_manager.h"
#include "shell/factory_popups.h"
#include "net/session_hooks.h"
#include "battle/flow/battle_info.h"
#include "battle/flow/view/battle_view_layer.h"
#include "battle/flow/server_battle_hooks.h"
#include "battle/view/battle_screen.h"
#include "battle/view/effects/battle_effects_manager.h"
#include "battle/view/battle_view_references.h"
#include "battle/view/session/battle_settings_controller.h"
#include "battle/view/session/battle_template_loader.h"
#include "battle/view/session/battle_timer_text.h"
#include "battle/view/session/battle_turn_animation_controller.h"
#include "battle/view/session/battle_view_background.h"
#include "battle/view/session/defeat_enemy_animation.h"
#include "battle/view/session/defeat_popup.h"
#include "battle/view/session/exit_battle.h"
#include "battle/view/session/start_battle.h"
#include "core/text/text_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "net/game_session.h"
#include "shell/factory_popups.h"
#include "shell/menu_manager.h"
#include "shell/menu_scene.h"
#include "shell/menus/settings_controller.h"

namespace qm {

namespace {

// Adds nothing to the base: taskHost() needs a concrete component to hand out when there is no
// GameSession.
class SessionTaskHost : public engine::Component {};

// The timer reads the screen's controller once the battle has started.
class TimerStarter : public engine::Component {
  public:
    engine::Ref<BattleTimerText> timer;
    engine::Ref<BattleScreen> screen;
    // Polls, because the controller may still be unset when the parts are added. Once the timer
    // reports itself initialised, the guard turns later updates into no-ops, so init() runs a
    // single time.
    void update() override {
        BattleTimerText* t = timer.get();
        BattleScreen* s = screen.get();
        if (!t || !s || t->initialised() || !s->battleController)
            return;
        t->init(s->battleController);
    }
};

// While a battle screen is up, the view manager's popups (settings, questions, the result and
// what it opens) draw over the board, whose layers have canvases of their own sorted above the
// menus' one, and still take the pointer; the menus get their order back when it goes.
class ModalViewsOverBoard : public engine::Component {
  public:
    // Sits on the screen's own object, so destroying or disabling the screen is enough to give the
    // menus their order back.
    void onEnable() override { raise(true); }
    void onDisable() override { raise(false); }

  private:
    // Remembers nothing from before: lowering writes the menus' constant, so repeated calls in
    // either direction end in the same state. Without a menu manager or its modal object there is
    // nothing to reorder.
    static void raise(bool over) {
        MenuManager* menus = MenuManager::Instance();
        engine::GameObject* modal = menus ? menus->ModalViews.get() : nullptr;
        if (!modal)
            return;
        MenuScene::setPopupsOrder(*modal, over ? BattleViewLayer::BATTLE_POPUPS
                                               : MenuScene::kPopupsOrder);
    }
};

void addSessionParts(BattleViewReferences& refs) {
    // The background comes from the BattleInfo that is active at this moment, so the battle has to
    // be stored before the screen's parts are set up.
    if (engine::GameObject* holder = refs.background.get())
        holder->getOrAddComponent<BattleViewBackground>()->loadBattleBackground(
            BattleInfo::getActive().get());
    BattleScreen* screen = refs.battleScreen.get();
    if (engine::GameObject* timerObject = refs.turnTimer.get()) {
        auto* timer = timerObject->getOrAddComponent<BattleTimerText>();
        timer->battleView = screen;
        timer->text = timerObject->getComponent<engine::Text>();
        timer->canvasGroup = timerObject->getOrAddComponent<engine::CanvasGroup>();
        timer->sfx = timerObject->getOrAddComponent<BattleTimerLoopSFX>();
        // Both aspect-ratio fields and the selection parent get the parent the timer already has,
        // so whichever one is used names the same object.
        timer->turnParent_16_9 = timerObject->parent();
        timer->turnParent_4_3 = timerObject->parent();
        timer->selectionParent = timerObject->parent();
        // init() needs the screen's controller, so without a screen no starter is added.
        if (screen) {
            auto* starter = screen->gameObject().getOrAddComponent<TimerStarter>();
            starter->timer = timer;
            starter->screen = screen;
        }
    }
    if (engine::Button* settings = refs.settingsButton.get())
        settings->onClick.addListener([screen = engine::Ref<BattleScreen>(screen)] {
            if (BattleScreen* s = screen.get())
                s->showSettings();
        });
    if (screen)
        screen->gameObject().getOrAddComponent<ModalViewsOverBoard>();
    // The name doubles as the lookup key in the showBeginTurn hook, so the two must change
    // together. The find() keeps a second setup from adding another banner.
    if (screen && !screen->gameObject().find("TurnAnimation")) {
        // Last under the screen, so it draws above the board.
        engine::GameObject* banner =
            engine::GameObject::create("TurnAnimation", &screen->gameObject());
        banner->addComponent<BattleTurnAnimationController>();
    }
}

}  // namespace

// The choice is made anew on every call: a GameSession that appears later takes over from the
// fallback host for tasks started after that.
engine::Component& BattleSession::taskHost() {
    if (GameSession::Exists())
        return *GameSession::Instance();
    static engine::Ref<SessionTaskHost> host;
    // The Ref is tested, not a flag, so a host whose object was destroyed is replaced on the next
    // call.
    if (!host) {
        engine::GameObject* object = engine::GameObject::create("BattleSession");
        engine::Engine::current().dontDestroyOnLoad(*object);
        host = object->addComponent<SessionTaskHost>();
    }
    return *host;
}

// Templates go first, so they are known by the time a hook opens something built from them. The
// slots are plainly assigned, so installing again replaces the earlier hooks and does not stack
// them.
void BattleSession::install() {
    BattleTurnAnimationController::registerTemplates();
    BattleSettingsController::registerTemplate();
    registerResultPopupTemplates();
    DefeatEnemyAnimation::registerTemplates();
    BattleViewBackground::registerTemplates();
    BattleViewReferences::setupSessionParts = addSessionParts;
    BattleScreen::sessionHooks.showBeginTurn = [](BattleScreen& screen, const GameUser& user,
                                                  std::function<void()> callback) {
        engine::GameObject* holder = screen.gameObject().find("TurnAnimation");
        auto* banner = holder ? holder->getComponent<BattleTurnAnimationController>() : nullptr;
        // The callback is what lets the turn go on, so when there is no banner to run it, it runs
        // here at once; an empty one is skipped.
        if (!banner) {
            if (callback)
                callback();
            return;
        }
        banner->showBeginTurnAnimation(user, std::move(callback));
    };
    BattleScreen::sessionHooks.openResultView = [](const std::string& viewType,
                                                   std::function<void()> onContinue) {
        // Stored before the dialog opens, because the popup's way out goes through ExitBattle. A
        // view type other than "VICTORY", whatever its text, opens the defeat view.
        ExitBattle::onBattleCallBack = std::move(onContinue);
        if (MenuManager* menus = MenuManager::Instance())
            menus->goToDialog(viewType == "VICTORY" ? ViewType::VICTORY : ViewType::DEFEAT);
    };
    // Handed to ExitBattle and not to a popup, so the record can arrive after the result view is
    // already open.
    BattleScreen::sessionHooks.setGameOverNotification =
        [](std::shared_ptr<GameOverNotification> notification) {
            ExitBattle::setGameOverNotification(std::move(notification));
        };
    BattleScreen::sessionHooks.loadEffectsAsync = [](const CardInstance& card, bool isPlayerOwned,
                                                     AssetAsyncLoadOperation& operation) {
        BattleTemplateLoader::loadEffectsAsync(card, isPlayerOwned, operation);
    };
    BattleScreen::sessionHooks.showDefeatAnimation =
        [](BattleScreen& screen, const std::string& kind, std::function<void()> onFinished,
           std::function<void()> onDestroyChampion) {
            DefeatEnemyAnimation::play(kind, screen.gameObject(), std::move(onFinished),
                                       std::move(onDestroyChampion));
        };
    // The preloader loads an effect's side variants ("[pe]") as the effects manager names them.
    BattleTemplateLoader::hooks().formattedPaths = [](std::string_view path, bool isPlayer) {
        // getFormattedPaths takes a pointer to a std::string, which a string_view cannot supply,
        // hence the copy.
        const std::string text(path);
        return BattleEffectsManager::getFormattedPaths(&text, isPlayer);
    };
    // With no battle screen up the answer is false, so menus outside a battle are not held back.
    UiHooks::current().isMovingBattleObject = [] {
        BattleScreen* screen = BattleScreen::find();
        return screen && screen->isMovingObject();
    };
    SessionHooks::current().isInLocalGame = [] {
        BattleScreen* screen = BattleScreen::find();
        return screen && screen->isInLocalGame();
    };
    installServerBattleHooks();
    // The settings panel's surrender asks the screen's own question.
    SettingsController::battleSurrender = [] {
        BattleScreen* screen = BattleScreen::find();
        if (screen)
            screen->onClickSurrender();
        // Reports whether a screen was there to take the request, not whether the player agreed to
        // surrender.
        return screen != nullptr;
    };
}

void BattleSession::installServerBattleHooks() {
    ServerBattleHooks& server = ServerBattleHooks::current();
    server.startBattle = [](std::shared_ptr<BattleInfo> info) {
        StartBattle::startBattle(std::move(info));
    };
    // The start check's wait over the board, and the cancelled game's question.
    server.showLoadingPopup = [](const std::string& text) {
        FactoryPopups::showTopmostLoading(text, {});
    };
    server.hideLoadingPopup = [] { FactoryPopups::hideTopmostLoading(); };
    server.showYesNoPopup = [](const std::string& title, const std::string& message,
                               const std::string& first, std::function<void()> onFirst,
                               const std::string& second, std::function<void()> onSecond) {
        // The hook pairs each label with its action, while the popup wants both actions first and
        // then both labels. Mixing up the order would put one button's text on the other's action.
        FactoryPopups::CreateYesOrNoPopup(title, message, std::move(onFirst), std::move(onSecond),
                                          first, second);
    };
    server.getText = [](std::string_view key) { return TextManager::getText(key); };
    // Leaving goes through the screen's own popup, shown once; its button resets the game.
    server.exitBattleAbruptly = [](const std::string& message) {
        // exitedBattle is the guard that keeps repeated requests down to one popup. An empty
        // message becomes nullopt, so the screen sees "no message" and not a blank one.
        if (BattleScreen* screen = BattleScreen::find(); screen && !screen->exitedBattle)
            screen->exitBattleAbruptly(message.empty() ? std::nullopt
                                                       : std::optional<std::string>(message));
    };
    server.leaveBattle = [] {
        // Shares the flag with exitBattleAbruptly, so calling one after the other still shows one
        // popup.
        if (BattleScreen* screen = BattleScreen::find(); screen && !screen->exitedBattle)
            screen->exitBattleAbruptly(std::nullopt);
    };
    server.resetGame = [](bool hardReset) {
        // Exists() is asked first so that Instance() is not called when there is no session.
        if (GameSession::Exists())
            if (GameSession* session = GameSession::Instance())
                session->resetGame(hardReset);
    };
}

void BattleSession::openResultOverBoard(const std::string& viewType,
                                        std::function<void()> onContinue) {
    ExitBattle::onBattleCallBack = std::move(onContinue);
    BattleScreen* screen = BattleScreen::find();
    // The popup goes under the screen's parent, as a sibling of the screen, so it is not part of
    // the board's own hierarchy.
    engine::GameObject* canvas = screen ? screen->gameObject().parent() : nullptr;
    // A missing screen, a missing parent and a popup that fails to open end in the same log line.
    if (!canvas || !openResultPopupOver(*canvas, viewType == "VICTORY"))
        Logger::error("BattleSession", "No result popup for " + viewType);
}

void BattleSession::uninstall() {
    BattleViewReferences::setupSessionParts = nullptr;
    // Empties every slot at once, so the two loading and defeat hooks below have to be assigned
    // after it.
    BattleScreen::sessionHooks = {};
    BattleScreen::sessionHooks.loadEffectsAsync = [](const CardInstance& card, bool isPlayerOwned,
                                                     AssetAsyncLoadOperation& operation) {
        BattleTemplateLoader::loadEffectsAsync(card, isPlayerOwned, operation);
    };
    BattleScreen::sessionHooks.showDefeatAnimation =
        [](BattleScreen& screen, const std::string& kind, std::function<void()> onFinished,
           std::function<void()> onDestroyChampion) {
            DefeatEnemyAnimation::play(kind, screen.gameObject(), std::move(onFinished),
                                       std::move(onDestroyChampion));
        };
    // The defaults return as a whole first; startBattle is cleared afterwards so that it ends up
    // null whatever the defaults hold.
    ServerBattleHooks::restoreDefaults();
    ServerBattleHooks::current().startBattle = nullptr;
    SettingsController::battleSurrender = nullptr;
}

}  // namespace qm
