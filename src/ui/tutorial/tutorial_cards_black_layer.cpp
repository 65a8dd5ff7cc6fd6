/*
 * Registers the layer as the current instance and hides its image; without an image, showLayer
 * does nothing.
 */
#include "ui/tutorial/tutorial_cards_black_layer.h"

#include "engine/game_object.h"

namespace qm {

void TutorialCardsBlackLayer::awake() {
    instance = this;
    showLayer(false);
}

void TutorialCardsBlackLayer::showLayer(bool show) {
    if (engine::GameObject* image = _image.get())
        image->setActive(show);
}

}  // namespace qm
