#pragma once
// The campaign selection's list and the selected campaign's details: one button per campaign of
// the campaign manager (the first one the tutorial's widget), the panel picture, description,
// the Play or locked button, the not-unlocked message, the Fearless icon and the buy frame.
// Play shows exactly when the selected difficulty can be selected and the campaign is available;
// the row stores any difficulty, so one that cannot be played can still be shown. The list is
// built once per opening; a purchase refreshes the selected campaign in place. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Button;
class GameObject;
class Image;
class ScrollRect;
class Text;
}  // namespace engine
class Campaign;
class CampaignRewardsHelpUI;
class CampaignSelectButton;
class CampaignSelectUnlockAnim;
class PurchaseCampaignFrameUI;

class CampaignSelectScrollUI : public engine::Component {
  public:
    static constexpr int kTutorialWidgetCampaignButton = 38;
    static constexpr double kScrollWait = 0.01;

    std::string _campaignButtonTemplate;
    engine::Ref<engine::GameObject> _content;
    engine::Ref<engine::Image> _campaignBackground;
    engine::Ref<engine::Text> _descriptionCampaign;
    engine::Ref<engine::GameObject> _messageNotUnlockedDifficulty;
    engine::Ref<engine::Button> _blockButton;
    engine::Ref<engine::Button> _selectButton;
    engine::Ref<engine::GameObject> _iconFearless;
    engine::Ref<CampaignRewardsHelpUI> _help;
    engine::Ref<PurchaseCampaignFrameUI> _purchaseFrame;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<CampaignSelectUnlockAnim> _unlockAnim;

    void init();
    void onSelectCampaign(CampaignSelectButton* button);
    void onSelectedDifficulty(const std::shared_ptr<Campaign>& campaign, int difficulty);
    std::shared_ptr<Campaign> getSelectedCampaign() const;
    CampaignSelectButton* getCampaignButton(const Campaign* campaign) const;
    CampaignSelectButton* selectedButton() const { return _selected.get(); }
    const std::vector<engine::Ref<CampaignSelectButton>>& buttons() const {
        return _campaignsButton;
    }
    void updateOnPurchase();

  private:
    void keepScrollPosition();

    engine::Ref<CampaignSelectButton> _selected;
    std::vector<engine::Ref<CampaignSelectButton>> _campaignsButton;
};

}  // namespace qm
