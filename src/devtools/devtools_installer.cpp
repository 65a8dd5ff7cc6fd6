/*
 * Connects the developer tools to the lower layers by filling their hook tables with small
 * lambdas. The lambdas read the tools' static state when called, not when installed, so a switch
 * changed later takes effect at the next call. Three entries, the session components and the two
 * result popup steps, wrap the function that was there before; the others replace it.
 */
#include "devtools/devtools_installer.h"

#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_settings.h"
#include "battle/view/battle_screen.h"
#include "battle/view/session/battle_result_popup.h"
#include "devtools/autotest/auto_test_controller.h"
#include "devtools/cheat/cheats_panels_ui.h"
#include "devtools/console/command_line.h"
#include "devtools/console/device_console.h"
#include "devtools/diagnostics/log_saver_and_sender.h"
#include "devtools/overlays/stats_controller.h"
#include "devtools/tools/game_tips_tester.h"
#include "engine/game_object.h"
#include "modes/modes_hooks.h"
#include "net/session_hooks.h"
#include "ui/ui_hooks.h"

namespace qm {

// Call it once: a second call would wrap the wrappers, and each session object would then get its
// StatsController twice.
void DevtoolsInstaller::install(const Options& options) {
    SessionHooks& session = SessionHooks::current();
    session.configId = [] { return CommandLine::configId; };
    session.reversedDecks = [] { return CommandLine::reverseDecks; };
    session.isConsoleShown = [] { return DeviceConsole::isShown(); };
    session.openConsole = [] { DeviceConsole::open(); };
    // Both captures are copies. The old function must be taken before the entry is overwritten,
    // and options may be a temporary, as in install() without arguments, which is gone when the
    // lambda runs.
    session.attachSessionComponents = [previous = session.attachSessionComponents,
                                       name = options.saveLogName](engine::GameObject& object) {
        if (previous)
            previous(object);
        StatsController::create(&object, {});
        if (!name.empty())
            object.addComponent<LogSaverAndSender>()->saveAtQuitName = name;
    };

    BattleScreen::initCheatsPanel = [](BattleScreen& screen, bool visible) {
        BattleViewCheatsUI::addTo(screen.gameObject(), visible);
    };
    BattleSettings::autotesting = [] { return AutoTestController::autotesting(); };
    BattleController::onAutotestBattleFinished = [] { AutoTestController::onBattleFinished(); };
    UiHooks::current().autotestingWithoutVfx = [] {
        return AutoTestController::autotestingWithoutVfx();
    };
    ModesHooks::current().autotesting = [] { return CommandLine::autotesting(); };

    BattleResultPopup::Hooks& popups = BattleResultPopup::hooks();
    popups.playAnimLevel = [previous = popups.playAnimLevel](const BattleInfo& battle,
                                                             std::function<void()> onFinish) {
        // False comes back when the decks are reversed or no earlier function exists. In both
        // cases onFinish is not called from here.
        return !CommandLine::reverseDecks && previous && previous(battle, std::move(onFinish));
    };
    popups.ascend = [previous = popups.ascend](const BattleInfo& battle,
                                               const GameOverNotification& result) {
        return !CommandLine::reverseDecks && previous && previous(battle, result);
    };
    registerDevtoolsTemplates();
}

}  // namespace qm
