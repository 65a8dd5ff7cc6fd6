/*
 * Moves through the sorted fixtures and, on request, saves a picture of each started dialog.
 * showNextDialog is the hub: it gives the current fixture its next step, or closes it and lets
 * next() raise pos and showCurrentDialog start the fixture found there or finish. A started
 * fixture calls back onFinishStartDialog, which clears waitingForDialog and may queue a save. The
 * walk task repeats showNextDialog and holds while that flag is set, so the finishing route has to
 * clear it too.
 */
#include "devtools/harness/test_views.h"

#include <algorithm>
#include <map>

#include "devtools/console/console_log.h"
#include "devtools/harness/session_tasks.h"
#include "engine/task.h"
#include "net/game_session.h"
#include "shell/define_views.h"
#include "shell/toast_text.h"

namespace qm {
namespace {

constexpr double kBetweenSteps = 3.0;
constexpr double kSaveAfter = 1.0;
constexpr double kIdleAfterFinish = 2.0;

// The underscore sorts before every letter and digit; letters without case.
int sortRank(char c) {
    // In ASCII '_' (95) comes after 'Z' (90). Ranking it -1 puts REWARD_ITEM before
    // REWARDS_FLY_ANIM, since '_' then loses to 'S'.
    if (c == '_')
        return -1;
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : static_cast<unsigned char>(c);
}

bool sortsBefore(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return sortRank(x) < sortRank(y); });
}

engine::TaskHandle& walkTask() {
    static engine::TaskHandle handle;
    return handle;
}

void startWalk(bool saving) {
    // One handle serves all walks: stopping the old task first keeps two walks from moving pos
    // together.
    walkTask().stop();
    walkTask() = devtoolsTaskHost().startTask([saving]() -> engine::Task {
        while (TestViews::showNextDialog()) {
            co_await engine::seconds(kBetweenSteps);
            while (TestViews::waitingForDialog)
                co_await engine::endOfFrame();
        }
        if (saving)
            TestViews::saveDialogs = false;
        if (TestViews::onWalkEnded)
            TestViews::onWalkEnded();
    });
}

}  // namespace

std::vector<std::shared_ptr<TestView>>& TestViews::getListViews() {
    std::vector<std::shared_ptr<TestView>> list;
    for (auto& view : createTestViews()) {
        const ViewType type = view->viewType();
        // The first fixture of a type wins, so the creation order decides which duplicate
        // survives.
        if (std::none_of(list.begin(), list.end(),
                         [type](const auto& kept) { return kept->viewType() == type; }))
            list.push_back(std::move(view));
    }
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return sortsBefore(viewTypeName(a->viewType()), viewTypeName(b->viewType()));
    });
    // Replaces the whole list, so references to the old vector now see new fixtures, whose steps
    // start from the beginning.
    _listDialogs = std::move(list);
    return *_listDialogs;
}

std::vector<std::string> TestViews::getListNamesDialogs() {
    if (!_listDialogs)
        getListViews();
    std::vector<std::string> names;
    for (const auto& view : *_listDialogs)
        names.emplace_back(viewTypeName(view->viewType()));
    return names;
}

void TestViews::checkDataViewsAdded() {
    // Without a built list nothing is reported, rather than every type as missing.
    if (!_listDialogs)
        return;
    for (int i = 0; i < kViewTypeCount; ++i) {
        const auto type = static_cast<ViewType>(i);
        if (getPostTestView(type) < 0)
            ConsoleLog::debug("TestViews", "TestViews missing:" + std::string(viewTypeName(type)));
    }
}

int TestViews::getPostTestView(ViewType type) {
    if (!_listDialogs)
        return -1;
    for (std::size_t i = 0; i < _listDialogs->size(); ++i)
        if ((*_listDialogs)[i]->viewType() == type)
            return static_cast<int>(i);
    return -1;
}

bool TestViews::showNextDialog() {
    if (waitingForDialog)
        return true;
    // Further steps of a fixture come before any move; pos and waitingForDialog stay as they are.
    if (_currentTestView && _currentTestView->isTesting()) {
        _currentTestView->testShow(onFinishStartDialog);
        return true;
    }
    waitingForDialog = true;
    // A modal dialog closes first, so `next` may run later: the answer is whether the position
    // it moves to is inside the list.
    if (!_listDialogs)
        getListViews();
    // Taken before doneTestShow, because next() may run inside that call and raise pos. From pos
    // 65 in a list of 67 the target is 66, still inside; from 66 it is 67 and the answer is false.
    const int target = pos + 1;
    const bool inside = target >= 0 && target < static_cast<int>(_listDialogs->size());
    if (_currentTestView)
        _currentTestView->doneTestShow(next);
    else
        next();
    return inside;
}

