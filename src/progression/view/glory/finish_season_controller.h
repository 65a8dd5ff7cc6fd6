#pragma once
// FINISH_SEASON: the season (or the prologue) is over. It lists what was reached and not claimed
// (one node per track, the unlock step and the bonus steps left out, the claimable bonus merged
// into one node at the end) and moves the user on with "ProgressGloryPath" under the topmost
// loading icon; the server settles what is left. On the reply the dialog exits and, once its exit
// has finished, GLORY_PATH opens with force and plays the new-season message (the flag is set
// when the dialog starts). A failed request leaves the loading icon to the error popups.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

namespace engine {
class GameObject;
class ScrollRect;
class Text;
}  // namespace engine
class GloryPathReward;
class GloryRewardUI;

class RewardsGloryPathUI : public engine::Component {
  public:
    using Steps = std::vector<std::shared_ptr<GloryPathReward>>;
    static constexpr std::size_t kLeftAlignedFrom = 6;
    static constexpr double kStepWait = 0.01;
    // Every listed node counts as reached: the state comes from the user's glory.
    static constexpr int kListGlory = 100000;

    engine::Ref<engine::GameObject> _content;
    std::string _template;
    engine::Ref<engine::ScrollRect> _scrollRect;

    // The caller's list loses its bonus steps.
    void loadRewards(Steps& steps);
    engine::Task loadRewardsCourutine(Steps& steps);
    GloryRewardUI* addReward(const std::shared_ptr<GloryPathReward>& step, bool premium);
    void addBonusRewards();
    std::vector<GloryRewardUI*> nodes() const;

  private:
    void scrollToStart();
    Steps loading_;
};

class FinishSeasonController : public engine::Component {
  public:
    static constexpr const char* kPrologueTitle = "prologue_end_title";
    static constexpr const char* kSeasonTitle = "season_end_title";
    static constexpr const char* kSeasonEnded = "season_ended_subtext";
    static constexpr const char* kPrologueClaim = "prologue_ended_claim_rewards";
    static constexpr const char* kSeasonClaim = "season_ended_claim_rewards";

    engine::Ref<RewardsGloryPathUI> _rewards;
    engine::Ref<engine::GameObject> _prologue;
    engine::Ref<engine::GameObject> _noRewards;
    engine::Ref<engine::Text> _textBodyRewards;
    engine::Ref<engine::Text> _textTitle;
    engine::Ref<engine::Text> _textSeasonEnded;

    void start() override;

    void setRewards();
    void onFinishExiting();
    void onClickClaim();
    void onClickContinue() { onClickClaim(); }
    void onFinishClaim();
    void onExit();

  private:
    bool sent_ = false;
};

}  // namespace qm
