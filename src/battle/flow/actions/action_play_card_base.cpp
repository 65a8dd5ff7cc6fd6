/*
 * Runs a played card through a chain of steps, each started by the end of the one before: zoom,
 * details, flight, completion. Steps are skipped when the view, the card or the task host is
 * missing, but the chain still leads to completeOnce. That calls the virtual OnActionComplete,
 * where a derived action goes on with its own work.
 */
#include "battle/flow/actions/action_play_card_base.h"

#include "battle/flow/battle_flow_context.h"
#include "battle/flow/battle_settings.h"
#include "battle/flow/battle_view.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/services/logger.h"
#include "engine/component.h"

namespace qm {

namespace {
constexpr const char* LOG_PREFIX = "ActionPlayCardBase";
// Zoom time of the spell zoom options before the speed setting.
constexpr float SPELL_ZOOM_TIME = 0.3f;
}  // namespace

// The hand index is read from the member cardInstance because the parameter card has been moved
// from by then; this relies on cardInstance being declared before handSlotIndex. The index is
// taken now, so it still tells where the card came from after it has left the hand. It is -1
// without a user.
ActionPlayCardBase::ActionPlayCardBase(BattleFlowContext* controller, GameUser* user,
                                       CardInstancePtr card, CardSlotPtr target)
    : PlayableAction(controller),
      gameUser(user),
      cardInstance(std::move(card)),
      targetSlot(std::move(target)),
      handSlotIndex(user ? user->getHandSlotIndex(cardInstance.get()) : -1) {}

ActionPlayCardBase::~ActionPlayCardBase() {
    detailsTask_.stop();
}

// Prefers the controller's battle and falls back to the action's own gameInstance, so the result
// can still be null.
GameInstance* ActionPlayCardBase::battle() const {
    if (battleController)
        if (GameInstance* instance = battleController->flowGameInstance())
            return instance;
    return gameInstance;
}

bool ActionPlayCardBase::isLocalSide(const GameUser* side) const {
    const GameInstance* instance = battle();
    return instance && side && instance->GetPlayer() == side;
}

bool ActionPlayCardBase::shouldAnimateToTarget() const {
    if (cardInstance && cardInstance->executesFromUserAction)
        return battleView && battleView->isAutoplayActive();
    return true;
}

float ActionPlayCardBase::scaledZoomTime() {
    return BattleSettings::ScaleTimeBySpeedSetting(SPELL_ZOOM_TIME);
}

void ActionPlayCardBase::startPlayAnimation() {
    // MoveCardToTarget finds the same gap, logs it and completes the action.
    if (!battleView || !cardInstance) {
        MoveCardToTarget();
        return;
    }
    cardBack = false;
    // The casting player's card that already has a view is shown as it is; any other card gets a
    // card back at its hand position.
    if (!(isCastingPlayer && cardView)) {
        const GameInstance* instance = battle();
        const bool challenger = instance && gameUser == instance->challenger.get();
        const SlotType handArea =
            challenger ? SlotType::CHALLENGER_HAND : SlotType::CHALLENGED_HAND;
        cardBack = battleView->showPlayCardBack(*cardInstance, handArea, handSlotIndex);
    }
    // Set before the branch below because the flight uses the same time, even when the zoom is
    // skipped.
    zoomTime = scaledZoomTime();
    // A card from no hand slot that also got no card back flies to its target without zoom or
    // details.
    if (!playingFromHand() && !cardBack) {
        MoveCardToTarget();
        return;
    }
    battleView->SetupBattleZoom(*cardInstance, cardBack, zoomTime, [this] { OnZoomCompleted(); });
}

void ActionPlayCardBase::OnZoomCompleted() {
    // The card must leave its back before the details are shown. Clearing the flag also tells the
    // later flight that no back is involved.
    if (cardBack && battleView && cardInstance) {
        battleView->releaseCardFromBack(*cardInstance);
        cardBack = false;
    }
    engine::Component* host = battleView ? battleView->taskHost() : nullptr;
    if (!host) {
        Logger::warn(LOG_PREFIX, "No task host for the card details; skipping them.");
        // The same choice as at the end of WaitForDetails: an auto-target card has no flight and
        // completes here.
        if (cardInstance && cardInstance->isAutoTarget())
            completeOnce();
        else
            MoveCardToTarget();
        return;
    }
    detailsTask_ = host->startTask([this]() { return WaitForDetails(); });
}

engine::Task ActionPlayCardBase::WaitForDetails() {
    const float pause = slowZoom ? BattleSettings::GetSlowScaledSpellZoomPauseTime()
                                 : BattleSettings::GetScaledSpellZoomPauseTime();
    if (battleView && cardInstance)
        battleView->showCardDetails(*cardInstance, pause);
    // The pause is the minimum time; the loop then waits for as long as the view still reports the
    // details as shown.
    co_await engine::seconds(pause);
    while (battleView && battleView->isShowingCardDetails())
        co_await engine::nextFrame();
    if (battleView)
        battleView->hideCardDetails();
    if (cardInstance && cardInstance->isAutoTarget())
        completeOnce();
    else
        MoveCardToTarget();
}

void ActionPlayCardBase::MoveCardToTarget() {
    if (!battleView || !cardInstance || !cardView || !targetSlot) {
        Logger::warn(LOG_PREFIX, "Playing card without a valid info for animation.");
        completeOnce();
        return;
    }
    // The flight's callback completes the action, so nothing may follow this call that expects it
    // to be over.
    battleView->ApplyZoomIn(*cardInstance, *targetSlot, cardBack, zoomTime,
                            [this] { completeOnce(); });
}

void ActionPlayCardBase::clearAnimationObjects() {
    if (battleView && cardInstance)
        battleView->clearPlayAnimation(*cardInstance);
    cardBack = false;
}

void ActionPlayCardBase::completeOnce() {
    // Several exits lead here, and the flag is set before the call, so OnActionComplete runs once
    // even if it leads back into this method.
    if (completed_)
        return;
    completed_ = true;
    OnActionComplete();
}

}  // namespace qm
