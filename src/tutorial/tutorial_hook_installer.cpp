/*
 * Fills the hook tables that the battle, UI, shell, collection, market, progression and modes code
 * call into, so that their calls reach the tutorial's events handler, manager, battle
 * configuration and move validator. Some entries are the tutorial's functions themselves, others
 * are small lambdas that convert an argument, drop a result or check a condition. The conditions
 * are read when a hook is called and not when it is installed, so the tables can be filled before
 * a tutorial starts and still follow its state later.
 */
#include "tutorial/tutorial_hook_installer.h"

#include <string>
#include <string_view>
#include <utility>

#include "battle/flow/tutorial_hooks.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/view/session/exit_battle.h"
#include "battle/view/session/start_battle.h"
#include "collection/view/collection_view_hooks.h"
#include "core/services/logger.h"
#include "engine/engine.h"
#include "market/buying/buying_hooks.h"
#include "market/market_hooks.h"
#include "modes/campaign/campaign_manager.h"
#include "modes/modes_hooks.h"
#include "progression/progression_hooks.h"
#include "shell/menus/main_menu_controller.h"
#include "shell/menus/menu_hooks.h"
#include "shell/startup/startup_hooks.h"
#include "shell/view_hooks.h"
#include "tutorial/battles/tutorial_battle_config.h"
#include "tutorial/battles/tutorial_battle_controller.h"
#include "tutorial/battles/tutorial_move_validator.h"
#include "tutorial/tutorial_events_handler.h"
#include "tutorial/view/tutorial_main_menu_ui.h"
#include "ui/tutorial/tutorial_widget_ui.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

constexpr const char* kCampaignButtonLayer = "TutorialBehindView";

using Events = TutorialEventsHandler;

bool active() { return TutorialManager::active; }

// The manager is looked up without creating one: with no instance yet, no step shows and the
// answer is false.
bool showsStepTooltip() {
    const TutorialManager* manager = TutorialManager::instance.get();
    return TutorialManager::active && manager && manager->isShowingStepTooltip();
}

int checkpoint() { return static_cast<int>(TutorialManager::getUserDataCheckpoint()); }

}  // namespace

void TutorialHookInstaller::installBattle() {
    BattleTutorialHooks& h = BattleTutorialHooks::current();
    h.active = active;
    h.battleStarted = Events::battleStarted;
    h.turnStarted = Events::turnStarted;
    h.cardsDrawn = Events::cardsDrawn;
    h.cardPlayed = Events::cardPlayed;
    h.cardFailedToPlay = Events::cardFailedToPlay;
    h.bloodAbilityPlayed = [](BattleController& battle, const CastableInstance& card) {
        Events::bloodAbilityPlayed(battle, card);
    };
    h.onVoidOpened = Events::onVoidOpened;
    h.onUIAction = Events::onUIAction;
    h.mulligansPresented = Events::mulligansPresented;
    h.validateSummonMinion = TutorialMoveValidator::validateSummonMinion;
    h.validateCastSorcery = TutorialMoveValidator::validateCastSorcery;
    h.validateAttack = TutorialMoveValidator::validateAttack;
    h.sortCards = [](GameInstance& game, GameUser& side) {
        if (active())
            TutorialBattleController::sortCards(game, side);
    };
    // A missing configuration means true. A mission whose configuration sets showBloodAbilities to
    // false hides them, and one without a configuration shows them, whether or not the tutorial is
    // active.
    h.showBloodAbilities = [] {
        const auto config = TutorialBattleConfig::getCurrentBattleConfig();
        return !config || config->showBloodAbilities;
    };
    // Entering a battle makes played steps playable again, but does nothing while the tutorial is
    // inactive or has no manager.
    h.battleEntered = [] {
        if (TutorialManager* manager = TutorialManager::instance.get(); manager && active())
            manager->resetPlayedCheckpoints();
    };
    StartBattle::hooks().tutorialActive = active;
    // Takes a copy of the hook set above, so battleEntered has to be assigned first, and a later
    // change to it does not reach the battle start.
    StartBattle::hooks().resetPlayedCheckpoints = h.battleEntered;
    ExitBattle::hooks().onVictoryPopupDismissed = [] { Events::onVictoryPopupDismissed(); };
}

