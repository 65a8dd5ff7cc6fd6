/*
 * Keeps a drop-down and a stored preference in step: loading writes to the control without an
 * event, while a choice made in the control comes back through the listener and is saved.
 */
#include "shell/quality.h"

#include "core/services/user_prefs.h"
#include "engine/game_object.h"

namespace qm {

void Quality::awake() {
    dropDown = getComponent<engine::Dropdown>();
    if (engine::Dropdown* d = dropDown.get())
        listener_ = d->onValueChanged.addListener([this](int v) { onChange(v); });
}

void Quality::onDestroy() {
    // The listener captures this, so it must not outlive the component.
    if (engine::Dropdown* d = dropDown.get(); d && listener_)
        d->onValueChanged.removeListener(listener_);
    listener_ = 0;
}

void Quality::onEnable() {
    load(false);
}

void Quality::start() {
    load(isFirst);
}

void Quality::load(bool reset) {
    if (reset || !UserPrefs::HasKey(kKey)) {
        UserPrefs::SetInt(kKey, kDefault);
        selectedItem = kDefault;
    } else {
        const int stored = UserPrefs::GetInt(kKey, kDefault);
        // A stored 7 or -1 shows 2 here, but the preference itself keeps the old number until the
        // next choice.
        selectedItem = stored >= 0 && stored <= kHighest ? stored : kDefault;
    }
    show(selectedItem);
}

void Quality::show(int value) {
    if (engine::Dropdown* d = dropDown.get())
        d->setValueWithoutNotify(value);
}

void Quality::selectQuality(int value) {
    if (value < 0 || value > kHighest)
        return;
    selectedItem = value;
    UserPrefs::SetInt(kKey, value);
    UserPrefs::Save();
}

}  // namespace qm
