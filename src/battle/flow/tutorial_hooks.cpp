#include "battle/flow/tutorial_hooks.h"

namespace qm {

namespace {

BattleTutorialHooks defaults() {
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
    static BattleTutorialHooks hooks = defaults();
    return hooks;
}

void BattleTutorialHooks::restoreDefaults() { current() = defaults(); }

bool BattleTutorialHooks::isActive() { return current().active(); }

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

}  // namespace qm
