#pragma once
// The row of mana toggles (in the filter popup or under the book): child i is the toggle of
// mana bucket i (the last, 8, for 8 and more). A toggle's change sets its bucket in the book's
// filter set, posts "CHANGED_FILTER_BOOK" and, with `apllyFilterOnClick`, rebuilds the book at
// the end of the frame: several changes in one frame give one rebuild. Whether one bucket or
// several may be on is the toggle group's setting.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

namespace engine {
class Toggle;
class ToggleGroup;
}  // namespace engine
class CardFilterMana;
class CardsBookUI;

class ManaFilterUI : public engine::Component {
  public:
    engine::Ref<CardsBookUI> cardsBookUI;
    bool apllyFilterOnClick = true;
    engine::Ref<engine::ToggleGroup> toggleGroup;
    std::vector<engine::Ref<engine::Toggle>> toggles;
    engine::TaskHandle updatingBookRoutine;

    void init(CardsBookUI& book);
    // The set's mana filter, made when missing; none without a book.
    std::shared_ptr<CardFilterMana> getFilter();
    void updateFilters();
    void clickedToggle(bool on, int bucket);

    void start() override;
};

}  // namespace qm
