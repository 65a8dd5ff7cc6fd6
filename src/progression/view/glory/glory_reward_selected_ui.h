#pragma once
// The glory path's selection panel: the tapped node's reward, its state objects ("State" + the
// state's name), the claim button while claimable, the step's order while locked, and an info
// button for a season card pack that opens SEASON_PACK_INFO. It shows one node at a time and
// hides itself after a claim or the info dialog; without a node it stays hidden.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class GloryProgressBarUI;
class GloryRewardUI;
class RewardsLoaderUI;
enum class StateGloryReward : int;

class GloryRewardSelectedUI : public engine::Component {
  public:
    engine::Ref<RewardsLoaderUI> _reward;
    engine::Ref<engine::Text> _lockAmount;
    std::vector<engine::Ref<engine::GameObject>> _statesObjects;
    engine::Ref<engine::GameObject> _infoButton;
    engine::Ref<GloryRewardUI> rewardUI;
    engine::Ref<engine::GameObject> _buttonClaim;
    int _currentGlory = 0;
    StateGloryReward _state{};
    engine::Ref<GloryProgressBarUI> _gloryProgress;
    bool _premium = false;

    void setReward(GloryRewardUI* node, int glory, bool premium);
    void updateState();
    void setState(StateGloryReward state);
    void show(bool visible);
    bool showInfoButton() const;
    void onClickInfo();
    void onClickClaim();
    void onClaimed();
    void clickHide() { show(false); }
    void setGloryProgress(GloryProgressBarUI* bar);
    void disableAllStateObjects();
    void enableStateObject(StateGloryReward state);
    void initStateLocked();
    void initStateForClaim();

  private:
    // The season pack's id of the node's reward; empty when it holds none.
    std::string seasonPackId() const;
};

}  // namespace qm
