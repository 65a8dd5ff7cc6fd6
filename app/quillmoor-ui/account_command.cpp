/*
 * Builds one account screen on an engine with a manual clock, fills its fields, presses its main
 * button and reports what the screen showed and queued. runAccountCommand takes off the leading
 * word and runAccount does the rest in a fixed order: the arguments are checked first, then the
 * connection, the login and the user are put in place, and only then is the screen's template
 * instantiated. Those services are reached through global sources and the session's data store,
 * and a local guard undoes them on return. The field lines are read after the button press, so
 * they show its effect too.
 */
#include "account_command.h"

#include <filesystem>
#include <fstream>
#include <map>

#include "core/services/data_store.h"
#include "core/services/secret_masker.h"
#include "core/user/user.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "market/buying/buying_hooks.h"
#include "modes/account/account_controller.h"
#include "modes/account/account_templates.h"
#include "modes/account/change_user_name_controller.h"
#include "modes/account/password_controllers.h"
#include "modes/account/sign_up_controller.h"
#include "modes/account/user_manager.h"
#include "modes/account/verification_code_controller.h"
#include "net/login_manager.h"
#include "net/node_connector.h"
#include "net/ws_controller.h"
#include "platform/command_line.h"
#include "render/offscreen_renderer.h"
#include "widget_commands.h"

