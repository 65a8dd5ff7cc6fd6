/*
 * Answers questions about content at a given moment or score as lines of tab-separated text.
 * Moments are milliseconds since 1970 in UTC, which parseMoment can read from text, and
 * ClientClock::utcDate turns them into dates without the client-server shift. Lists are read
 * through JsonTools directly, so an unreadable offer or glory path list throws JsonMappingError to
 * the caller, while a missing one gives no lines. campaignMissions is the one query here that
 * writes to the session store.
 */
#include "core/content/content_queries.h"

#include <charconv>

#include "core/content/campaign.h"
#include "core/content/client_clock.h"
#include "core/content/glory_path.h"
#include "core/content/json_tools.h"
#include "core/content/mode_records.h"
#include "core/content/monetization_pack.h"
#include "core/services/data_store.h"
#include "core/services/date_utils.h"

namespace qm {
namespace {

std::string dateText(const DateTime& date) {
    return formatText("{0:yyyy-MM-dd HH:mm:ss}", date);
}

const char* yesNo(bool value, const char* yes, const char* no) {
    return value ? yes : no;
}

}  // namespace

// Exactly 14 digits are taken as a calendar date and time, and everything else as a count of
// milliseconds. So 1700000000000, with 13 digits, is a count, while 20240131120000 is a date. A
// count of 14 digits therefore cannot be given in this form.
std::optional<std::int64_t> ContentQueries::parseMoment(std::string_view text) {
    if (text.size() == 14 && text.find_first_not_of("0123456789") == std::string_view::npos) {
        // Appended rather than `std::string(text) + "000"`, which g++ 12 misreads as an
        // out-of-bounds copy (-Warray-bounds) once the string code is inlined.
        std::string digits(text);
        digits.append("000");
        const DateTime date = DateUtils::stringToDateTime(digits);
        // MinValue is treated as the sign that the digits form no date.
        if (date == DateUtils::MinValue)
            return std::nullopt;
        return DateUtils::toUnixMilliseconds(date);
    }
    std::int64_t ms = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), ms);
    // The whole text must be used up: "12x" stops at the x and is refused, as is a number beyond
    // 64 bits. A leading minus is accepted, for moments before 1970.
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size())
        return std::nullopt;
    return ms;
}

std::vector<std::string> ContentQueries::offersAt(std::int64_t moment) {
    std::vector<std::string> out;
    const DateTime now = ClientClock::utcDate(moment);
    if (const auto offers = JsonTools::getList<MonetizationPack>(false))
        for (const auto& offer : *offers) {
            if (!offer)
                continue;
            out.push_back(offer->idString + "\t" + std::string(enumName(offer->section)) + "\t" +
                          std::to_string(offer->order) + "\t" +
                          yesNo(offer->hasStartedAt(now), "started", "not started") + "\t" +
                          yesNo(offer->hasEndedAt(now), "ended", "running"));
        }
    return out;
}

std::vector<std::string> ContentQueries::gloryPathsAt(std::int64_t moment, int glory) {
    std::vector<std::string> out;
    const DateTime now = ClientClock::utcDate(moment);
    const auto paths = JsonTools::getList<GloryPath>(false);
    if (!paths)
        return out;
    for (const auto& path : *paths) {
        if (!path)
            continue;
        out.push_back(path->idString + "\torder " + std::to_string(path->order) + "\t" +
                      yesNo(path->isStarted(now), "started", "not started") + "\t" +
                      yesNo(path->isFinished(now), "finished", "running"));
        // Bonus steps are told by position, counting from the number of normal rewards. With 10
        // normal rewards and a startBonus above 0, index 9 is normal and index 10 is bonus; with
        // startBonus 0 no step is marked bonus.
        const auto normal = path->getNormalRewards().size();
        const auto& steps = path->getRewards();
        for (std::size_t i = 0; i < steps.size(); ++i) {
            // Null steps are skipped but still counted in i, so the positions of later steps do
            // not shift.
            if (!steps[i])
                continue;
            const auto& step = *steps[i];
            const bool bonus = path->startBonus > 0 && i >= normal;
            out.push_back("\t" + std::to_string(step.glory) + "\t" +
                          yesNo(bonus, "bonus", "normal") + "\t" + path->getRewardId(step, false) +
                          "\t" + path->getRewardId(step, true) + "\t" +
                          yesNo(glory >= step.glory, "reached", "locked"));
        }
    }
    return out;
}

std::vector<std::string> ContentQueries::campaignMissions(
    std::string_view campaignId, std::shared_ptr<UserCampaignProgression> progress,
    int difficulty) {
    std::vector<std::string> out;
    const auto campaign = Campaign::getById(campaignId);
    // An unknown campaign returns before the session is touched.
    if (!campaign)
        return out;
    // The campaign calls below take no progress argument, so the session has to be set before
    // them. Null removes stored progress, so that an earlier call's data cannot remain. The
    // session keeps this state after the return.
    auto& session = DataStore::session();
    if (progress)
        session.UpdateOrAddData(std::move(progress));
    else
        session.RemoveData<UserCampaignProgression>();
    for (const auto& mission : campaign->missions) {
        if (!mission)
            continue;
        out.push_back(
            std::to_string(mission->id) + "\tchapter " + std::to_string(mission->chapter) + "\t" +
            yesNo(campaign->hasWonMission(*mission, difficulty), "won", "not won") + "\t" +
            yesNo(campaign->isUnlockedMission(*mission, difficulty), "unlocked", "locked"));
    }
    std::string selectable = "selectable:";
    for (auto d :
         {Campaign::Difficulty::Normal, Campaign::Difficulty::Hard, Campaign::Difficulty::Fearless})
        if (campaign->canSelectDifficulty(d))
            selectable += " " + std::string(enumName(d));
    // Comes last even when no difficulty can be selected, so a known campaign gives at least this
    // line.
    out.push_back(selectable);
    return out;
}

std::vector<std::string> ContentQueries::newsAt(std::vector<std::shared_ptr<PopupDefinition>> news,
                                                std::int64_t moment) {
    std::vector<std::string> out;
    const DateTime now = ClientClock::utcDate(moment);
    // Sorts the function's own copy of the vector, so the caller's order stays; the entries
    // themselves are shared.
    PopupDefinition::sort(news);
    for (const auto& entry : news) {
        if (!entry)
            continue;
        // isLater is strict, so an entry is shown at both the exact start and the exact end of its
        // time. The start is tested first, so an entry yet to begin is "not started" whatever its
        // end.
        const char* state = ClientClock::isLater(entry->validFromDate(), now) ? "not started"
                            : ClientClock::isLater(now, entry->validToDate()) ? "ended"
                                                                              : "shown";
        out.push_back(entry->idString + "\tpriority " + std::to_string(entry->priority) + "\t" +
                      state + "\tends " + dateText(entry->validToDate()));
    }
    return out;
}

std::optional<std::string> ContentQueries::rankFor(int points) {
    const auto rank = ArenaRank::getChampionRank(points);
    if (!rank)
        return std::nullopt;
    return rank->idString + "\torder " + std::to_string(rank->order);
}

}  // namespace qm
