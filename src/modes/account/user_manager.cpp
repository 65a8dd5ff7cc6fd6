/*
 * Answers whether a name change is free and what it costs, and carries the change out on the
 * session's User. The counter on that record links the two: changeUserName raises it, and
 * hasFreeNameChange reads it. After install(), the market reaches the same operations through
 * BuyingHooks.
 */
#include "modes/account/user_manager.h"

#include "core/content/app_config.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/user/user.h"
#include "market/buying/buying_hooks.h"
#include "net/requests/in_game_purchase_service.h"

namespace qm {

std::shared_ptr<User> UserManager::getUser() {
    return DataStore::session().GetData<User>();
}

bool UserManager::hasFreeNameChange() {
    const auto user = getUser();
    // Counter 0 means free; after one change it is 1 and this gives false. Without a user the
    // answer is also false.
    return user && user->nickNameChangeCounter == 0;
}

std::shared_ptr<AppConfig> UserManager::getAppConfigChangeName() {
    return AppConfig::GetConfig(AppConfig::CHANGE_USERNAME);
}

std::optional<Monetization> UserManager::getMonetizationChangeName() {
    const auto config = getAppConfigChangeName();
    // A missing configuration entry gives no price instead of a null access.
    return config ? config->monetization : std::nullopt;
}

void UserManager::changeUserName(const std::string& name, std::function<void()> onFinish) {
    if (const auto user = getUser()) {
        user->setNickName(name);
        ++user->nickNameChangeCounter;
    } else {
        Logger::error("UserManager", "changeUserName without a signed-in user");
    }
    InGamePurchaseService::buyChangeUsername(name, getAppConfigChangeName(), std::move(onFinish),
                                             {});
    NotificationManager::post(NotificationManager::UPDATED_NAME_USER);
}

void UserManager::install() {
    BuyingHooks& hooks = BuyingHooks::current();
    hooks.monetizationChangeName = [] { return getMonetizationChangeName(); };
    hooks.changeUserName = [](const std::string& name, std::function<void()> onFinish) {
        changeUserName(name, std::move(onFinish));
    };
}

}  // namespace qm
