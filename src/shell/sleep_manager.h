#pragma once
// Keeps the screen awake while loading: stopSleepTimeout remembers the screen's sleep time-out
// and sets never-sleep (unless it is already so); restoreSleepTimeOut sets the remembered value
// back (0 when none was remembered). Static state; main thread only.
namespace qm {

class SleepManager {
  public:
    static void stopSleepTimeout();
    static void restoreSleepTimeOut();
    static int sleepMode() { return sleepMode_; }
    static void reset() { sleepMode_ = 0; }

  private:
    static inline int sleepMode_ = 0;
};

}  // namespace qm
