/*
 * Starts versus battles and answers the look-ups of ranks, glory path and season. A start puts a
 * new battle record into the session data and then opens the deck choice; the look-ups read the
 * content list or the session data and hold no state of their own.
 */
#include "modes/versus/versus_manager.h"

#include <algorithm>

#include "battle/flow/battle_info.h"
#include "core/content/json_tools.h"
#include "core/content/mode_records.h"
#include "core/content/user_progress.h"
#include "core/services/data_store.h"
#include "modes/modes_hooks.h"

namespace qm {

void VersusManager::playVersus(std::shared_ptr<UserChampion> champion) {
    auto info = BattleInfo::createVersusBattleInfo();
    info->userChampion = std::move(champion);
    // Stored before the view opens, so the deck choice already finds this battle in the session.
    DataStore::session().UpdateOrAddData(info);
    ModesHooks::current().openView(ViewType::SELECT_DECK, {});
}

void VersusManager::playVersus() {
    DataStore::session().UpdateOrAddData(BattleInfo::createVersusBattleInfo());
    ModesHooks::current().openView(ViewType::SELECT_DECK, {});
}

std::shared_ptr<ArenaRank> VersusManager::getRank(int rank) {
    return ArenaRank::getRank(rank);
}

std::shared_ptr<ArenaRank> VersusManager::getPreviousRank(const ArenaRank* rank) {
    return ArenaRank::getPreviousRank(rank);
}

std::shared_ptr<ArenaRank> VersusManager::getNextRank(const ArenaRank* rank) {
    const auto table = JsonTools::getList<ArenaRank>(true);
    if (!table || table->empty() || !rank)
        return nullptr;
    // Rows are compared by address, so even an equal copy of a row counts as not listed. With r1,
    // r2 and r3, a stranger gives r1, while r3 itself has no next rank.
    const bool listed = std::any_of(table->begin(), table->end(),
                                    [rank](const auto& row) { return row.get() == rank; });
    return listed ? ArenaRank::getNextRank(rank) : table->front();
}

std::shared_ptr<UserGloryPath> VersusManager::getUserGloryPath() {
    return DataStore::session().GetData<UserGloryPath>();
}

std::shared_ptr<VersusSeason> VersusManager::getSeason() {
    return DataStore::session().GetData<VersusSeason>();
}

void VersusManager::unload() {
    championIdAnimRankUP.clear();
    championIdAnimRankPoints.clear();
    pointsAnim = 0;
    bonusStreak = 0;
}

}  // namespace qm
