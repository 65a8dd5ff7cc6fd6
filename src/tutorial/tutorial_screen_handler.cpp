/*
 * Finds a step's anchor by widget kind alone and sets the step view's canvas to the layer and
 * order given by the virtual getters, which derived handlers may override.
 */
#include "tutorial/tutorial_screen_handler.h"

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_step_view.h"

namespace qm {

engine::GameObject* TutorialScreenHandler::findWidget(TutorialWidget widget,
                                                      const std::optional<std::string>&) {
    return TutorialManager::findTaggedWidget(widget);
}

void TutorialScreenHandler::setupStepView(TutorialStepView& view, const TutorialStep&) {
    // A canvas already there is reused, so repeated calls add no second one.
    auto* canvas = view.gameObject().getOrAddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->setSortingLayerName(getLayerName());
    canvas->sortingOrder = getLayerSortingOrder();
}

}  // namespace qm
