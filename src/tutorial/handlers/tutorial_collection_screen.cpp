/*
 * Hides the shared black layer before testing the widget, so a step entered after the crafting one
 * clears it; without a layer instance nothing happens.
 */
#include "tutorial/handlers/tutorial_collection_screen.h"

#include "ui/tutorial/tutorial_cards_black_layer.h"

namespace qm {

void TutorialCollectionScreen::onEnterStep(TutorialStep& step) {
    TutorialCardsBlackLayer* layer = TutorialCardsBlackLayer::instance.get();
    if (!layer)
        return;
    layer->showLayer(false);
    if (step.widget == TutorialWidget::COLLECTION_CRAFTING)
        layer->showLayer(true);
}

}  // namespace qm
