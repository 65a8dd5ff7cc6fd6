/*
 * Answers the solo screens from the run record in the session and opens the view that fits its
 * state. The ticket answers go through init, which stores the next ticket's date; the other
 * queries read the record anew on each call, so a changed run shows at once. Starting a run and
 * choosing its champion send a request and finish in the reply's callback. The positions of a
 * match just won or lost need both a solo match in the active battle and the just-played flag.
 */
#include "modes/solo/solo_manager.h"

#include <charconv>
#include <cmath>
#include <string>

#include "battle/flow/battle_info.h"
#include "core/content/app_config.h"
#include "core/content/client_clock.h"
#include "core/content/json_tools.h"
#include "core/services/data_store.h"
#include "core/services/date_utils.h"
#include "core/services/logger.h"
#include "core/user/user.h"
#include "core/user/user_champion.h"
#include "market/champions_manager.h"
#include "modes/modes_hooks.h"
#include "net/session_hooks.h"
#include "net/start_solo_service.h"

namespace qm {
namespace {

constexpr const char* kTag = "SoloManager";

}  // namespace

std::shared_ptr<UserSoloProgression> SoloManager::getSoloProgression() {
    return DataStore::session().GetData<UserSoloProgression>();
}

std::optional<Monetization> SoloManager::getMonetizationBuySolo() {
    const auto list = JsonTools::getList<SoloArena>(true);
    // Only the first row sets the fee; a null first row counts as no row, so front() is
    // dereferenced only after all three checks.
    if (!list || list->empty() || !list->front()) {
        Logger::error(kTag, "getMonetizationBuySolo: no SoloArena row");
        return std::nullopt;
    }
    return list->front()->monetization;
}

double SoloManager::soloFreeEntryHours() {
    const auto config = AppConfig::GetConfig(AppConfig::SOLO_FREE_ENTRY_HOURS);
    if (!config) {
        Logger::error(kTag, "soloFreeEntryHours: no {0} configuration",
                      std::string(AppConfig::SOLO_FREE_ENTRY_HOURS));
        return 0;
    }
    const std::string& text = config->value;
    double hours = 0;
    // from_chars ignores the locale and must use up the whole text: "4.5" gives 4.5, while "24h"
    // stops early and gives 0. It also accepts "inf" and "nan", hence the isfinite test.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), hours);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(hours)) {
        Logger::error(kTag, "soloFreeEntryHours: {0} is not a number: '{1}'",
                      std::string(AppConfig::SOLO_FREE_ENTRY_HOURS), text);
        return 0;
    }
    return hours;
}

std::int64_t SoloManager::userTimeOffset() {
    return User::sessionTimeOffsetSeconds();
}

DateTime SoloManager::calculateTimeStarted() {
    const auto run = getSoloProgression();
    return ClientClock::clientDate(run ? run->timeStarted : 0);
}

// With 24 hours and an offset of 3600 s the date is 86400 - 3600 = 82800 s, or 23 h, after the
// start. The stored date ignores later changes of the run, the offset or the configuration until
// this runs again.
void SoloManager::calculateFinishDate() {
    const DateTime start = calculateTimeStarted();
    _dateNewTicket = DateUtils::add(
        start, TimeSpan::fromSeconds(soloFreeEntryHours() * 3600.0 -
                                     static_cast<double>(userTimeOffset())));
}

void SoloManager::init() {
    // Without a run _init stays false, so each later call tries again until the record has
    // arrived.
    if (_init || !getSoloProgression())
        return;
    calculateFinishDate();
    _init = true;
}

// Negative once the date has passed; zero without a run, which hasFreeTicket takes as due.
TimeSpan SoloManager::getTimeSpanForNewTicket() {
    init();
    if (!getSoloProgression())
        return {};
    return DateUtils::subtract(_dateNewTicket, DateUtils::localNow());
}

bool SoloManager::hasFreeTicket() {
    if (getTimeSpanForNewTicket().ticks() < 1)
        return true;
    const DateTime from = DateUtils::add(
        calculateTimeStarted(), TimeSpan::fromSeconds(static_cast<double>(userTimeOffset())));
    const double hours =
        std::trunc(DateUtils::subtract(DateUtils::localNow(), from).totalSeconds() / 3600.0);
    return hours > soloFreeEntryHours();
}

void SoloManager::startSession(std::function<void()> onFinish) {
    StartSoloService::sendStartSolo(std::move(onFinish), hasFreeTicket());
}