namespace {

void installUi() {
    UiHooks& h = UiHooks::current();
    h.onUIAction = Events::onUIAction;
    h.isShowingTutorialStepTooltip = showsStepTooltip;
    h.isHintAlreadyViewed = [](const std::string& hint) {
        return Events::isHintAlreadyViewed(hint);
    };
    h.tutorialCheckpoint = checkpoint;
    ShellViewHooks::current().tutorialShowsStepTooltip = showsStepTooltip;
}

void installShell() {
    StartupHooks::current().updateCheckpointFromUserData = [] {
        TutorialManager::obtain().updateCheckpointFromUserData();
    };
    MenuHooks& menus = MenuHooks::current();
    menus.isFirstTutorial = TutorialManager::isOnFirstTutorial;
    // The glory path button shows once the fourth tutorial battle is behind.
    menus.gloryPathButtonAllowed = [] {
        // Strictly greater: with the fourth battle stored as 6, the button is refused at 6 and
        // allowed from 7 on.
        return static_cast<int>(TutorialManager::getUserDataCheckpoint()) >
               static_cast<int>(CheckPoints::FourthBattle);
    };
    // After the last tutorial battle the stored checkpoint is already past the first-time flow;
    // the tutorial campaign still selected keeps the menu in tutorial mode for its finish.
    menus.tutorialCampaignSelected = [] {
        const auto tutorial = CampaignManager::getTutorialCampaign();
        // Testing tutorial first matters when the content has no such campaign and none is
        // selected: two empty pointers are equal, and the comparison alone would answer true.
        return tutorial && CampaignManager::getCampaignSelected() == tutorial;
    };
    menus.tutorialMainMenuStarted = [] {
        if (auto* menu = engine::Engine::current().findObjectOfType<MainMenuController>())
            TutorialMainMenuUI::of(*menu)->startedTutorial();
    };
    menus.tutorialMainMenuOutOfFocus = [] {
        if (auto* menu = engine::Engine::current().findObjectOfType<MainMenuController>())
            if (auto* ui = menu->getComponent<TutorialMainMenuUI>())
                ui->onOutOfFocus();
    };
}

void installCollection() {
    CollectionViewHooks& h = CollectionViewHooks::current();
    h.onLandCollection = Events::onLandCollection;
    h.onLandCollectionDeck = Events::onLandCollectionDeck;
}

void installMarket() {
    MarketHooks& h = MarketHooks::current();
    h.tutorialAtBuyPack = [] {
        // Both must hold: a stored BuyPack with the tutorial inactive answers false, and so does
        // an active tutorial at another checkpoint.
        return active() && TutorialManager::getUserDataCheckpoint() == CheckPoints::BuyPack;
    };
    // The market names its event by text, compared whole and with regard to case. The lambdas have
    // no captures, so they fit plain function pointers in a constant table, and they drop results
    // such as onPackOpened's bool. A new event needs a row here, or its call ends in the warning.
    h.tutorialPackEvent = [](const std::string& call) {
        static constexpr std::pair<std::string_view, void (*)()> kEvents[] = {
            {"onLandOnMarket", [] { Events::onLandOnMarket(); }},
            {"startDragPack", [] { Events::startDragPack(); }},
            {"onDraggedPackOutside", [] { Events::onDraggedPackOutside(); }},
            {"onLandOnOpenPack", [] { Events::onLandOnOpenPack(); }},
            {"onPackOpened", [] { Events::onPackOpened(); }},
            {"onCloseOpenPack", [] { Events::onCloseOpenPack(); }},
        };
        for (const auto& [name, run] : kEvents)
            if (name == call) {
                run();
                return;
            }
        Logger::warn("TutorialEventsHandler", "No pack event {0}", call);
    };
    // Unlike the query below, this one changes state: the first true answer after an opened pack
    // uses up the flag, so asking twice for one click would give true and then false.
    h.tutorialKeepsOpenPack = Events::onClickCloseOpenPack;
    h.tutorialActive = active;
    h.tutorialPackId = [] { return std::string(TutorialCheckPoints::ID_FTUE_PACK); };
    // The number is cast to TutorialWidget as it stands, so the caller must pass one of that
    // enum's values.
    h.addTutorialWidget = [](engine::GameObject* object, int widget, bool takeInput) {
        TutorialManager::addTutorialWidget(object, static_cast<TutorialWidget>(widget), takeInput);
    };
    BuyingHooks& b = BuyingHooks::current();
    b.tutorialActive = active;
    b.onMonetizationPackPurchased = [] { Events::onMonetizationPackPurchased(); };
    b.onPurchasePack = Events::onPurchasePack;
}

void installProgression() {
    ProgressionHooks& h = ProgressionHooks::current();
    h.onLandOnQuests = Events::onLandOnQuests;
    h.onLandGloryPath = Events::onLandGloryPath;
}

void installModes() {
    ModesHooks& h = ModesHooks::current();
    h.onCampaignFinished = Events::onCampaignFinished;
    h.onFinishCompleteMissionDialog = Events::onFinishCompleteMissionDialog;
    h.onLandArena = Events::onLandArena;
    h.onLandSelectCampaign = Events::onLandSelectCampaign;
    h.onMissionCompleteDismissed = Events::onMissionCompleteDismissed;
    // Here the widget comes by name. A name the enum does not know gives an empty result, so the
    // object stays untagged and the log tells which name it was. A tagged object is added with
    // input off.
    h.addTutorialWidget = [](engine::GameObject* object, const std::string& tag) {
        if (const auto widget = enumFromName<TutorialWidget>(tag)) {
            TutorialWidgetUI* added = TutorialManager::addTutorialWidget(object, *widget, false);
            // The campaign button lifts only over the views behind the tutorial's own.
            if (added && *widget == TutorialWidget::CAMPAIGN_BUTTON)
                added->overLayerName = kCampaignButtonLayer;
        } else
            Logger::warn("TutorialManager", "No tutorial widget {0}", tag);
    };
    h.isOnFirstTutorial = TutorialManager::isOnFirstTutorial;
}

}  // namespace

// The installers assign their entries and append nothing, so running them again leaves the same
// hooks. A test that calls this has to restore the tables itself.
void TutorialHookInstaller::install() {
    installBattle();
    installUi();
    installShell();
    installCollection();
    installMarket();
    installProgression();
    installModes();
}

}  // namespace qm
