#pragma once
// Small components of the menus and account screens: the sign-out button (a guest sees
// "Sign Up" and its click does nothing), the buttons that leave a screen for sign-in or sign-up,
// the reveal of a sign-up object, the account-import link (the server's address +
// "/velmoria/importExistingAccount.jsp", from the shell's settings), a loading panel inside a
// screen with an optional cancel, and the choice between that panel and the topmost loading
// popup. Labels of the sign-out button are fixed English texts.
#include <functional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "shell/press_handler.h"

namespace qm {

namespace engine {
class Text;
}  // namespace engine
class MenuController;

class SignInOutButton : public engine::Component {
  public:
    static constexpr std::string_view kSignOut = "Sign Out";
    static constexpr std::string_view kSignUp = "Sign Up";

    engine::Ref<engine::Text> childText;  // optional
    bool canSignOut = false;

    void onClick();
    void start() override;
};

class SignUpOrSignInButton : public engine::Component {
  public:
    enum class GoTO { SignIn = 0, SignUP = 1 };

    GoTO _goTo = GoTO::SignIn;
    engine::Ref<MenuController> _menuController;

    void onClick();
};

class ShowSignUp : public engine::Component {
  public:
    engine::Ref<engine::GameObject> signUp;

    void OnClick();
};

class ImportExistingAccountLink : public PressHandler {
  public:
    std::string getUrl() const override;
};

class LoginLoadingController : public engine::Component {
  public:
    engine::Ref<engine::Text> loadingText;
    engine::Ref<engine::GameObject> cancelButton;
    std::function<void()> cancelHandler;

    void show(const std::string& text, std::function<void()> onCancel);
    void hide();
    void onClickCancel();
};

class HomeAndMenuPopup : public engine::Component {
  public:
    engine::Ref<LoginLoadingController> loadingView;  // optional

    void showLoading(const std::string& text);
    void hideLoading();
};

// Carries no behaviour: what a screen holding it shows is its template's content.
class GuestConfirmationDialogue : public engine::Component {};

}  // namespace qm
