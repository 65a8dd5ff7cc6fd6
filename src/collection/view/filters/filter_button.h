#pragma once
// The collection's filter button: opens the filter popup through the card book and shows the
// active image exactly while the book's filters are off their defaults (the realm filter never
// counts; with `excludeBottomFilters` neither do the mana and text filters). It follows
// "CHANGED_FILTER_BOOK" and "CLOSED_FILTER_BOOK_DIALOG".
#include <any>
#include <memory>

#include "core/services/notification_manager.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Image;
struct Sprite;
}  // namespace engine
class CardsBookUI;

class FilterButton : public engine::Component {
  public:
    engine::Ref<CardsBookUI> cardBookUI;
    std::shared_ptr<engine::Sprite> activeFilterImage, disabledFilterImage;
    engine::Ref<engine::Image> background;
    bool excludeBottomFilters = false;
    bool active = false;

    void updateState();
    void setActiveFilter(bool on, bool force);
    void onClick();

    void start() override;
    void onDestroy() override;

    void onFilterEvent(const std::any&) { updateState(); }

  private:
    NotificationCallback observer();
    bool shown_ = false;
};

}  // namespace qm
