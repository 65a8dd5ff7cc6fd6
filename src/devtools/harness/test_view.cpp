/*
 * Runs a fixture's steps as a chain of callbacks. testShow stores the caller's callback and goes
 * to MAIN, whose completion starts testShowDelayed; that coroutine prepares the data and requests
 * the dialog. onDialogShown completes the step from the view manager's side, independently of the
 * coroutine's last wait. The two sides share _part, raised once per step, which picks the entry in
 * both action lists.
 */
#include "devtools/harness/test_view.h"

#include <algorithm>

#include "devtools/console/console_log.h"
#include "devtools/harness/session_tasks.h"
#include "engine/transform.h"
#include "engine/ui/text.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"
#include "shell/toast_text.h"

namespace qm {
namespace {

constexpr double kStartedAfter = 0.5;

// A missing list, an index outside it and an empty entry are all skipped, so a fixture's two lists
// may differ in length.
void runEntry(const std::optional<std::vector<TestView::Action>>& list, int part) {
    if (list && part >= 0 && part < static_cast<int>(list->size()) && (*list)[part])
        (*list)[part]();
}

int countOf(const std::optional<std::vector<TestView::Action>>& list) {
    return list ? static_cast<int>(list->size()) : 0;
}

}  // namespace

void TestView::beforeShow() {
    runEntry(_beforeShowParts, _part);
}

void TestView::afterShow() {
    runEntry(_afterShowParts, _part);
}

bool TestView::isTesting() const {
    // With four entries in the longer list, _part 2 gives 3 < 4, so a step follows; _part 3 gives
    // 4 < 4 and the fixture is done.
    return _part + 1 < std::max(countOf(_afterShowParts), countOf(_beforeShowParts));
}

int TestView::stepCount() const {
    return std::max({countOf(_afterShowParts), countOf(_beforeShowParts), 1});
}

void TestView::testShow(Action onStaredDialog) {
    _onStaredDialog = std::move(onStaredDialog);
    MenuManager* menus = MenuManager::Instance();
    if (!menus)
        return;
    menus->removeAllPopups(false);
    std::shared_ptr<TestView> self = shared_from_this();
    // The step's task holds its fixture itself (its first line), so the list may be rebuilt.
    menus->goToDialog(ViewType::MAIN, [self](MenuController*) {
        devtoolsTaskHost().startTask(self->testShowDelayed());
    });
}

engine::Task TestView::testShowDelayed() {
    std::shared_ptr<TestView> self = shared_from_this();
    // Raised before either action runs, so both see the same index; from -1 the first step uses
    // entry 0.
    ++_part;
    beforeShow();
    if (_timeBeforeShow > 0.f)
        co_await engine::seconds(_timeBeforeShow);
    else
        co_await engine::nextFrame();
    if (MenuManager* menus = MenuManager::Instance())
        menus->removeAllPopups(false);
    showDialog([self](MenuController* controller) { self->onDialogShown(controller); });
    co_await engine::seconds(kStartedAfter);
    if (_onStaredDialog)
        _onStaredDialog();
}

void TestView::showDialog(OnDialog onComplete) {
    if (MenuManager* menus = MenuManager::Instance())
        menus->goToDialog(viewType_, std::move(onComplete));
}

void TestView::onDialogShown(MenuController* controller) {
    _dialog = controller ? MenuManager::screenObject(controller) : nullptr;
    // Runs after _dialog is set, so an after-action can work on the opened object.
    afterShow();
    const std::string name = getNameDialog();
    ToastText::show(name + "  " + std::string(viewTypeName(viewType_)));
    if (ToastText* toast = ToastText::instance.get(); toast && toast->text)
        toast->text->gameObject().transform().setLocalPosition({0.f, 500.f, 0.f});
    ConsoleLog::debug("TestView", "testDialog:" + name);
}

void TestView::doneTestShow(Action onFinish) {
    if (!onFinish)
        return;
    MenuController* controller =
        _dialog ? _dialog->getComponent<MenuController>() : nullptr;
    if (controller && controller->isModal()) {
        controller->onExit(std::move(onFinish));
        return;
    }
    onFinish();
}

std::string TestView::getNameDialog() const {
    return _dialog ? _dialog->name() : std::string("dialog");
}

}  // namespace qm
