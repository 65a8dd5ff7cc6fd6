#pragma once
// The view equivalence check: each battle played headless, then through the battle screen
// (off-screen, its animations on the battle's manual clock), with the same players. The two must
// execute the same moves and end in the same state: the screen only shows the battle.
#include <cstdint>
#include <string>

#include "sim_battle.h"
#include "sim_runs.h"

namespace qm::sim {

// The battle of `seed` with these players, through the given screen, `frameSeconds` of game time
// per frame.
// A tutorial mission (1001-1004) plays that mission's battle with the tutorial active instead of
// the seed's; its shown steps are logged as "step: " lines.
BattleReport playBattle(std::uint64_t seed, Players players, const LogLine& log, Records records,
                        const SimBattle::Screen& screen, double frameSeconds = FRAME_SECONDS,
                        std::uint64_t tutorialMission = 0);

// The battle screen over the battle, made on the battle's engine; the simulator owns the
// controller and hands it over once the battle has started.
SimBattle::Screen battleScreen();

struct ViewCheckReport {
    BattleReport headless;
    bool equal = false;
    std::string difference;  // the first one found: the move log first, then the state
};

ViewCheckReport viewCheck(std::uint64_t seed, Players players, const LogLine& log);

}  // namespace qm::sim
