#pragma once
// Buttons driven by keys, polled every frame on the key released in that frame: ButtonKeyAction
// flips its toggle when that toggle holds the selection (unless `noToggle`), else clicks the
// button of its object; IsEnnableButton only clicks. ConfirmationScript answers a shown box:
// Return continues, Escape goes back, each hiding the box before its handler.
#include <functional>

#include "engine/component.h"
#include "engine/input.h"
#include "engine/object.h"

namespace qm::engine {
class Toggle;
}

namespace qm {

class ButtonKeyAction : public engine::Component {
  public:
    ButtonKeyAction() = default;
    ButtonKeyAction(const ButtonKeyAction&) = default;

    engine::KeyCode _key = engine::KeyCode::Return;
    engine::Ref<engine::Toggle> toggle;
    bool noToggle = false;
    bool isDesable = false;

    void update() override;
};

class IsEnnableButton : public engine::Component {
  public:
    IsEnnableButton() = default;
    IsEnnableButton(const IsEnnableButton&) = default;

    engine::KeyCode _key = engine::KeyCode::Return;
    bool isDesable = false;

    void update() override;
};

class ConfirmationScript : public engine::Component {
  public:
    ConfirmationScript() = default;
    ConfirmationScript(const ConfirmationScript&) = default;

    std::function<void()> continueHandler;
    std::function<void()> goBackHandler;

    void show(std::function<void()> onContinue, std::function<void()> onGoBack);
    void OnClikContinue();
    void OnClickGoBack();
    void update() override;
};

}  // namespace qm
