#pragma once
// A simple popup closed by Escape, Return or its close button: the close callback runs, then the
// controller's exit plays when it animates, else the object goes at once. The connectivity popup
// stands on it. GenericPopupLoginScreen: a panel of the login screens that Return or Escape
// hides. ModalVisible: a legacy panel shown and hidden by hand. Main thread only.
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Text;
}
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

// A legacy panel: its modal object shown or hidden, with a text; the flags are kept, not read.
class ModalVisible : public engine::Component {
  public:
    engine::Ref<engine::GameObject> modal;
    engine::Ref<engine::Text> textoModal;
    bool cancel = false;
    bool isQuestInit = false;
    bool setResolution = false;

    void setText(const std::string& text);
    void showModal() {
        if (modal)
            modal->setActive(true);
    }
    void closeModal() {
        if (modal)
            modal->setActive(false);
    }
};

class GenericPopupLoginScreen : public engine::Component {
  public:
    void onClickClose() { gameObject().setActive(false); }
    void update() override;
};

}  // namespace qm
