/*
 * Compares the world height with maxY each update and never switches the object back on.
 */
#include "battle/view/effects/vfx_visible_location.h"

#include "engine/game_object.h"
#include "engine/transform.h"

namespace qm {

void VFXVisibleLocation::update() {
    if (transform().position().y > maxY)
        gameObject().setActive(false);
}

}  // namespace qm
