/*
 * Keeps one currency's number in step with the user's resources. Changes arrive as notifications,
 * pass through updateText, which drops them while the counter is held or quitting, and end in
 * setText, which writes the labels and currentAmount. Because the serving bus can be replaced,
 * followBus compares it with the remembered one on awake, on enable and on each update, and moves
 * the three registrations when it differs.
 */
#include "market/buying/gui_monetization_controller.h"

#include <utility>

#include "core/services/data_store.h"
#include "core/services/general_utility.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/services/utf8.h"
#include "core/user/user_resources.h"
#include "engine/engine.h"
#include "engine/ui/text.h"
#include "net/game_session.h"

namespace qm {

namespace {

using Resources = ObserverCallback<const UserResources&>;
using Event = ObserverCallback<const std::any&>;

}  // namespace

// "CraftingEssence" is first replaced by "essence" and so finds ESSENCE; "gold" finds GOLD through
// the lower-case comparison. A name that matches no type, such as "Glory", gives nullopt.
std::optional<GUIMonetizationType> GUIMonetizationController::typeOfResource(
    std::string_view resource) {
    std::string name = utf8::toLower(resource == UserResources::RESOURCE_CRAFTING
                                         ? std::string_view("essence")
                                         : resource);
    for (auto type : {GUIMonetizationType::GOLD, GUIMonetizationType::SILVER,
                      GUIMonetizationType::ESSENCE, GUIMonetizationType::SHARDS,
                      GUIMonetizationType::EMERALDS})
        if (utf8::toLower(enumName(type)) == name)
            return type;
    return std::nullopt;
}

// Missing resources read as 0, as does SILVER, which has no amount here.
int GUIMonetizationController::getAmountResource() const {
    if (quiting || engine::Application::isQuitting())
        return 0;
    const auto resources = DataStore::session().GetData<UserResources>();
    if (!resources)
        return 0;
    switch (monetizationType) {
        case GUIMonetizationType::GOLD: return resources->getGold();
        case GUIMonetizationType::ESSENCE: return resources->getCraftingEssence();
        case GUIMonetizationType::SHARDS: return resources->getShards();
        case GUIMonetizationType::EMERALDS: return resources->getEmeralds();
        case GUIMonetizationType::SILVER: return 0;
    }
    return 0;
}

// Records the number without touching the labels; setText changes both.
void GUIMonetizationController::setCurrentAmount(int amount) {
    currentAmount = amount;
    Logger::debug("GUIMonetizationController", "GUIMonetization type: {0} amount:{1}",
                  enumName(monetizationType), amount);
}

// Doesn't look at the hold, so a reward animation can move the number while updates are off.
// Either label may be absent.
void GUIMonetizationController::setText(int amount) {
    currentAmount = amount;
    const std::string text = GeneralUtility::formatCost(amount);
    if (auto* t = textFieldReference.get())
        t->setText(text);
    if (auto* t = textFieldReferencePro.get())
        t->setText(text);
}

void GUIMonetizationController::updateText() {
    if (!enableUpdate_ || quiting || engine::Application::isQuitting())
        return;
    setText(getAmountResource());
}

void GUIMonetizationController::awake() {
    followBus();
}

void GUIMonetizationController::onEnable() {
    followBus();
    updateText();
}

// The callbacks are bound anew on each call; removal relies on their matching the ones bound when
// listening began.
void GUIMonetizationController::listen(NotificationManager& bus, bool on) {
    const auto resources = Resources::bind<&GUIMonetizationController::onResources>(this);
    const auto hold = Event::bind<&GUIMonetizationController::onHold>(this);
    const auto release = Event::bind<&GUIMonetizationController::onRelease>(this);
    if (on) {
        bus.listenToUserResourcesChanges(resources);
        bus.addObserver(NotificationManager::DISALBE_UPDATE_HEADER_VALUES, hold);
        bus.addObserver(NotificationManager::ENABLE_UPDATE_HEADER_VALUES, release);
        return;
    }
    bus.stopListeningToUserResourcesChanges(resources);
    bus.removeObserver(NotificationManager::DISALBE_UPDATE_HEADER_VALUES, hold);
    bus.removeObserver(NotificationManager::ENABLE_UPDATE_HEADER_VALUES, release);
}

void GUIMonetizationController::followBus() {
    NotificationManager* now = NotificationManager::Instance();
    // The usual result, as this runs on each update: nothing to move.
    if (now == bus_)
        return;
    // The process-wide bus lives on; an ended session's went with it.
    if (bus_ && !busOfSession_)
        listen(*bus_, false);
    bus_ = now;
    // Remembered now because it decides later, when the session may have ended, whether this
    // pointer may still be used.
    busOfSession_ = GameSession::Exists();
    if (bus_) {
        listen(*bus_, true);
        // Changes announced before the move never reached this counter, so it reads the amount
        // again; a hold in force still applies.
        updateText();
    }
}

void GUIMonetizationController::onDestroy() {
    NotificationManager* bus = std::exchange(bus_, nullptr);
    // A session's bus is used only while it is still the one being served; otherwise the pointer
    // may be stale and is just dropped.
    if (bus && (!busOfSession_ || bus == NotificationManager::Instance()))
        listen(*bus, false);
}

}  // namespace qm
