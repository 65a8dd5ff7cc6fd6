#pragma once
// What a screen adds to the steps shown on it: how an anchor is found, what happens when a step
// enters and leaves, and how the screen's tutorial ends. The base finds anchors among the widgets
// tagged with TutorialManager::addTutorialWidget and does nothing else; screens with rules of
// their own register a derived handler with the manager.
#include <optional>
#include <string>

#include "tutorial/tutorial_step.h"

namespace qm {

namespace engine {
class GameObject;
}
class TutorialStepView;

class TutorialScreenHandler {
  public:
    virtual ~TutorialScreenHandler() = default;

    virtual void onEnterStep(const TutorialStep& /*step*/) {}
    // The anchor of that kind and reference, or null.
    virtual engine::GameObject* findWidget(TutorialWidget widget,
                                           const std::optional<std::string>& reference);
    virtual void setupStepView(TutorialStepView& /*view*/, const TutorialStep& /*step*/) {}
    virtual void onHideStep(const TutorialStep& /*step*/) {}
    virtual void finishScreen() {}
};

}  // namespace qm
