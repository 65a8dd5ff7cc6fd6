#pragma once
// A simple popup closed by Escape, Return or its close button: the close callback runs, then the
// controller's exit plays when it animates, else the object goes at once. The connectivity popup
// stands on it. GenericPopupLoginScreen: a panel of the login screens that Return or Escape
// hides. Main thread only.
#include <functional>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace qm {

class MenuController;

class GenericPopup : public engine::Component {
  public:
    engine::Ref<MenuController> menuController;
    std::function<void()> onCloseCallback;

    void setCloseCallback(std::function<void()> action) { onCloseCallback = std::move(action); }
    void onClickClose();
    void addKeyListeners();

    void start() override { addKeyListeners(); }
};

class GenericPopupLoginScreen : public engine::Component {
  public:
    void onClickClose() { gameObject().setActive(false); }
    void update() override;
};

}  // namespace qm
