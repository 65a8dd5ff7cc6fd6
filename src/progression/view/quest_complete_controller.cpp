#include "progression/view/quest_complete_controller.h"

#include "engine/game_object.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"

namespace qm {

void QuestCompleteController::onPointerClick(engine::PointerEventData&) {
    onPress();
}

void QuestCompleteController::onPress() {
    if (exiting_)
        return;
    exiting_ = true;
    // The screen's controller starts the view manager's exit itself.
    auto* controller = gameObject().getComponent<MenuController>();
    if (controller && MenuManager::Instance())
        controller->onExit(nullptr);
    else
        finishExit();
}

void QuestCompleteController::finishExit() {
    if (MenuManager* manager = MenuManager::Instance())
        manager->startExitingDialog(&gameObject());
    else
        engine::Object::destroy(&gameObject());
}

void QuestCompleteController::onDestroy() {
    QuestObjectiveUI::onDestroy();
    QuestManager::showCompleteQuestDialogs();
}

}  // namespace qm
