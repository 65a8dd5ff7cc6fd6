#pragma once
// The filter popup (FILTER): toggle groups for rarity, card type and ownership, an optional mana
// row and search field and a button that restores the defaults, all editing the card book's
// filter set in place (there is no cancel). The book opens it and binds it with init; a deep copy
// of the set is taken at the end of that frame, after the toggles are set up. OK (and the back
// key) rebuilds the book only when the set differs from that copy, then closes. Restoring the
// defaults keeps the realm filter (a deck editor's restriction). The default button shows exactly
// while the book's filters are off their defaults (without a mana row of its own, the mana and
// text filters do not count). Destroyed, it posts "CLOSED_FILTER_BOOK_DIALOG".
#include <any>
#include <memory>
#include <vector>

#include "core/services/notification_manager.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Button;
}
class CardsBookUI;
class CardsFilters;
class FilterTogglesUI;
class ManaFilterUI;
class SearchCardsInput;

class FilterPopupController : public engine::Component {
  public:
    std::vector<engine::Ref<FilterTogglesUI>> toggless;
    engine::Ref<engine::Button> defaultButton;
    engine::Ref<CardsBookUI> cardBookUI;
    engine::Ref<ManaFilterUI> manaFilters;
    engine::Ref<SearchCardsInput> searchCards;
    std::shared_ptr<CardsFilters> filters;
    std::shared_ptr<CardsFilters> filtersStartCopy;

    void init(CardsBookUI& book, std::shared_ptr<CardsFilters> set);
    void updateFilters();
    void checkShowDefaultButton();
    void onClickDefaultButton();
    void onClickOk();
    bool hasChangedFilters() const;
    void resetFilters();
    void onChangedFilter(const std::any&) { checkShowDefaultButton(); }

    void start() override;
    void onDestroy() override;

  private:
    NotificationCallback observer();
};

}  // namespace qm
