#pragma once
// One group of toggles of the filter popup, bound to one multiple-choice filter of the book's
// filter set: rarity, card type or ownership. Each toggle's object is named after the key it
// stands for. With `canDisableAll`, all toggles off stand for no restriction (every entry on):
// from there one toggle on restricts the filter to its key alone, more toggles add keys, and
// the last one off lifts the restriction again. Without it the last toggle on cannot go off.
// Every change that restricts posts "CHANGED_FILTER_BOOK". ToggleRarityUI shows its effect
// while its toggle is on.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Toggle;
}  // namespace engine
class CardFilterMulti;
class CardsFilters;

class FilterTogglesUI : public engine::Component {
  public:
    enum class TypeFilter { CardRarity = 0, CardType = 1, FilterOwned = 2 };

    std::vector<engine::Ref<engine::Toggle>> toggles;
    TypeFilter typeFilter = TypeFilter::CardRarity;
    bool canDisableAll = true;
    std::shared_ptr<CardsFilters> filters;
    std::shared_ptr<CardFilterMulti> filterMulti;

    void setFilter(std::shared_ptr<CardsFilters> set);
    void updateFilterMulti();
    void updateToggles();
    // Every toggle's entry takes its toggle's state.
    void updateFilters();
    void selectedToggle(bool selected, engine::Toggle& toggle);
    bool allToggleOff() const;
    int getCountEnableToggles() const;
    bool hastToEnableAll() const;
    void selectedAllTogglesOff(engine::Toggle& toggle);

    void start() override;
};

class ToggleRarityUI : public engine::Component {
  public:
    engine::Ref<engine::GameObject> vfx;

    void update() override;
};

}  // namespace qm
