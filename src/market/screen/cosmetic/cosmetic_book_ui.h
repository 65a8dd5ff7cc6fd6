#pragma once
// The collection's cosmetic books, one per type, two rows of floor((background width - margin) /
// cell width) columns (none fitting: an empty book). A book lists the cosmetics of its type the
// collection shows (skins grouped by champion, each group led by its default look); while a deck
// is edited the skin book lists only the skins of the deck's champion. Showing a page drops the
// old items and adds the new ones one per frame (a new page stops the adding of the old one);
// once adding ends the page text is "collection_page" with the number, or
// "collection_nothing_to_display" when nothing was added. "UPDATE_COSMETIC_BOOK" refreshes the
// items of a visible book in place (owned look, favourite mark). Deck-edit mode started while the
// book is hidden changes it the next time a page is shown; stopped while hidden, every later
// showing redraws the page. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "collection/view/book_ui.h"
#include "collection/view/deck_editor/edit_deck_cosmetic_ui.h"
#include "core/services/notification_manager.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"
#include "market/cosmetic_manager.h"

namespace qm {

class CosmeticItemOnBookUI;

class CosmeticBookUI : public BookUI {
  public:
    static constexpr float kMargin = 20.f;

    std::string itemTemplate;
    std::vector<engine::Ref<CosmeticItemOnBookUI>> _items;
    engine::Ref<engine::GameObject> _nextButton;
    engine::Ref<engine::GameObject> _backButton;
    CosmeticManager::Type _typeItem = CosmeticManager::Type::CardBack;
    float _margin = kMargin;
    engine::Ref<EditDeckCosmeticTarget> _editCosmetic;
    engine::TaskHandle _routineAddingItems;

    void init() override;
    void showPage(int page) override;
    void checkBookNeedsUpdate() override;
    void updateAmountOfItemsPerPage() override;
    void finishBook() override;

    void next();
    void back();
    int getCountPages() const;
    CosmeticManager::Cosmetics getItems() const;
    CosmeticManager::Cosmetics getItemsForPage(int page);
    engine::TaskHandle addItems(CosmeticManager::Cosmetics items);
    void addItem(const std::shared_ptr<Cosmetic>& cosmetic);
    void removeAllItems();
    void updateNavigateButton();
    void setTextCurrentPage(bool disableNothingToDisaply);
    void onUpdateItemsDataEvent(const std::any& param);
    void onUpdateItemsData();
    void startEditDeckMode(EditDeckCosmeticTarget& editDeckCosmeticUI);
    void stopEditDeckMode();
    CosmeticManager::Type getCosmeticType() const { return _typeItem; }

  private:
    NotificationCallback updateObserver_;
};

class SkinBookUI : public CosmeticBookUI {};

}  // namespace qm
