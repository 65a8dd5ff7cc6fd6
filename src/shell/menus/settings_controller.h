#pragma once
// The settings popup (SETTINGS, and the embedded HOME panel; the battle variant derives and
// overrides setup()): volumes, battle speed, window or full-screen mode on desktop builds, the
// account's texts and buttons, sign-in, sign-up, password, sign-out, surrender, credits, quit.
// Every control may be absent from a template; its step is then skipped. When destroyed (not at
// quit) it stores the volumes again, runs hideCallback and, on MAIN, makes the main menu's next
// focus check the intro popups. Main thread only.
#include <functional>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"
#include "engine/ui/color.h"
#include "shell/press_handler.h"

namespace qm {

namespace engine {
class Button;
class InputField;
class Slider;
class Text;
class Toggle;
}  // namespace engine
class MenuController;

enum class SettingsType { HOME = 0, MENU = 1, BATTLE = 2 };

class SettingsController : public engine::Component {
  public:
    engine::Ref<MenuController> menuController;
    engine::Ref<engine::Slider> musicSlider, sfxSlider;
    SettingsType type = SettingsType::MENU;
    engine::Ref<engine::InputField> userId;
    engine::Ref<engine::Button> signOutButton, changePasswordButton, signInButton, signUpButton,
        quitButton, surrenderButton;
    engine::Ref<engine::Toggle> Speed_1x, Speed_2x, Speed_4x;
    engine::Ref<engine::GameObject> _panelScreen, _panelTop;
    engine::Ref<engine::Text> _emailText, _userText;
    std::function<void()> hideCallback;
    bool onFullScreenTogle = false;
    bool onChangingTogleFullScreen = false;
    bool _quittingApplication = false;
    bool closing = false;
    engine::Ref<engine::Toggle> fullscreenT, winmodeT;

    virtual void setup() {}

    void onMusicSliderValueChanged(float value);
    void onSFXSliderValueChanged(float value);
    void clickMuteMusic();
    void clickMuteSFX();
    void toggle1xSpeed(bool on) { storeSpeed(on, 1); }
    void toggle2xSpeed(bool on) { storeSpeed(on, 2); }
    void toggle4xSpeed(bool on) { storeSpeed(on, 4); }
    void clickedWindowButton(bool on);
    void onClickSignIn();
    void onClickSignUp();
    void onClickChangePassword();
    void onClickSignOut();
    void onClickSurrender();
    void onClickCredits();
    void onClickQuit();
    void onClickClose();

    void setEmailAndUserName();
    void setupVolume();
    void setupSupport();
    void setupBattle();
    void screenType();
    void updateScreenButons(bool fullscreen, bool detectedChange);
    static bool isEnableScreenSettings();
    static void setButtonVisible(engine::Button* button, bool visible);
    void saveMusic();
    void saveSound();
    void hideSetting();
    static void signOut();
    static void exitApp();
    static bool findSettingsAndClose();
    // The battle view's surrender (default: recorded "BattleView.onClickSurrender()").
    static inline std::function<bool()> battleSurrender;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onApplicationQuit() override { _quittingApplication = true; }

  private:
    void storeSpeed(bool on, int speed);
    void openAfterClose(int viewType);
    engine::Task updateScreenTask(bool fullscreen, bool detectedChange);
    int windowListener_ = -1;
};

// The battle settings' emote switch, greyed out during the tutorial.
class EmotesSettingsController : public engine::Component {
  public:
    engine::Ref<engine::Text> title, onText, offText;
    engine::Ref<engine::Toggle> onToggle, offToggle;
    engine::Color disabledColor{0.5f, 0.5f, 0.5f, 1.f};
    engine::Color startingColor;

    void awake() override;
};

// The maker's terms-of-service page.
class TermsOfServiceLink : public PressHandler {
  public:
    std::string getUrl() const override;
};

// The announcements page of the player forum.
class SettingsReportRef : public engine::Component {
  public:
    void onClick();
};

// The credits popup hides the settings popup while it shows.
class CreditsController : public engine::Component {
  public:
    static constexpr double kHideSettingsDelay = 0.46;
    engine::Ref<engine::GameObject> _settings;

    void start() override;

  private:
    engine::Task hideSettings();
};

}  // namespace qm
