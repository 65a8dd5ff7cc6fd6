/*
 * Passes a clip name to the UI's sound hook, and does nothing when no hook is set.
 */
#include "collection/view/collection_sounds.h"

#include "ui/ui_hooks.h"

namespace qm {

void CollectionSounds::play(const std::string& clip) {
    if (auto& hook = UiHooks::current().playSfx)
        hook(clip, "UI_GAME");
}

}  // namespace qm
