/*
 * Builds the account screens as object trees in code and registers each builder with the engine
 * under a template name. A full view starts in accountScreen(), which adds the menu, the
 * controller, the panel, the field column and the main button; its builder then adds the fields
 * and links. The two popups lay out their own panel, as their controllers are wired differently.
 * Controllers reach their parts through the references set here, while tests find them by object
 * path, so names and references both have to survive a change.
 */
#include "modes/account/account_templates.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"
#include "market/buying/buy_button_campaign.h"
#include "market/buying/purchase_popup_templates.h"
#include "modes/account/account_buttons.h"
#include "modes/account/change_user_name_controller.h"
#include "modes/account/create_account_controller.h"
#include "modes/account/password_controllers.h"
#include "modes/account/sign_in_controller.h"
#include "modes/account/sign_up_controller.h"
#include "modes/account/verification_code_controller.h"
#include "progression/view/view_template_parts.h"
#include "shell/error_controller.h"
#include "shell/menu_controller.h"

namespace qm {
namespace {

using namespace view_parts;
using engine::Color;
using engine::GameObject;
using engine::UiFactory;
using engine::Vector2;
using Kind = LogField::type;

// Positions in the panel are offsets from its centre, so its edges lie at x -450 and 450 and at y
// -430 and 430.
constexpr Vector2 kPanelSize{900.f, 860.f};
constexpr Vector2 kFieldSize{560.f, 56.f};
constexpr Vector2 kButtonSize{300.f, 70.f};
// The gap has to hold the hint under a field. The hint ends 31 below the field's lower edge (28 +
// 18 + 13 from the centre, less 28), which leaves 13 before the next field.
constexpr float kFieldSpacing = 44.f;
const Color kError{1.f, 0.35f, 0.35f, 1.f};

// Ties a click to a component without keeping a bare pointer to it. The listener holds a Ref, and
// when that gives null the click does nothing. The action receives the base type, so the caller
// casts back to the type it passed as owner.
template <class F>
void onClick(engine::Button* button, engine::Component* owner, F action) {
    engine::Ref<engine::Component> ref(owner);
    button->onClick.addListener([ref, action] {
        if (auto* c = ref.get())
            action(*c);
    });
}

engine::Button* button(const std::string& name, GameObject* parent, const std::string& caption,
                       Vector2 at, Vector2 size = kButtonSize) {
    engine::Button* b = UiFactory::button(name, parent, caption);
    UiFactory::place(b->gameObject(), at, size);
    // The caption's size is set when a text is found among the children; a button without one is
    // still returned.
    if (auto* text = b->gameObject().getComponentInChildren<engine::Text>())
        text->setFontSize(26);
    return b;
}

// Gives the placeholder shown in an empty field. A kind without a case here ends in the empty
// string below, so a new kind needs a title of its own.
const char* kindTitle(Kind kind) {
    switch (kind) {
        case Kind::UserName:
            return "User name";
        case Kind::Email:
            return "E-mail";
        case Kind::Password:
            return "Password";
        case Kind::PasswordVerify:
            return "Repeat the password";
        case Kind::CODE:
            return "Code";
        case Kind::PrevPassword:
            return "Current password";
    }
    return "";
}

// Builds one input with its error line and hint, and puts the Field component on the input's root
// object. Lookups by path rely on that: they find "Field ..." and ask that same object for its
// LogField. Field may be a subclass, as the password pair uses. Each screen passes activate for
// one field, its first; two would compete for the focus.
template <class Field = LogField>
Field* field(GameObject* container, Kind kind, bool activate = false) {
    engine::InputField* input = UiFactory::inputField(
        "Field " + std::string(LogField::keyName(kind)), container, kindTitle(kind));
    GameObject& root = input->gameObject();
    root.rectTransform()->setSizeDelta(kFieldSize);
    if (auto* text = input->textComponent.get())
        text->setFontSize(26);
    if (auto* hint = input->placeholder.get())
        if (auto* text = hint->getComponent<engine::Text>())
            text->setFontSize(26);
    // These three kinds are masked while typing. A new kind that holds a password has to join this
    // list, or its text would be shown.
    const bool secret = kind == Kind::Password || kind == Kind::PasswordVerify || kind == Kind::PrevPassword;
    if (secret)
        input->setContentType(engine::InputField::ContentType::Password);
    auto* f = root.addComponent<Field>();
    f->_field = input;
    f->typeField = kind;
    f->_activateInput = activate;
    // A line under the input: white while valid, red while not.
    f->_backgroundError = engine::Ref<engine::Graphic>(
        picture("ErrorLine", &root, Color::white(), {kFieldSize.x, 4.f}, {0.f, -kFieldSize.y / 2.f}));
    // With a field 56 high, the error line sits at y -28, on the lower edge, and the hint's centre
    // at -46. The hint is 26 high and so covers -33 to -59.
    engine::Text* hint = label("Hint", &root, 20, {kFieldSize.x, 26.f}, {0.f, -kFieldSize.y / 2.f - 18.f});
    f->_textHint = hint;
    return f;
}

// A new password and its confirmation, each knowing the other.
void passwordPair(GameObject* container) {
    auto* password = field<LogFieldPassword>(container, Kind::Password);
    auto* verify = field<LogFieldPasswordVerify>(container, Kind::PasswordVerify);
    // The links are set last because each needs the other field to exist.
    password->_passwordVerify = verify;
    verify->_password = password;
}

// The argument is the column's upper edge, while place() takes its centre, hence the 250, half of
// the height. With top 230 the centre is at -20 and the column runs from 230 down to -270.
GameObject* fieldsColumn(GameObject* panel, float top) {
    GameObject* container = UiFactory::object("Fields", panel, {kFieldSize.x, 500.f});
    UiFactory::place(*container, {0.f, top - 250.f}, {kFieldSize.x, 500.f});
    auto* column = container->addComponent<engine::VerticalLayoutGroup>();
    column->spacing = kFieldSpacing;
    column->childAlignment = engine::TextAnchor::UpperCenter;
    // The column positions the fields but leaves their size alone, so they keep kFieldSize and are
    // not spread over the full 500.
    column->childControlWidth = false;
    column->childControlHeight = false;
    column->childForceExpandHeight = false;
    return container;
}

ErrorMessageUI* errorLine(GameObject* panel, float y) {
    engine::Text* text = label("Error", panel, 24, {800.f, 34.f}, {0.f, y});
    text->setColor(kError);
    // The component goes on the text's own object, so the message and its text live and die
    // together.
    auto* line = text->gameObject().addComponent<ErrorMessageUI>();
    line->_text = text;
    return line;
}

// The panel of a screen with its title and close cross; the controller gets the rest.
GameObject* accountPanel(GameObject& root, const std::string& title, AccountController& screen) {
    GameObject* panel = &picture("Panel", &root, kPanel, kPanelSize, {})->gameObject();
    label("Title", panel, 44, {800.f, 60.f}, {0.f, kPanelSize.y / 2.f - 55.f})->setText(title);
    // A square of 70 centred 50 in from the upper right corner, which leaves 15 to both edges.
    engine::Button* close = button("Close", panel, "X", {kPanelSize.x / 2.f - 50.f, kPanelSize.y / 2.f - 50.f},
                                   {70.f, 70.f});
    // The cast holds because the owner handed to onClick is this very screen.
    onClick(close, &screen, [](engine::Component& c) { static_cast<AccountController&>(c).onClickClose(); });
    // In a full view the error line lies at y -240, between the fields and the main button at
    // -310.
    screen._errorMessage = errorLine(panel, -kPanelSize.y / 2.f + 190.f);
    return panel;
}

// Sets up what the full views share. Screen has to derive from AccountController, since the panel
// and both click handlers treat it as one. The panel comes back through the reference parameter,
// and the returned controller already has its menu, error line and field container, so a builder
// can go straight on to _fieldsContainer.
template <class Screen>
Screen* accountScreen(GameObject& root, const std::string& title, const std::string& mainCaption,
                      GameObject*& panel, float fieldsTop = 230.f) {
    MenuController* menu = screen(root);
    // A full view: no dim layer over the views below.
    menu->showBlackLayer = false;
    auto* controller = root.addComponent<Screen>();
    controller->_menu = menu;
    panel = accountPanel(root, title, *controller);
    controller->_fieldsContainer = fieldsColumn(panel, fieldsTop);
    // The button covers y -345 to -275. That keeps it under the error line, which ends at -257,
    // and above the links, which start at -360.
    engine::Button* main = button("Main", panel, mainCaption, {0.f, -kPanelSize.y / 2.f + 120.f});
    onClick(main, controller, [](engine::Component& c) { static_cast<AccountController&>(c).onClickMainButton(); });
    return controller;
}

// Lets a builder write its action against its own screen type; the wrapper casts back from the
// base component. The button is 360 wide, so a pair at x -200 and 200 leaves a gap of 40 in the
// middle.
template <class Screen, class F>
void linkButton(GameObject* panel, Screen* screen, const std::string& name, const std::string& caption,
          Vector2 at, F action) {
    engine::Button* b = button(name, panel, caption, at, {360.f, 50.f});
    onClick(b, screen, [action](engine::Component& c) { action(static_cast<Screen&>(c)); });
}

void signInView(GameObject& root) {
    GameObject* panel = nullptr;
    auto* screen = accountScreen<SignInController>(root, "Sign in", "Sign in", panel);
    GameObject* fields = screen->_fieldsContainer.get();
    // The first field takes the focus when the view opens.
    field(fields, Kind::Email, true);
    field(fields, Kind::Password);
    const float y = -kPanelSize.y / 2.f + 45.f;
    linkButton(panel, screen, "ForgotPassword", "Forgot the password?", {-200.f, y},
         [](SignInController& s) { s.onClickForgotPassword(); });
    linkButton(panel, screen, "GoToSignUp", "Create an account", {200.f, y},
         [](SignInController& s) { s.onClickGoToSignUp(); });
}

void signUpView(GameObject& root) {
    GameObject* panel = nullptr;
    // Starts higher than the default 230 because four fields have to fit above the consent switch.
    // They take 4 * 56 + 3 * 44 = 356, so the last one ends at -71 and its hint at -102; the
    // switch begins at -133.
    auto* screen = accountScreen<SignUpController>(root, "Create your account", "Sign up", panel, 285.f);
    GameObject* fields = screen->_fieldsContainer.get();
    field(fields, Kind::UserName, true);
    field(fields, Kind::Email);
    passwordPair(fields);
    // The consent switch, outside the fields.
    engine::Toggle* consent = UiFactory::toggle("Consent", panel, "I accept the terms of service");
    UiFactory::place(consent->gameObject(), {-20.f, -150.f}, {520.f, 34.f});
    // The switch's label is found among its children and recoloured, to be read on the panel.
    if (auto* text = consent->gameObject().getComponentInChildren<engine::Text>()) {
        text->setFontSize(22);
        text->setColor(Color::white());
    }
    auto* toggle = consent->gameObject().addComponent<LogToggle>();
    toggle->_toggle = consent;
    // Reuses the switch's own graphic as the one that shows an error, so no extra line is drawn as
    // for the inputs.
    toggle->_backgroundError = consent->targetGraphic.get();
    engine::Text* consentHint = label("ConsentHint", panel, 20, {520.f, 26.f}, {0.f, -180.f});
    consentHint->setText("Accept the terms to go on");
    consentHint->setColor(kError);
    // The hint is handed over as an object and not as a text, unlike the hint of an input.
    toggle->_hintText = &consentHint->gameObject();
    screen->toggle = toggle;
    const float y = -kPanelSize.y / 2.f + 45.f;
    linkButton(panel, screen, "Terms", "Terms of service", {-200.f, y},
         [](SignUpController& s) { s.onClickTermsOfService(); });
    linkButton(panel, screen, "GoToSignIn", "I have an account", {200.f, y},
         [](SignUpController& s) { s.onClickGoToSignIn(); });
}

void verificationView(GameObject& root) {
    GameObject* panel = nullptr;
    // The column starts at 120 to leave room above: the subtitle covers 270 to 190 and the window
    // switches 160 to 120.
    auto* screen = accountScreen<VerificationCodeController>(root, "Verify your e-mail", "Verify", panel, 120.f);
    // Gets no text here, as the controller holds the reference to fill it; the subtitle of the
    // forgotten password view is fixed.
    screen->_subTitle = label("Subtitle", panel, 26, {820.f, 80.f}, {0.f, 230.f});
    field(screen->_fieldsContainer.get(), Kind::CODE, true);
    const float y = -kPanelSize.y / 2.f + 45.f;
    linkButton(panel, screen, "ResendCode", "Send a new code", {-200.f, y},
         [](VerificationCodeController& s) { s.onClickResendCode(); });
    linkButton(panel, screen, "ChangeEmail", "Change the e-mail", {200.f, y},
         [](VerificationCodeController& s) { s.onClickChangeEmail(); });
    GameObject* group = UiFactory::object("WindowSwitches", panel, {600.f, 40.f});
    UiFactory::place(*group, {0.f, 140.f}, {600.f, 40.f});
    auto* toggles = group->addComponent<engine::ToggleGroup>();
    engine::Toggle* window = UiFactory::toggle("Windowed", group, "Windowed");
    UiFactory::place(window->gameObject(), {-150.f, 0.f}, {260.f, 34.f});
    engine::Toggle* full = UiFactory::toggle("FullScreen", group, "Full screen");
    UiFactory::place(full->gameObject(), {150.f, 0.f}, {260.f, 34.f});
    // Both switches join the group on their parent object, which makes them two answers to one
    // choice.
    window->setGroup(toggles);
    full->setGroup(toggles);
    // The controller gets the parent object, so it can handle the pair as a whole as well as each
    // switch.
    screen->_toggleGroup = group;
    screen->_toggleWindow = window;
    screen->_toggleFullScreen = full;
}

void forgotPasswordView(GameObject& root) {
    GameObject* panel = nullptr;
    auto* screen = accountScreen<ForgotPasswordController>(root, "Forgot the password", "Send me a code", panel, 150.f);
    // The label ends at 190, 40 above the column's top of 150. No reference is kept, since the
    // text does not change.
    label("Subtitle", panel, 26, {820.f, 80.f}, {0.f, 230.f})
        ->setText("We send a code to this e-mail to set a new password.");
    field(screen->_fieldsContainer.get(), Kind::Email, true);
}

void resetPasswordView(GameObject& root) {
    GameObject* panel = nullptr;
    auto* screen = accountScreen<ResetPasswordController>(root, "New password", "Set the password", panel);
    GameObject* fields = screen->_fieldsContainer.get();
    // The code comes first and takes the focus, then the new password twice. Three fields take 3 *
    // 56 + 2 * 44 = 256 and end at -26, so the default top is enough.
    field(fields, Kind::CODE, true);
    passwordPair(fields);
}

void changePasswordView(GameObject& root) {
    GameObject* panel = nullptr;
    auto* screen = accountScreen<ChangePasswordController>(root, "Change the password", "Change", panel);
    GameObject* fields = screen->_fieldsContainer.get();
    // Here the current password stands where the reset view asks for the code; the new pair is the
    // same.
    field(fields, Kind::PrevPassword, true);
    passwordPair(fields);
}

// Does not go through accountScreen(), because ChangeUserNameController is a plain component and
// no AccountController, so the casts made there would not hold. The dim layer also stays as
// screen() set it.
void changeUserNamePopup(GameObject& root) {
    MenuController* menu = screen(root);
    auto* popup = root.addComponent<ChangeUserNameController>();
    popup->_menu = menu;
    constexpr Vector2 size{820.f, 560.f};
    GameObject* panel = &picture("Panel", &root, kPanel, size, {})->gameObject();
    label("Title", panel, 40, {700.f, 56.f}, {0.f, size.y / 2.f - 50.f})->setText("Change your name");
    popup->_bodyText = label("Body", panel, 26, {720.f, 90.f}, {0.f, 130.f});
    // A single field needs no layout group, but the "Fields" object is kept so that the path
    // "Panel/Fields/Field username" works here too.
    GameObject* fields = UiFactory::object("Fields", panel, kFieldSize);
    UiFactory::place(*fields, {0.f, 20.f}, kFieldSize);
    auto* name = field(fields, Kind::UserName, true);
    // Without a layout group nothing else positions the field, so it is put in the middle of its
    // container.
    UiFactory::place(name->gameObject(), {}, kFieldSize);
    popup->_logField = name;
    engine::Button* free = button("Free", panel, "Change", {130.f, -170.f});
    onClick(free, popup, [](engine::Component& c) { static_cast<ChangeUserNameController&>(c).onClickFree(); });
    popup->_buttonFree = &free->gameObject();
    // Lies on the same spot as the free button. The controller's start() leaves one of the two
    // active, so they do not overlap on screen.
    GameObject* buyObject = UiFactory::object("Buy", panel, kButtonSize);
    UiFactory::place(*buyObject, {130.f, -170.f}, kButtonSize);
    auto* buyButton = makeBuyButton<BuyChangeNameButton>(*buyObject);
    buyButton->_showSuccessPurchase = false;
    // The popup checks the name before it presses the buy button.
    engine::Button* buy = buyObject->getComponent<engine::Button>();
    // Clears the listeners first, so a click runs onClickBuy() alone. Any purchase listener left
    // here would run without waiting for the name check.
    buy->onClick.removeAllListeners();
    onClick(buy, popup, [](engine::Component& c) { static_cast<ChangeUserNameController&>(c).onClickBuy(); });
    popup->_buttonBuy = buyButton;
    engine::Button* cancel = button("Cancel", panel, "Cancel", {-200.f, -170.f}, {240.f, 70.f});
    onClick(cancel, popup, [](engine::Component& c) { static_cast<ChangeUserNameController&>(c).onClickCancel(); });
}

// Also lays out its own panel; this controller keeps its menu in menuController, not _menu.
void createAccountPopup(GameObject& root) {
    MenuController* menu = screen(root);
    auto* popup = root.addComponent<CreateAccountController>();
    popup->menuController = menu;
    constexpr Vector2 size{820.f, 520.f};
    GameObject* panel = &picture("Panel", &root, kPanel, size, {})->gameObject();
    label("Title", panel, 40, {700.f, 56.f}, {0.f, size.y / 2.f - 50.f})->setText("Keep your progress");
    label("Body", panel, 26, {720.f, 120.f}, {0.f, 80.f})
        ->setText("Create an account to play with friends and keep your collection on every device.");
    engine::Button* create = button("Create", panel, "Create an account", {0.f, -60.f}, {420.f, 70.f});
    onClick(create, popup, [](engine::Component& c) { static_cast<CreateAccountController&>(c).onClickCreate(); });
    engine::Button* signIn = button("SignIn", panel, "I have an account", {-160.f, -170.f}, {300.f, 60.f});
    onClick(signIn, popup, [](engine::Component& c) { static_cast<CreateAccountController&>(c).onClickSignIn(); });
    engine::Button* later = button("NotYet", panel, "Not yet", {160.f, -170.f}, {300.f, 60.f});
    // "Not yet" and the cross below share one handler, so both ways of declining behave the same.
    onClick(later, popup, [](engine::Component& c) { static_cast<CreateAccountController&>(c).onClickClose(); });
    engine::Button* close = button("Close", panel, "X", {size.x / 2.f - 50.f, size.y / 2.f - 50.f}, {70.f, 70.f});
    onClick(close, popup, [](engine::Component& c) { static_cast<CreateAccountController&>(c).onClickClose(); });
}

// One row pairs a template name with the function that fills the root object.
struct Entry {
    const char* name;
    engine::TemplateBuilder build;
};

// The one list behind both functions below, so a new screen takes a builder and a row. Whoever
// instantiates a screen uses these exact strings, spaces included.
const Entry kTemplates[] = {
    {"Sign In View", signInView},
    {"Sign Up View", signUpView},
    {"Verification Code View", verificationView},
    {"ForgotPassword View", forgotPasswordView},
    {"ResetPassword View", resetPasswordView},
    {"ChangePassword View", changePasswordView},
    {"ChangeUserName Popup", changeUserNamePopup},
    {"CreateAccountInfo Popup", createAccountPopup},
};

}  // namespace

// Registers with the engine that is current at the call, so it has to run again when a test brings
// up another engine.
void registerAccountTemplates() {
    auto& engine = engine::Engine::current();
    for (const Entry& e : kTemplates)
        engine.registerTemplate(e.name, e.build);
}

// Returns copies in table order and needs no engine.
std::vector<std::string> accountTemplateNames() {
    std::vector<std::string> names;
    for (const Entry& e : kTemplates)
        names.emplace_back(e.name);
    return names;
}

}  // namespace qm
