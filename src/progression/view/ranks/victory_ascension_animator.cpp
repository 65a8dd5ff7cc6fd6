/*
 * Walks one ascension through its popups as a chain of callbacks. ascend stores the reward and
 * both champion records, which the later steps read back from the members, and waits for the
 * notice to close. showAnimation then either starts the animator state, whose end returns through
 * receiveMessage, or goes straight on to the reward. Both routes meet in finishAnimAscend, and
 * shownReward_ keeps the reward popup to one opening per ascend.
 */
#include "progression/view/ranks/victory_ascension_animator.h"

#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/user/user_champion.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "market/champions_manager.h"
#include "progression/view/ranks/ascension_notify_controller.h"
#include "progression/view/ranks/ascension_reward_animation.h"
#include "progression/view/ranks/rank_view_hooks.h"

namespace qm {

void VictoryAscensionAnimator::ascend(std::shared_ptr<UserChampion> started,
                                      std::shared_ptr<Reward> reward) {
    _reward = std::move(reward);
    _startedChampion = std::move(started);
    const std::string id = _startedChampion ? _startedChampion->id() : std::string();
    // The current record is fetched by id, so it can differ from the one held since the battle
    // started. A null started champion gives an empty id, skips the lookup and ends in the same
    // error as an unknown id, with no view opened.
    _userChampion = id.empty() ? nullptr : ChampionsManager::getUserChampion(id);
    if (!_userChampion) {
        Logger::error(*this, "ascend: unknown champion " + id);
        return;
    }
    shownReward_ = false;
    // Listening begins before the view opens, so a close that follows at once is still heard. The
    // callback holds a Ref and checks it, since the event can come after this component is gone.
    notifyClosed_.listen(NotificationManager::ANIM_ASCENSION,
                         [self = engine::Ref<VictoryAscensionAnimator>(this)](const std::any&) {
                             if (VictoryAscensionAnimator* me = self.get())
                                 me->showAnimation();
                         });
    const int level = _userChampion->level;
    const auto champion = _userChampion->champion();
    // Level and champion are captured by value, so filling the notice does not depend on this
    // component or on later changes to its members.
    RankViewHooks::current().openView(ViewType::ASCENSION_NOTIFY,
                                      [level, champion](engine::GameObject& view) {
                                          if (auto* notice =
                                                  view.getComponent<AscensionNotifyController>())
                                              notice->init(level, champion.get());
                                      });
}

void VictoryAscensionAnimator::showAnimation() {
    // One close is enough: a later ANIM_ASCENSION must not play the state again.
    notifyClosed_.stop();
    auto* animator = getComponent<engine::anim::Animator>();
    // If the state is missing or refuses to play, no end message would follow, so the chain
    // continues directly.
    if (animator && animator->hasState(0, STATE) && animator->play(STATE))
        return;
    finishAnimAscend();
}

void VictoryAscensionAnimator::finishAnimAscend() {
    showReward();
}

void VictoryAscensionAnimator::showReward() {
    if (shownReward_)
        return;
    shownReward_ = true;
    RankViewHooks::current().openView(
        ViewType::ASCENSION_REWARD,
        [reward = _reward, now = _userChampion, before = _startedChampion](engine::GameObject& view) {
            if (auto* popup = view.getComponent<AscensionRewardAnimation>())
                popup->showAscensionReward(reward, now, before);
        });
}

void VictoryAscensionAnimator::onDestroy() {
    notifyClosed_.stop();
}

bool VictoryAscensionAnimator::receiveMessage(std::string_view message,
                                              const engine::anim::MessageArg&) {
    if (message != "finishAnimAscend")
        return false;
    finishAnimAscend();
    return true;
}

}  // namespace qm
