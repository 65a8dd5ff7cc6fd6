/*
 * Compares the ratio at start with the current one on each ratio event and, when the threshold
 * lies between them, has the dialog's type opened again and this dialog destroyed from the
 * callback. listenerToken_ links the registration in start to its removal in onDestroy.
 */
#include "ui/helpers/reload_dialog_on_ratio_change.h"

#include "engine/game_object.h"
#include "ui/helpers/menu_resolution_tools.h"
#include "ui/ui_hooks.h"

namespace qm {

float ReloadDialogOnRatioChange::getRatio() {
    return MenuResolutionTools::aspect();
}

void ReloadDialogOnRatioChange::start() {
    _previousRatio = getRatio();
    _dialogType = UiHooks::current().dialogViewType(&gameObject());
    // The listener holds a Ref, not a bare this, so it does nothing once the component is gone.
    engine::Ref<ReloadDialogOnRatioChange> self(this);
    listenerToken_ = UiHooks::current().addRatioListener([self] {
        if (ReloadDialogOnRatioChange* me = self.get())
            me->checkReloadDialog();
    });
}

void ReloadDialogOnRatioChange::onDestroy() {
    // 0 means nothing is registered, as when start never ran.
    if (listenerToken_ != 0)
        UiHooks::current().removeRatioListener(listenerToken_);
    listenerToken_ = 0;
}

void ReloadDialogOnRatioChange::checkReloadDialog() {
    const float r = getRatio();
    // Strict on both sides: with 1.7 as the threshold, going from 1.78 to 1.33 reloads, while 1.78
    // to 1.75 does not.
    const bool downwards = _previousRatio > _ratioForReload && _ratioForReload > r;
    const bool upwards = _ratioForReload > _previousRatio && r > _ratioForReload;
    if (downwards || upwards)
        reloadDialog();
}

void ReloadDialogOnRatioChange::reloadDialog() {
    engine::Ref<engine::GameObject> self(&gameObject());
    // Copied, so the callback does not depend on this component still existing.
    auto onReload = _onReloadDialog;
    UiHooks::current().goToDialogForced(_dialogType, [self, onReload](engine::GameObject* dialog) {
        if (onReload && dialog)
            onReload(dialog);
        if (engine::GameObject* old = self.get())
            UiHooks::current().destroyDialog(old);
    });
}

}  // namespace qm
