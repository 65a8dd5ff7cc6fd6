/*
 * Sets up and measures a track that holds the bonus steps alone. init picks the steps and scale
 * and hands over to the inherited onInit, while the overridden ends and centre shift replace those
 * of the level-based track.
 */
#include "progression/view/glory/glory_progress_bar_bonus_ui.h"

#include <cmath>

#include "core/content/glory_path.h"
#include "engine/game_object.h"
#include "progression/glory_path_manager.h"
#include "progression/view/glory/glory_amount_ui.h"

namespace qm {

void GloryProgressBarBonusUI::init(std::function<void()> onClaimAllRewards) {
    const auto bonus = GloryPathManager::getBonusRewards();
    if (bonus.empty()) {
        gameObject().setActive(false);
        return;
    }
    // One unit here is one glory, not one level, hence the small scale: 400 to 600 glory makes 200
    // * 0.6 = 120 pixels.
    _pixelPerProgress = kPixelPerProgress;
    _rewards = Steps(bonus.begin(), bonus.end());
    startTask(onInit(std::move(onClaimAllRewards)));
}

float GloryProgressBarBonusUI::getMaxAmountForBar() const {
    return static_cast<float>(GloryPathManager::getMaxGloryBonus());
}

float GloryProgressBarBonusUI::getStartAmountFrom() const {
    return static_cast<float>(GloryPathManager::getGloryLastReward());
}

int GloryProgressBarBonusUI::getOffsetCenter() const {
    // Truncation goes towards zero: a position of -10.7 gives -10 + 164 = 154.
    return static_cast<int>(std::trunc(gameObject().transform().localPosition().x)) + kCentreShift;
}

// The reverse of the base class's test: the marker appears once the level has reached the maximum.
void GloryProgressBarBonusUI::checkShowProgressAmount(int level) {
    if (GloryAmountUI* marker = _gloryAmount.get())
        marker->gameObject().setActive(getMaxAmountForBar() <= static_cast<float>(level));
}

}  // namespace qm
