#pragma once
// The main menu's campaign button: its highlight (ButtonCampaign), shown when it is enabled while
// a campaign or difficulty unlock waits to be presented (actions 5 or 6) or the first story
// campaign's mission 9 is not won on Normal; and its badge (ButtonCampaignNotification), shown
// every frame while the "campaign" hint is unviewed, whatever hint the button carries.
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "shell/menus/button_notification.h"

namespace qm {

class ButtonCampaign : public engine::Component {
  public:
    static constexpr int MISSION_UNTIl_HIGLIGHT = 9;

    engine::Ref<engine::GameObject> _highlight;

    void onEnable() override;
    static bool hasToHighlight();
};

class ButtonCampaignNotification : public ButtonNotification {
  public:
    void checkShowNotification() override { ButtonNotification::checkShowNotification(kHint); }

  private:
    inline static const std::string kHint = "campaign";
};

}  // namespace qm
