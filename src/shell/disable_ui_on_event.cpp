/*
 * Subscribes in awake and unsubscribes in onDestroy, not on enable and disable, so an object that
 * one event has hidden still hears the next one and can show itself again.
 */
#include "shell/disable_ui_on_event.h"

#include "core/services/notification_manager.h"
#include "engine/game_object.h"

namespace qm {

void DisableUIOnEvent::awake() {
    if (auto* bus = NotificationManager::Instance())
        bus->addObserver(NotificationManager::DISABLE_UI,
                         NotificationCallback::bind<&DisableUIOnEvent::onEvent>(this));
}

void DisableUIOnEvent::onDestroy() {
    if (auto* bus = NotificationManager::Instance())
        bus->removeObserver(NotificationManager::DISABLE_UI,
                            NotificationCallback::bind<&DisableUIOnEvent::onEvent>(this));
}

void DisableUIOnEvent::onEvent() {
    // Two events in a row cancel out: active, hidden, active again.
    gameObject().setActive(!gameObject().activeSelf());
}

}  // namespace qm
