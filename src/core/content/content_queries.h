#pragma once
// Questions a tool asks of the loaded content at a given moment: which offers have started or
// ended, where each glory path stands, which campaign missions a progress record has won and
// unlocked, how news entries order and whether they run, which arena rank holds some points.
// Moments are milliseconds after 1970-01-01 UTC read as the user's clock (no time offset).
// Each answer is a list of tab-separated lines.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/popup_definition.h"
#include "core/content/user_progress.h"

namespace qm {

class ContentQueries {
  public:
    // "yyyyMMddHHmmss" (UTC) or a number of milliseconds; nullopt for anything else.
    static std::optional<std::int64_t> parseMoment(std::string_view text);

    // "<id>\t<section>\t<order>\tstarted|not started\tended|running", in list order.
    static std::vector<std::string> offersAt(std::int64_t moment);
    // Per path "<id>\torder <n>\tstarted|not started\tfinished|running"; then per step
    // "\t<glory>\tnormal|bonus\t<free reward id>\t<premium reward id>\treached|locked" for `glory`.
    static std::vector<std::string> gloryPathsAt(std::int64_t moment, int glory);
    // "<mission id>\tchapter <c>\twon|not won\tunlocked|locked" at `difficulty`, with the
    // progress record (none: before login) in the session; then the selectable difficulties.
    static std::vector<std::string> campaignMissions(
        std::string_view campaignId, std::shared_ptr<UserCampaignProgression> progress,
        int difficulty);
    // Sorted as the news screen sorts; "<id>\tpriority <p>\tshown|ended|not started\tends <date>".
    static std::vector<std::string> newsAt(std::vector<std::shared_ptr<PopupDefinition>> news,
                                           std::int64_t moment);
    // "<id>\torder <n>" of the rank for the points; nullopt without a rank table.
    static std::optional<std::string> rankFor(int points);
};

}  // namespace qm