void TestViews::next() {
    if (!_listDialogs)
        getListViews();
    ++pos;
    showCurrentDialog();
}

bool TestViews::showCurrentDialog() {
    waitingForDialog = true;
    if (!_listDialogs || pos < 0 || pos >= static_cast<int>(_listDialogs->size())) {
        finishedShowingDialogs();
        return false;
    }
    _currentTestView = (*_listDialogs)[static_cast<std::size_t>(pos)];
    _currentTestView->testShow(onFinishStartDialog);
    return true;
}

void TestViews::onFinishStartDialog() {
    waitingForDialog = false;
    if (!saveDialogs || !_currentTestView)
        return;
    // The task keeps this fixture and a copy of the position, type and step, since the harness may
    // have moved on when the save delay ends.
    std::shared_ptr<TestView> view = _currentTestView;
    StepReport report;
    report.index = pos;
    report.type = view->viewType();
    report.step = view->part() + 1;
    devtoolsTaskHost().startTask([view, report]() mutable -> engine::Task {
        co_await engine::seconds(kSaveAfter);
        if (!view->dialog()) {
            report.reason = unavailableReason(report.type).value_or("the view did not open");
            if (const ViewData* row = DefineViews::find(report.type))
                report.reason += " (template '" + row->getTemplateName() + "')";
            if (onSaved)
                onSaved(report);
            co_return;
        }
        const bool started = Screenshot::save(
            view->getNameDialog(), 1, saveEncode, saveQuality,
            [report](const std::filesystem::path& file, const std::string& error) mutable {
                report.file = file.string();
                report.reason = error;
                if (onSaved)
                    onSaved(report);
            });
        if (!started && onSaved) {
            report.reason = "the dialog's name is no file name";
            onSaved(report);
        }
    });
}

bool TestViews::showPreviousDialog() {
    pos -= 2;
    getListViews();
    return showNextDialog();
}

bool TestViews::showDialogAgain() {
    // The rebuild comes first, so the fixture at pos is a new instance and begins again at its
    // first step.
    getListViews();
    return showCurrentDialog();
}

void TestViews::showDialog(ViewType type) {
    // Dropping a fixture of another type keeps showNextDialog from running its remaining steps;
    // one of the same type stays and goes on with its next step.
    if (_currentTestView && _currentTestView->viewType() != type)
        _currentTestView.reset();
    getListViews();
    // One below the target, because next() adds one: SIGN_UP at index 60 gives 59, then 60. A type
    // that is not in the list gives -1 - 1 = -2, then -1, which showCurrentDialog treats as the
    // end.
    pos = getPostTestView(type) - 1;
    showNextDialog();
}

void TestViews::startShowAllDialogs() {
    pos = -1;
    startWalk(false);
}

void TestViews::saveAllDialogsImages() {
    pos = -1;
    saveDialogs = true;
    startWalk(true);
}

void TestViews::finishedShowingDialogs() {
    ToastText::show("Finish showing dialogs");
    if (GameSession::Exists())
        GameSession::Instance()->loginManager().doLogin();
    // The flag set by showCurrentDialog stays up during this delay, so requests for the next
    // dialog are ignored until it ends.
    devtoolsTaskHost().startTask([]() -> engine::Task {
        co_await engine::seconds(kIdleAfterFinish);
        waitingForDialog = false;
    });
}

std::optional<std::string> TestViews::unavailableReason(ViewType type) {
    if (!DefineViews::find(type))
        return "no view defined for " + std::string(viewTypeName(type));
    return std::nullopt;
}

void TestViews::resetForTests() {
    // The walk stops before the state it reads is cleared.
    walkTask().stop();
    _listDialogs.reset();
    pos = 59;
    _currentTestView.reset();
    waitingForDialog = saveDialogs = false;
    saveEncode = ImageEncode::JPG;
    saveQuality = 80;
    onSaved = nullptr;
    onWalkEnded = nullptr;
}

}  // namespace qm
