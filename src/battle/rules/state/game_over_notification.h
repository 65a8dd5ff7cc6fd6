#pragma once
// The server's end-of-battle result, and two small records of its reply format. Notification's
// reading templates are defined in notification_json.h, which the units calling them include.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/game_enums.h"
#include "core/content/json_value.h"
#include "core/content/record_mapping.h"
#include "core/services/logger.h"
#include "core/user/reward.h"
#include "core/user/user.h"

namespace qm {

class GameOverNotification {
  public:
    using RewardList = std::vector<std::shared_ptr<Reward>>;

    std::shared_ptr<BasicUser> winner;
    std::string error;
    GameOverReason reason = GameOverReason::CHAMPION_DIED;
    std::shared_ptr<Reward> winnerReward;
    std::shared_ptr<Reward> loserReward;
    std::optional<RewardList> otherWinnerRewards;
    std::optional<RewardList> otherLoserRewards;
    // The quests' progress records, kept as received.
    std::optional<std::vector<AnyJsonValue>> questProgress;

    // Maps jsonData's "gameOverNotification" onto a new record, stores it in the session's data
    // store as the current game-over record and returns it; null (and nothing stored) when the
    // member is missing or cannot be read, the latter with an error line.
    static std::shared_ptr<GameOverNotification> extractAndAddToGameSession(const Json& jsonData);

    void addRewards(const GameOverNotification* notif);
    const RewardList* getOtherPlayerRewards() const;

    template <class V>
    void fields(V& v) {
        v("winner", winner);
        v("error", error);
        v("reason", reason);
        v("winnerReward", winnerReward);
        v("loserReward", loserReward);
        v("otherWinnerRewards", otherWinnerRewards);
        v("otherLoserRewards", otherLoserRewards);
        v("questProgress", questProgress);
    }
};

QM_ENUM(NotificationStatus, OK = 0, REWARD_ALREADY_COLLECTED = 1, ERROR = 2, USER_ALREADY_EXIST = 3,
        NOT_FOUND = 4)

class Notification {
  public:
    NotificationStatus status = NotificationStatus::OK;
    std::string errorMessage;

    // An "ok" reply (any case) with an "objects" array fills the outputs from its positions 0,
    // 1, 2 ...; any other status warns with the server's message; unreadable text warns too.
    template <class... T>
    static bool GetDataFromNotification(std::string_view strData, std::shared_ptr<T>&... outs);

    // The object at `pos` of "objects", without looking at the status.
    template <class T>
    static bool GetDataFromNotification(std::string_view strData, std::shared_ptr<T>& outFirstObj,
                                        int pos);

    // The element at objIndex mapped onto a new T; null for a missing array, index or element.
    // A value that cannot be mapped throws JsonMappingError.
    template <class T>
    static std::shared_ptr<T> GetObjFromJsonData(const Json* jsonData, int objIndex);

    // As GetObjFromJsonData, with a failure logged and given as null.
    template <class T>
    static std::shared_ptr<T> getDataObject(const Json* jsonData, int index);

    template <class V>
    void fields(V& v) {
        v("status", status);
        v("errorMessage", errorMessage);
    }

  private:
    static constexpr std::string_view LOG_PREFIX = "Notification";
    static std::string lowered(std::string text);
};

class Message {
  public:
    std::string message;
    std::int32_t code = 0;

    template <class V>
    void fields(V& v) {
        v("message", message);
        v("code", code);
    }
};

}  // namespace qm
