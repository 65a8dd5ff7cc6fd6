#pragma once
// The error popup: a fixed object of the scene, activated in place. While it shows, game time
// stands still (time scale 0), so every scaled wait, the toast's fade included, waits for it.
// Each button shows exactly when its text is given; a click closes the popup (time scale 1),
// then runs the button's action. Details are kept whole (the copy button copies them all) and
// shown cut to MAX_LENGTH_DETAILS characters, never inside a character. ErrorMessageUI is an
// inline error line of a screen. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Button;
class Text;
class Toggle;
}  // namespace engine
class ErrorAction;

class ErrorController : public engine::Component {
  public:
    int MAX_LENGTH_DETAILS = 1000;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> message;
    engine::Ref<engine::GameObject> detailsContent;
    engine::Ref<engine::Text> textDetails;
    engine::Ref<engine::Toggle> detailsToggle;
    engine::Ref<engine::Button> button1;
    engine::Ref<engine::Button> button2;
    std::function<void()> _actionButton1;
    std::function<void()> _actionButton2;
    std::string _details;
    engine::Ref<engine::Button> buttonCopyToClipboard;

    void show(const std::string& aTitle, const std::string& aBody, const std::string& aDetails,
              const ErrorAction& action);
    void close();
    void onClickButton1();
    void onClickButton2();
    void detailsValueChanged(bool on);
    void clickCopyToClipboard();
    bool isShowing() const { return gameObject().activeSelf(); }

    void awake() override;

  private:
    bool wired_ = false;
};

class ErrorMessageUI : public engine::Component {
  public:
    engine::Ref<engine::Text> _text;
    void show(const std::string& text);
};

}  // namespace qm
