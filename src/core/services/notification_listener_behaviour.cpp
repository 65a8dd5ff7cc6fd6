/*
 * Ties bus registrations to a component's life by recording each pair as it is registered and
 * replaying the record as removals on destruction.
 */
#include "core/services/notification_listener_behaviour.h"

#include <utility>

#include "engine/game_object.h"

namespace qm {
namespace {

std::function<NotificationManager*()>& existingBusSource() {
    static std::function<NotificationManager*()> source;
    return source;
}

}  // namespace

NotificationListenerBehaviour& NotificationListenerBehaviour::addTo(
    const engine::Component& owner) {
    return *owner.gameObject().addComponent<NotificationListenerBehaviour>();
}

NotificationListenerBehaviour& NotificationListenerBehaviour::addObserver(
    std::string_view eventName, NotificationCallback callback) {
    // The record takes a copy before the callback is moved into the bus, and it is kept even when
    // there is no bus.
    listeners_.push_back({std::string(eventName), callback});
    if (NotificationManager* bus = NotificationManager::Instance())
        bus->addObserver(eventName, std::move(callback));
    return *this;
}

void NotificationListenerBehaviour::onDestroy() {
    NotificationManager* bus = existingBus();
    if (!bus)
        return;
    for (const auto& listener : listeners_)
        bus->removeObserver(listener.eventName, listener.callback);
}

void NotificationListenerBehaviour::setExistingBusSource(
    std::function<NotificationManager*()> source) {
    existingBusSource() = std::move(source);
}

// A source that returns null ends the search; only an unset source falls back to Instance(), which
// may create the bus.
NotificationManager* NotificationListenerBehaviour::existingBus() {
    const auto& source = existingBusSource();
    return source ? source() : NotificationManager::Instance();
}

}  // namespace qm
