#pragma once
// The user's account records: the base user of a battle side, the logged-in account, the user
// levels, and the short profile and reference records.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/content/json_value.h"
#include "core/content/record_mapping.h"
#include "core/content/user_stats.h"
#include "core/services/format.h"
#include "core/user/reward.h"

namespace qm {

class BasicUser {
  public:
    static constexpr std::size_t MAX_NAME_LENGTH = 18;  // display names this long are cut
    static constexpr std::size_t TRUNCATED_LENGTH = 15;

    std::int64_t id = 0;
    std::string ovpId;

    virtual ~BasicUser() = default;

    // Base64 (UTF-8) to text, in place: names travel encoded.
    void decodeNames();
    virtual std::string getNickName() const { return nickname; }
    // Names of 18 characters or more: the first 15 and "...".
    std::string getNickNameTruncated() const;
    // The id, then " [nickname]" when there is one.
    virtual std::string ToString() const;
    void initForEngineTests(std::int64_t testId);

    const std::string& getName() const { return name; }
    void setName(std::string value) { name = std::move(value); }

    template <class V>
    void fields(V& v) {
        v("id", id);
        v("ovpId", ovpId);
        v("name", name);
        v("nickname", nickname);
    }

  protected:
    std::string nickname;

  private:
    std::string name;
};

QM_ENUM(SocialNetwork, FACEBOOK = 0, IPAD = 1, PELLORIN = 2, ANDROID = 3, DRUNA = 4, OTHER = 5)

class User : public BasicUser {
  public:
    QM_NESTED_ENUM(Preferences, Language = 0)

    static inline std::int64_t currentUserId = -1;
    static inline int currentUserLevel = 1;

    std::int64_t globalTimeOffsetInSeconds = 0;
    std::string mail;
    std::string facebookId;
    std::string iosId;
    std::int64_t installed = 0;
    std::int64_t lastLogin = 0;
    std::int64_t uninstalled = 0;
    std::string avatar;
    int level = 0;
    int xp = 0;
    int nickNameChangeCounter = 0;
    bool machine = false;
    bool firstLoginInTheDay = false;
    std::string picture;
    std::int64_t lastTimeSeenMessages = 0;
    std::map<std::string, std::string> preferences;
    bool blacklist = false;
    bool testAccount = false;
    std::int64_t recruiterId = -1;
    std::string token;
    std::string status = "offline";
    SocialNetwork socialNetwork = SocialNetwork::FACEBOOK;
    std::string mobileToken;
    double gmt = 0;
    int daysQuantity = -1;
    std::map<std::string, std::string> data;
    bool ignored = false;
    std::string socialId2;
    std::string socialId3;
    std::string activeInstanceId;
    int tutorialCheckpoint = 0;

    // "New Player" shows as the localised "new_player_name".
    std::string getNickName() const override;
    void setNickName(std::string value) { nickname = std::move(value); }
    bool isGuest() const { return mail.empty(); }
    static bool currentUserIsGuest();
    bool wasRecruited() const { return recruiterId != -1; }
    std::string getPreference(Preferences preference) const;
    // The client date of `installed`, less the user's time offset.
    DateTime installedDate() const;

    // currentUserId, first taken from the session's status while it is negative.
    static std::int64_t getCurrentUserId();
    // Local now plus the session user's time offset: the clock of seasons, offers and quests.
    static DateTime getTime();
    // The session user's time offset in seconds; 0 without a user.
    static std::int64_t sessionTimeOffsetSeconds();

    template <class V>
    void fields(V& v) {
        v("globalTimeOffsetInSeconds", globalTimeOffsetInSeconds);
        v("mail", mail);
        v("facebookId", facebookId);
        v("iosId", iosId);
        v("installed", installed);
        v("lastLogin", lastLogin);
        v("uninstalled", uninstalled);
        v("avatar", avatar);
        v("level", level);
        v("xp", xp);
        v("nickNameChangeCounter", nickNameChangeCounter);
        v("machine", machine);
        v("firstLoginInTheDay", firstLoginInTheDay);
        v("picture", picture);
        v("lastTimeSeenMessages", lastTimeSeenMessages);
        v("preferences", preferences);
        v("blacklist", blacklist);
        v("testAccount", testAccount);
        v("recruiterId", recruiterId);
        v("token", token);
        v("status", status);
        v("socialNetwork", socialNetwork);
        v("mobileToken", mobileToken);
        v("gmt", gmt);
        v("daysQuantity", daysQuantity);
        v("data", data);
        v("ignored", ignored);
        v("socialId2", socialId2);
        v("socialId3", socialId3);
        v("activeInstanceId", activeInstanceId);
        v("tutorialCheckpoint", tutorialCheckpoint);
        BasicUser::fields(v);
    }
};

// One user level (content list "UserLevel"); the level check reads `level` and `xpRequired`.
class UserLevel {
  public:
    std::string idJson;
    std::int64_t timestamp = 0;
    std::int64_t level = 0;
    std::int64_t xpRequired = 0;  // total experience to reach the level
    std::shared_ptr<Reward> reward;
    std::int64_t minMatchRange = 0;
    std::int64_t maxMatchRange = 0;
    std::int64_t coinsReward = 0;
    float coinsMultiplier = 0;
    std::int64_t raidXpReward = 0;
    std::int64_t raidSpheresReward = 0;
    JsonValue restrictions;  // carried as it arrives
    std::int64_t maxFriendsAllowed = 0;
    std::string idString;
    bool persisted = false;

    template <class V>
    void fields(V& v) {
        v("idJson", idJson);
        v("timestamp", timestamp);
        v("level", level);
        v("xpRequired", xpRequired);
        v("reward", reward);
        v("minMatchRange", minMatchRange);
        v("maxMatchRange", maxMatchRange);
        v("coinsReward", coinsReward);
        v("coinsMultiplier", coinsMultiplier);
        v("raidXpReward", raidXpReward);
        v("raidSpheresReward", raidSpheresReward);
        v("restrictions", restrictions);
        v("maxFriendsAllowed", maxFriendsAllowed);
        v("idString", idString);
        v("persisted", persisted);
    }
};

// A profile on the profile screens, of the user or a friend.
class UserProfile {
  public:
    std::int64_t userId = 0;
    std::string userName;
    std::shared_ptr<UserStats> stats;
    std::string favoriteBadge;

    // The profile is the session user's: the ids are equal.
    bool isPlayer() const;

    template <class V>
    void fields(V& v) {
        v("userId", userId);
        v("userName", userName);
        v("stats", stats);
        v("favoriteBadge", favoriteBadge);
    }
};

class UserReference {
  public:
    std::int64_t id = 0;
    std::string name;
    std::string mail;
    int level = 0;
    std::string avatar;
    std::string nickname;
    std::string friendId;
    int position = 0;

    void decodeNames();

    template <class V>
    void fields(V& v) {
        v("id", id);
        v("name", name);
        v("mail", mail);
        v("level", level);
        v("avatar", avatar);
        v("nickname", nickname);
        v("friendId", friendId);
        v("position", position);
    }
};

}  // namespace qm
