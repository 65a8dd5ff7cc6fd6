#pragma once
// The one component that runs the guided tutorial: it knows the stored checkpoint, starts a
// checkpoint and its loader, shows one step at a time through the step view and switches the
// tutorial off.
//
// The stored checkpoint is the session's UserTutorialProgression, which the server's status
// replaces; the client writes only its local copy. `active` is true from show() to hide().
// showStep ends, whatever happens to the step (shown and closed, anchor missing, view not
// loadable), in its `onDismiss`, so a sequence of steps always goes on. The step view is made
// once from the template "TutorialStepView"; input is blocked while it loads. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "tutorial/tutorial_check_points.h"
#include "tutorial/tutorial_screen_handler.h"
#include "tutorial/tutorial_step.h"

namespace qm {

class TutorialStepView;
class TutorialWidgetUI;

class TutorialManager : public engine::Behaviour {
  public:
    using Steps = std::vector<std::shared_ptr<TutorialStep>>;

    static constexpr const char* kStepViewTemplate = "TutorialStepView";
    static constexpr const char* kSortingLayer = "TutorialView";

    static inline engine::Ref<TutorialManager> instance;
    static inline bool active = false;

    engine::Ref<TutorialStepView> stepView;
    CheckPoints currentCheckpoint = CheckPoints::Completed;
    std::shared_ptr<TutorialStep> currentStep;
    engine::Ref<engine::GameObject> currentWidget;

    // The live manager, or a new one on a keep-across-loads object "TutorialManager".
    static TutorialManager& obtain();

    // The stored checkpoint; Completed without a record, for a stored 0 and (with one error line
    // per bad value) for a value outside the checkpoints.
    static CheckPoints getUserDataCheckpoint();
    // Writes the local record only, creating it when there is none.
    static void setUserDataCheckPoints(CheckPoints checkpoint);
    static bool isOnFirstTutorial();

    // At start-up: a stored first-time checkpoint starts, as a fresh start.
    void updateCheckpointFromUserData();
    // False, after clearing every played flag, when `checkpoint` is the current one.
    bool startCheckpoint(CheckPoints checkpoint);
    // Starts the hint's feature checkpoint when its first step's checkpoint is above the
    // first-time flow.
    void startHint(std::optional<std::string_view> hint);
    void show();
    void hide();
    // Asks the server to end the first-time flow; on its answer goes back to the main view.
    static void skip();

    void showStep(std::shared_ptr<TutorialStep> step, std::function<void()> onDismiss);
    // Closes the current step when it goes away by this kind of dismissal.
    void dismiss(TutorialDismissType type, std::optional<std::string_view> value = std::nullopt);
    void resetPlayedCheckpoints();

    // The registered handler of the screen, or a new base handler (not kept).
    std::shared_ptr<TutorialScreenHandler> getScreenHandler(TutorialScreen screen);
    void registerScreenHandler(TutorialScreen screen,
                               std::shared_ptr<TutorialScreenHandler> handler);
    engine::GameObject* findCurrentWidget();
    // `onDone` gets the step view, or null when its template could not be made.
    void loadStepView(std::function<void(TutorialStepView*)> onDone);

    // The content list, read once; empty (reported once) when it cannot be read.
    const Steps& getTutorialSteps();
    // Playable steps of the current checkpoint for the event, in content order.
    Steps getStepsForEvent(TutorialScreen screen, TutorialEvent event, int eventTurn,
                           std::string_view eventReference);
    Steps getStepsForHint(std::optional<std::string_view> hint);

    static void selectTutorialChampion();
    bool isShowingStepTooltip() const;
    std::shared_ptr<TutorialStep> getCurrentStep() const;

    // Tags an object that exists only at run time as the anchor of a kind of widget, lifted over
    // the black background while shown; null for a null object.
    static TutorialWidgetUI* addTutorialWidget(engine::GameObject* object, TutorialWidget widget,
                                               bool takeInput);
    // The object of the first active tutorial widget component of that kind, or null.
    static engine::GameObject* findTaggedWidget(TutorialWidget widget);

    void awake() override;
    void onDestroy() override;

  private:
    void finishStep(const std::shared_ptr<TutorialStep>& step,
                    const std::shared_ptr<TutorialScreenHandler>& handler,
                    const std::function<void()>& onDismiss);
    void skipStep(std::function<void()> finish);
    void startTimedDismissal(const std::shared_ptr<TutorialStep>& step);

    std::map<TutorialScreen, std::shared_ptr<TutorialScreenHandler>> screenHandlers_;
    std::optional<Steps> allSteps_;
    std::vector<std::function<void(TutorialStepView*)>> waitingForView_;
};

}  // namespace qm
