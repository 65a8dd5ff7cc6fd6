/*
 * Moves the button between two parents as tutorial steps are shown and dismissed. start()
 * registers both observers and onDestroy() removes them, with listening_ recording that
 * registration took place. Both handlers go through moveUnder(), which ignores a missing parent.
 */
#include "ui/tutorial/tutorial_settings_button.h"

#include "core/services/notification_manager.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace qm {

void TutorialSettingsButton::start() {
    NotificationManager* bus = NotificationManager::Instance();
    if (!bus)
        return;
    bus->addObserver(kShowStep,
                     NotificationCallback::bind<&TutorialSettingsButton::onShowStep>(this));
    bus->addObserver(kDismissStep,
                     NotificationCallback::bind<&TutorialSettingsButton::onDismissStep>(this));
    listening_ = true;
}

void TutorialSettingsButton::onDestroy() {
    NotificationManager* bus = NotificationManager::Instance();
    // Without a bus at start nothing was registered, so there is nothing to remove; the bus may
    // also be gone by now.
    if (!listening_ || !bus)
        return;
    bus->removeObserver(kShowStep,
                        NotificationCallback::bind<&TutorialSettingsButton::onShowStep>(this));
    bus->removeObserver(kDismissStep,
                        NotificationCallback::bind<&TutorialSettingsButton::onDismissStep>(this));
    listening_ = false;
}

void TutorialSettingsButton::onShowStep() {
    moveUnder(aboveTutorial.get());
}

void TutorialSettingsButton::onDismissStep() {
    moveUnder(notAboveTutorial.get());
}

void TutorialSettingsButton::moveUnder(engine::GameObject* parent) {
    if (!parent)
        return;
    // A repeated notification finds the button already under the right parent and leaves it alone.
    engine::Transform* current = transform().parent();
    if (current && &current->gameObject() == parent)
        return;
    gameObject().setParent(parent, false);
}

}  // namespace qm
