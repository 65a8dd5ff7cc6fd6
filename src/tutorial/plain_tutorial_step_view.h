#pragma once
// The plain step view of the sample asset set ("TutorialStepView"): the step's text and an OK
// button in a small panel, faded in and out over kFadeSeconds of real time. The OK button closes
// CLICK steps whatever their dismissal value; a TIME_SECONDS step shows no button. A view
// disabled while it fades out ends the fade at once, so the dismissal callback always runs.
#include <functional>
#include <memory>

#include "engine/object.h"
#include "tutorial/tutorial_step_view.h"

namespace qm {

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

class PlainTutorialStepView : public TutorialStepView {
  public:
    static constexpr double kFadeSeconds = 0.1;

    engine::Ref<engine::Text> text;
    engine::Ref<engine::Button> okButton;

    void show(std::shared_ptr<TutorialStep> step, engine::GameObject* anchor,
              std::function<void()> onDismissed) override;
    void setOnDismissed(std::function<void()> onDismissed) override {
        onDismissed_ = std::move(onDismissed);
    }
    void close() override;
    std::shared_ptr<TutorialStep> step() const override { return step_; }
    bool isShowingTooltip() const override;

    void awake() override;
    void update() override;
    void onDisable() override;

  private:
    void endFadeOut();
    engine::CanvasGroup* group();

    std::shared_ptr<TutorialStep> step_;
    std::function<void()> onDismissed_;
    StepFade fade_ = StepFade::None;
    bool showingText_ = false;
};

// Registers the template "TutorialStepView" with the current engine.
void registerTutorialTemplates();

}  // namespace qm
