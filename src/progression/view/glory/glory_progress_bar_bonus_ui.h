#pragma once
// A track of the bonus steps alone. Its ends are glory amounts (the last normal step's glory to
// the last bonus step's) while its marker compares levels, as the glory bar hands them on; it is
// not placed on any screen.
#include "progression/view/glory/glory_progress_bar_ui.h"

namespace qm {

class GloryProgressBarBonusUI : public GloryProgressBarUI {
  public:
    static constexpr float kPixelPerProgress = 0.6f;
    static constexpr int kCentreShift = 164;

    using GloryProgressBarUI::init;
    void init(std::function<void()> onClaimAllRewards) override;
    float getMaxAmountForBar() const override;
    float getStartAmountFrom() const override;
    int getOffsetCenter() const override;
    void checkShowProgressAmount(int level) override;
    void checkGoToNextBar(int) override {}
};

}  // namespace qm
