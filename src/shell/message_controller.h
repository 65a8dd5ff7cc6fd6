#pragma once
// The logic of the message and yes-or-no popups: title, message, option buttons, the close
// cross with its click-outside area, and an optional cost line.
//
// The rule every caller relies on: an option button's action runs when the popup object is
// destroyed (after its exit, or when the view manager destroys popups at once), never at the
// click; and the last action given to the popup runs however it goes, unless
// disableCallOnRemove() dropped it. Nothing recorded runs while the application quits.
//
// Keys: before its first frame, with a menuController, Escape and Return go into that
// controller's key map (replacing its creation-time Escape); without one they are read every
// frame unless closing is disabled. Escape fires the second of two option buttons (shown or not)
// or the only one of one, nothing otherwise; Return fires the first. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/input.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Button;
class Text;
}  // namespace engine
class MenuController;

class MessageController : public engine::Component {
  public:
    using Action = std::function<void()>;

    engine::Ref<MenuController> menuController;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> Message;
    engine::Ref<engine::GameObject> goldCost;
    engine::Ref<engine::Text> cost;
    std::vector<engine::Ref<engine::Button>> OptionsButton;
    engine::Ref<engine::GameObject> _closeButton;
    bool _disableClose = false;
    Action _onExitCall;
    engine::Ref<engine::Button> crossButton;
    engine::Ref<engine::GameObject> exitOnClickObject;

    void SetButton(int index, bool enabled, const std::string& text, Action callback);
    void onCallBack(Action callback);
    void onExit();
    void hide() { onExit(); }
    void onClickCrossButton() { onExit(); }
    void disableCallOnRemove() { _onExitCall = nullptr; }
    void show(const std::string& title, const std::string& message);
    void showButtons(bool show);
    void showCost(const std::string& text);
    void setDisableClose();
    void setDisableCloseForTime(float seconds);
    void disableCloseCrossButton();
    void setCloseCrossButton();
    void onEnterKeyPressed(engine::KeyCode key);
    void onEscapeKeyPressed(engine::KeyCode key);
    void onClickBackground();

    // The first text label under a button (its caption), or null.
    static engine::Text* labelOf(engine::Button* button);

    void start() override;
    void update() override;
    void onDestroy() override;

  private:
    void click(std::size_t index);
};

}  // namespace qm
