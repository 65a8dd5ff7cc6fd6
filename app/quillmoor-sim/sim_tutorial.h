#pragma once
// The four tutorial battles as a server sets them up for a new player (the local server, the
// client's --battle --tutorial N): the
// player as challenger with the tutorial champion Majus and its deck, against the mission's enemy
// champion with the deck of the mission's tutorial configuration ("deckCards"), the enemy
// beginning, "tutorial": true. Read from the installed content.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/view/session/exit_battle.h"

namespace qm::sim {

class TutorialBattles {
  public:
    static constexpr const char* kMajus = "4fbd7927e4b0886cec4e295c";

    static bool isTutorialMission(std::uint64_t missionId) {
        return missionId >= 1001 && missionId <= 1004;
    }
    // The card ids of the Majus deck every new player owns.
    static const std::vector<std::string>& majusDeck();
    // The mission's "game" body; std::runtime_error when the content lacks its campaign mission,
    // enemy or configuration.
    static nlohmann::json body(std::uint64_t missionId, std::int64_t accountId);
};

// The tutorial of a tutorial battle played headless, made on the battle's engine before the battle
// starts: the tutorial's hooks installed and active at the mission's checkpoint with its
// configuration and move rules; every step anchored to one stand-in object; a step view that tells
// `onStep` "step: " + the step's text form and lets CLICK and TIME_SECONDS steps go 1 s of game
// time later. Going, it takes the tutorial down and puts every hook table back.
class SimTutorial {
  public:
    static constexpr double kDismissSeconds = 1.0;

    // std::runtime_error when the mission is none of 1001-1004 or the content lacks it.
    SimTutorial(std::uint64_t missionId, std::function<void(const std::string&)> onStep);
    ~SimTutorial();
    SimTutorial(const SimTutorial&) = delete;
    SimTutorial& operator=(const SimTutorial&) = delete;

  private:
    ExitBattle::Hooks savedExit_;
};

}  // namespace qm::sim
