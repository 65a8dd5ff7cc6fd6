#pragma once
// The view that draws one tutorial step beside its anchor: a component on the root of the object
// template "TutorialStepView". The manager owns the sequence; the view only shows, closes and
// says what it shows. Closing fades the view out and then runs the dismissal callback, once.
#include <functional>
#include <memory>

#include "engine/component.h"

namespace qm {

namespace engine {
class CanvasGroup;
class GameObject;
}
class TutorialStep;

class TutorialStepView : public engine::Behaviour {
  public:
    // Shows `step` at `anchor`; `onDismissed` runs once the view has gone after a close.
    virtual void show(std::shared_ptr<TutorialStep> step, engine::GameObject* anchor,
                      std::function<void()> onDismissed) = 0;
    // Replaces the callback the next close ends in.
    virtual void setOnDismissed(std::function<void()> onDismissed) = 0;
    // Forgets the step and starts the fade-out, which ends in the dismissal callback.
    virtual void close() = 0;
    // The step shown, or null.
    virtual std::shared_ptr<TutorialStep> step() const = 0;
    // A text box, a chat bubble or a custom tooltip shows.
    virtual bool isShowingTooltip() const = 0;
};

// A step view's fade of its canvas group, one frame at a time on real time.
enum class StepFade { None, In, Out };
// Moves the group's alpha one frame towards the fade's end over `seconds`; true when a fade-out
// has just reached 0 (the fade is None again then, as after a finished fade-in).
bool stepFade(engine::CanvasGroup& group, StepFade& fade, double seconds);

}  // namespace qm
