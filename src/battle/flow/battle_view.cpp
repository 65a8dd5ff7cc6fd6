#include "battle/flow/battle_view.h"

#include <algorithm>

#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/game_user.h"
#include "engine/task.h"

namespace qm {

bool HeadlessBattleScreen::hasCardView(const std::string& id) const {
    return std::find(missingCardViews.begin(), missingCardViews.end(), id) ==
           missingCardViews.end();
}

void HeadlessBattleScreen::completeCall(std::string call, std::function<void()> onComplete) {
    calls.push_back(std::move(call));
    if (!onComplete)
        return;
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
                     if (destroy)
                         destroy();
                     if (done)
                         done();
                 });
}

void HeadlessBattleScreen::openResultView(const std::string& viewType,
                                          std::function<void()> onContinue) {
    calls.push_back("openResultView(" + viewType + ")");
    resultViewContinue = std::move(onContinue);
}

void HeadlessBattleScreen::refreshCardStatus(const CardInstance& card) {
    refreshedCards.push_back(card.id);
}

}  // namespace qm
