/*
 * Plays the use of an equipment card, either at once or as a chain of tooltip steps, with the
 * effect itself left to the subclass's runUse. The chain goes from play to onZoomEnded,
 * afterPause, onFlightEnded and complete, each step started by the callback or task of the one
 * before. A step that lacks its tooltip, target or task host falls through to the next, so the use
 * still runs. The steps share the tooltip, the zoom options and the skip flag, and complete closes
 * every path.
 */
#include "battle/flow/actions/action_equipment_use_base.h"

#include <cmath>

#include "battle/flow/battle_flow_context.h"
#include "battle/flow/battle_view.h"
#include "battle/flow/commands/battle_rules_access.h"
#include "battle/flow/commands/rules_context.h"
#include "battle/flow/tutorial_hooks.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"
#include "engine/component.h"

namespace qm {

namespace {

// Field slots below this index show the tooltip on the right.
constexpr int RIGHT_SIDE_SLOTS = 4;

// Whether the card's first ability aims at random or at a hand, so the tooltip stays in place.
bool aimsAtNoSlot(const CastableInstance& card) {
    // Without a first ability there is nothing to say the aim is random, so the answer is false
    // and the tooltip may fly.
    if (card.attachedAbilities.empty() || !card.attachedAbilities.front() ||
        !card.attachedAbilities.front()->ability)
        return false;
    const Ability& ability = *card.attachedAbilities.front()->ability;
    // The target of an attachable takes precedence over the ability's own target.
    const Target* target = ability.attachable && ability.attachable->target
                               ? ability.attachable->target.get()
                               : ability.target.get();
    if (!target)
        return false;
    return target->targetArea == TargetAreaType::RANDOM ||
           target->targetArea == TargetAreaType::HAND ||
           target->targetArea == TargetAreaType::RANDOM_HAND;
}

}  // namespace

ActionEquipmentUseBase::ActionEquipmentUseBase(BattleFlowContext* controller, const char* logPrefix,
                                               const char* insufficientText, bool runsWithoutIcon)
    : PlayableAction(controller),
      logPrefix_(logPrefix),
      insufficientText_(insufficientText),
      runsWithoutIcon_(runsWithoutIcon) {}

ActionEquipmentUseBase::~ActionEquipmentUseBase() {
    // The pause task calls back into this object through a raw `this`, so it must not outlive it.
    pauseTask_.stop();
}

GameInstance* ActionEquipmentUseBase::battle() const {
    return battleController ? battleController->flowGameInstance() : nullptr;
}

bool ActionEquipmentUseBase::userIsLocal() const {
    const GameInstance* instance = battle();
    return instance && user() && instance->GetPlayer() == user();
}

// With no view, autoplay counts as off.
bool ActionEquipmentUseBase::ownUseWithoutAutoplay() const {
    const GameInstance* instance = battle();
    const bool autoplay = battleView && battleView->isAutoplayActive();
    return instance && instance->IsPlayerTurn() && !autoplay;
}

// The parameter check comes first because the later steps dereference the user, card and target
// without testing them again.
void ActionEquipmentUseBase::play() {
    if (!hasParameters()) {
        Logger::warn(logPrefix_, "{0}", insufficientText_);
        complete();
        return;
    }
    if (ownUseWithoutAutoplay() || !battleView) {
        runUse();
        complete();
        return;
    }
    origEquipImage = battleView->GetEquipmentImage(*usedCard(), userIsLocal());
    if (!origEquipImage) {
        // Without an icon the tooltip steps are skipped altogether, and this flag decides whether
        // the use runs or is dropped with a warning.
        if (runsWithoutIcon_) {
            runUse();
        } else {
            Logger::warn(logPrefix_, "{0}",
                         "Equipment image not obtained, unable to run the equipment zoom.");
        }
        complete();
        return;
    }
    // Slot 3 shows the tooltip on the right, slot 4 does not. For the right side the horizontal
    // zoom position is made positive, so -200 becomes 200 and 200 stays as it is.
    const bool onTheRight = usedTarget()->slot < RIGHT_SIDE_SLOTS;
    tooltipCore = battleView->showEquipmentDetails(*user(), *usedCard(), onTheRight);
    zoomOption = BattleSettings::GetScaledEquipmentZoomOptions();
    if (onTheRight)
        zoomOption.ZoomPos.x = std::fabs(zoomOption.ZoomPos.x);
    // A missing tooltip skips only the zoom; the pause and the use still follow.
    if (!tooltipCore) {
        onZoomEnded();
        return;
    }
    battleView->zoomEquipmentTooltip(tooltipCore, zoomOption, [this] { onZoomEnded(); });
}

void ActionEquipmentUseBase::onZoomEnded() {
    skipAnimatingToTarget = aimsAtNoSlot(*usedCard());
    engine::Component* host = battleView ? battleView->taskHost() : nullptr;
    // With no component to host a task there is no pause, and the next step runs directly.
    if (!host) {
        afterPause();
        return;
    }
    pauseTask_ = host->startTask([this]() -> engine::Task {
        co_await engine::seconds(BattleSettings::GetScaledEquipmentZoomPauseTime());
        afterPause();
    });
}

void ActionEquipmentUseBase::afterPause() {
    // Tested before the tooltip and target check, so a use that aims at no slot moves on without a
    // warning.
    if (skipAnimatingToTarget) {
        onFlightEnded();
        return;
    }
    if (!tooltipCore || !usedTarget()) {
        Logger::warn(logPrefix_, "{0}", "Casting equipment without valid info for animation.");
        onFlightEnded();
        return;
    }
    ZoomOption flight = zoomOption;
    flight.fadeIn = false;
    battleView->flyEquipmentTooltip(tooltipCore, *usedTarget(), flight.ZoomTime,
                                    [this] { onFlightEnded(); });
}

void ActionEquipmentUseBase::onFlightEnded() {
    // The use runs before the fade starts, so that its work is queued before this action can
    // complete, however fast the fade ends.
    runUse();
    if (!tooltipCore) {
        complete();
        return;
    }
    battleView->fadeOutEquipmentTooltip(
        tooltipCore, BattleSettings::GetScaledEquipmentFadeOutTime(), [this] { complete(); });
}

// The first call wins: later calls return at once, so the refreshes, the tutorial hook and
// ActionFinished happen one time per action.
void ActionEquipmentUseBase::complete() {
    if (completed_)
        return;
    completed_ = true;
    // Needed on every path that created a tooltip, including those that skipped the flight.
    if (battleView && tooltipCore)
        battleView->hideEquipmentDetails(tooltipCore);
    if (battleView && user() && !userIsLocal())
        battleView->refreshBloodAbilities(*user());
    // The controller refreshes the available moves when there is one; the view is asked directly
    // only as a fallback.
    if (BattleController* controller = battleControllerOf(battleController)) {
        controller->refreshAvailableMoves();
        if (CastableInstance* card = usedCard())
            BattleTutorialHooks::current().bloodAbilityPlayed(*controller, *card);
    } else if (battleView) {
        battleView->RefreshAvailableActions();
    }
    ActionFinished();
}

// The runs go into the queue as one list, in the order the card generates its abilities. The sound
// does not depend on them: it starts when they are queued, and also plays when there is no battle
// or rules context.
void ActionEquipmentUseBase::appendAbilityRuns(const CastableInstance& card,
                                               const CardSlotPtr& target) {
    GameInstance* instance = battle();
    BattleContext* rules = rulesOf(battleController);
    if (instance && rules) {
        CommandList runs;
        for (const auto& ability : card.generateAbilityInstances())
            runs.push_back(rules->RunSingleAbilityCommand(
                ExecutionTime::IMMEDIATE, instance, ability, target, instance->GetUserOfTurn(),
                instance->GetEnemyOfTurn(), std::nullopt));
        rules->AddCommand(&runs, instance);
    }
    if (battleView && card.card && !card.card->sound.empty())
        battleView->PlaySFXClip(card.card->sound, SFXCategory::ATTACK);
}

}  // namespace qm
