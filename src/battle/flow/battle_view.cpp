#include "battle/flow/battle_view.h"

#include <algorithm>

#include "battle/rules/state/card_instance.h"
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

void HeadlessBattleScreen::refreshCardStatus(const CardInstance& card) {
    refreshedCards.push_back(card.id);
}

}  // namespace qm
