#pragma once
// The recruit screen (RECRUIT_FRIENDS): an information page and a rewards page, next and
// previous of each other, with an arrow only towards the other page. It opens on the rewards
// page once the player has reached a step, else on the information page, without animation.
// The recruit scroll keeps its state across paging: a page that comes in while it shows has its
// own scroll hidden. RecruitFriendButton opens the screen from the friends panel and marks a
// claimable reward.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "modes/social/view/recruit_friend_panel_ui.h"

namespace qm {

namespace engine {
class GameObject;
}  // namespace engine
class RecruitScrollUI;

class RecruitFriendController : public engine::Component {
  public:
    using PanelType = RecruitFriendPanelUI::PanelType;

    std::vector<engine::Ref<RecruitFriendPanelUI>> panels;
    engine::Ref<RecruitFriendPanelUI> _currentPanelShow;
    engine::Ref<engine::GameObject> _arrowLeft;
    engine::Ref<engine::GameObject> _arrowRight;
    engine::Ref<RecruitScrollUI> _recruitScroll;
    bool _isShowingRecuitScroll = false;

    void showPanel(PanelType info, bool left, bool showAnim);
    RecruitFriendPanelUI* getPanel(PanelType type) const;
    void checkShowArrows();
    void onClickNext() { showPanel(PanelType::Rewards, true, true); }
    void onClickPrevious() { showPanel(PanelType::Info, false, true); }
    void onClickClose();
    void onCLickRecruit();
    void onHideRecruitScroll();
    void doneGetRecruitData() {}

    void start() override;

  private:
    bool started_ = false;
};

class RecruitFriendButton : public engine::Component {
  public:
    engine::Ref<engine::GameObject> _notification;

    void checkShowNotification();
    void onClick();

    void onEnable() override;

  private:
    bool bound_ = false;
};

}  // namespace qm