// A forced start skips the activation view even when the session holds no unfinished run. The
// selector's click action is attached when the view reports itself open, since the dialog is
// handed over only then.
void SoloManager::goToSoloView(bool forceStart) {
    auto& hooks = ModesHooks::current();
    if (!hasStartedSession() && !forceStart) {
        hooks.openView(ViewType::ARENA_SOLO_ACTIVATE, {});
        return;
    }
    if (getUserSelectedChampion()) {
        hooks.openView(ViewType::ARENA_SOLO, {});
        return;
    }
    hooks.openView(ViewType::CHAMPION_SELECTOR, [](const OpenedModeView& view) {
        if (view.championSelector)
            view.championSelector->setOnClick(&SoloManager::clickSelectedChampion);
    });
}

// Null both when no champion is chosen and when ChampionsManager finds none for the id;
// goToSoloView then opens the selector.
std::shared_ptr<UserChampion> SoloManager::getUserSelectedChampion() {
    const auto run = getSoloProgression();
    if (!run || run->idChampion.empty())
        return nullptr;
    return ChampionsManager::getUserChampion(run->idChampion);
}

void SoloManager::selectUserChampion(const std::shared_ptr<UserChampion>& champion) {
    if (!champion)
        return;
    const std::string id = champion->id();
    // The shared session record is changed before the request goes out, so getUserSelectedChampion
    // sees the choice without waiting for the reply.
    if (const auto run = getSoloProgression())
        run->idChampion = id;
    ModesHooks::current().showTopmostLoading("");
    SelectSoloChampionService::sendSelectSoloChampion(id, [] {
        SessionHooks::current().hideLoadingPopup();
        ModesHooks::current().openView(ViewType::ARENA_SOLO, {});
    });
}

void SoloManager::clickSelectedChampion(const std::shared_ptr<UserChampion>& champion) {
    selectUserChampion(champion);
}

bool SoloManager::hasStartedSession() {
    const auto run = getSoloProgression();
    return run && !run->finished;
}

int SoloManager::getCountWins() {
    const auto run = getSoloProgression();
    if (!run || !run->opponents)
        return 0;
    int wins = 0;
    for (const auto& opponent : *run->opponents)
        if (opponent && opponent->getState() == SoloOpponent::state::WON)
            ++wins;
    return wins;
}

// Reads the record's own counter; opponents in state LOST are not counted.
int SoloManager::getCountLoses() {
    const auto run = getSoloProgression();
    return run ? run->loses : 0;
}

// With five opponents, positions 0 to 2 must be WON. Writing i + 2 < size avoids the unsigned wrap
// of size - 2 for lists shorter than two, which leave the boss unlocked, as does a run without
// opponents.
bool SoloManager::isUnlockedBoss() {
    const auto run = getSoloProgression();
    if (!run || !run->opponents)
        return true;
    const auto& opponents = *run->opponents;
    // The one before the boss and the boss itself are not looked at.
    for (std::size_t i = 0; i + 2 < opponents.size(); ++i)
        if (!opponents[i] || opponents[i]->getState() != SoloOpponent::state::WON)
            return false;
    return true;
}

std::shared_ptr<SoloOpponent> SoloManager::getOpponent(int pos) {
    const auto run = getSoloProgression();
    if (!run || !run->opponents) {
        Logger::error(kTag, "getOpponent({0}): no run with opponents", pos);
        return nullptr;
    }
    const auto& opponents = *run->opponents;
    if (pos < 0 || static_cast<std::size_t>(pos) >= opponents.size()) {
        Logger::error(kTag, "getOpponent({0}): outside the {1} opponents", pos, opponents.size());
        return nullptr;
    }
    // The entry itself may be null without an error line, so callers test the result.
    return opponents[static_cast<std::size_t>(pos)];
}

std::shared_ptr<SoloMatch> SoloManager::getSoloMatch() {
    const auto info = BattleInfo::getActive();
    return info ? info->soloMatch : nullptr;
}

int SoloManager::getJustPlayedOpponentPos() {
    const auto match = getSoloMatch();
    return match && _justPlayedMatch ? match->opponentPos : -1;
}

int SoloManager::justPlayedPosIn(SoloOpponent::state wanted) {
    const int pos = getJustPlayedOpponentPos();
    // Stops here so that getOpponent does not log an error for -1 when no match was just played.
    if (pos == -1)
        return -1;
    const auto opponent = getOpponent(pos);
    return opponent && opponent->getState() == wanted ? pos : -1;
}

int SoloManager::getJustWinToOpponentPos() {
    return justPlayedPosIn(SoloOpponent::state::WON);
}

int SoloManager::getJustLostToOpponentPos() {
    return justPlayedPosIn(SoloOpponent::state::LOST);
}

// Clears only the state held here; the run stays in the session, and the next ticket query works
// the date out again.
void SoloManager::unload() {
    _init = false;
    _dateNewTicket = {};
    _justPlayedMatch = false;
}

}  // namespace qm
