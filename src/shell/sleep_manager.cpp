/*
 * Swaps the screen's sleep time-out for never-sleep and back again through one remembered value.
 */
#include "shell/sleep_manager.h"

#include "engine/screen.h"

namespace qm {

void SleepManager::stopSleepTimeout() {
    // A second stop would otherwise remember never-sleep itself and lose the real time-out.
    if (engine::Screen::sleepTimeout() == engine::Screen::kNeverSleep)
        return;
    sleepMode_ = engine::Screen::sleepTimeout();
    engine::Screen::setSleepTimeout(engine::Screen::kNeverSleep);
}

void SleepManager::restoreSleepTimeOut() {
    engine::Screen::setSleepTimeout(sleepMode_);
}

}  // namespace qm
