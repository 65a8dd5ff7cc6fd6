/*
 * Keeps one shared table of callbacks that starts with harmless defaults, and lets the setup
 * command finish once two independent signals have arrived. Battle code reads the table through
 * current(), and restoreDefaults() overwrites that same object, so references to it stay valid
 * while the installed callbacks are replaced.
 */
#include "battle/flow/tutorial_hooks.h"

namespace qm {

namespace {

BattleTutorialHooks defaults() {
    HookDefaults asDefaults;
    BattleTutorialHooks h;
    h.active = [] { return false; };
    h.battleStarted = [](BattleController&) {};
    h.turnStarted = [](BattleController&) {};
    h.cardsDrawn = [](BattleController&) {};
    h.cardPlayed = [](BattleController&, const CardInstance&, const CardSlot*) {};
    h.cardFailedToPlay = [](BattleController&, const CardInstance&) {};
    h.bloodAbilityPlayed = [](BattleController&, const CastableInstance&) {};
    h.onVoidOpened = [](bool) {};
    h.onUIAction = [] {};
    h.mulligansPresented = [](BattleController&) {};
    h.battleEntered = [] {};
    h.validateSummonMinion = [](const CardInstance&, const CardSlot&, const GameInstance&) {
        return true;
    };
    h.validateCastSorcery = [](const CardInstance&, const CardSlot&, const GameInstance&) {
        return true;
    };
    h.sortCards = [](GameInstance&, GameUser&) {};
    h.validateAttack = [](const GameInstance&) { return true; };
    h.showBloodAbilities = [] { return true; };
    return h;
}

}  // namespace

BattleTutorialHooks& BattleTutorialHooks::current() {
    // Built on the first call, so static initialisers in other source files can use the table
    // whatever order they run in.
    static BattleTutorialHooks hooks = defaults();
    return hooks;
}

void BattleTutorialHooks::restoreDefaults() { current() = defaults(); }

bool BattleTutorialHooks::isActive() { return current().active(); }

// Execute and onSetupComplete may come in either order: the first only sets its flag, the second
// finds both set and finishes. The IsFinished check keeps a repeated call from finishing twice.
void TutorialSetupCommand::Execute() {
    executed_ = true;
    if (setupComplete_ && !IsFinished())
        Finish();
}

void TutorialSetupCommand::onSetupComplete() {
    setupComplete_ = true;
    if (executed_ && !IsFinished())
        Finish();
}

// The list is kept by hand, so a hook added to the struct must be added here to be visited.
void BattleTutorialHooks::members(HookVisitor& v) {
    v.member("active", active);
    v.member("battleStarted", battleStarted);
    v.member("turnStarted", turnStarted);
    v.member("cardsDrawn", cardsDrawn);
    v.member("cardPlayed", cardPlayed);
    v.member("cardFailedToPlay", cardFailedToPlay);
    v.member("bloodAbilityPlayed", bloodAbilityPlayed);
    v.member("onVoidOpened", onVoidOpened);
    v.member("onUIAction", onUIAction);
    v.member("mulligansPresented", mulligansPresented);
    v.member("battleEntered", battleEntered);
    v.member("validateSummonMinion", validateSummonMinion);
    v.member("validateCastSorcery", validateCastSorcery);
    v.member("sortCards", sortCards);
    v.member("validateAttack", validateAttack);
    v.member("showBloodAbilities", showBloodAbilities);
}

namespace {
// Initialising this constant is what registers the table. The lambda calls current() when it is
// run, so it visits the hooks installed at that time.
[[maybe_unused]] const bool kListed = HookTables::add(
    "BattleTutorialHooks", [](HookVisitor& v) { BattleTutorialHooks::current().members(v); }, sizeof(BattleTutorialHooks));
}  // namespace

}  // namespace qm
