#pragma once
// The campaign complete popup (CAMPAIGN_COMPLETE): the completion sounds (a shimmer loop fading
// in over 2 s and a short tune played as an effect while the music stops), the campaign's
// completion reward and the tip of the difficulty just opened (Hard after Normal, Fearless after
// Hard, none after Fearless); the tutorial campaign shows its own title, tip and pack instead.
// When the popup is destroyed it runs the opener's continuation, stops the loop and brings back
// the music that played when it opened, if any. `init` runs once, from the opener.
#include <functional>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
}
class Campaign;
class RewardsLoaderUI;

class CampaignCompleteController : public engine::Component {
  public:
    static constexpr const char* kShimmer = "ui_campaign_completed_shimmer";

    engine::Ref<RewardsLoaderUI> _rewardLoader;
    engine::Ref<engine::GameObject> _campaignTitle;
    engine::Ref<engine::GameObject> _tutorialTitle;
    engine::Ref<engine::GameObject> _tutorialPack;
    engine::Ref<engine::GameObject> _tipTutorial;
    engine::Ref<engine::GameObject> _tipUnlockedDifficultyHard;
    engine::Ref<engine::GameObject> _tipUnlockedDifficultyFearless;

    void init(std::shared_ptr<Campaign> campaign, std::function<void()> onFinish);
    void initTutorial(std::function<void()> onFinish);
    void onDestroy() override;
    const std::string& musicToRestore() const { return _nameMusicPlaying; }

  private:
    std::function<void()> _onFinish;
    std::shared_ptr<Campaign> _campaign;
    std::string _nameMusicPlaying;
};

}  // namespace qm
