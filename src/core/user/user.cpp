/*
 * Implements the account records' name handling and the questions asked about the logged-in user.
 * The static methods and isPlayer look the user up in the session on each call and cope with there
 * being none; the current user's id is the exception, as it is remembered once found.
 */
#include "core/user/user.h"

#include "core/services/data_store.h"
#include "core/services/date_utils.h"
#include "core/services/general_utility.h"
#include "core/services/text_lookup.h"
#include "core/services/text_utils.h"
#include "core/user/user_login_status.h"
#include "core/content/record_json.h"

namespace qm {

// Call once per record read: a second call would decode text that is already plain.
void BasicUser::decodeNames() {
    name = TextUtils::Base64Decode(name);
    nickname = TextUtils::Base64Decode(nickname);
}

std::string BasicUser::getNickNameTruncated() const {
    // Goes through the virtual getNickName, so for a User the localised default name is what gets
    // cut.
    return GeneralUtility::turncateText(getNickName(), MAX_NAME_LENGTH);
}

std::string BasicUser::ToString() const {
    std::string text = std::to_string(id);
    if (!nickname.empty())
        text += " [" + nickname + "]";
    return text;
}

void BasicUser::initForEngineTests(std::int64_t testId) {
    id = testId;
    nickname = "user " + std::to_string(testId);
}

std::string User::getNickName() const {
    if (nickname == "New Player")
        return TextLookup::get("new_player_name");
    return nickname;
}

bool User::currentUserIsGuest() {
    const auto user = DataStore::session().GetData<User>();
    return user && user->isGuest();
}

std::string User::getPreference(Preferences preference) const {
    // The map is keyed by the enumerator's name, such as "Language"; a preference that is not set
    // gives an empty string.
    const auto it = preferences.find(std::string(enumName(preference)));
    return it == preferences.end() ? std::string() : it->second;
}

DateTime User::installedDate() const {
    // The offset is negated: with 3600 seconds the result is one hour earlier. getTime adds the
    // offset instead.
    return DateUtils::add(UserLoginStatus::clientDate(installed),
                          -TimeSpan::of(0, 0, 0, globalTimeOffsetInSeconds));
}

std::int64_t User::getCurrentUserId() {
    // Until the status has a user the result stays negative and the next call tries again. Once
    // taken, the id is kept, so a change of user needs currentUserId set anew.
    if (currentUserId < 0)
        if (const auto status = DataStore::session().GetData<UserLoginStatus>();
            status && status->user)
            currentUserId = status->user->id;
    return currentUserId;
}

std::int64_t User::sessionTimeOffsetSeconds() {
    const auto user = DataStore::session().GetData<User>();
    return user ? user->globalTimeOffsetInSeconds : 0;
}

DateTime User::getTime() {
    return DateUtils::add(DateUtils::localNow(), TimeSpan::of(0, 0, 0, sessionTimeOffsetSeconds()));
}

bool UserProfile::isPlayer() const {
    const auto user = DataStore::session().GetData<User>();
    // Without a session user no profile counts as the player's, not even one with id 0.
    return user && user->id == userId;
}

void UserReference::decodeNames() {
    name = TextUtils::Base64Decode(name);
    nickname = TextUtils::Base64Decode(nickname);
}

QM_RECORD_LIST_DEFINE(UserLevel);

}  // namespace qm
