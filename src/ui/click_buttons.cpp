/*
 * Turns clicks, mouse movement and field edits into calls on the shared UiHooks table or on wired
 * widgets. Hooks are looked up at the moment of use, and an unset one leaves its action undone.
 * Listeners are attached once, in awake() or start(), so the button or field must be there by
 * then.
 */
#include "ui/click_buttons.h"

#include <cmath>

#include "core/text/text_manager.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

engine::GameObject* screenOf(const engine::Ref<engine::GameObject>& wired, engine::GameObject& own) {
    engine::GameObject* screen = wired.get();
    return screen ? screen : &own;
}

}  // namespace

void CloseButton::awake() {
    if (auto* button = gameObject().getComponent<engine::Button>())
        button->onClick.addListener([this] {
            // Unwired, there is no screen to close.
            engine::GameObject* screen = _menuController.get();
            if (auto& hook = UiHooks::current().exitScreen; hook && screen)
                hook(screen);
        });
}

void ExitPopupOnClick::onPointerClick(engine::PointerEventData&) {
    auto& hooks = UiHooks::current();
    // With no keyboardVisible hook the keyboard counts as hidden, and the click goes on to close
    // the popup.
    if (hooks.keyboardVisible && hooks.keyboardVisible())
        return;
    if (hooks.exitTopPopup)
        hooks.exitTopPopup();
}

void ExitPopupOnMouseMove::start() {
    const engine::Vector2 m = engine::Input::mousePosition();
    _startMousePos = {m.x, m.y, 0.f};
}

void ExitPopupOnMouseMove::update() {
    if (exited_)
        return;
    const engine::Vector2 m = engine::Input::mousePosition();
    // Each axis is tested alone and must exceed its limit: with a limit of 10 and a start at 100,
    // 110 stays and 111 exits. The default limit of 0 exits on any movement.
    if (std::abs(m.x - _startMousePos.x) > _mouseMoveDistance.x ||
        std::abs(m.y - _startMousePos.y) > _mouseMoveDistance.y) {
        // Set before the hook runs, so the exit is asked for once, however many frames follow.
        exited_ = true;
        if (auto& hook = UiHooks::current().exitScreen)
            hook(screenOf(_menuController, gameObject()));
    }
}

void RightClickButton::onPointerClick(engine::PointerEventData& e) {
    if (e.button != engine::InputButton::Right)
        return;
    if (auto* button = gameObject().getComponent<engine::Button>())
        button->onClick.invoke();
}

void GenericButton::setup(const std::string& text, std::function<void()> onClick) {
    callback = std::move(onClick);
    if (engine::Text* l = label.get())
        l->setText(text);
}

void ButtonType::onClickChangeType() {
    if (auto& hook = UiHooks::current().goToDialog)
        hook(type);
}

void MenuCheckButton::onClick() {
    // Hiding comes first: if the hook's panels include _panel, the reverse order would hide it
    // again.
    if (auto& hook = UiHooks::current().hideAllHeaderPanels)
        hook();
    if (engine::GameObject* panel = _panel.get())
        panel->setActive(true);
}

void ButtonWithHighlight::setInteractable(bool value) {
    if (engine::Button* b = _button.get())
        b->interactable = value;
}

void ButtonWithHighlight::setHighlightActive(bool value) {
    if (engine::Image* h = _highlight.get())
        h->gameObject().setActive(value);
}

void ButtonWithHighlight::setText(const std::string& value) {
    if (engine::Text* t = _text.get())
        t->setText(value);
}

void ButtonWithHighlight::setTextKey(const std::string& key) {
    TextManager::setTextTranslation(key, _text.get());
    _textLocalization = key;
}

void TextSelectabl::start() {
    engine::InputField* f = field.get();
    if (!f)
        return;
    // The field's content at this moment becomes the fixed text, replacing whatever was in `text`
    // before.
    text = f->text();
    f->onValueChanged.addListener([this](const std::string&) {
        // Writing without notification keeps this listener from calling itself without end.
        if (engine::InputField* input = field.get())
            input->setTextWithoutNotify(text);
    });
}

}  // namespace qm
