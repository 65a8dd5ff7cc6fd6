#pragma once
// The campaign selection popup (CAMPAIGN_SELECT): the list of campaigns with their difficulty
// rows, the rewards help panel and Play, which closes the popup and, once it is gone, selects
// the campaign (saved) and switches the main menu into campaign mode. Play waits until the
// "campaign" hint was seen. While an unlock presentation is pending (actions 5 or 6) input is
// blocked and the hint is reported only when FINISH_UNLOCK_CAMPAIGN_ANIM arrives. Escape with the
// help open closes only the help. `init` runs once per opening, from the opener.
#include "core/services/notification_manager.h"
#include "engine/component.h"
#include "engine/input.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
}  // namespace engine
class CampaignSelectScrollUI;
class CampaignSelectUnlockAnim;

class CampaignSelectController : public engine::Component {
  public:
    static constexpr const char* FINISH_UNLOCK_CAMPAIGN_ANIM = "FINISH_UNLOCK_CAMPAIGN_ANIM";

    engine::Ref<CampaignSelectScrollUI> _campaignScroll;
    engine::Ref<engine::GameObject> _contentHelp;
    engine::Ref<engine::GameObject> _contentSelect;
    engine::Ref<CampaignSelectUnlockAnim> _unlockAnim;

    void init();
    void onClickPlay();
    void onClickLocked();
    void onClickHelp();
    void onClickCloseHelp();
    void clickClose();
    void onKeyEscape(engine::KeyCode key);
    void onFinishUnlockAnim(const std::any& param);
    void onDestroy() override;

  private:
    static void reportLanding();

    NotificationCallback _finishListener;
    bool _escapeRegistered = false;
};

}  // namespace qm
