#pragma once
// The small click components screens are wired from: closing the screen or the top popup,
// right-click and pointer clicks, a labelled callback button, a view opener, header panels,
// the "new" badge, hover hiding, a button with a highlight image, and a read-only text field.
// Each does what its line says and nothing when a wired part is missing.
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/event_data.h"
#include "engine/ui/ui_event.h"

namespace qm::engine {
class Button;
class Image;
class InputField;
class Text;
}  // namespace qm::engine

namespace qm {

// Closes the screen that holds its object (with its exit animation) on its button's click.
class CloseButton : public engine::Component {
  public:
    engine::Ref<engine::GameObject> _menuController;  // the screen object
    void awake() override;
};

// A click (with the on-screen keyboard hidden) closes the top popup, if any.
class ExitPopupOnClick : public engine::Component, public engine::PointerClickHandler {
  public:
    void onPointerClick(engine::PointerEventData& e) override;
};

// Closes its screen once the mouse has moved further than allowed from where it started.
class ExitPopupOnMouseMove : public engine::Component {
  public:
    engine::Vector3 _startMousePos{};
    engine::Vector3 _mouseMoveDistance{};
    engine::Ref<engine::GameObject> _menuController;  // the screen object; its own when unset
    void start() override;
    void update() override;

  private:
    bool exited_ = false;
};

// A right click counts as a click of the object's button.
class RightClickButton : public engine::Component, public engine::PointerClickHandler {
  public:
    void onPointerClick(engine::PointerEventData& e) override;
};

class OnClickAction : public engine::Component, public engine::PointerClickHandler {
  public:
    engine::UiEvent<> _onClick;
    void onPointerClick(engine::PointerEventData&) override { _onClick.invoke(); }
};

class GenericButton : public engine::Component {
  public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> label;
    std::function<void()> callback;
    void setup(const std::string& text, std::function<void()> onClick);
    void onClick() {
        if (callback)
            callback();
    }
};

// Opens the view `type` (a view table value).
class ButtonType : public engine::Component {
  public:
    int type = 0;
    void onClickChangeType();
};

// Hides the header's panels, then shows its own.
class MenuCheckButton : public engine::Component {
  public:
    engine::Ref<engine::GameObject> _panel;
    void onClick();
};

class NewIcon : public engine::Component {
  public:
    engine::Ref<engine::GameObject> newIcon;
    void showIcon(bool show) {
        if (engine::GameObject* icon = newIcon.get())
            icon->setActive(show);
    }
};

class DisableOnMouseOver : public engine::Component,
                           public engine::PointerEnterHandler,
                           public engine::PointerExitHandler {
  public:
    engine::Ref<engine::GameObject> _object;
    void onPointerEnter(engine::PointerEventData&) override { setShown(false); }
    void onPointerExit(engine::PointerEventData&) override { setShown(true); }

  private:
    void setShown(bool shown) {
        if (engine::GameObject* o = _object.get())
            o->setActive(shown);
    }
};

class MouseOverImage : public engine::Component {
  public:
    engine::Ref<engine::Image> icon;
    bool pointerInside = false;
};

class ButtonWithHighlight : public engine::Component {
  public:
    engine::Ref<engine::Image> _highlight;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _text;
    // The text id a language change translates again (empty: a plain text).
    std::string _textLocalization;

    void setInteractable(bool value);
    void setHighlightActive(bool value);
    void setText(const std::string& value);
    void setTextKey(const std::string& key);
};

// A selectable, unchangeable text: every edit of its field puts the text back.
class TextSelectabl : public engine::Component {
  public:
    std::string text;
    engine::Ref<engine::InputField> field;
    void start() override;
};

}  // namespace qm
