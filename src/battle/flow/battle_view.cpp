/*
 * Plays the battle screen without drawing: requests are written down as text or ids in lists that
 * a caller can read afterwards. Requests with a completion callback go through completeCall, which
 * runs it at once or after a set number of frames on the host. Attack and effect requests go to
 * attackCalls, while the general log is calls; an attack animation appears in both.
 */
#include "battle/flow/battle_view.h"

#include <algorithm>

#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/card_slot.h"
#include "battle/rules/state/game_user.h"
#include "engine/task.h"

namespace qm {

// Cards count as having a view unless their id is listed as missing, so an unknown id also gives
// true.
bool HeadlessBattleScreen::hasCardView(const std::string& id) const {
    return std::find(missingCardViews.begin(), missingCardViews.end(), id) ==
           missingCardViews.end();
}

void HeadlessBattleScreen::completeCall(std::string call, std::function<void()> onComplete) {
    // Logged before the callback runs, so whatever the callback records comes after this entry.
    calls.push_back(std::move(call));
    if (!onComplete)
        return;
    // Without a host there is nothing to carry a task, so the callback runs inside this call even
    // when a delay is set. Callers must therefore cope with completion before the call returns.
    if (callbackDelayFrames <= 0 || !host_) {
        onComplete();
        return;
    }
    host_->startTask(
        [frames = callbackDelayFrames, done = std::move(onComplete)]() -> engine::Task {
            for (int i = 0; i < frames; ++i)
                co_await engine::nextFrame();
            done();
        });
}

void HeadlessBattleScreen::showToast(const std::string& message) {
    toasts.push_back(message);
    calls.push_back("showToast(" + message + ")");
}

void HeadlessBattleScreen::refreshBloodAbilities(const GameUser& gameUser) {
    calls.push_back("refreshBloodAbilities(" + std::to_string(gameUser.userId()) + ")");
}

void HeadlessBattleScreen::showDefeatAnimation(const std::string& kind,
                                               std::function<void()> onFinished,
                                               std::function<void()> onDestroyChampion) {
    // The champion vanishes during the animation, before its end.
    completeCall("showDefeatAnimation(" + kind + ")",
                 [destroy = std::move(onDestroyChampion), done = std::move(onFinished)] {
                     // Both callbacks run at the same completion point, the champion's removal
                     // first, so onFinished can rely on it having happened. Either may be empty.
                     if (destroy)
                         destroy();
                     if (done)
                         done();
                 });
}

void HeadlessBattleScreen::openResultView(const std::string& viewType,
                                          std::function<void()> onContinue) {
    calls.push_back("openResultView(" + viewType + ")");
    // The continuation is kept, not run: the flow stays at the result view until the holder of
    // this screen invokes it. Opening another result view replaces it.
    resultViewContinue = std::move(onContinue);
}

void HeadlessBattleScreen::refreshCardStatus(const CardInstance& card) {
    refreshedCards.push_back(card.id);
}

// --- attacks -----------------------------------------------------------------------------------

void HeadlessBattleScreen::StartCardAttackAnimation(const std::string& attackerId,
                                                    const std::vector<std::string>& targetIds,
                                                    std::function<void()> onHit,
                                                    std::function<void()> onComplete) {
    // Ids are joined by commas: attacker a with targets b and c is logged as
    // StartCardAttackAnimation(a,[b,c]), and an empty target list leaves [].
    std::string targets;
    for (const auto& id : targetIds)
        targets += (targets.empty() ? "" : ",") + id;
    std::string call = "StartCardAttackAnimation(" + attackerId + ",[" + targets + "])";
    attackCalls.push_back(call);
    // The hit lands at once, whatever the callback delay; only onComplete waits. The entry in
    // calls is added after onHit, so calls made by the hit stand before it there, while
    // attackCalls already holds the attack.
    if (onHit)
        onHit();
    completeCall(std::move(call), std::move(onComplete));
}

void HeadlessBattleScreen::playEffectPointingTowards(const std::string& effectPath,
                                                     const std::string& cardId,
                                                     const std::string& towardsCardId, int layer) {
    attackCalls.push_back("playEffectPointingTowards(" + effectPath + "," + cardId + "," +
                          towardsCardId + "," + std::to_string(layer) + ")");
    effectsPlayed.push_back(effectPath);
}

std::optional<ReachAttackEffect> HeadlessBattleScreen::reachAttackEffect(
    const std::string& effectPath) const {
    const auto found = reachEffects.find(effectPath);
    // A path with no entry in reachEffects gives nullopt, which is how a caller learns that no
    // reach effect is set up for it.
    if (found == reachEffects.end())
        return std::nullopt;
    return found->second;
}

void HeadlessBattleScreen::playReachTargetEffect(const std::string& effectPath,
                                                 const std::string& ownerId,
                                                 const CardSlot& target, int layer,
                                                 bool attackerIsPlayer) {
    // A slot without an id leaves its field empty but keeps the commas, so the later fields stay
    // in place: path p, owner o, layer 2 for the player reads
    // playReachTargetEffect(p,o,,2,player).
    attackCalls.push_back("playReachTargetEffect(" + effectPath + "," + ownerId + "," +
                          target.id.value_or("") + "," + std::to_string(layer) + "," +
                          (attackerIsPlayer ? "player" : "enemy") + ")");
    effectsPlayed.push_back(effectPath);
}

void HeadlessBattleScreen::PlaySFXClip(const std::string& clipName, SFXCategory category) {
    attackCalls.push_back("PlaySFXClip(" + clipName + "," + std::string(enumName(category)) + ")");
}

}  // namespace qm
