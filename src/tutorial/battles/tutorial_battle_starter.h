#pragma once
// Starts one of the four tutorial battles directly (the console's tutorial words, `--battle
// --tutorial N`): battle 1, 2, 3, 4 start the checkpoints Start, SecondBattle, ThirdBattle and
// FourthBattle, then ask for the tutorial campaign's mission of that checkpoint with the tutorial
// champion and the selected deck. Nothing starts, with one log line, without a tutorial campaign,
// without the mission (a campaign of fewer missions) or when the user does not own the tutorial
// champion. Main thread only.
#include <memory>
#include <optional>

#include "tutorial/tutorial_check_points.h"

namespace qm {

class Campaign;
class Mission;

class TutorialBattleStarter {
  public:
    static constexpr const char* kPrefix = "TutorialBattleStarter";

    // The checkpoint of battle 1 to 4; none for any other number.
    static std::optional<CheckPoints> checkpointOfBattle(int battle);
    static void startBattle(int battle);
    static void enableTutorialAndGoToBattle(CheckPoints currentCheckpoint);
    static void goToBattle(CheckPoints currentCheckpoint);
    // For a battle a tool builds without the server: the tutorial shown at battle N's checkpoint
    // (no loader runs) and the session's battle information that of its mission; false, logged
    // as goToBattle would, when the content lacks them.
    static bool enableForLocalBattle(int battle);
    // Start: the first mission, SecondBattle the second, ThirdBattle the third, FourthBattle the
    // fourth; none for any other checkpoint or a mission the campaign does not have.
    static std::shared_ptr<Mission> getMission(const Campaign& campaign,
                                               CheckPoints checkpoint);
};

}  // namespace qm
