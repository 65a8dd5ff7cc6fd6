/*
 * Reads the end-of-battle record out of a server message, merges rewards from a second record into
 * it and picks the reward list that concerns the current user. A missing list stays distinct from
 * an empty one throughout.
 */
#include "battle/rules/state/game_over_notification.h"

#include <algorithm>
#include <cctype>

#include "core/content/record_json.h"
#include "core/services/data_store.h"

namespace qm {

std::shared_ptr<GameOverNotification> GameOverNotification::extractAndAddToGameSession(
    const Json& jsonData) {
    const Json* member = jsonMember(jsonData, "gameOverNotification");
    if (!member || member->is_null())
        return nullptr;
    auto record = std::make_shared<GameOverNotification>();
    try {
        readJson(*member, *record);
    } catch (const JsonMappingError& e) {
        Logger::error("GameOverNotification", "Unreadable game-over record", e);
        return nullptr;
    }
    // Reached only after the whole record was read, so a half-filled one never gets into the
    // store.
    DataStore::session().UpdateOrAddData(record);
    return record;
}

void GameOverNotification::addRewards(const GameOverNotification* notif) {
    if (!notif)
        return;
    // A single reward is replaced when the other record has one; the lists below are extended
    // instead.
    if (notif->winnerReward)
        winnerReward = notif->winnerReward;
    if (notif->loserReward)
        loserReward = notif->loserReward;
    const auto append = [](std::optional<RewardList>& mine,
                           const std::optional<RewardList>& theirs) {
        if (!theirs)
            return;
        // An empty incoming list still turns a missing list into a present, empty one.
        if (!mine)
            mine.emplace();
        mine->insert(mine->end(), theirs->begin(), theirs->end());
    };
    append(otherWinnerRewards, notif->otherWinnerRewards);
    append(otherLoserRewards, notif->otherLoserRewards);
}

const GameOverNotification::RewardList* GameOverNotification::getOtherPlayerRewards() const {
    if (!winner)
        return nullptr;
    // The result points into this record, so it must not outlive it.
    const auto& list =
        winner->id == User::getCurrentUserId() ? otherWinnerRewards : otherLoserRewards;
    return list ? &*list : nullptr;
}

std::string Notification::lowered(std::string text) {
    // tolower is undefined for negative values, hence the unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace qm
