/*
 * Ties the champion grid to the buy buttons. setup hides the buttons and fills the grid, whose
 * clicks go through the base class; onChampionSelected then shows the buttons for the chosen
 * champion and remembers its cell. When the purchase event arrives, that remembered cell is marked
 * as owned.
 */
#include "market/screen/marketplace_champions_controller.h"

#include "core/content/champion.h"
#include "core/services/data_store.h"
#include "core/services/notification_listener_behaviour.h"
#include "engine/game_object.h"
#include "market/buying/buy_button_champion.h"
#include "market/champions/champion_grid.h"
#include "market/champions/champion_panel_ui.h"
#include "market/champions_manager.h"

namespace qm {

void MarketplaceChampionsController::start() {
    setup();
    NotificationListenerBehaviour::addTo(*this).addObserver(
        NotificationManager::PURCHASE_CHAMPION_EVENT,
        NotificationCallback([self = engine::Ref<MarketplaceChampionsController>(this)] {
            // The listener may fire after the page is gone; the Ref then gives null and nothing
            // happens.
            if (MarketplaceChampionsController* page = self.get())
                page->onChampionPurchased();
        }));
}

// The buttons are hidden before the grid is set up, so a selection made during that setup keeps
// the buttons it shows.
void MarketplaceChampionsController::setup() {
    hideAllBuyButtons();
    if (ChampionPanelUI* panel = championPanel.get())
        panel->gameObject().setActive(true);
    // Stays empty when the session holds no champion or the user already owns it, and the grid
    // then gets no preselection.
    std::optional<std::string> preselected;
    if (const auto stored = DataStore::session().GetData<Champion>())
        if (!ChampionsManager::getUserChampion(stored->idString))
            preselected = stored->idString;
    if (ChampionGrid* grid = championGrid.get())
        grid->setup(
            preselected, false,
            [self = engine::Ref<MarketplaceChampionsController>(this)](ChampionGridItemRefs& cell) {
                if (MarketplaceChampionsController* page = self.get())
                    page->onChampionAvatarClicked(cell);
            },
            ChampionGridType::STORE);
}

// The prices come from selectedChampion, not from the cell, so the base class must have set it
// before this call.
void MarketplaceChampionsController::onChampionSelected(ChampionGridItemRefs& cell) {
    updateBuyButtons(selectedChampion);
    gridChampionSelected = &cell;
}

void MarketplaceChampionsController::hideAllBuyButtons() {
    for (const auto& ref : buyButtons)
        if (BuyButtonChampion* button = ref.get())
            button->gameObject().setActive(false);
}

void MarketplaceChampionsController::updateBuyButtons(const std::shared_ptr<Champion>& champion) {
    hideAllBuyButtons();
    if (!champion || ChampionsManager::getUserChampion(champion->idString))
        return;
    const auto prices = champion->getMonetizations();
    if (prices.empty()) {
        if (engine::GameObject* sign = blockedChampion.get())
            sign->setActive(true);
        return;
    }
    // Price i goes to button i. Three prices with two buttons show prices 0 and 1; an empty button
    // slot skips its price and does not move it to the next button.
    for (std::size_t i = 0; i < prices.size() && i < buyButtons.size(); ++i) {
        BuyButtonChampion* button = buyButtons[i].get();
        if (!button)
            continue;
        // Sits inside the loop, so the blocked sign goes away only when a button really takes its
        // place.
        if (engine::GameObject* sign = blockedChampion.get())
            sign->setActive(false);
        button->setChampion(champion, i);
        button->gameObject().setActive(true);
        // A finished purchase hides all the buttons, not just the one pressed, since the other
        // prices are for the same champion.
        button->setOnSuccessCallBack([self = engine::Ref<MarketplaceChampionsController>(this)] {
            if (MarketplaceChampionsController* page = self.get())
                page->hideAllBuyButtons();
        });
    }
}

// The callback is given no champion, so the cell last chosen is the one marked; with none chosen,
// or its cell gone, nothing changes.
void MarketplaceChampionsController::onChampionPurchased() {
    if (ChampionGridItemRefs* cell = gridChampionSelected.get())
        cell->setOwnedChampion(true);
}

}  // namespace qm
