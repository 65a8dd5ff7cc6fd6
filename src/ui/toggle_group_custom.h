#pragma once
// Custom toggles and their group, like the toolkit's toggle group but able to allow several
// toggles on at once (the realm filters). A toggle turned on (or the last one on, when the
// group does not allow switching off) tells the group, which switches the others off unless it
// allows several. A toggle of another group is refused with a logged error naming toggle and
// group; nothing changes.
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/event_data.h"
#include "engine/ui/ui_event.h"

namespace qm::engine {
class Graphic;
}

namespace qm {

class ToggleGroupCustom;

class ToggleCustom : public engine::Component, public engine::PointerClickHandler {
  public:
    ToggleCustom() = default;
    ToggleCustom(const ToggleCustom&) = default;

    enum class ToggleTransition { None, Fade };
    static constexpr float kFadeTime = 0.1f;

    bool m_IsOn = false;
    ToggleTransition toggleTransition = ToggleTransition::Fade;
    engine::Ref<engine::Graphic> graphic;
    engine::Ref<ToggleGroupCustom> m_Group;
    engine::UiEvent<bool> onValueChanged;

    bool isOn() const { return m_IsOn; }
    void setIsOn(bool value) { set(value, true); }
    void setIsOnWithoutNotify(bool value) { set(value, false); }
    void setGroup(ToggleGroupCustom* group);
    void set(bool value, bool sendCallback);
    void onPointerClick(engine::PointerEventData&) override { setIsOn(!m_IsOn); }

  private:
    void showMark(bool instant);
};

class ToggleGroupCustom : public engine::Component {
  public:
    ToggleGroupCustom() = default;
    ToggleGroupCustom(const ToggleGroupCustom&) = default;

    bool m_AllowSwitchOff = false;
    bool allowMultipleSelection = false;
    std::vector<engine::Ref<ToggleCustom>> m_Toggles;

    bool allowSwitchOff() const { return m_AllowSwitchOff; }
    void setAllowSwitchOff(bool value) { m_AllowSwitchOff = value; }

    void RegisterToggle(ToggleCustom& toggle);
    void UnregisterToggle(ToggleCustom& toggle);
    // False, with the logged error, for a toggle of another group.
    bool NotifyToggleOn(ToggleCustom& toggle);
    bool AnyTogglesOn() const;
    std::vector<ToggleCustom*> ActiveToggles() const;
    const std::vector<engine::Ref<ToggleCustom>>& GetToggles() const { return m_Toggles; }
    void SetAllTogglesOff();
};

}  // namespace qm
