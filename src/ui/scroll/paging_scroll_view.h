#pragma once
// A horizontal paging scroll view: pages (any objects) added and removed at run time sit side by
// side in the scroll view's content, each as wide and tall as the viewport. At rest the view
// shows exactly one page; a drag that ends snaps to the page nearest the content's position (a
// flick of more than `flickVelocity` px/s moves one page in its direction). The current index is
// always within 0 .. pages - 1 (0 without pages); onPageChanged fires with the new index whenever
// it changes, through a snap, goToPage, nextPage or previousPage. Removing pages hands them back
// unparented from the view but not destroyed, and sets the index back to 0. A viewport whose
// width changes re-lays the pages at the next late update. Main thread only.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/ui_event.h"

namespace qm::engine {
class GameObject;
class ScrollRect;
}  // namespace qm::engine

namespace qm {

class PagingScrollView : public engine::Component {
  public:
    static constexpr float kFlickVelocity = 400.f;

    engine::Ref<engine::ScrollRect> scroll;
    float flickVelocity = kFlickVelocity;
    engine::UiEvent<int> onPageChanged;

    void addPage(engine::GameObject& page);
    // The removed pages, in order; the caller destroys them.
    std::vector<engine::GameObject*> removeAllPages();
    int pageCount() const { return static_cast<int>(pages_.size()); }
    int currentPage() const { return current_; }
    engine::GameObject* page(int index) const;
    // An index outside the pages is clamped to them.
    void goToPage(int index);
    void nextPage() { goToPage(current_ + 1); }
    void previousPage() { goToPage(current_ - 1); }

    void awake() override;
    void lateUpdate() override;

  private:
    float pageWidth() const;
    void layout();
    void hold();
    void setCurrent(int index);

    std::vector<engine::Ref<engine::GameObject>> pages_;
    int current_ = 0;
    float laidWidth_ = -1.f;
    bool wasDragging_ = false;
};

}  // namespace qm
