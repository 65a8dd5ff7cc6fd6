/*
 * Compares the stored checkpoint with a fixed limit and switches the whole object on or off, once
 * on creation and again on each finish event.
 */
#include "tutorial/view/tutorial_checkpoint_visibility.h"

#include "core/services/notification_manager.h"
#include "engine/game_object.h"
#include "tutorial/tutorial_manager.h"

namespace qm {

namespace {

// The comparisons below rely on the checkpoints' numeric order.
int stored() {
    return static_cast<int>(TutorialManager::getUserDataCheckpoint());
}

}  // namespace

void TutorialCheckpointVisibility::awake() {
    if (NotificationManager* bus = NotificationManager::Instance()) {
        // Removed only in onDestroy, not when check deactivates the object, so the registration
        // outlasts hiding.
        bus->addObserver(kFinishEvent,
                         NotificationCallback::bind<&TutorialCheckpointVisibility::check>(this));
        listening_ = true;
    }
    check();
}

void TutorialCheckpointVisibility::onDestroy() {
    // Nothing was registered if no bus existed at creation.
    if (!listening_)
        return;
    listening_ = false;
    // The bus may be gone by the time this object is destroyed.
    if (NotificationManager* bus = NotificationManager::Instance())
        bus->removeObserver(kFinishEvent,
                            NotificationCallback::bind<&TutorialCheckpointVisibility::check>(this));
}

void TutorialHideOnCheckpointUI::check() {
    if (!TutorialManager::instance)
        return;
    gameObject().setActive(stored() > static_cast<int>(CheckPoints::FourthBattle));
}

void TutorialShowOnCheckpointUI::check() {
    gameObject().setActive(stored() < static_cast<int>(CheckPoints::Completed));
}

}  // namespace qm
