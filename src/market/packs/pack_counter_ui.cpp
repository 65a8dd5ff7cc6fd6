/*
 * Keeps a label in step with the session inventory's pack total by polling it from update. start
 * registers two bus observers that only flip pauseUpdate, and onDestroy takes them off again. A
 * due check goes through updateCount to setAmount, which touches the display only when the number
 * changes.
 */
#include "market/packs/pack_counter_ui.h"

#include <string>

#include "core/services/data_store.h"
#include "core/services/notification_manager.h"
#include "core/user/user_resources.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/text.h"

namespace qm {

namespace {

// Adding and removing each build a new callback, so both must bind the same method and object to
// match.
NotificationCallback enableCallback(PackCounterUI* counter) {
    return NotificationCallback::bind<&PackCounterUI::enableUpdateEvent>(counter);
}
NotificationCallback disableCallback(PackCounterUI* counter) {
    return NotificationCallback::bind<&PackCounterUI::disableUpdateEvent>(counter);
}

}  // namespace

void PackCounterUI::start() {
    // A repeated start drops the earlier registration first, so no observer is added twice.
    stopListening();
    if (NotificationManager* bus = NotificationManager::Instance()) {
        bus->addObserver(NotificationManager::ENABLE_UPDATE_HEADER_VALUES, enableCallback(this));
        bus->addObserver(NotificationManager::DISALBE_UPDATE_HEADER_VALUES, disableCallback(this));
        listening_ = true;
    }
}

void PackCounterUI::stopListening() {
    if (!listening_)
        return;
    listening_ = false;
    if (NotificationManager* bus = NotificationManager::Instance()) {
        bus->removeObserver(NotificationManager::ENABLE_UPDATE_HEADER_VALUES, enableCallback(this));
        bus->removeObserver(NotificationManager::DISALBE_UPDATE_HEADER_VALUES,
                            disableCallback(this));
    }
}

void PackCounterUI::onDestroy() {
    stopListening();
}

void PackCounterUI::update() {
    if (pauseUpdate)
        return;
    const float now = static_cast<float>(engine::Time::time());
    // The first frame reads at once: a new header shows the count without a second's wait.
    if (checked_ && now - lastTimeCheck < kCheckSeconds)
        return;
    updateCount();
}

void PackCounterUI::updateCount() {
    // Set even when no inventory is found, so a missing one is looked for again after the
    // interval, not on every frame. Until then the last count stays.
    checked_ = true;
    lastTimeCheck = static_cast<float>(engine::Time::time());
    _userInventory = DataStore::session().GetData<UserInventory>();
    if (_userInventory)
        setAmount(_userInventory->getTotalPacksCount());
}

void PackCounterUI::setAmount(int count) {
    // The count starts at -1, so a first total of 0 still counts as a change and hides the
    // content.
    if (count == currentCountPacks)
        return;
    currentCountPacks = count;
    if (auto* text = _counterText.get())
        text->setText(std::to_string(count));
    if (auto* content = _content.get())
        content->setActive(count > 0);
}

}  // namespace qm
