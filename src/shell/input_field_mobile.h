#pragma once
// Completes a text field of the account screens on phones: a submit (or end of edit, or the
// template's submit()) after the text changed moves the focus to the next field, once, and while the field is edited it is the one
// the keyboard slide keeps in view. The next field is chosen by the screen's navigation
// (MobileFieldNavigation among the parents; the account screens implement it); without one
// nothing moves. Desktop platforms never move the focus. Main thread only.
#include "engine/component.h"

namespace qm {

namespace engine {
class InputField;
}
class SlideOnOpenKeyboard;

// What a screen of fields offers for moving the focus on from one of them.
class MobileFieldNavigation : public engine::Component {
  public:
    virtual void nextFieldOnMobile(engine::InputField& from) = 0;
};

class InputFieldMobile : public engine::Component {
  public:
    SlideOnOpenKeyboard* slideScreen = nullptr;
    engine::InputField* inputField = nullptr;
    MobileFieldNavigation* _accountController = nullptr;
    bool _lastSubmitedValueChanged = false;

    void start() override;
    void update() override;

    void select();
    bool isPassword() const;
    // Bound in templates: moves on when the text changed since the last submit.
    void submit();

  private:
    void onSubmit();
    void nextField();
};

}  // namespace qm
