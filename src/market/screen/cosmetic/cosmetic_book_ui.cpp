/*
 * Fills one book a page at a time. Every change of contents goes through showPage, which destroys
 * the old item objects, cuts the page's slice out of getItems and hands it to a task that
 * instantiates one item per frame. The slice and the page count both depend on itemsPerPage, so
 * the layout has to be measured before either is meaningful. Arrows and page text are set when a
 * page starts and again when its task ends. Notifications and item callbacks take a lighter path:
 * they refresh the items already in _items and leave the page as it is.
 */
#include "market/screen/cosmetic/cosmetic_book_ui.h"

#include <algorithm>
#include <cmath>

#include "core/content/cosmetic.h"
#include "core/services/format.h"
#include "core/services/logger.h"
#include "core/text/text_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/transform.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "market/screen/cosmetic/cosmetic_item_on_book_ui.h"

namespace qm {

void CosmeticBookUI::init() {
    if (initialised)
        return;
    initialised = true;
    gameObject().setActive(true);
    updateAmountOfItemsPerPage();
    currentPage = 1;
    showPage(1);
    // The callback holds a Ref, not a bare this, so a notification that arrives after the book is
    // destroyed finds null and does nothing.
    updateObserver_ = NotificationCallback(
        [self = engine::Ref<CosmeticBookUI>(this)](const std::any& param) {
            if (CosmeticBookUI* book = self.get())
                book->onUpdateItemsDataEvent(param);
        });
    if (NotificationManager* bus = NotificationManager::Instance())
        bus->addObserver(NotificationManager::UPDATE_COSMETIC_BOOK_ITEMS_DATA, updateObserver_);
    subscribeRatio();
}

void CosmeticBookUI::finishBook() {
    if (NotificationManager* bus = NotificationManager::Instance(); bus && updateObserver_)
        bus->removeObserver(NotificationManager::UPDATE_COSMETIC_BOOK_ITEMS_DATA, updateObserver_);
    // Clearing the handle makes a second finishBook skip the removal.
    updateObserver_ = {};
}

void CosmeticBookUI::updateAmountOfItemsPerPage() {
    engine::GameObject* area = background.get();
    auto* grid = content ? content->getComponent<engine::GridLayoutGroup>() : nullptr;
    if (!area || !grid || !area->rectTransform())
        return;
    // A background 900 wide with margin 20 leaves 880; cells of 200 give 4.4, floored to 4 columns
    // and 8 items a page.
    const float width = area->rectTransform()->rect().width - _margin;
    const float columns = grid->cellSize.x > 0.f ? std::floor(width / grid->cellSize.x) : 0.f;
    // A background narrower than the margin gives a negative quotient, and a non-finite float must
    // not be cast to int; both count as no columns.
    const int count = std::isfinite(columns) && columns > 0.f ? static_cast<int>(columns) : 0;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // The grid is given at least one column even when none fits, while itemsPerPage stays 0 and
    // keeps the book empty.
    grid->constraintCount = std::max(count, 1);
    itemsPerPage = 2 * count;
    if (engine::Screen::height() > 0)
        currentRatioScreen = static_cast<float>(engine::Screen::width()) / engine::Screen::height();
}

CosmeticManager::Cosmetics CosmeticBookUI::getItems() const {
    CosmeticManager::Cosmetics items = CosmeticManager::getCosmeticsByType(_typeItem);
    // Null entries are dropped here, which lets addItem dereference its cosmetic unchecked.
    std::erase_if(items, [](const std::shared_ptr<Cosmetic>& c) { return !c || !c->showOnCollection(); });
    if (const EditDeckCosmeticTarget* bar = _editCosmetic.get(); bar && _typeItem == CosmeticManager::Type::Skin) {
        const std::string champion = bar->editedChampionId();
        std::erase_if(items, [&champion](const std::shared_ptr<Cosmetic>& c) {
            return c->refId().value_or("") != champion;
        });
    }
    return items;
}

int CosmeticBookUI::getCountPages() const {
    if (itemsPerPage <= 0)
        return 0;
    const int count = static_cast<int>(getItems().size());
    // Rounds up so that a partly filled last page counts: 13 items at 8 a page give 20 / 8 = 2.
    return (count + itemsPerPage - 1) / itemsPerPage;
}

CosmeticManager::Cosmetics CosmeticBookUI::getItemsForPage(int page) {
    if (itemsPerPage <= 0)
        updateAmountOfItemsPerPage();
    const auto items = getItems();
    // With 13 items at 8 a page, page 2 starts at 8 and has 5 left, so it returns 5. Page 3 would
    // start at 16 with -3 available, which clamps to an empty list.
    const long long start = std::max(0LL, static_cast<long long>(itemsPerPage) * (page - 1));
    const long long available = static_cast<long long>(items.size()) - start;
    const long long count = std::clamp(static_cast<long long>(itemsPerPage), 0LL, std::max(available, 0LL));
    if (count <= 0)
        return {};
    return {items.begin() + start, items.begin() + start + count};
}

void CosmeticBookUI::removeAllItems() {
    for (auto& ref : _items)
        if (CosmeticItemOnBookUI* item = ref.get())
            engine::Object::destroy(&item->gameObject());
    _items.clear();
}

void CosmeticBookUI::showPage(int page) {
    currentPage = page;
    removeAllItems();
    auto cosmetics = getItemsForPage(page);
    // The old task must stop before the new one starts, or it would go on adding the previous
    // page's items to this one.
    _routineAddingItems.stop();
    _routineAddingItems = addItems(std::move(cosmetics));
    updateNavigateButton();
    // No item exists yet at this moment, so true keeps the page number showing instead of the
    // empty-book message until the task knows the result.
    setTextCurrentPage(true);
}

engine::TaskHandle CosmeticBookUI::addItems(CosmeticManager::Cosmetics items) {
    return startTask([this, items = std::move(items)]() -> engine::Task {
        state = State::AddingItems;
        co_await engine::endOfFrame();
        for (const auto& cosmetic : items) {
            addItem(cosmetic);
            co_await engine::endOfFrame();
        }
        updateNavigateButton();
        setTextCurrentPage(false);
        state = State::Idle;
    });
}

void CosmeticBookUI::addItem(const std::shared_ptr<Cosmetic>& cosmetic) {
    engine::GameObject* parent = content ? content.get() : &gameObject();
    engine::GameObject* object = engine::Engine::current().instantiate(itemTemplate, parent);
    auto* item = object ? object->getComponent<CosmeticItemOnBookUI>() : nullptr;
    // A template without the item component costs only this item: the stray object is destroyed
    // and the task goes on with the next cosmetic.
    if (!item) {
        Logger::error("CosmeticBookUI", "addItem: no book item in {0}", itemTemplate);
        if (object)
            engine::Object::destroy(object);
        return;
    }
    object->setName(cosmetic->idString);
    object->setActive(true);
    // The item's callback refreshes the whole page, since a change to one item, such as the
    // favourite mark, can alter another.
    item->init(cosmetic, [self = engine::Ref<CosmeticBookUI>(this)] {
        if (CosmeticBookUI* book = self.get())
            book->onUpdateItemsData();
    });
    item->setOnEditMode(_editCosmetic.get());
    _items.emplace_back(item);
}

void CosmeticBookUI::updateNavigateButton() {
    const int pages = getCountPages();
    if (engine::GameObject* next = _nextButton.get())
        next->setActive(currentPage < pages);
    if (engine::GameObject* back = _backButton.get())
        back->setActive(currentPage > 1);
}

void CosmeticBookUI::next() {
    if (currentPage + 1 <= getCountPages())
        showPage(currentPage + 1);
}

void CosmeticBookUI::back() {
    if (currentPage - 1 >= 1)
        showPage(currentPage - 1);
}

void CosmeticBookUI::setTextCurrentPage(bool disableNothingToDisaply) {
    engine::Text* text = pageNumber.get();
    if (!text)
        return;
    if (_items.empty() && !disableNothingToDisaply)
        text->setText(TextManager::getText("collection_nothing_to_display"));
    else
        text->setText(TextManager::getText("collection_page", FormatArgs{std::to_string(currentPage)}));
}

void CosmeticBookUI::onUpdateItemsDataEvent(const std::any&) {
    if (gameObject().activeInHierarchy())
        onUpdateItemsData();
}

void CosmeticBookUI::onUpdateItemsData() {
    for (auto& ref : _items)
        if (CosmeticItemOnBookUI* item = ref.get())
            item->updateData();
}

void CosmeticBookUI::checkBookNeedsUpdate() {
    const int before = itemsPerPage;
    updateAmountOfItemsPerPage();
    // The page is kept only if it is complete and its size still fits; a task that has not reached
    // Idle may have left it half filled.
    if (!floatUpdateOnEnable && before == itemsPerPage && state != State::AddingItems &&
        !_items.empty())
        return;
    showPage(currentPage);
}

void CosmeticBookUI::startEditDeckMode(EditDeckCosmeticTarget& editDeckCosmeticUI) {
    if (_editCosmetic)
        return;
    _editCosmetic = &editDeckCosmeticUI;
    // Goes back to page 1 because the champion filter can shorten the skin list, leaving the
    // current page past its end.
    if (gameObject().activeInHierarchy())
        showPage(1);
}

void CosmeticBookUI::stopEditDeckMode() {
    if (!_editCosmetic)
        return;
    _editCosmetic = nullptr;
    if (gameObject().activeInHierarchy())
        showPage(currentPage);
    else
        floatUpdateOnEnable = true;
}

}  // namespace qm
