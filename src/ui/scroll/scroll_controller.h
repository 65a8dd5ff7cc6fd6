#pragma once
// Keeps a highlighted entry of a horizontal list in view: the highlight sits under the chosen
// entry's first child, and every AutoFocusSensitivity seconds (starting at once) the list moves
// by at most AutoFocusSensitivity towards entry / (count - 1) until it is there. Entries carry a
// ScrollProxy that hands their selection to the controller. A list of one entry aims at 0.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm::engine {
class ScrollRect;
}

namespace qm {

class ScrollController;

class ScrollProxy : public engine::Component {
  public:
    int itemIndex = 0;
    engine::Ref<ScrollController> scroll;

    void OnSelected();
};

class ScrollController : public engine::Component {
  public:
    int firstSelectedItem = 0;
    int CurrentItem = 0;
    engine::Ref<engine::ScrollRect> ScrollObject;
    engine::Ref<engine::GameObject> HighlightTemplate;
    float AutoFocusSensitivity = 0.15f;

    void start() override;

    void FocusOnItem(int index);
    void FocusOnItem(engine::GameObject* item);
    void FocusOnFirstItem() { FocusOnItem(firstSelectedItem); }
    // One focusing step; true when the list has arrived.
    bool AutoFocus();

    engine::GameObject* effectInstance() const { return effectInstance_.get(); }
    bool focusing() const { return focusTask_.running(); }

  private:
    engine::GameObject* contentObject() const;
    void placeHighlight(int index);
    void startFocusing();

    engine::Ref<engine::GameObject> effectInstance_;
    engine::TaskHandle focusTask_;
};

}  // namespace qm
