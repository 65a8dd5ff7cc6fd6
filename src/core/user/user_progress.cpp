/*
 * Answers yes-or-no questions about a user's progress by plain lookups in which a missing entry
 * means false, and decodes the opponents' nicknames of a solo run.
 */
#include "core/user/user_progress.h"

#include <algorithm>

#include "core/services/data_store.h"
#include "core/services/text_utils.h"

namespace qm {

namespace {
bool contains(const std::vector<std::string>& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

// Missions are keyed by their id as text. The stored number must be greater than the difficulty: a
// stored 2 means 0 and 1 are won but 2 is not.
bool UserCampaignProgression::hasWon(int missionId, int missionDifficulty) const {
    const auto it = missions.find(std::to_string(missionId));
    return it != missions.end() && it->second > missionDifficulty;
}

bool UserGloryPath::isSeasonPassActive(std::string_view id) const { return contains(seasonPasses, id); }

bool UserGloryPath::isRewardAssigned(std::string_view rewardId) const { return contains(assignedRewards, rewardId); }

// Entries of an unexpected shape are passed over. Nicknames are overwritten in place, so call this
// once per record.
void UserSoloProgression::decodeNames() {
    if (!opponents.is_array()) return;
    for (auto& opponent : opponents)
        if (opponent.is_object())
            if (const auto it = opponent.find("nickname"); it != opponent.end() && it->is_string())
                *it = TextUtils::Base64Decode(it->get_ref<const std::string&>());
}

bool UserTutorialProgression::isHintAlreadyViewed(std::string_view hint) const { return contains(hints, hint); }

bool UserProgression::getProgression(std::string_view key) const {
    const auto it = progressionMap.find(key);
    return it != progressionMap.end() && it->second;
}

// Asks the session's record, and is false when none is held.
bool UserProgression::hasProgression(std::string_view key) {
    const auto progression = DataStore::session().GetData<UserProgression>();
    return progression && progression->getProgression(key);
}

}  // namespace qm
