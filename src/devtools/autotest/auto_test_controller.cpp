#include "devtools/autotest/auto_test_controller.h"

#include "battle/flow/battle_controller.h"

namespace qm {

void AutoTestController::begin(bool autoMode, bool vfx) {
    running_ = true;
    auto_ = autoMode;
    vfx_ = vfx;
    BattleController::autotesting = autotesting();
}

void AutoTestController::end() {
    running_ = auto_ = vfx_ = false;
    BattleController::autotesting = false;
}

}  // namespace qm
