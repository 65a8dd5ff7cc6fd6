#include "market/buying/gui_monetization_controller.h"

#include "core/services/data_store.h"
#include "core/services/general_utility.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/services/utf8.h"
#include "core/user/user_resources.h"
#include "engine/engine.h"
#include "engine/ui/text.h"

namespace qm {

namespace {

using Resources = ObserverCallback<const UserResources&>;
using Event = ObserverCallback<const std::any&>;

}  // namespace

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

void GUIMonetizationController::setCurrentAmount(int amount) {
    currentAmount = amount;
    Logger::debug("GUIMonetizationController", "GUIMonetization type: {0} amount:{1}",
                  enumName(monetizationType), amount);
}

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
    NotificationManager* bus = NotificationManager::Instance();
    if (!bus)
        return;
    listening_ = true;
    bus->listenToUserResourcesChanges(Resources::bind<&GUIMonetizationController::onResources>(this));
    bus->addObserver(NotificationManager::DISALBE_UPDATE_HEADER_VALUES,
                     Event::bind<&GUIMonetizationController::onHold>(this));
    bus->addObserver(NotificationManager::ENABLE_UPDATE_HEADER_VALUES,
                     Event::bind<&GUIMonetizationController::onRelease>(this));
}

void GUIMonetizationController::onDestroy() {
    NotificationManager* bus = listening_ ? NotificationManager::Instance() : nullptr;
    if (!bus)
        return;
    bus->stopListeningToUserResourcesChanges(
        Resources::bind<&GUIMonetizationController::onResources>(this));
    bus->removeObserver(NotificationManager::DISALBE_UPDATE_HEADER_VALUES,
                        Event::bind<&GUIMonetizationController::onHold>(this));
    bus->removeObserver(NotificationManager::ENABLE_UPDATE_HEADER_VALUES,
                        Event::bind<&GUIMonetizationController::onRelease>(this));
}

}  // namespace qm
