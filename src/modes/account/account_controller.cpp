/*
 * Carries a screen from a key or click through field validation to the subclass's doMainAction(),
 * and from a failure event back to the error line. The shared state is _fields, which validation,
 * focus moves, tabbing and exit all walk in order; several entry points fill it from the container
 * when they find it empty. Key and bus callbacks hold an engine::Ref to the screen and test it,
 * because they may fire after the screen is gone.
 */
#include "modes/account/account_controller.h"

#include <any>

#include "core/services/general_utility.h"
#include "core/text/text_manager.h"
#include "engine/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "net/message_handler.h"
#include "shell/error_controller.h"
#include "shell/factory_popups.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"

namespace qm {

// The pointer form of any_cast gives null on a type mismatch instead of throwing, so both payload
// shapes can be tried in turn. ServiceErrorData("failed", 12) gives 12; a null shared_ptr or any
// other type gives -1.
int serviceErrorCode(const std::any& param) {
    if (const auto* error = std::any_cast<ServiceErrorData>(&param))
        return error->code;
    if (const auto* error = std::any_cast<std::shared_ptr<ServiceErrorData>>(&param))
        return *error ? (*error)->code : -1;
    return -1;
}

// With two fields of the same kind the first in child order wins. Null when none matches, so
// callers must check.
LogField* AccountController::getLogField(LogField::type kind) {
    if (_fields.empty())
        collectFields();
    for (const auto& ref : _fields)
        if (LogField* field = ref.get(); field && field->typeField == kind)
            return field;
    return nullptr;
}

// A missing field and an empty one both come back as an empty string.
std::string AccountController::getLogFieldText(LogField::type kind) {
    const LogField* field = getLogField(kind);
    return field ? field->getText() : std::string();
}

bool AccountController::areValidLogFields(bool checkEmpty) {
    if (_fields.empty())
        collectFields();
    bool valid = true;
    for (const auto& ref : _fields) {
        LogField* field = ref.get();
        // With checkEmpty false an empty field is passed over: it keeps its present mark and does
        // not make the result false.
        if (!field || (!checkEmpty && field->getText().empty()))
            continue;
        field->updateIsValidImage();
        // The check stands in its own statement above, so an earlier failure cannot short-circuit
        // it. Valid, invalid, valid gives true, false, false, with all three marked.
        valid = field->_isValid && valid;
    }
    return valid;
}

void AccountController::onEnterKeyPressed(engine::KeyCode) {
    onClickMainButton();
}

void AccountController::onServiceFailed(const std::any& param) {
    hideLoading();
    showErrorCode(serviceErrorCode(param));
    LogField::playErrorSound();
}

void AccountController::onClickClose() {
    exitDialog(_onFinishFromClose);
}

// Without a menu manager the loading is hidden and the fields are told, but onFinish is not run.
void AccountController::exitDialog(std::function<void()> onFinish) {
    hideLoading();
    for (const auto& ref : _fields)
        if (LogField* field = ref.get())
            field->startExitDialog();
    MenuManager* menus = MenuManager::Instance();
    if (!menus)
        return;
    menus->backView(false, [onFinish = std::move(onFinish)](MenuController*) {
        if (onFinish)
            onFinish();
    });
}

void AccountController::onClickMainButton() {
    // Cleared before validation, so an old service error does not stay beside newly marked fields.
    hideErrorText();
    if (areValidLogFields(true))
        doMainAction();
}

void AccountController::showLoading(const std::string& key) {
    FactoryPopups::showTopmostLoading(TextManager::getText(key), {});
}

void AccountController::hideLoading() {
    FactoryPopups::hideTopmostLoading();
}

void AccountController::showErrorText(const std::string& text) {
    if (ErrorMessageUI* line = _errorMessage.get())
        line->show(text);
}

void AccountController::showErrorCode(int code) {
    showErrorText(TextManager::getErrorText(code));
}

void AccountController::hideErrorText() {
    if (ErrorMessageUI* line = _errorMessage.get())
        line->gameObject().setActive(false);
}

// The type sits in a member and is read only when the follow-up runs, so the latest call decides
// the target. The Ref covers a screen destroyed by then, in which case no dialog is opened.
void AccountController::setBackToPopupOnClose(ViewType type) {
    _goToDialogOnFinish = type;
    engine::Ref<AccountController> self(this);
    _onFinishFromClose = [self] {
        if (auto* screen = self.get())
            screen->goBackToDialogFrom();
    };
}

void AccountController::goBackToDialogFrom() {
    if (MenuManager* menus = MenuManager::Instance())
        menus->goToDialog(_goToDialogOnFinish);
}

void AccountController::nextFieldOnMobile(engine::InputField& from) {
    startTask(nextFieldTask(engine::Ref<engine::InputField>(&from)));
}

// The Ref is taken by value because the coroutine suspends until the end of the frame, and the
// input field may be destroyed meanwhile.
engine::Task AccountController::nextFieldTask(engine::Ref<engine::InputField> from) {
    co_await engine::endOfFrame();
    areValidLogFields(false);
    for (std::size_t i = 0; i < _fields.size(); ++i) {
        LogField* field = _fields[i].get();
        if (!field || field->_field.get() != from.get())
            continue;
        // An invalid field keeps the focus.
        if (field->_isValid && i + 1 < _fields.size())
            if (LogField* next = _fields[i + 1].get())
                next->select();
        break;
    }
}

void AccountController::tabField() {
    // Raw pointers, good for this one call only; fields without a live input are left out of the
    // tab order.
    std::vector<engine::Selectable*> selectables;
    for (const auto& ref : _fields)
        if (LogField* field = ref.get(); field && field->_field)
            selectables.push_back(field->_field.get());
    GeneralUtility::tabBetweenInputFields(engine::EventSystem::current(), &selectables);
}

void AccountController::listenFailure(std::string_view event) {
    engine::Ref<AccountController> self(this);
    NotificationListenerBehaviour::addTo(*this).addObserver(event, [self](const std::any& param) {
        if (AccountController* screen = self.get())
            screen->onServiceFailed(param);
    });
}

MenuController* AccountController::menu() {
    if (!_menu)
        _menu = gameObject().getComponent<MenuController>();
    return _menu.get();
}

void AccountController::collectFields() {
    // Cleared first so that collecting again cannot list a field twice. Without a container the
    // list stays empty and the next use tries again.
    _fields.clear();
    engine::GameObject* container = _fieldsContainer.get();
    if (!container)
        return;
    for (engine::GameObject* child : container->children())
        if (LogField* field = child ? child->getComponent<LogField>() : nullptr)
            _fields.emplace_back(field);
}

void AccountController::start() {
    // A second start() would add the key listeners again, and one Escape would then close twice.
    if (_started)
        return;
    _started = true;
    if (MenuController* controller = menu()) {
        engine::Ref<AccountController> self(this);
        controller->addKeyListener(engine::KeyCode::Escape, [self](engine::KeyCode) {
            if (auto* screen = self.get())
                screen->onClickClose();
        });
        controller->addKeyListener(engine::KeyCode::Return, [self](engine::KeyCode key) {
            if (auto* screen = self.get())
                screen->onEnterKeyPressed(key);
        });
        controller->addKeyListener(engine::KeyCode::Tab, [self](engine::KeyCode) {
            if (auto* screen = self.get())
                screen->tabField();
        });
    }
    hideErrorText();
    // An opener that called getLogField() before the first frame has already filled the list,
    // which is then kept.
    if (_fields.empty())
        collectFields();
}

}  // namespace qm
