/*
 * Looks up rows of the game modes' content lists and derives values from single records. The
 * static lookups fetch their list through JsonTools on each call and scan it in list order, so
 * among rows that match equally the earlier one wins. StarterDeck and VersusSeason keep what they
 * worked out in mutable members, which lets const accessors fill them on first use. Solo nicknames
 * arrive encoded and are turned into plain text by one decodeNames call on the run, which passes
 * it on to its opponents.
 */
#include "core/content/mode_records.h"

#include <cstddef>

#include "core/content/champion.h"
#include "core/content/client_clock.h"
#include "core/content/json_tools.h"
#include "core/content/lore.h"
#include "core/content/record_json.h"
#include "core/services/date_utils.h"
#include "core/services/logger.h"
#include "core/services/text_utils.h"
#include "core/text/text_manager.h"
#include "engine/log_console.h"

namespace qm {

QM_RECORD_DEFINE(ArenaRank)

std::string ArenaRank::nameTranslate() const {
    return TextManager::getText(nameKey);
}

std::shared_ptr<ArenaRank> ArenaRank::getChampionRank(int glory) {
    const auto table = JsonTools::getList<ArenaRank>(true);
    return table ? getChampionRank(*table, glory) : nullptr;
}

std::shared_ptr<ArenaRank> ArenaRank::getChampionRank(const JsonList<ArenaRank>& table, int glory) {
    if (table.empty())
        return nullptr;
    // Negative points lie below the ladder, and without this exit they would match no range and
    // fall through to the highest rank.
    if (glory < 0)
        return table.front();
    for (const auto& row : table)
        if (row && row->rpFrom <= glory && glory <= row->rpTo)
            return row;
    // Reached when no range holds the points, be it above the top or in a gap. The front row may
    // be null, hence the `!highest` test, and the strict `>` keeps the earlier of two equal
    // orders: orders 4, 7, 7 give the second row.
    std::shared_ptr<ArenaRank> highest = table.front();
    for (const auto& row : table)
        if (row && (!highest || row->order > highest->order))
            highest = row;
    return highest;
}

std::shared_ptr<ArenaRank> ArenaRank::getRank(int order) {
    const auto table = JsonTools::getList<ArenaRank>(true);
    if (!table || table->empty())
        return nullptr;
    for (const auto& row : *table)
        if (row && row->order == order)
            return row;
    return table->back();
}

namespace {

// The row `step` places from `rank` in the list.
std::shared_ptr<ArenaRank> besideRank(const ArenaRank* rank, int step) {
    const auto table = JsonTools::getList<ArenaRank>(true);
    if (!table || !rank)
        return nullptr;
    // A signed count lets the step go below zero: from index 0 a step of -1 gives -1, which the
    // range check turns into null.
    const auto count = static_cast<std::ptrdiff_t>(table->size());
    // Rows are matched by address, so a copy of a row has no neighbours.
    for (std::ptrdiff_t i = 0; i < count; ++i)
        if ((*table)[i].get() == rank) {
            const std::ptrdiff_t at = i + step;
            return at >= 0 && at < count ? (*table)[at] : nullptr;
        }
    return nullptr;
}

}  // namespace

std::shared_ptr<ArenaRank> ArenaRank::getPreviousRank(const ArenaRank* rank) {
    return besideRank(rank, -1);
}

std::shared_ptr<ArenaRank> ArenaRank::getNextRank(const ArenaRank* rank) {
    return besideRank(rank, 1);
}

std::shared_ptr<Champion> StarterDeck::referencedChampion() const {
    if (_referencedChamp)
        return _referencedChamp;
    JsonTools::getList<Lore>(true);
    const std::string id = champion ? champion->id : std::string();
    if (auto list = JsonTools::getList<Champion>(true))
        for (const auto& candidate : *list)
            if (candidate && candidate->idString == id) {
                _referencedChamp = candidate;
                return candidate;
            }
    Logger::warn(this, "The champion " + id + " is missing.");
    return nullptr;
}

std::shared_ptr<VersusReward> VersusReward::getReward(int chestLevel) {
    if (auto list = JsonTools::getList<VersusReward>(true))
        for (const auto& chest : *list)
            if (chest && chest->chestLevel == chestLevel)
                return chest;
    engine::writeLog(engine::LogSeverity::Error,
                     "Could not find VersusReward for chest level " + std::to_string(chestLevel));
    return nullptr;
}

// The flag is set last, once both dates are converted. Later changes to the raw dates or to the
// client clock offset no longer show in this object.
void VersusSeason::InitDates() const {
    _validStartDate = ClientClock::clientDate(startDate);
    _validEndDate = ClientClock::clientDate(endDate);
    hasBeenInitialized = true;
}

DateTime VersusSeason::validStartDate() const {
    if (!hasBeenInitialized)
        InitDates();
    return _validStartDate;
}

DateTime VersusSeason::validEndDate() const {
    if (!hasBeenInitialized)
        InitDates();
    return _validEndDate;
}

SoloOpponent::state SoloOpponent::getState() const {
    for (const auto& entry : enumEntries<state>())
        if (detail::enumEqualNoCase(entry.name, status))
            return static_cast<state>(entry.value);
    Logger::warn(this, "Unknown solo opponent status '" + status + "' of " + idString);
    return state::LOCKED;
}

// Decodes in place and keeps no mark of it, so call it once per record read; a second call would
// decode the plain name again. An absent nickname stays absent.
void SoloOpponent::decodeNames() {
    if (userNickname)
        userNickname = TextUtils::Base64Decode(*userNickname);
}

void UserSoloProgression::decodeNames() {
    if (!opponents)
        return;
    for (const auto& opponent : *opponents)
        if (opponent)
            opponent->decodeNames();
}

QM_RECORD_LIST_DEFINE(ArenaRank);
QM_RECORD_LIST_DEFINE(StarterDeck);
QM_RECORD_LIST_DEFINE(VersusReward);
QM_RECORD_LIST_DEFINE(Train);
QM_RECORD_LIST_DEFINE(SoloArena);

}  // namespace qm
