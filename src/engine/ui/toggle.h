#pragma once
// A toggle and the group that keeps at most one of its toggles on (exactly one unless
// allowSwitchOff). Turning a grouped toggle on turns the others off first, each reporting it,
// then reports itself. The only toggle on in a group without switch-off stays on when
// clicked, and reports nothing.
#include <vector>

#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace qm::engine {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler, public SubmitHandler {
  public:
    // Shown (alpha 1) while on, hidden (alpha 0) while off.
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool value) { set(value, true); }
    void setIsOnWithoutNotify(bool value) { set(value, false); }
    ToggleGroup* group() const { return group_.get(); }
    void setGroup(ToggleGroup* group);

    void onPointerClick(PointerEventData& e) override;
    void onSubmit(BaseEventData& e) override;
    void onEnable() override;
    void onDisable() override;

  private:
    friend class ToggleGroup;
    void set(bool value, bool notify);
    void showState();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

class ToggleGroup : public UIBehaviour {
  public:
    bool allowSwitchOff = false;

    bool anyTogglesOn() const;
    std::vector<Toggle*> activeToggles() const;
    void setAllTogglesOff(bool notify = true);

  private:
    friend class Toggle;
    void add(Toggle& t);
    void remove(Toggle& t);
    void notifyToggleOn(Toggle& on, bool notify);

    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace qm::engine
