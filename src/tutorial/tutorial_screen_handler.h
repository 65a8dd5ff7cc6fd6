#pragma once
// What a screen adds to the steps shown on it: how an anchor is found, what happens when a step
// enters and leaves, on which drawing layer the step view sits and how the screen's tutorial
// ends. The base finds anchors among the active tutorial widget components and does nothing
// else; screens with rules of their own register a derived handler with the manager. Handlers
// keep no state.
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
    static constexpr const char* kLayer = "TutorialView";

    virtual ~TutorialScreenHandler() = default;

    // The anchor of that kind and reference, or null.
    virtual engine::GameObject* findWidget(TutorialWidget widget,
                                           const std::optional<std::string>& reference);
    // The step may be changed in place; the change stays on the cached record.
    virtual void onEnterStep(TutorialStep& /*step*/) {}
    virtual void onHideStep(const TutorialStep& /*step*/) {}
    virtual std::string getLayerName() const { return kLayer; }
    virtual int getLayerSortingOrder() const { return 0; }
    virtual void finishScreen() {}

    // Puts the step view on this screen's drawing layer and order.
    void setupStepView(TutorialStepView& view, const TutorialStep& step);
};

}  // namespace qm
