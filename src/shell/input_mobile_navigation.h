#pragma once
// Moves typing on to the next field: each frame the Return key is held while this object's
// field is active, the next field (`nextImput`, spelled so in the templates) takes the focus.
// The engine has one Return key; the keypad's Enter arrives as Return.
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class InputField;
}

class InputMobileNavigation : public engine::Component {
  public:
    engine::InputField* input = nullptr;
    engine::Ref<engine::InputField> nextImput;

    void start() override;
    void update() override;
};

}  // namespace qm
