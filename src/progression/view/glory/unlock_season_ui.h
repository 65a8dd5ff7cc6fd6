#pragma once
// The prologue's extra step that unlocks the seasons: it shows no reward items; claimable it
// opens FINISH_SEASON (tap or claim), before that it plays the locked sound and shows its info
// popup, which tells the glory the prologue needs (GloryPathManager::MAX_GLORY_PROLOGUE). Its
// icon starts an endless slight rock when it leaves ForClaim.
#include "progression/view/glory/reward_progress_ui.h"

namespace qm {

class SelectedLockedSeasonUI : public engine::Component {
  public:
    engine::Ref<engine::Text> _textAmountGlory;

    void start() override;
    void onClickHide();
};

class UnlockSeasonUI : public RewardProgressUI {
  public:
    static constexpr float kRockStartDegrees = 0.1f;
    static constexpr float kRockTurns = 0.008f;
    static constexpr double kRockSeconds = 1.0;
    static constexpr const char* kRockTween = "UnlockSeasonRock";

    engine::Ref<engine::GameObject> _icon;
    engine::Ref<SelectedLockedSeasonUI> _lockedInfoPopup;

    void setReward(const std::shared_ptr<Reward>&) override {}
    void setState(StateGloryReward state) override;
    void onClick() override;
    bool claim(bool showNextZoomPanel) override;
};

}  // namespace qm
