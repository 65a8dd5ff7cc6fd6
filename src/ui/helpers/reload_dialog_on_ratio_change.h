#pragma once
// On a dialog with one layout below an aspect ratio and another above it: when the window's
// ratio crosses the threshold (in either direction) from the ratio the dialog started at, the
// same view type is opened again, forced, through the view manager; once the new dialog is
// complete the listener gets its object and this dialog is destroyed through the view manager.
// The start ratio is kept (the new dialog measures again). Listens to the ratio-change event
// from its first activation to its destruction (UiHooks::addRatioListener).
#include <functional>

#include "engine/component.h"

namespace qm {

namespace engine {
class GameObject;
}

class ReloadDialogOnRatioChange : public engine::Component {
  public:
    float _ratioForReload = 1.7f;
    float _previousRatio = 0.f;
    int _dialogType = -1;

    void addListenerOnReloadDialog(std::function<void(engine::GameObject*)> callback) {
        _onReloadDialog = std::move(callback);
    }
    void checkReloadDialog();
    void reloadDialog();
    // Screen width / height; 0 for a screen without height.
    static float getRatio();

    void start() override;
    void onDestroy() override;

  private:
    std::function<void(engine::GameObject*)> _onReloadDialog;
    int listenerToken_ = 0;
};

}  // namespace qm
