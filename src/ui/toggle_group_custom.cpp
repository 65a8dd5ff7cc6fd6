/*
 * Keeps a toggle's state, its mark and its group in step. Every change goes through
 * ToggleCustom::set, which may call the group's NotifyToggleOn, and that calls back into set for
 * the other members. The nested calls end because set returns at once when the value does not
 * change.
 */
#include "ui/toggle_group_custom.h"

#include <algorithm>

#include "core/services/logger.h"
#include "engine/game_object.h"
#include "engine/ui/graphic.h"

namespace qm {

// Leaves the old group before joining the new one, so the toggle is not listed in both. Null just
// leaves.
void ToggleCustom::setGroup(ToggleGroupCustom* group) {
    if (ToggleGroupCustom* old = m_Group.get())
        old->UnregisterToggle(*this);
    m_Group = group;
    if (group)
        group->RegisterToggle(*this);
}

void ToggleCustom::set(bool value, bool sendCallback) {
    if (value == m_IsOn)
        return;
    // Stored before the group is told: the members switched off in turn then find a toggle on
    // through AnyTogglesOn and stay off.
    m_IsOn = value;
    ToggleGroupCustom* group = m_Group.get();
    // Switching off the last toggle of a group that forbids it puts the value back to true, and
    // listeners then receive true. An inactive or disabled toggle skips the group's rules.
    if (group && isActiveAndEnabled() &&
        (m_IsOn || (!group->AnyTogglesOn() && !group->allowSwitchOff()))) {
        m_IsOn = true;
        group->NotifyToggleOn(*this);
    }
    showMark(toggleTransition == ToggleTransition::None);
    if (sendCallback)
        onValueChanged.invoke(m_IsOn);
}

void ToggleCustom::showMark(bool instant) {
    if (engine::Graphic* mark = graphic.get())
        mark->crossFadeAlpha(m_IsOn ? 1.f : 0.f, instant ? 0.f : kFadeTime, true);
}

void ToggleGroupCustom::RegisterToggle(ToggleCustom& toggle) {
    if (std::find(m_Toggles.begin(), m_Toggles.end(), &toggle) == m_Toggles.end())
        m_Toggles.emplace_back(&toggle);
}

void ToggleGroupCustom::UnregisterToggle(ToggleCustom& toggle) {
    std::erase_if(m_Toggles, [&](const engine::Ref<ToggleCustom>& t) { return t == &toggle; });
}

bool ToggleGroupCustom::NotifyToggleOn(ToggleCustom& toggle) {
    const bool member =
        std::find(m_Toggles.begin(), m_Toggles.end(), &toggle) != m_Toggles.end();
    if (!member) {
        Logger::error("ToggleGroupCustom", "Toggle {0} is not part of ToggleGroup {1}",
                      toggle.gameObject().path(), gameObject().path());
        return false;
    }
    if (allowMultipleSelection)
        return true;
    // A copy: switching a toggle off may change the list.
    const auto toggles = m_Toggles;
    for (const auto& t : toggles)
        if (ToggleCustom* other = t.get(); other && other != &toggle)
            other->setIsOn(false);
    return true;
}

bool ToggleGroupCustom::AnyTogglesOn() const {
    return std::any_of(m_Toggles.begin(), m_Toggles.end(),
                       [](const engine::Ref<ToggleCustom>& t) { return t && t->isOn(); });
}

std::vector<ToggleCustom*> ToggleGroupCustom::ActiveToggles() const {
    std::vector<ToggleCustom*> on;
    for (const auto& t : m_Toggles)
        if (ToggleCustom* toggle = t.get(); toggle && toggle->isOn())
            on.push_back(toggle);
    return on;
}

void ToggleGroupCustom::SetAllTogglesOff() {
    const bool before = m_AllowSwitchOff;
    // Switching off is allowed for the length of the loop, as the last toggle would otherwise turn
    // itself back on. The group's own setting returns afterwards.
    m_AllowSwitchOff = true;
    const auto toggles = m_Toggles;
    for (const auto& t : toggles)
        if (ToggleCustom* toggle = t.get())
            toggle->setIsOn(false);
    m_AllowSwitchOff = before;
}

}  // namespace qm
