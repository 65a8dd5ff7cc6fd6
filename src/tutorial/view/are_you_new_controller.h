#pragma once
// The welcome screen (WELCOME_VIEW, template "Welcome View") of a signed-out player who has run
// the game before: sign in, play as a guest, or open the settings. Back and Escape do nothing
// here; the loading music plays. Playing as a guest while already logged in lets start-up
// finish without another login; otherwise it logs in with the device's guest identity.
// TouchToBegin is the small control that reveals the choices.
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Text;
}

class AreYouNewController : public engine::Behaviour {
  public:
    static constexpr const char* kMusic = "mus_loading";
    static constexpr const char* kSignInText = "welcome_button_sign_up_or_sign_in";

    engine::Ref<engine::GameObject> _buttonPlayAsGuest;
    engine::Ref<engine::Text> _textButtonLogin;

    void onClickSignIn();
    void onClickGuest();
    void onClickSettings();
    static bool isLogguedIn();
    static void goAsGuest();

    void awake() override;
};

class TouchToBegin : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> text;
    engine::Ref<engine::GameObject> areYouNewPopup;

    void onClickTouchToBegin();
};

}  // namespace qm
