/*
 * Runs the deck choice from the battle held in the session. start() fills the grid and sets up the
 * buttons; a pick then comes back through onSelected(), and the play, save, edit and back handlers
 * decide where to go. The battle object is shared with the session, so a deck written to it in the
 * first practice pass is what start() finds in the second. Work outside this view goes through
 * CollectionViewHooks, and a hook that is not set is skipped.
 */
#include "collection/view/deck_choice/select_deck_controller.h"

#include "battle/flow/battle_info.h"
#include "collection/model/deck_for_edit.h"
#include "collection/model/decks_manager.h"
#include "collection/view/collection_controller.h"
#include "collection/view/collection_view_hooks.h"
#include "collection/view/deck_choice/select_deck_grid_ui.h"
#include "core/content/card_reference.h"
#include "core/content/card_services.h"
#include "core/services/data_store.h"
#include "core/text/text_manager.h"
#include "core/user/user_champion.h"
#include "core/user/user_deck.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "shell/factory_popups.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"
#include "ui/localization/localization_ui.h"

namespace qm {

namespace {

// Gives an empty id if the champion or its card reference is missing, so start() can compare ids
// without further checks.
std::string championIdOf(const std::shared_ptr<UserChampion>& champion) {
    return champion && champion->championReference ? champion->championReference->id
                                                   : std::string();
}

void setActive(engine::GameObject* object, bool on) {
    if (object)
        object->setActive(on);
}

}  // namespace

bool SelectDeckController::isSoloBattle() const {
    return battleInfo && battleInfo->isSolo();
}

// Reads the session on each call, unlike the solo and campaign checks, which use the battle kept
// by start().
bool SelectDeckController::isChallengeMode() const {
    const auto active = DataStore::session().GetData<BattleInfo>();
    return active && active->isChallenge();
}

bool SelectDeckController::isCampaignMode() const {
    return battleInfo && battleInfo->isCampaign();
}

void SelectDeckController::start() {
    setActive(_championPanel.get(), false);
    setActive(_incompleteDeckTip.get(), false);
    // Has to be set before the next line, since isSoloBattle() reads it to pick between the two
    // stored decks.
    battleInfo = DataStore::session().GetData<BattleInfo>();
    auto deck = isSoloBattle() ? DecksManager::getSelectedSoloDeck() : DecksManager::getSelectedDeck();
    const bool fixedChampion = battleInfo && (battleInfo->isSolo() || battleInfo->isVersus());
    if (fixedChampion) {
        const std::string champion = championIdOf(battleInfo->userChampion);
        // With a solo battle for champ_a and a stored deck of champ_b, deck becomes null and the
        // grid's own first choice stands.
        if (deck && deck->championId != champion)
            deck = nullptr;
        idStartedChampion = champion;
    }
    SelectDeckGridUI* grid = _selectDeckGrid.get();
    if (grid) {
        // Registered before init(), which can already leave a deck selected. The callback holds a
        // plain this, so the controller must still exist whenever the grid calls it.
        grid->setActionOnSelect([this](std::shared_ptr<DeckForEdit> chosen) { onSelected(chosen); });
        grid->init(idStartedChampion, battleInfo && battleInfo->seekGame);
        if (grid->getSelectedDeck() && battleInfo && battleInfo->userChampion)
            showChampionPanel(grid->getSelectedDeck());
        // Comes after init(), because the decks have to be listed before one can be picked by id.
        if (deck)
            grid->select(deck->idString);
    }
    // A missing grid is treated like an empty list.
    const bool empty = !grid || grid->listDecksUi().empty();
    // With a fixed champion the play button stays visible but disabled; in other battles it is
    // hidden.
    if (empty) {
        if (fixedChampion)
            setEnableContinueButton(false);
        else if (auto* play = _startBattleButton.get())
            play->gameObject().setActive(false);
    }
    setActive(_textEmptyDeck.get(), empty);
    if (auto* edit = _editText.get())
        edit->setText(TextManager::getText(empty ? "button_create" : "button_edit_deck"));
    setActive(_editButton.get(), !isChallengeMode());
    // Sends the menu's back button through onClickBack(), so a challenge is declined on that way
    // out too.
    if (auto* menu = getComponent<MenuController>())
        menu->backButtonCallback = [this] { onClickBack(); };
    if (battleInfo && battleInfo->pvpTrain)
        if (auto* title = _screenTitle.get()) {
            // The titles below are fixed strings, so the localising component is removed from the
            // object before the text is set.
            if (auto* localised = title->gameObject().getComponent<LocalizationUI>())
                engine::Engine::current().destroy(localised);
            // A deck already in the battle means the player's own pick is done and this pass is
            // for the opponent.
            title->setText(battleInfo->deck ? kTitleOpponentDeck : kTitleYourDeck);
        }
}

void SelectDeckController::showChampionPanel(const std::shared_ptr<DeckForEdit>& deck) {
    if (!deck)
        return;
    if (auto& show = CollectionViewHooks::current().showChampionPanel)
        show(_championPanel.get(), deck->championId(), deck->getDeck());
}

void SelectDeckController::setEnableContinueButton(bool on) {
    if (auto* play = _startBattleButton.get())
        if (auto& enable = CollectionViewHooks::current().setFightButtonEnable)
            enable(&play->gameObject(), on);
}

// A null deck leaves the panel, name and button as they were. Otherwise the button and the tip
// follow the same isComplete() result, so one is on when the other is off.
void SelectDeckController::onSelected(const std::shared_ptr<DeckForEdit>& deck) {
    if (!deck)
        return;
    showChampionPanel(deck);
    if (auto* name = _textSelectedDeck.get())
        name->setText(deck->getName());
    setEnableContinueButton(deck->isComplete());
    setActive(_incompleteDeckTip.get(), !deck->isComplete());
}

// Solo and other battles keep separate stored decks. Without a selection the stored one is left
// alone.
void SelectDeckController::saveSelected() {
    SelectDeckGridUI* grid = _selectDeckGrid.get();
    const auto deck = grid ? grid->getSelectedDeck() : nullptr;
    if (!deck)
        return;
    if (isSoloBattle())
        DecksManager::selectedDeckSolo(deck->idDeck());
    else
        DecksManager::selectedDeck(deck->idDeck());
}

// The choice is stored before branching, so it is kept whichever way play goes on. The campaign
// check comes first and returns early.
void SelectDeckController::onClickSelectChampion() {
    SelectDeckGridUI* grid = _selectDeckGrid.get();
    const auto deck = grid ? grid->getSelectedDeck() : nullptr;
    if (!deck)
        return;
    saveSelected();
    // The deck is not written to the battle here; the stored selection is what carries the choice
    // onward.
    if (isCampaignMode()) {
        goToCampaignMap();
        return;
    }
    if (!battleInfo || !battleInfo->pvpTrain) {
        startBattle(deck->getDeck());
        return;
    }
    // Second practice pass: battleInfo->deck holds the player's deck, so this pick becomes the
    // enemy's and the battle starts.
    if (battleInfo->deck) {
        battleInfo->enemyDeck = deck->getDeck();
        if (auto& begin = CollectionViewHooks::current().startBattle)
            begin(battleInfo);
        return;
    }
    // First practice pass: the deck is written before the view is closed and reopened, so that the
    // new start() sees it and asks for the opponent's deck.
    battleInfo->deck = deck->getDeck();
    if (MenuManager* menus = MenuManager::Instance()) {
        menus->backView(true, {});
        menus->goToDialog(ViewType::SELECT_DECK, {}, true);
    }
}

// Static, so it works from the session's battle and not from a controller. A null deck falls back
// to the stored selection; without a battle it does nothing.
void SelectDeckController::startBattle(std::shared_ptr<UserDeck> deck) {
    const auto battle = DataStore::session().GetData<BattleInfo>();
    if (!battle)
        return;
    if (!deck)
        deck = DecksManager::getSelectedDeck();
    battle->deck = deck;
    // The champion is taken from the chosen deck, replacing the one set before, and is null when
    // there is no deck.
    battle->userChampion =
        deck ? CardServices::champions().getUserChampion(deck->championId) : nullptr;
    auto& hooks = CollectionViewHooks::current();
    if (battle->isSolo() && hooks.setJustPlayedMatch)
        hooks.setJustPlayedMatch();
    if (hooks.startBattle)
        hooks.startBattle(battle);
}

void SelectDeckController::onStartedChallange() {
    FactoryPopups::hideTopmostLoading();
}

void SelectDeckController::onClickSave() {
    saveSelected();
    exit();
}

// The decline goes out before the view is left.
void SelectDeckController::onClickBack() {
    if (isChallengeMode())
        if (auto& decline = CollectionViewHooks::current().declineChallenge)
            decline("PLAYER_CANCELED");
    exit();
}

void SelectDeckController::exit() {
    if (isCampaignMode()) {
        goToCampaignMap();
        return;
    }
    if (MenuManager* menus = MenuManager::Instance())
        menus->backView();
}

// Two history entries are dropped before MAIN is opened, and the brief is requested in between so
// that it is pending when MAIN comes up.
void SelectDeckController::goToCampaignMap() {
    MenuManager* menus = MenuManager::Instance();
    if (menus) {
        menus->popViewSHistoryForBack();
        menus->popViewSHistoryForBack();
    }
    if (auto& brief = CollectionViewHooks::current().showMissionBriefCurrentSelected)
        brief();
    if (menus)
        menus->goToDialog(ViewType::MAIN);
}

// The deck may be null, as when the list is empty and the button offers to create one; the
// collection still opens, with the champion id.
void SelectDeckController::onClickEdit() {
    SelectDeckGridUI* grid = _selectDeckGrid.get();
    const auto deck = grid ? grid->getSelectedDeck() : nullptr;
    if (MenuManager* menus = MenuManager::Instance()) {
        // Copied so that the callback depends on nothing in this controller if it runs after the
        // view has gone.
        const std::string champion = idStartedChampion;
        menus->goToDialog<CollectionController>(
            ViewType::COLLECTION, [deck, champion](CollectionController* collection) {
                if (collection)
                    collection->startFromSelectDeck(deck, champion);
            });
    }
    saveSelected();
}

}  // namespace qm
