/*
 * Switches a button between pressable and greyed out; the effect component is reused, so repeated
 * calls do not stack effects.
 */
#include "collection/view/button_look.h"

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite_effect.h"

namespace qm {

void ButtonLook::setEnabled(engine::Button& button, bool enabled) {
    button.interactable = enabled;
    auto* grey = button.gameObject().getOrAddComponent<engine::SpriteEffect>();
    grey->kind = engine::SpriteEffect::Kind::Greyscale;
    grey->strength = 0.7f;
    grey->setEnabled(!enabled);
}

}  // namespace qm
