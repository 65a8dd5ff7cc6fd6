#pragma once
// Where the road into and out of a battle runs its waits, and its wiring into the screens.
// The tasks of entering and leaving live on the session object, which outlives every view;
// without one (tools, tests) a kept-across-loads host of our own serves. install() puts the
// background, the result popups' game-over record and the battle screen's hooks in place.
#include <exception>
#include <functional>
#include <string>

#include "core/services/logger.h"
#include "engine/component.h"

namespace qm {

class BattleSession {
  public:
    static engine::Component& taskHost();
    static void install();
    // The screens' hooks back to their defaults.
    static void uninstall();
    // What a battle played through the server asks of the screens: the start check's waiting
    // popup and cancellation question, the texts, leaving the battle and the reset; part of
    // install().
    static void installServerBattleHooks();
    // The result view for a screen without the view manager (the client's local battle): the
    // victory or defeat popup over the screen, continuing through ExitBattle as the view's does.
    static void openResultOverBoard(const std::string& viewType, std::function<void()> onContinue);

    // Runs one step of the road; a step that throws is logged under `what` and the road goes on.
    template <class F>
    static void guarded(const char* prefix, const char* what, F&& step) {
        try {
            step();
        } catch (const std::exception& e) {
            Logger::error(prefix, what, e);
        }
    }
};

}  // namespace qm
