/*
 * Keeps each value in a field and, when there is a material, in its shader property too. Setters
 * write both at once.
 */
#include "battle/view/effects/vanish_animator.h"

#include "engine/ui/sprite.h"

namespace qm {

// With a material, a field changed directly shows up here only after the next update().
float VanishAnimator::LerpControl() const {
    return VanishMaterial ? VanishMaterial->getFloat(LERP_PROPERTY) : Lerp;
}

void VanishAnimator::setLerpControl(float value) {
    Lerp = value;
    if (VanishMaterial)
        VanishMaterial->setFloat(LERP_PROPERTY, value);
}

float VanishAnimator::ClipControl() const {
    return VanishMaterial ? VanishMaterial->getFloat(CLIP_PROPERTY) : Clip;
}

void VanishAnimator::setClipControl(float value) {
    Clip = value;
    if (VanishMaterial)
        VanishMaterial->setFloat(CLIP_PROPERTY, value);
}

void VanishAnimator::update() {
    if (!VanishMaterial)
        return;
    VanishMaterial->setFloat(LERP_PROPERTY, Lerp);
    VanishMaterial->setFloat(CLIP_PROPERTY, Clip);
}

}  // namespace qm
