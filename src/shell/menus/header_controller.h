#pragma once
// The header bar along the top of the menu screens: currency counters (right), news, settings
// and friends buttons, and the left buttons (back, glory path, open pack, profile). The view
// manager tells it of every new current view: onNewView(type), then onNewView(controller), whose
// showHeader, showHeaderBackButton and showLeftButtons decide what shows; during a battle the
// whole header is off. Reward animations take
// header items as the targets of flying icons (getHeaderItem) and subtract a reward from the
// counters first (removeRewardValues); background mode puts it behind popups.
//
// Two layouts exist (small and big screens); HeadersInstanceUI picks one, and callers reach the
// header only through it. Missing parts are skipped. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/notification_manager.h"
#include "engine/component.h"
#include "engine/object.h"
#include "shell/view_hooks.h"
#include "shell/view_type.h"

namespace qm {

namespace engine {
class Button;
class Canvas;
class GameObject;
class Text;
}  // namespace engine
class AnimFadeOutUI;
class HeaderCurrencyCounter;
class HeaderItemUI;
class MenuController;
class Reward;

class HeaderCanvas : public engine::Component {
  public:
    static inline engine::Ref<HeaderCanvas> instance;
    void awake() override { instance = this; }
};

class HeaderButtonsLeft : public engine::Component {
  public:
    engine::Ref<engine::GameObject> gloryPath, back, packButton, profileButton;
    bool questButtonPlaced = false;
    bool packButtonPlaced = false;

    void init();
    HeaderItemUI* gloryPathItem() const;
    HeaderItemUI* packItem() const;
};

class HeaderNewsUI : public engine::Component {
  public:
    engine::Ref<engine::GameObject> newsButton, newsNotificationGO, vfxNotification;

    void updateNewsButton();
    void onClickNews();
    void start() override;
    void onEnable() override { updateNewsButton(); }
};

class HeaderFriendsUI : public engine::Component {
  public:
    static constexpr std::string_view kNameColour = "<color=#00D2FF>";
    engine::Ref<engine::GameObject> onlineFriendTemplate, friendsOnlineContainer, friendButton;
    bool panelShowing = false;
    bool panelCreated = false;

    void onClickOnButton();
    void showFriendsPanel(bool show);
    bool isShowingFriendsPanel() const { return panelShowing; }
    void onNewView(ViewType viewType);
    void hidePanel();
    void checkShowNotifications();
    // The announcement line: the escaped name in colour, then the text of its kind's key.
    static std::string announcementLine(const std::string& userName, const std::string& type);

    void awake() override;
    void start() override;
};

class HeaderController : public engine::Component {
  public:
    static inline engine::Ref<HeaderController> instance;

    engine::Ref<engine::GameObject> newsButton;
    engine::Ref<HeaderNewsUI> newsHeaderUI;
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<engine::GameObject> friendsButton;
    engine::Ref<engine::GameObject> mainContent, rightContent, background;
    std::vector<engine::Ref<HeaderCurrencyCounter>> monetizationUI;
    engine::Ref<HeaderFriendsUI> headerFriends;
    std::string layerNameOnBackgroundMode = "Default";
    int layerOrderOnBackgroundMode = 0;
    std::string startedLayer;
    int startedLayerPos = 0;
    engine::Ref<engine::Canvas> canvasHeader;
    bool backgroundMode = false;
    engine::Ref<AnimFadeOutUI> fadeOutMainContent;

    void onNewView(ViewType viewType);
    void onNewView(MenuController& currentMenuController);
    void setVisible(bool visible);
    void showHeaderItems(bool show);
    void showLeftButtons(bool show);
    void showMainContent(bool show);
    void showAll(bool aShow);
    void setBackgroundMode(bool on);
    HeaderItemUI* getHeaderItem(std::string_view type) const;
    HeaderCurrencyCounter* getMonetizationControler(std::string_view resource) const;
    void removeRewardValues(const Reward* reward);
    void goToMarketView(ViewType targetView, MarketTab tab);
    void onClickPacks();
    void onClickHome();
    void onClickAddEmeralds();
    void onClickSettings();
    void onQuestsChanged() {}
    void refreshQuestsAlert() {}

    void awake() override;
    void onDestroy() override;
};

class HeadersInstanceUI : public engine::Component {
  public:
    static inline engine::Ref<HeadersInstanceUI> instance;
    engine::Ref<HeaderController> headerMobile, headerStandalone;
    engine::Ref<HeaderButtonsLeft> leftMobile, leftStandalone;

    static HeaderController* getHeader();
    static HeaderButtonsLeft* getHeaderButtonsLeft();

    void awake() override;
    void onDestroy() override;

  private:
    HeaderController* header_ = nullptr;
    HeaderButtonsLeft* left_ = nullptr;
};

// A set of mutually exclusive header panels.
class MenuHeader : public engine::Component {
  public:
    // The last one created: the one a panel-switch button reaches.
    static inline engine::Ref<MenuHeader> instance;
    std::vector<engine::Ref<engine::GameObject>> _panels;
    void hideAllPanels();
    void awake() override { instance = this; }
};

}  // namespace qm
