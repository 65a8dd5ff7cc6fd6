#pragma once
// The off look of a button that cannot be pressed: not interactable and grey (a grey-scale
// sprite effect on the button's object). One rule for the craft and break buttons, the mass
// break button, the deck list's create button and the play button of the deck choice.
namespace qm {

namespace engine {
class Button;
}

struct ButtonLook {
    static void setEnabled(engine::Button& button, bool enabled);
};

}  // namespace qm
