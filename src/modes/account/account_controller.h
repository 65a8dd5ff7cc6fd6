#pragma once
// The common logic of the account screens (sign-in, sign-up, verification, the password
// screens): the fields of `_fieldsContainer`, the keys, the main button, the error line, the
// loading popup and the close. Results of the login service arrive as bus events; screens only
// collect input, show progress and errors and move between views.
//
// Contract:
//   start        keys bound on the screen's MenuController (Escape -> onClickClose, Return ->
//                the main button, Tab -> the next field, Shift+Tab the previous), the error line
//                hidden, `_fields` collected from the container's children in child order
//   main button  the error hidden; every field checked and marked (all of them, also after the
//                first invalid one); doMainAction only when all are valid
//   failure      (a ServiceErrorData) loading hidden, the code's text in the error line,
//                "ui_login_error"; the fields keep their text
//   exitDialog   loading hidden, the fields told the screen leaves, back to the previous view,
//                then the follow-up
// Passwords live in the fields and in memory only: never in the preferences or a log.
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/notification_listener_behaviour.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/task.h"
#include "modes/account/log_field.h"
#include "shell/input_field_mobile.h"
#include "shell/view_type.h"

namespace qm {

class ErrorMessageUI;
class MenuController;

class AccountController : public MobileFieldNavigation {
  public:
    static constexpr std::string_view kErrorSound = LogField::kErrorSound;

    engine::Ref<ErrorMessageUI> _errorMessage;
    engine::Ref<engine::GameObject> _fieldsContainer;
    std::vector<engine::Ref<LogField>> _fields;
    engine::Ref<MenuController> _menu;
    std::function<void()> _onFinishFromClose;
    ViewType _goToDialogOnFinish = ViewType::NULL_VIEW;

    // The fields are collected on first use: an opener may fill them before the first frame.
    LogField* getLogField(LogField::type kind);
    std::string getLogFieldText(LogField::type kind);

    virtual bool areValidLogFields(bool checkEmpty);
    virtual void onEnterKeyPressed(engine::KeyCode key);
    virtual void onServiceFailed(const std::any& param);
    virtual void doMainAction() {}
    virtual void onClickClose();
    virtual void exitDialog(std::function<void()> onFinish);

    void onClickMainButton();
    static void showLoading(const std::string& key);
    static void hideLoading();
    void showErrorText(const std::string& text);
    void showErrorCode(int code);
    void hideErrorText();
    void setBackToPopupOnClose(ViewType type);
    void goBackToDialogFrom();
    void nextFieldOnMobile(engine::InputField& from) override;
    void tabField();

    void start() override;

  protected:
    // `handler` runs on this screen for `event` while the screen object lives.
    template <class Screen>
    void listen(std::string_view event, void (Screen::*handler)()) {
        engine::Ref<Screen> self(static_cast<Screen*>(this));
        NotificationListenerBehaviour::addTo(*this).addObserver(event, [self, handler] {
            if (Screen* screen = self.get())
                (screen->*handler)();
        });
    }
    // `event` carries a ServiceErrorData and takes the failure path (onServiceFailed).
    void listenFailure(std::string_view event);
    // The screen's view controller (the template's, else the one on this object).
    MenuController* menu();
    void collectFields();

  private:
    engine::Task nextFieldTask(engine::Ref<engine::InputField> from);
    bool _started = false;
};

// The error code a failure event carries, or -1 when the payload is none.
int serviceErrorCode(const std::any& param);

}  // namespace qm
