/*
 * Turns clicks on champion grid cells into a selection, and passes it to a panel, a listener or
 * the market. The two selector controllers fill their grid in start with a callback bound to
 * themselves; a click stores the pick in the controller, and the confirm or market step reads it
 * from there. Where a screen closes first, the follow-up is given to closeScreen as a completion
 * that carries its own data.
 */
#include "market/champions/champion_selection.h"

#include "collection/view/collection_view_hooks.h"
#include "core/content/champion.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "engine/game_object.h"
#include "market/buying/close_screen.h"
#include "market/champions/champion_grid.h"
#include "market/champions/champion_panel_ui.h"
#include "market/champions/sort_champions_button.h"
#include "market/champions_manager.h"
#include "market/market_hooks.h"
#include "shell/menu_manager.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

template <class Owner>
std::function<void(ChampionGridItemRefs&)> cellCallback(Owner* owner,
                                                        void (Owner::*method)(ChampionGridItemRefs&)) {
    // Captures a Ref and asks it at each click, so a callback that outlives its controller does
    // nothing.
    return [ref = engine::Ref<Owner>(owner), method](ChampionGridItemRefs& cell) {
        if (auto* self = ref.get())
            (self->*method)(cell);
    };
}

void openChampionTab(std::shared_ptr<Champion> champion) {
    ChampionPanelUI::openMarketOn(std::move(champion));
    if (auto& sfx = UiHooks::current().playSfx)
        sfx("ui_gen_store", "UI_GAME");
}

}  // namespace

void ChampionsBaseController::onChampionAvatarClicked(ChampionGridItemRefs& cell) {
    const auto& champion = cell.champion();
    if (!champion)
        return;
    // The id is set even for a repeated click, which then stops at the check below.
    championId = champion->idString;
    // Compares pointers, not ids: another object for the same champion counts as a new selection.
    // forceChampionUpdate makes a repeated click run the full update.
    if (champion == selectedChampion && !forceChampionUpdate)
        return;
    selectedChampion = champion;
    DataStore::session().UpdateOrAddData(selectedChampion);
    if (auto* panel = championPanel.get())
        panel->init(selectedChampion, nullptr);
    // Called last, so the session and the panel already hold the new champion when the handler
    // runs.
    onChampionSelected(cell);
}

void SelectChampionController::start() {
    if (auto* message = _messageNotCompleteDeck.get())
        message->setActive(false);
    if (auto* sort = _sortButton.get())
        sort->setListener([ref = engine::Ref<SelectChampionController>(this)] {
            if (auto* self = ref.get())
                self->buildGrid();
        });
    buildGrid();
}

void SelectChampionController::buildGrid() {
    if (auto* grid = championGrid.get())
        grid->setup(std::string(), true, cellCallback(this, &SelectChampionController::onClickChampion),
                    ChampionGridType::SELECTOR);
}

void SelectChampionController::onClickChampion(ChampionGridItemRefs& cell) {
    // Keeps the cell and not its champion; onClickSelect reads the champion from the cell at
    // confirm time and checks both again.
    _championSelected = &cell;
    if (auto* panel = _championPanel.get(); panel && cell.champion())
        panel->show(ChampionsManager::getChampion(cell.champion()->idString), nullptr);
    setCanSelectChampion(true);
}

void SelectChampionController::setCanSelectChampion(bool enable) {
    // The message and the continue button are opposites: enabling the choice hides the message.
    if (auto* message = _messageNotCompleteDeck.get())
        message->setActive(!enable);
    if (auto& fight = CollectionViewHooks::current().setFightButtonEnable)
        fight(_buttonContinue.get(), enable);
}

void SelectChampionController::onClickSelect() {
    // Removes the newest history entry before the listener runs; the empty check is there because
    // pop_back needs an entry to remove.
    if (auto* menus = MenuManager::Instance(); menus && !menus->viewHistory.empty())
        menus->viewHistory.pop_back();
    auto* cell = _championSelected.get();
    if (_onClick && cell && cell->champion())
        _onClick(*cell->champion());
}

void SelectChampionEditDeckController::start() {
    if (auto* grid = championGrid.get())
        grid->setup(std::nullopt, false,
                    cellCallback(this, &SelectChampionEditDeckController::onClickChampion),
                    ChampionGridType::SELECTOR);
    // Set once the grid is built, so cell callbacks that arrive during setup are ignored.
    _init = true;
}

void SelectChampionEditDeckController::onClickChampion(ChampionGridItemRefs& cell) {
    if (!_init || !cell.champion())
        return;
    _selectedChampion = cell.champion();
    // A champion the user does not own leads to the market, and the listener is not told of it.
    if (!ChampionsManager::getUserChampion(_selectedChampion->idString)) {
        goToMarket();
        return;
    }
    // The listener hears of the choice before the screen starts to close.
    if (_notifyOnSelectedChampion)
        _notifyOnSelectedChampion(_selectedChampion->idString, std::string());
    exit();
}

void SelectChampionEditDeckController::goToMarket() {
    // The popup is gone when the completion runs: it carries the champion itself.
    closeScreen(gameObject(), [champion = _selectedChampion] { openChampionTab(champion); });
}

// Opens the tab directly, without closing this screen first.
void SelectChampionEditDeckController::goToMarketOnDone() { openChampionTab(_selectedChampion); }

void SelectChampionEditDeckController::exit() { closeScreen(gameObject(), {}); }

void SuggestChampionController::onClickSwitch() {
    // Read before it is cleared, so a set flag passes true to onExit once and later clicks pass
    // false.
    const bool first = _firstTimeLose;
    _firstTimeLose = false;
    onExit(first);
}

void SuggestChampionController::onExit(bool switchChampion) {
    // With _test set, the screen stays open and the battle is not left.
    if (_test)
        return;
    // Captures the flag by value and not the controller, so leaving the battle does not depend on
    // this screen still existing.
    closeScreen(gameObject(), [switchChampion] {
        if (auto& leave = MarketHooks::current().startExitBattle)
            leave(switchChampion);
    });
}

}  // namespace qm
