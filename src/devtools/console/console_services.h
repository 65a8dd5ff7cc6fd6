#pragma once
// What the console asks of the view manager, the device console and the tutorial's battle start.
// Each default calls the real operation (nothing where its owner does not exist yet, such as the
// view manager before start-up); tests replace single entries to watch them. Main thread only.
#include <functional>

#include "shell/view_type.h"

namespace qm {

struct ConsoleServices {
    // MenuManager.goToDialog, not forced.
    std::function<void(ViewType view)> goToDialog;
    std::function<void(bool transitioningToOtherScreen)> goToMainAndRemoveAll;
    // Whether the view manager exists (a battle needs it).
    std::function<bool()> hasMenuManager;
    // The device console's window, when one is open.
    std::function<void()> closeWindow;
    // Session reset with a hard reset (the main scene loads again).
    std::function<void()> resetGame;

    static ConsoleServices& current();
    static void restoreDefaults();
};

}  // namespace qm