namespace qm::tools {
namespace {

constexpr int kWidth = 1920, kHeight = 1080;
using Kind = LogField::type;

// The left word is the command's SCREEN and the right one the template given to the engine. The
// left word also ends up in the output names, so changing one changes the files written, such as
// account-sign-in.png.
const std::map<std::string, std::string> kScreens = {
    {"sign-in", "Sign In View"},       {"sign-up", "Sign Up View"},
    {"verify", "Verification Code View"}, {"forgot", "ForgotPassword View"},
    {"reset", "ResetPassword View"},   {"change", "ChangePassword View"},
    {"change-name", "ChangeUserName Popup"}};

// Compares against LogField::keyName, so the accepted words are the fields' own key names. A kind
// left out of this list is refused by --field even when a screen has such a field.
std::optional<Kind> kindNamed(const std::string& name) {
    for (Kind k : {Kind::UserName, Kind::Email, Kind::Password, Kind::PasswordVerify, Kind::CODE,
                   Kind::PrevPassword})
        if (LogField::keyName(k) == name)
            return k;
    return std::nullopt;
}

void fieldLines(engine::GameObject& root, std::string& report) {
    for (LogField* f : root.getComponentsInChildren<LogField>(true)) {
        // The hint's text counts only while the hint is active in the hierarchy. Otherwise text=
        // stays empty, so a text kept by a hidden hint is not reported as shown.
        const engine::Text* hint = f->_textHint.get();
        report += "field " + std::string(LogField::keyName(f->typeField)) +
                  " valid=" + (f->_isValid ? "1" : "0") + " text=" +
                  (hint && hint->gameObject().activeInHierarchy() ? hint->text() : "") + "\n";
    }
}

UiToolResult runAccount(const std::vector<std::string>& args) {
    std::string screenName, out;
    std::vector<std::string> fieldArgs;
    int changes = 0;
    CLI::App app("Shows an account screen with its fields filled and its main button pressed.",
                 "quillmoor-ui account");
    app.add_option("SCREEN", screenName, "sign-in|sign-up|verify|forgot|reset|change|change-name")
        ->required();
    app.add_option("--field", fieldArgs, "a field's text (KIND=TEXT), repeatable");
    app.add_option("--changes", changes, "the user's count of name changes (N)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--out", out, "the folder written into (DIR)")->required();
    if (auto done = platform::parseCommandLine(app, args))
        return finished(done->code, done->out, done->err);
    const auto screen = kScreens.find(screenName);
    if (screen == kScreens.end())
        return finished(2, "", "unknown screen " + screenName + "\n");
    std::map<std::string, std::string> values;
    for (const std::string& arg : fieldArgs) {
        // Splits at the first '=', so a text may hold more of them: password=a=b gives the kind
        // password and the text a=b. A kind without '=' is refused, while email= is accepted with
        // an empty text.
        const auto at = arg.find('=');
        const std::string kind = at == std::string::npos ? arg : arg.substr(0, at);
        if (at == std::string::npos || (kind != "consent" && !kindNamed(kind)))
            return finished(2, "", "--field " + arg + ": not KIND=TEXT with a known kind\n");
        // A kind given twice keeps its last text.
        values[kind] = arg.substr(at + 1);
    }

    engine::Engine engine;
    engine.useManualClock();
    engine::Screen::setSize(kWidth, kHeight);
    CardStage stage(engine, "");
    if (!stage.error().empty())
        return finished(1, "", stage.error() + "\n");
    // The requests are queued on a connection that is never opened, and printed.
    NodeConnector connector;
    connector.setMessageLevel(WSMessageLevel::USER);
    WSController controller;
    controller.setup(connector);
    LoginManager login;
    // The sources hand out pointers to locals of this function, so they must be cleared before
    // those locals go.
    WSController::setInstanceSource([&controller] { return &controller; });
    LoginManager::setInstanceSource([&login] { return &login; });
    auto user = std::make_shared<User>();
    user->mail = values.count("email") ? values["email"] : "player@example.org";
    user->setNickName(values.count("username") ? values["username"] : "Player1");
    user->nickNameChangeCounter = changes;
    DataStore::session().UpdateOrAddData(user);
    BuyingHooks::restoreDefaults();
    UserManager::install();
    // Declared after the connector, the controller and the login: locals are destroyed in reverse
    // order, so the sources are cleared while the objects behind them still exist. It runs on each
    // return below, the failing ones included.
    struct Restore {
        ~Restore() {
            DataStore::session().RemoveData<User>();
            WSController::setInstanceSource({});
            LoginManager::setInstanceSource({});
            VerificationCodeController::clearValues();
            BuyingHooks::restoreDefaults();
        }
    } restore;
    // Reading values with [] adds an empty entry for a kind that was not given, so count() is true
    // for all three from here on. The user's mail and name are therefore chosen above this line.
    if (screenName == "verify")
        VerificationCodeController::init(values["email"], values["password"], values["username"]);
    registerAccountTemplates();
    engine::GameObject* root = engine.instantiate(screen->second, stage.canvas());
    if (!root)
        return finished(1, "", "the template " + screen->second + " gives nothing\n");
    if (auto* reset = root->getComponent<ResetPasswordController>())
        reset->init(values["email"]);
    CardStage::settle(engine);
    for (LogField* f : root->getComponentsInChildren<LogField>(true)) {
        const std::string kind(LogField::keyName(f->typeField));
        // The verification screen takes these as the account being verified.
        if (values.count(kind) && !(screenName == "verify" && f->typeField != Kind::CODE))
            f->setText(values[kind]);
    }
    // Only the exact text "on" switches the consent on; a missing or different value leaves it
    // off.
    if (auto* signUp = root->getComponent<SignUpController>(); signUp && signUp->toggle)
        if (engine::Toggle* consent = signUp->toggle->_toggle.get())
            consent->setIsOn(values["consent"] == "on");
    CardStage::settle(engine);
    // The rename popup is reached only when the root has no AccountController. It has two buttons,
    // and its own _hasFreeChange decides which one is pressed.
    if (auto* account = root->getComponent<AccountController>())
        account->onClickMainButton();
    else if (auto* rename = root->getComponent<ChangeUserNameController>())
        rename->_hasFreeChange ? rename->onClickFree() : rename->onClickBuy();
    CardStage::settle(engine);
    // Twenty frames of 1/30 s give the screen about 0.67 s of game time to react before its state
    // is read.
    for (int i = 0; i < 20; ++i)
        engine.step(1.0 / 30);

    std::string report;
    fieldLines(*root, report);
    if (engine::GameObject* error = root->find("Panel/Error"))
        if (error->activeInHierarchy())
            if (auto* text = error->getComponent<engine::Text>())
                report += "error: " + text->text() + "\n";
    for (const auto& msg : connector.queued())
        report += "sent: " + maskSecrets(msg->message) + "\n";
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    const auto base = std::filesystem::path(out) / ("account-" + screenName);
    std::string dump;
    appendTreeDump(engine, *stage.canvas(), dump);
    // The dump holds the texts typed into the fields, so it goes through the masker like the sent
    // frames.
    std::ofstream(base.string() + ".txt") << maskSecrets(dump);
    const std::string error = render::renderToPng(engine, kWidth, kHeight, base.string() + ".png");
    // The root is destroyed and one more frame stepped while the user and the sources are still
    // set; the guard clears them only on return.
    engine.destroy(root);
    engine.step(1.0 / 30);
    // The report is still returned when the picture fails, along with exit code 1.
    if (!error.empty())
        return finished(1, report, base.filename().string() + ".png: " + error + "\n");
    return finished(0, report + base.string() + ".png\n", "");
}

}  // namespace

std::optional<UiToolResult> runAccountCommand(const std::vector<std::string>& args) {
    if (args.empty() || args[0] != "account")
        return std::nullopt;
    return runAccount(std::vector<std::string>(args.begin() + 1, args.end()));
}

}  // namespace qm::tools
