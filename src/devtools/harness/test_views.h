#pragma once
// The dialog test harness: an ordered list of fixtures (TestView), one per view type, walked
// from the console ("showdialog T", "showdialogs", "namesdialogs", "nextdialog", Left Control
// with D, W or A). All state is process-wide.
//
// The list holds 67 fixtures sorted by their view type's name, the underscore before every
// letter (ADDED_ITEM first, YES_OR_NO last); every rebuild makes new instances while the
// current fixture keeps its own. `pos` starts at 59, so the first "nextdialog" opens SIGN_UP.
// The harness is idle or waiting: waiting from the moment it moves to another fixture until
// that fixture's dialog has started (0.5 s after it was asked for), and "nextdialog" does
// nothing meanwhile; the next step of the same fixture does not make it wait.
//
// A walk ("showdialogs", saveAllDialogsImages) moves one step every 3 s and ends when it runs
// past the list: then, as after a jump to a type without fixture, finishedShowingDialogs shows
// "Finish showing dialogs", logs in again with the stored token (replacing the fixtures' fake
// data with the server's) and is idle 2 s later. While `saveDialogs` is set each started dialog
// is saved 1 s after it started, under its object's name (Screenshot, JPG 80 unless the tools
// choose otherwise). Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devtools/harness/screenshot.h"
#include "devtools/harness/test_view.h"
#include "shell/view_type.h"

namespace qm {

class TestViews {
  public:
    static inline std::optional<std::vector<std::shared_ptr<TestView>>> _listDialogs;
    static inline int pos = 59;
    static inline std::shared_ptr<TestView> _currentTestView;
    static inline bool waitingForDialog = false;
    static inline bool saveDialogs = false;
    static inline ImageEncode saveEncode = ImageEncode::JPG;
    static inline int saveQuality = 80;

    // What a saving walk did at one step: the file written, or why there is none.
    struct StepReport {
        int index = 0;
        ViewType type = ViewType::NULL_VIEW;
        int step = 1;
        std::string file;
        std::string reason;  // "" when the file was written
    };
    static inline std::function<void(const StepReport&)> onSaved;
    static inline std::function<void()> onWalkEnded;

    // False once it ran past the list (the walk's end); true otherwise, also while waiting.
    static bool showNextDialog();
    static bool showPreviousDialog();
    static bool showDialogAgain();
    static void showDialog(ViewType type);
    static void startShowAllDialogs();
    static void saveAllDialogsImages();
    static std::vector<std::string> getListNamesDialogs();
    static std::vector<std::shared_ptr<TestView>>& getListViews();
    static void checkDataViewsAdded();
    static void finishedShowingDialogs();

    // Why a view type's screen cannot open ("no view defined"), none when it has a row.
    static std::optional<std::string> unavailableReason(ViewType type);
    // Back to the start values (tests).
    static void resetForTests();

  private:
    static void next();
    static bool showCurrentDialog();
    static void onFinishStartDialog();
    static int getPostTestView(ViewType type);
};

// Every fixture class in creation order (some twice), as getListViews makes them.
std::vector<std::shared_ptr<TestView>> createTestViews();

}  // namespace qm
