#pragma once
// The status push: the server's description of the logged-in user, whole or in part. Reading a
// push: processStatusBody maps the text, clears the previous account's stored login when the
// user changed, then calls setValues (time difference, current user) and addToGameSession
// (files every part in the session or hands it to its manager).
//
// The push is outside input: a part that is missing, of the wrong type or with an unknown
// enumeration value is logged and skipped, and the session keeps what it held for it.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/format.h"
#include "core/services/time_span.h"
#include "core/user/card_count.h"
#include "core/user/reward.h"
#include "core/user/status_parts.h"
#include "core/user/user.h"
#include "core/user/user_deck.h"
#include "core/user/user_progress.h"
#include "core/user/user_resources.h"

namespace qm {

class UserLoginStatus : public std::enable_shared_from_this<UserLoginStatus> {
  public:
    static constexpr int MAX_USER_LEVEL = 60;
    static constexpr std::string_view SERVER_DATE_FORMAT = "yyyyMMddHHmmss";

    // Server date at the last status with a date, minus local now at that moment.
    static inline TimeSpan clientServerTimeDifference;

    int raidPosition = 0;
    std::string status;
    std::shared_ptr<User> user;
    std::shared_ptr<UserInventory> inventory;
    std::shared_ptr<UserProgression> userProgression;
    std::shared_ptr<UserSoloProgression> userSoloProgression;
    std::shared_ptr<UserCampaignProgression> campaignProgression;
    std::shared_ptr<UserResources> userResources;
    std::shared_ptr<JsonList<UserQuest>> userQuests;
    std::shared_ptr<UserFriends> userFriends;
    std::shared_ptr<UserQuestHistory> questHistory;
    std::int64_t timestamp = 0;
    std::optional<std::string> date;
    std::shared_ptr<JsonList<PopupDefinition>> news;
    std::shared_ptr<JsonList<UserMonetizationPack>> monetizationPacks;
    bool newUser = false;
    std::shared_ptr<UserGloryPath> gloryPath;
    std::shared_ptr<VersusSeason> versusSeason;
    std::shared_ptr<UserTutorialProgression> tutorialProgression;
    std::shared_ptr<UserCollection> collection;
    std::shared_ptr<JsonList<UserDeck>> decks;
    std::shared_ptr<OpenPackData> openPackData;
    std::shared_ptr<RecruitmentData> recruitmentData;
    bool guestAccountUnlinked = false;
    std::optional<std::map<std::string, bool>> serverFlags;
    std::shared_ptr<UserDeck> newDeck;
    std::vector<std::shared_ptr<Reward>> rewards;
    std::vector<std::shared_ptr<UserCardInfo>> newCards;

    UserLoginStatus() = default;

    // Current user id and level, and the client/server time difference.
    void setValues();
    static DateTime getServerTime();
    // Raises the user's level through every threshold the experience has passed, up to 60.
    void validateUserLevel();
    void addToGameSession(bool hardUpdate);
    bool isImportedGuest() const { return status == "GUEST_IMPORTED"; }

    // The record of a status text, or null (logged) when it cannot be read. Parts that do not
    // read are logged and left out.
    static std::shared_ptr<UserLoginStatus> parseUserLoginStatus(std::string_view text);
    // A whole status push: parse, clear a previous account's login, setValues, addToGameSession.
    // False when the text does not read.
    static bool processStatusBody(std::string_view body, bool hardUpdate);

    // A server timestamp as a client date: 1970-01-01 UTC minus the time difference plus the
    // milliseconds.
    static DateTime clientDate(std::int64_t timestamp);

    template <class V>
    void fields(V& v) {
        v("raidPosition", raidPosition);
        v("status", status);
        v("user", user);
        v("inventory", inventory);
        v("userProgression", userProgression);
        v("userSoloProgression", userSoloProgression);
        v("campaignProgression", campaignProgression);
        v("userResources", userResources);
        v("userQuests", userQuests);
        v("userFriends", userFriends);
        v("questHistory", questHistory);
        v("timestamp", timestamp);
        v("date", date);
        v("news", news);
        v("monetizationPacks", monetizationPacks);
        v("newUser", newUser);
        v("gloryPath", gloryPath);
        v("versusSeason", versusSeason);
        v("tutorialProgression", tutorialProgression);
        v("collection", collection);
        v("decks", decks);
        v("openPackData", openPackData);
        v("recruitmentData", recruitmentData);
        v("guestAccountUnlinked", guestAccountUnlinked);
        v("serverFlags", serverFlags);
        v("newDeck", newDeck);
        v("rewards", rewards);
        v("newCards", newCards);
    }
};

}  // namespace qm
