#pragma once
// The two checks production code makes of automatic test play. They follow the runner's
// instance: true from its start with "auto" until it goes; with no runner ever started, false.
// The runner itself calls begin() and end(). Main thread only.
namespace qm {

class AutoTestController {
  public:
    static bool autotesting() { return running_ && auto_; }
    // Also without effects unless the run asked for "vfx".
    static bool autotestingWithoutVfx() { return autotesting() && !vfx_; }

    // Also sets the battle controller's own switch, which is a plain flag.
    static void begin(bool autoMode, bool vfx);
    static void end();

  private:
    static inline bool running_ = false;
    static inline bool auto_ = false;
    static inline bool vfx_ = false;
};

}  // namespace qm
