/*
 * Decides whether to offer the review prompt and remembers the user's answer. The state is loaded
 * on first use and cached in a static; the answers pass through setState(), which stores the name
 * and then notifies observers. hasToShowRate() combines that state with the feature flag, the
 * user's progress and the platform.
 */
#include "shell/rate_game_manager.h"

#include <array>
#include <string>

#include "core/content/user_progress.h"
#include "core/services/data_store.h"
#include "core/services/notification_manager.h"
#include "core/services/user_prefs.h"
#include "net/check_client_version_service.h"
#include "shell/features_activator.h"
#include "shell/game_platform.h"

namespace qm {
namespace {
constexpr std::array<std::pair<RateGameManager::State, std::string_view>, 5> kNames{{
    {RateGameManager::State::ToLoad, "ToLoad"},
    {RateGameManager::State::ToSelect, "ToSelect"},
    {RateGameManager::State::Rated, "Rated"},
    {RateGameManager::State::Canceled, "Canceled"},
    {RateGameManager::State::Later, "Later"},
}};
}  // namespace

std::string_view RateGameManager::stateName(State state) {
    for (const auto& [s, name] : kNames)
        if (s == state)
            return name;
    return "ToLoad";
}

std::optional<RateGameManager::State> RateGameManager::parseState(std::string_view name) {
    for (const auto& [s, n] : kNames)
        if (n == name)
            return s;
    return std::nullopt;
}

RateGameManager::State RateGameManager::getState() {
    // A missing preference reads as "ToSelect", so for a new user the first call already ends the
    // loading.
    if (state_ == State::ToLoad)
        state_ = parseState(UserPrefs::GetString(RATE_PREF_ID, stateName(State::ToSelect)))
                     .value_or(State::ToLoad);
    return state_;
}

void RateGameManager::setState(State state) {
    if (state == getState())
        return;
    state_ = state;
    UserPrefs::SetString(RATE_PREF_ID, stateName(state));
    UserPrefs::Save();
    // Observers are told last, so one that calls getState() or reads the preference already finds
    // the new value.
    NotificationManager::post(NotificationManager::UPDATE_REVIEW_STATE);
}

void RateGameManager::rateGame() {
    CheckClientVersionService::goRateGame();
    setState(State::Rated);
}

bool RateGameManager::hasToShowRate() {
    const State state = getState();
    // Later is not excluded: a user who postponed can be offered the prompt again, like one still
    // at ToSelect.
    if (state == State::Rated || state == State::Canceled)
        return false;
    if (!FeaturesActivator::isEnableFeature(FeaturesActivator::Feature::RateUs))
        return false;
    // The session may hold no glory path yet; that counts as not completed.
    const auto gloryPath = DataStore::session().GetData<UserGloryPath>();
    return gloryPath && gloryPath->prologueCompleted && GamePlatform::isMobileDevice();
}

}  // namespace qm
