/*
 * Ties the row's toggles to the mana buckets of the book's current filter set. The filter is
 * looked up anew through getFilter on each use and never stored, so a change of set is picked up
 * by the next call. start shows the filter's state and then adds the listeners; from there
 * clickedToggle writes one bucket, schedules the book's rebuild and posts the change.
 */
#include "collection/view/filters/mana_filter_ui.h"

#include <algorithm>

#include "collection/model/card_filter.h"
#include "collection/model/cards_book.h"
#include "collection/model/cards_filters.h"
#include "collection/view/cards_book_ui.h"
#include "core/services/notification_manager.h"
#include "engine/game_object.h"
#include "engine/ui/toggle.h"

namespace qm {

void ManaFilterUI::init(CardsBookUI& book) {
    cardsBookUI = engine::Ref<CardsBookUI>(&book);
    updateFilters();
}

std::shared_ptr<CardFilterMana> ManaFilterUI::getFilter() {
    CardsBookUI* book = cardsBookUI.get();
    // Runs before cardsBook is read, so that the book has had its chance to set it up. It is
    // repeated on every lookup.
    if (book)
        book->init();
    if (!book || !book->cardsBook || !book->cardsBook->currentFilters())
        return nullptr;
    return book->cardsBook->currentFilters()->getFilter<CardFilterMana>(true);
}

void ManaFilterUI::updateFilters() {
    const auto filter = getFilter();
    // Without a filter the count is 0, so the loop never touches the null pointer.
    const std::size_t count = std::min(gameObject().childCount(), filter ? filter->mana.size() : 0);
    for (std::size_t i = 0; i < count; ++i)
        if (auto* toggle = gameObject().child(i)->getComponent<engine::Toggle>())
            toggle->setIsOnWithoutNotify(filter->isEnableMana(static_cast<int>(i)));
}

void ManaFilterUI::start() {
    toggleGroup = engine::Ref<engine::ToggleGroup>(getComponent<engine::ToggleGroup>());
    updateFilters();
    toggles.clear();
    const std::size_t count =
        std::min<std::size_t>(gameObject().childCount(), CardFilterMana::MAXMana + 1);
    for (std::size_t i = 0; i < count; ++i) {
        auto* toggle = gameObject().child(i)->getComponent<engine::Toggle>();
        if (!toggle)
            continue;
        engine::Ref<ManaFilterUI> self(this);
        // The bucket is the child's index, not the place in `toggles`: a child without a Toggle is
        // skipped but still uses up its number.
        const int bucket = static_cast<int>(i);
        toggle->onValueChanged.addListener([self, bucket](bool on) {
            if (ManaFilterUI* row = self.get())
                row->clickedToggle(on, bucket);
        });
        toggles.emplace_back(toggle);
        if (engine::ToggleGroup* group = toggleGroup.get())
            toggle->setGroup(group);
    }
}

void ManaFilterUI::clickedToggle(bool on, int bucket) {
    if (const auto filter = getFilter(); filter && bucket >= 0 &&
                                         bucket < static_cast<int>(filter->mana.size()))
        filter->mana[static_cast<std::size_t>(bucket)] = on;
    // Drops a rebuild still waiting from an earlier change. When a click turns bucket 2 off and
    // bucket 3 on in one frame, both are written and the book is rebuilt once.
    updatingBookRoutine.stop();
    if (apllyFilterOnClick)
        updatingBookRoutine = startTask([this]() -> engine::Task {
            co_await engine::endOfFrame();
            if (CardsBookUI* book = cardsBookUI.get())
                book->updatedFilter(true);
        });
    // Posted at once, while the rebuild waits for the end of the frame: receivers find the filter
    // changed but the book not yet rebuilt.
    NotificationManager::post(NotificationManager::CHANGED_FILTER_BOOK);
}

}  // namespace qm
