/*
 * Keeps the on state of toggles consistent with their groups. Changes to a single toggle go
 * through Toggle::set, which checks whether the group allows it, has the group turn the others
 * off, then updates the graphic and tells the listeners. The group writes isOn_ of its members
 * directly, so turning them off does not run set's check again. A toggle is listed in its group
 * only while enabled: onEnable adds it and onDisable removes it.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

namespace qm::engine {

void Toggle::setGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get())
        old->remove(*this);
    group_ = Ref<ToggleGroup>(group);
    // A disabled toggle just stores the group, and onEnable adds it later. One that joins while on
    // turns the others off.
    if (group && isActiveAndEnabled()) {
        group->add(*this);
        if (isOn_)
            group->notifyToggleOn(*this, true);
    }
}

void Toggle::set(bool value, bool notify) {
    if (value == isOn_) {
        // An unchanged value tells no listener but still refreshes the graphic, which may have
        // been linked since the last change.
        showState();
        return;
    }
    ToggleGroup* g = group_.get();
    const bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
    // The last toggle on in a group that must keep one stays on.
    if (grouped && !value && !g->allowSwitchOff) {
        // If this is the only toggle on, the list holds nothing else, and the call returns before
        // any state changes.
        bool another = false;
        for (Toggle* t : g->activeToggles())
            another = another || t != this;
        if (!another)
            return;
    }
    // Written before the group is told, so listeners of the toggles being turned off already see
    // this one on.
    isOn_ = value;
    if (grouped && value)
        g->notifyToggleOn(*this, notify);
    showState();
    if (notify)
        onValueChanged.invoke(isOn_);
}

void Toggle::showState() {
    if (Graphic* g = graphic.get())
        g->crossFadeAlpha(isOn_ ? 1.f : 0.f, 0.f, true);
}

void Toggle::onPointerClick(PointerEventData& e) {
    if (e.button == InputButton::Left && isInteractable())
        setIsOn(!isOn_);
}

void Toggle::onSubmit(BaseEventData&) {
    if (isInteractable())
        setIsOn(!isOn_);
}

void Toggle::onEnable() {
    if (ToggleGroup* g = group_.get())
        g->add(*this);
    showState();
}

void Toggle::onDisable() {
    Selectable::onDisable();
    if (ToggleGroup* g = group_.get())
        g->remove(*this);
}

void ToggleGroup::add(Toggle& t) {
    for (const auto& r : toggles_)
        if (r.get() == &t)
            return;
    toggles_.emplace_back(&t);
}

void ToggleGroup::remove(Toggle& t) {
    // Also drops references whose toggle no longer exists.
    std::erase_if(toggles_, [&t](const Ref<Toggle>& r) { return !r || r.get() == &t; });
}

void ToggleGroup::notifyToggleOn(Toggle& on, bool notify) {
    // Goes by index and reads the size again each pass, since a listener may change toggles_ and
    // invalidate iterators.
    for (std::size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* t = toggles_[i].get();
        if (t && t != &on && t->isOn_) {
            t->isOn_ = false;
            t->showState();
            if (notify)
                t->onValueChanged.invoke(false);
        }
    }
}

bool ToggleGroup::anyTogglesOn() const {
    return !activeToggles().empty();
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
    std::vector<Toggle*> out;
    for (const auto& r : toggles_)
        if (Toggle* t = r.get(); t && t->isOn_)
            out.push_back(t);
    return out;
}

// Does not look at allowSwitchOff, so the group can end with none on.
void ToggleGroup::setAllTogglesOff(bool notify) {
    for (std::size_t i = 0; i < toggles_.size(); ++i)
        if (Toggle* t = toggles_[i].get(); t && t->isOn_) {
            t->isOn_ = false;
            t->showState();
            if (notify)
                t->onValueChanged.invoke(false);
        }
}

}  // namespace qm::engine
