/*
 * Keeps an image in step with a card book's filter state and hands clicks to that book. start
 * draws the first state and subscribes, and both bus events lead to updateState, which asks the
 * book afresh instead of reading the event's data.
 */
#include "collection/view/filters/filter_button.h"

#include "collection/view/cards_book_ui.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace qm {

void FilterButton::start() {
    engine::Ref<FilterButton> self(this);
    updateState();
    if (auto* button = getComponent<engine::Button>()) {
        button->onClick.removeAllListeners();
        button->onClick.addListener([self] {
            if (FilterButton* filter = self.get())
                filter->onClick();
        });
    }
    if (NotificationManager* bus = NotificationManager::Instance()) {
        bus->addObserver(NotificationManager::CHANGED_FILTER_BOOK, observer());
        bus->addObserver(NotificationManager::CLOSED_FILTER_BOOK_DIALOG, observer());
    }
}

// Builds an equal callback on each call, so onDestroy can remove what start added without storing
// it.
NotificationCallback FilterButton::observer() {
    return NotificationCallback::bind<&FilterButton::onFilterEvent>(this);
}

void FilterButton::onDestroy() {
    if (NotificationManager* bus = NotificationManager::Instance()) {
        bus->removeObserver(NotificationManager::CHANGED_FILTER_BOOK, observer());
        bus->removeObserver(NotificationManager::CLOSED_FILTER_BOOK_DIALOG, observer());
    }
}

void FilterButton::updateState() {
    CardsBookUI* book = cardBookUI.get();
    setActiveFilter(book && !book->isOnDefaultFiler(excludeBottomFilters), false);
}

void FilterButton::setActiveFilter(bool on, bool force) {
    // `shown_` lets the first call through: `active` starts false, so an initial false would
    // otherwise return here and leave the image unset.
    if (on == active && !force && shown_)
        return;
    active = on;
    shown_ = true;
    if (engine::Image* image = background.get())
        image->setSprite(on ? activeFilterImage : disabledFilterImage);
}

void FilterButton::onClick() {
    if (CardsBookUI* book = cardBookUI.get())
        book->showFiltersPopup();
}

}  // namespace qm
