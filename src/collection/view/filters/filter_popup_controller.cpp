/*
 * Connects the filter widgets to one shared filter set and decides on closing whether the book
 * must be rebuilt. init hands the set to the toggle groups and the book to the mana row and search
 * field. Widget edits go straight into the set, and the change event only refreshes the default
 * button. onClickOk then compares the set with the copy taken at the start.
 */
#include "collection/view/filters/filter_popup_controller.h"

#include "collection/model/card_filter_multi.h"
#include "collection/model/cards_filters.h"
#include "collection/view/cards_book_ui.h"
#include "collection/view/filters/filter_toggles_ui.h"
#include "collection/view/filters/mana_filter_ui.h"
#include "collection/view/filters/search_cards_input.h"
#include "engine/game_object.h"
#include "engine/task.h"
#include "engine/ui/button.h"
#include "shell/menu_controller.h"

namespace qm {

void FilterPopupController::init(CardsBookUI& book, std::shared_ptr<CardsFilters> set) {
    cardBookUI = engine::Ref<CardsBookUI>(&book);
    filters = std::move(set);
    updateFilters();
    if (ManaFilterUI* mana = manaFilters.get())
        mana->init(book);
    if (SearchCardsInput* search = searchCards.get())
        search->init(book);
    // Until this task has run there is no copy, and hasChangedFilters then answers true, so a very
    // early OK rebuilds the book.
    startTask([this]() -> engine::Task {
        co_await engine::endOfFrame();
        if (filters)
            filtersStartCopy = CardsFilters::CopyObject(*filters);
    });
}

void FilterPopupController::updateFilters() {
    for (const auto& ref : toggless)
        if (FilterTogglesUI* group = ref.get())
            group->setFilter(filters);
}

void FilterPopupController::start() {
    updateFilters();
    engine::Ref<FilterPopupController> self(this);
    if (auto* menu = getComponent<MenuController>())
        menu->overrideBackButtonCallback([self] {
            if (FilterPopupController* popup = self.get())
                popup->onClickOk();
        });
    if (engine::Button* button = defaultButton.get())
        button->onClick.addListener([self] {
            if (FilterPopupController* popup = self.get())
                popup->onClickDefaultButton();
        });
    checkShowDefaultButton();
    if (NotificationManager* bus = NotificationManager::Instance())
        bus->addObserver(NotificationManager::CHANGED_FILTER_BOOK, observer());
}

NotificationCallback FilterPopupController::observer() {
    return NotificationCallback::bind<&FilterPopupController::onChangedFilter>(this);
}

void FilterPopupController::onDestroy() {
    if (NotificationManager* bus = NotificationManager::Instance())
        bus->removeObserver(NotificationManager::CHANGED_FILTER_BOOK, observer());
    NotificationManager::post(NotificationManager::CLOSED_FILTER_BOOK_DIALOG);
}

void FilterPopupController::checkShowDefaultButton() {
    engine::Button* button = defaultButton.get();
    CardsBookUI* book = cardBookUI.get();
    if (!button)
        return;
    // Passes true for excluding the mana and text filters when the popup has no mana row. Without
    // a book the button stays hidden.
    button->gameObject().setActive(book && !book->isOnDefaultFiler(!manaFilters.get()));
}

void FilterPopupController::onClickDefaultButton() {
    if (!filters)
        return;
    // Must be fetched before the reset, which would drop it. The shared pointer keeps the filter
    // alive until it is added back as the same object.
    const auto lore = filters->getFilter<CardFilterLore>(false);
    filters->resetFilters();
    if (lore)
        filters->addFilter(lore);
    // Despite its name this changes no filter: it makes the widgets redraw from the set that was
    // just reset.
    resetFilters();
    if (engine::Button* button = defaultButton.get())
        button->gameObject().setActive(false);
    NotificationManager::post(NotificationManager::CHANGED_FILTER_BOOK);
}

void FilterPopupController::onClickOk() {
    // The rebuild is requested before onExit, while the popup and its reference to the book still
    // exist.
    if (hasChangedFilters())
        if (CardsBookUI* book = cardBookUI.get())
            book->updatedFilter(true);
    if (auto* menu = getComponent<MenuController>())
        menu->onExit({});
}

bool FilterPopupController::hasChangedFilters() const {
    if (!filters)
        return false;
    return !filtersStartCopy || !filters->Equals(filtersStartCopy.get());
}

void FilterPopupController::resetFilters() {
    if (ManaFilterUI* mana = manaFilters.get())
        mana->updateFilters();
    if (SearchCardsInput* search = searchCards.get())
        search->updatedFilter();
    updateFilters();
}

}  // namespace qm
