/*
 * Builds the version label and keeps it current: start() writes it once and subscribes write() to
 * stage changes, and onDestroy() takes the subscription back.
 */
#include "shell/version_text.h"

#include <cctype>

#include "core/services/notification_manager.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "net/hm_config.h"
#include "shell/current_app_version.h"

namespace qm {

std::string VersionText::text() {
    std::string out(CurrentAppVersion::version);
    const std::string_view environment = HMConfig::name(HMConfig::server);
    // An environment without a name leaves the bare version. The cast matters because tolower() is
    // undefined for negative char values.
    if (!environment.empty())
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(environment.front())));
    return out;
}

void VersionText::write() {
    if (auto* label = getComponent<engine::Text>())
        label->setText(text());
}

void VersionText::start() {
    if (!getComponent<engine::Text>())
        return;
    write();
    if (auto* bus = NotificationManager::Instance()) {
        bus->addObserver(NotificationManager::SET_STAGE_MODE,
                         NotificationCallback::bind<&VersionText::write>(this));
        // Set only after subscribing, so onDestroy() removes nothing that was never added.
        listening_ = true;
    }
}

void VersionText::onDestroy() {
    if (!listening_)
        return;
    // The manager is fetched again, as it may be gone by now; the callback must bind the same
    // method and object as in start().
    if (auto* bus = NotificationManager::Instance())
        bus->removeObserver(NotificationManager::SET_STAGE_MODE,
                            NotificationCallback::bind<&VersionText::write>(this));
}

}  // namespace qm
