#pragma once
// One listener of the session's bus held by a screen component: listen() registers it once (a
// second call changes nothing), stop() removes it; the component calls stop() when destroyed.
#include <string>
#include <string_view>

#include "core/services/notification_manager.h"

namespace qm {

class BusListener {
  public:
    void listen(std::string_view event, NotificationCallback callback) {
        if (on_)
            return;
        auto* bus = NotificationManager::Instance();
        if (!bus)
            return;
        on_ = true;
        event_ = event;
        callback_ = std::move(callback);
        bus->addObserver(event_, callback_);
    }
    void stop() {
        if (!on_)
            return;
        on_ = false;
        if (auto* bus = NotificationManager::Instance())
            bus->removeObserver(event_, callback_);
    }

  private:
    std::string event_;
    NotificationCallback callback_;
    bool on_ = false;
};

}  // namespace qm
