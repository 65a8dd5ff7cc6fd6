#pragma once
// The signed-in user's name rules: the first name change is free, every later one costs the
// price of the application configuration's "CHANGE_USERNAME" entry. A change takes effect on the
// local record at once (name, counter, "UPDATED_NAME_USER") before the server answers; a
// rejected purchase goes to the global error handling and is not rolled back.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/content/monetization.h"

namespace qm {

class AppConfig;
class User;

class UserManager {
  public:
    static std::shared_ptr<User> getUser();
    static bool hasFreeNameChange();
    static std::shared_ptr<AppConfig> getAppConfigChangeName();
    static std::optional<Monetization> getMonetizationChangeName();
    // The name and counter change, the purchase ("buy" of type CHANGE_USERNAME) is sent with
    // `onFinish` as its success step, then "UPDATED_NAME_USER" is posted.
    static void changeUserName(const std::string& name, std::function<void()> onFinish);

    // The market's name-change hooks go to the operations above.
    static void install();
};

}  // namespace qm
