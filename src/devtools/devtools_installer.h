#pragma once
// Puts the developer tools into the hook tables of the layers below (the session's requests and
// console keys, the battle's timing and result popups, the UI's effects, the modes), once at
// start-up, after every other table is installed: the result popups' level bar and ascension
// steps are wrapped, so the reversed-decks switch skips them. With the settings at their start
// values every reader behaves as if no developer tool existed; a program built without the
// developer tools never calls this. Main thread only.
#include <string>

namespace qm {

class DevtoolsInstaller {
  public:
    struct Options {
        // Non-empty: the session object carries the log recorder, saved as data/NAME.txt at quit.
        std::string saveLogName;
    };
    static void install(const Options& options);
    static void install() { install(Options{}); }
};

}  // namespace qm
