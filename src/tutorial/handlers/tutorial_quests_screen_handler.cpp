/*
 * Both handlers ask the same question, a mobile device without push permission, and do nothing
 * when the answer is no. The quest handler changes the step it was given in place, then starts a
 * coroutine on the session's task host that dismisses the step through TutorialManager.
 */
#include "tutorial/handlers/tutorial_quests_screen_handler.h"

#include "engine/component.h"
#include "engine/task.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_services.h"

namespace qm {

namespace {

bool mayAskForPermission() {
    TutorialServices& services = TutorialServices::current();
    return services.isMobileDevice() && !services.pushPermitted();
}

engine::Task dismissAtFrameEnd() {
    co_await engine::endOfFrame();
    // Looked up after the wait, because the manager may be gone by the time the frame ends.
    if (TutorialManager* manager = TutorialManager::instance.get())
        manager->dismiss(TutorialDismissType::CLICK);
}

}  // namespace

void TutorialQuestsScreenHandler::onEnterStep(TutorialStep& step) {
    if (step.widget != TutorialWidget::QUEST_FINISH || !mayAskForPermission())
        return;
    TutorialServices& services = TutorialServices::current();
    services.goToDialog(ViewType::NOTIFICATION_PERMISSION);
    step.blackBackground = false;
    step.blockInteraction = false;
    step.textKey = "";
    if (engine::Component* host = services.sessionTaskHost())
        host->startTask(dismissAtFrameEnd());
}

void TutorialGloryPathScreenHandler::finishScreen() {
    if (mayAskForPermission())
        TutorialServices::current().goToDialog(ViewType::NOTIFICATION_PERMISSION);
}

}  // namespace qm
