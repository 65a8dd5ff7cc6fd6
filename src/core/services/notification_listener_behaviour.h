#pragma once
// Registers event-bus callbacks on behalf of a screen object and removes every one of them when
// the object is destroyed, so a closed screen leaves no callback behind.
//
//   NotificationListenerBehaviour::addTo(*this)
//       .addObserver(NotificationManager::PACK_OPENED,
//                    NotificationCallback::bind<&PackScreen::onPackOpened>(this))
//       .addObserver(NotificationManager::CLOSED_STORE, ...);
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/notification_manager.h"
#include "engine/component.h"

namespace qm {

struct NotificationEventListener {
    std::string eventName;
    NotificationCallback callback;
};

class NotificationListenerBehaviour : public engine::Behaviour {
  public:
    NotificationListenerBehaviour() = default;
    // A copied object registered nothing: its copy of this component starts empty, so that
    // destroying the copy cannot take the original's callbacks off the bus.
    NotificationListenerBehaviour(const NotificationListenerBehaviour& other)
        : engine::Behaviour(other) {}

    // Adds a new listener component to the object carrying `owner`; every call adds another.
    static NotificationListenerBehaviour& addTo(const engine::Component& owner);

    // Records the pair and registers it on the bus. Chainable.
    NotificationListenerBehaviour& addObserver(std::string_view eventName,
                                               NotificationCallback callback);

    const std::vector<NotificationEventListener>& listeners() const { return listeners_; }

    // Removes the recorded pairs from the bus, in registration order, when the bus still
    // exists. Asking for the bus here must never bring the session back to life.
    void onDestroy() override;

    // Where onDestroy finds the bus without creating anything: null when the session object is
    // gone. The session sets this when it installs itself as the bus's owner; until then the
    // process-wide bus serves.
    static void setExistingBusSource(std::function<NotificationManager*()> source);

  private:
    static NotificationManager* existingBus();

    std::vector<NotificationEventListener> listeners_;
};

}  // namespace qm
