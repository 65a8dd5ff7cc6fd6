/*
 * Closes the dialog on the first press and moves the completion queue on from onDestroy, after the
 * base row's own clean-up.
 */
#include "progression/view/quest_complete_controller.h"

#include "progression/view/dialog_exit.h"

namespace qm {

void QuestCompleteController::onPointerClick(engine::PointerEventData&) {
    onPress();
}

void QuestCompleteController::onPress() {
    // Further presses while the dialog is closing are ignored.
    if (exiting_)
        return;
    exiting_ = true;
    finishExit();
}

void QuestCompleteController::finishExit() {
    exitDialog(*this);
}

void QuestCompleteController::onDestroy() {
    QuestObjectiveUI::onDestroy();
    QuestManager::showCompleteQuestDialogs();
}

}  // namespace qm
