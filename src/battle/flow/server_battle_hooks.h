#pragma once
// What a battle played through the server asks of the screens and the session above the flow:
// the waiting popup, the yes/no popup of a cancelled game, texts, leaving the battle, the hard
// reset and starting a new battle. The defaults suit a headless run: popups and views are written
// to `calls` and the log; a yes/no popup is left unanswered. The shell installs its own. Main
// thread only.
#include "core/services/hook.h"
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class BattleInfo;

struct ServerBattleHooks {
    Hook<void(const std::string& text)> showLoadingPopup;
    Hook<void()> hideLoadingPopup;
    Hook<void(const std::string& title, const std::string& message,
                       const std::string& firstButton, std::function<void()> onFirst,
                       const std::string& secondButton, std::function<void()> onSecond)>
        showYesNoPopup;
    // The translated text of a key.
    Hook<std::string(std::string_view key)> getText;
    // Leaves the battle at once, showing the message when not empty.
    Hook<void(const std::string& message)> exitBattleAbruptly;
    // Leaves a finished battle for the menus.
    Hook<void()> leaveBattle;
    Hook<void(bool hardReset)> resetGame;
    Hook<void(std::shared_ptr<BattleInfo> battleInfo)> startBattle;

    // Every default hook's call, "name(arguments)", in order.
    static inline std::vector<std::string> calls;

    static ServerBattleHooks& current();
    static void restoreDefaults();

    // Lists every member, for the report of hooks left at their defaults.
    void members(HookVisitor& v);
};

}  // namespace qm
