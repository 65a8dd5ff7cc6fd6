#pragma once
// One fixture of the dialog test harness (TestViews): the view or popup it opens and the fake
// data it puts in place before and after each opening. A fixture has max(before, after) steps,
// an absent list counting 0, at least one; empty entries count as steps.
//
// One step (testShow, then the task testShowDelayed on the session object): the removable
// popups close and MAIN opens; once MAIN is ready the step number goes up, the before-action
// runs, `_timeBeforeShow` passes (0: the next frame), the popups close again and the dialog is
// asked for; 0.5 s after that request `_onStaredDialog` runs, whether or not the dialog exists
// by then. Once the view manager hands the dialog over it is kept in `_dialog`, the
// after-action runs and a toast "<object name>  <VIEWTYPE>" shows at (0, 500, 0).
//
// Fixtures are shared: a task or callback of a step keeps its fixture alive. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/task.h"
#include "shell/view_type.h"

namespace qm {

class MenuController;

class TestView : public std::enable_shared_from_this<TestView> {
  public:
    using Action = std::function<void()>;
    using OnDialog = std::function<void(MenuController*)>;

    explicit TestView(ViewType type) : viewType_(type) {}
    virtual ~TestView() = default;

    ViewType viewType() const { return viewType_; }
    void setViewType(ViewType type) { viewType_ = type; }

    virtual void beforeShow();
    virtual void afterShow();
    virtual engine::Task testShowDelayed();
    // Whether a step follows the current one.
    virtual bool isTesting() const;
    // Closes a modal dialog with its exit animation, then runs `onFinish`; a full view (or no
    // dialog) runs it at once; an absent callback does nothing.
    virtual void doneTestShow(Action onFinish);

    void testShow(Action onStaredDialog);
    // The dialog object's name, "dialog" when there is none.
    std::string getNameDialog() const;

    int part() const { return _part; }
    int stepCount() const;
    engine::GameObject* dialog() const { return _dialog.get(); }
    // The fixture's class name, as the harness lists it.
    virtual const char* className() const = 0;

  protected:
    virtual void showDialog(OnDialog onComplete);
    // The completion of a step's open (step 7 of the header's order).
    void onDialogShown(MenuController* controller);

    engine::Ref<engine::GameObject> _dialog;
    int _part = -1;
    std::optional<std::vector<Action>> _beforeShowParts;
    std::optional<std::vector<Action>> _afterShowParts;
    float _timeBeforeShow = 0.f;
    Action _onStaredDialog;

  private:
    ViewType viewType_;
};

}  // namespace qm
