#pragma once
// Whether the review prompt may still be offered. The state lives in the preference "RateState"
// as its name; it is read while the state is ToLoad (a stored text that is no state name keeps
// ToLoad, so it is read again next time). A change of state is saved at once and posted as
// "UPDATE_REVIEW_STATE". The prompt shows while the user has neither rated nor declined for good,
// the remote feature RateUs is on, the glory path's prologue is complete and the device is
// mobile. Static state; main thread only.
#include <optional>
#include <string_view>

namespace qm {

class RateGameManager {
  public:
    enum class State { ToLoad = 0, ToSelect = 1, Rated = 2, Canceled = 3, Later = 4 };
    static constexpr std::string_view RATE_PREF_ID = "RateState";

    static State getState();
    static void setState(State state);
    // Opens the store's review page and remembers the user rated.
    static void rateGame();
    static void cancelRate() { setState(State::Canceled); }
    static void laterRate() { setState(State::Later); }
    static bool hasToShowRate();

    static std::string_view stateName(State state);
    static std::optional<State> parseState(std::string_view name);
    // Back to ToLoad (tests; a new start).
    static void reset() { state_ = State::ToLoad; }

  private:
    static inline State state_ = State::ToLoad;
};

}  // namespace qm
