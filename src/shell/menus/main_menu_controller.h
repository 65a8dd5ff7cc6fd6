#pragma once
// The main menu (MAIN, kept in the cache panel between visits): its five buttons over the
// campaign map, the menu music and three modes (the normal menu, the campaign map full screen,
// the tutorial). Every enable clears the view history, applies the start mode (the tutorial
// campaign or the first tutorial force Tutorial) and posts "ENTER_MAIN_MENU"; the start of its
// exit posts "EXITING_MAINMENU". The campaign map, profile button and tutorial are reached through
// MenuHooks. Main thread only.
#include <string>

#include "core/services/notification_manager.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

class MenuController;
class PlatformUISelector;

class MainMenuController : public engine::Component {
  public:
    enum class Mode { Normal = 0, Campaign = 1, Tutorial = 2 };
    static constexpr const char* kMusic = "mus_quillmoor_theme";
    static constexpr double kMusicDelay = 0.1;
    static constexpr int kBackCheckpoint = 6;

    static inline Mode _currentMode = Mode::Normal;
    engine::Ref<MenuController> _mainMenuController;
    engine::Ref<engine::GameObject> _content;
    bool started = false;

    static void setModeToStart(Mode mode) { _currentMode = mode; }
    void showNormalMode(bool checkGamePopUps);
    void showCampaignMode(bool anim);
    void showTutorialMode();
    void checkSetNormalMode();
    void showHeaderButtons(bool show);
    void showLeftButtons(bool show);
    void showContent(bool show);
    void onClickBack();
    void startTransitionExit();
    void onFocus();
    void onOutOfFocus();
    void onFinishShowingIntroVideo();
    void onRegistrationComplete() {}

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    engine::TaskHandle music_;
    NotificationCallback registration_, video_;
    bool controllerBound_ = false;
};

class MainMenuButtons : public engine::Component {
  public:
    engine::Ref<PlatformUISelector> _contentSelector;
    engine::Ref<engine::GameObject> _content;
    engine::Ref<engine::GameObject> _buttonsToHide;

    void oClickMarket(const std::string& data);
    void onClickCombat();
    void onClickCollection();
    void onClickCampaign();
    void onClickSettings();
    void playAnimIn(float waitTime);
    void playAnimOut(bool fast);
    void showButtons(bool v);

    void awake() override;

  private:
    // The block of the layout in use (_content).
    engine::GameObject* block();
    void play(const char* state);
    engine::TaskHandle show_;
};

class MainMenuMap : public engine::Component {
  public:
    static inline bool _firstLoad = true;

    void onFocus();
    void onOutOfFocus();
    void onFinishAnimIn();

    void awake() override;
};

}  // namespace qm
