/*
 * Plays the same seeded battle twice, once headless and once through the real battle screen, and
 * reports the first place where the two runs differ. battleScreen() supplies the callbacks that
 * build the screen and attach it to the running battle.
 */
#include "sim_view_check.h"

#include "battle/view/battle_screen.h"
#include "battle/view/battle_screen_template.h"
#include "battle/view/session/battle_session.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/ui_factory.h"

namespace qm::sim {

SimBattle::Screen battleScreen() {
    SimBattle::Screen screen;
    screen.make = [](const std::shared_ptr<GameInstance>& instance) -> HeadlessBattleScreen* {
        // The template has to be registered before it is instantiated by name below.
        registerBattleScreenTemplate();
        // The whole screen: background, turn timer, banner and the battle's end.
        BattleSession::install();
        engine::GameObject* canvas = engine::UiFactory::canvas("Canvas", {1920.f, 1080.f});
        engine::GameObject* root =
            engine::Engine::current().instantiate(BattleScreen::TEMPLATE, canvas);
        BattleScreen* made = root ? root->getComponent<BattleScreen>() : nullptr;
        // Covers both a failed instantiation and a root without the screen component.
        if (!made)
            return nullptr;
        // Set before create(), so the flag already holds when the screen takes the instance.
        made->ownsBattle = false;
        made->create(instance);
        return made;
    };
    screen.started = [](BattleController& controller) {
        if (BattleScreen* s = BattleScreen::find())
            s->adoptBattle(controller);
    };
    return screen;
}

ViewCheckReport viewCheck(std::uint64_t seed, Players players, const LogLine& log) {
    ViewCheckReport report;
    // Both runs keep their records, because the logs and final states are compared below.
    report.headless = playBattle(seed, players, log, Records::KEEP);
    const BattleReport shown = playBattle(seed, players, log, Records::KEEP, battleScreen());
    // If the headless run did not finish either, this is no difference by itself and the
    // comparison goes on.
    if (!shown.finished && report.headless.finished) {
        report.difference = "through the screen the battle did not finish: " + shown.failure;
        return report;
    }
    const auto& a = report.headless.moveLog;
    const auto& b = shown.moveLog;
    // Runs to the longer log's end. With 12 moves headless and 10 on screen, moves 0 to 9 are
    // compared first, then index 10 reports the two lengths.
    for (std::size_t i = 0; i < a.size() || i < b.size(); ++i) {
        if (i >= a.size() || i >= b.size()) {
            report.difference = "log: " + std::to_string(a.size()) + " moves headless, " +
                                std::to_string(b.size()) + " through the screen";
            return report;
        }
        if (std::string d = firstDifference(a[i], b[i]); !d.empty()) {
            report.difference = "log[" + std::to_string(i) + "]" + d;
            return report;
        }
    }
    report.difference = firstDifference(report.headless.finalState, shown.finalState);
    // The signature is consulted when the states match, so a more telling state difference is not
    // overwritten.
    if (report.difference.empty() && report.headless.signature != shown.signature)
        report.difference = "signature " + hex(report.headless.signature) + " != " +
                            hex(shown.signature);
    report.equal = report.difference.empty();
    return report;
}

}  // namespace qm::sim
