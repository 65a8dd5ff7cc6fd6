/*
 * Measures where the focused field lies on the screen and shifts the panel by the part the
 * keyboard would cover. The work happens in lateUpdate, after fields have had the chance to set
 * inputFocus during the frame; the static helpers do the measuring and hold no state.
 */
#include "shell/slide_on_open_keyboard.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/transform.h"
#include "platform/soft_keyboard.h"
#include "shell/input_field_mobile.h"

namespace qm {

void SlideOnOpenKeyboard::awake() {
    _rectTransform = gameObject().rectTransform();
}

int SlideOnOpenKeyboard::GetKeyboardHeight(bool includeInput) {
    return platform::SoftKeyboard::height(includeInput);
}

float SlideOnOpenKeyboard::GetKeyboardHeightRatio(bool includeInput) {
    const int screen = engine::Screen::height();
    if (screen <= 0)
        return 0.f;
    return std::clamp(static_cast<float>(GetKeyboardHeight(includeInput)) /
                          static_cast<float>(screen),
                      0.f, 1.f);
}

engine::Rect SlideOnOpenKeyboard::GetScreenRect(const engine::RectTransform& rect) {
    engine::Vector3 corners[4];
    rect.getWorldCorners(corners);
    const auto& camera = engine::Camera::main();
    // Corners run clockwise from the bottom left, so 1 is the top left and 3 the bottom right.
    const engine::Vector2 topLeft = camera.worldToScreenPoint(corners[1]);
    const engine::Vector2 bottomRight = camera.worldToScreenPoint(corners[3]);
    const float h = static_cast<float>(engine::Screen::height());
    // Screen points count up from the bottom edge; subtracting from the height turns them into
    // distances from the top.
    const float top = h - topLeft.y, bottom = h - bottomRight.y;
    return {topLeft.x, top, bottomRight.x - topLeft.x, bottom - top};
}

void SlideOnOpenKeyboard::lateUpdate() {
    if (!_rectTransform)
        return;
    if (!platform::SoftKeyboard::visible()) {
        _rectTransform->setAnchoredPosition({0.f, 0.f});
        inputFocus.reset();
        // Zero differs from any real height, so a keyboard that reopens at its former height
        // places the panel again.
        _currentkeyboardHeight = 0.f;
        return;
    }
    InputFieldMobile* field = inputFocus.get();
    if (!field)
        return;
    const float k = static_cast<float>(GetKeyboardHeight(true));
    if (k == _currentkeyboardHeight)
        return;
    _currentkeyboardHeight = k;
    // Back to rest before measuring, or the previous shift would be counted into the field's
    // position.
    _rectTransform->setAnchoredPosition({0.f, 0.f});
    const engine::RectTransform* fieldRect = field->gameObject().rectTransform();
    const float screenHeight = static_cast<float>(engine::Screen::height());
    if (!fieldRect || screenHeight <= 0.f)
        return;
    const engine::Rect onScreen = GetScreenRect(*fieldRect);
    const float panelHeight = _rectTransform->rect().height;
    // With k 400, a screen of 1000 and a field at 700 that is 50 high, the padded bottom edge is
    // 810. That leaves 190 below it, so 210 pixels are covered; a panel 2000 high moves up 420 of
    // its own units.
    const float y = (k - (screenHeight - (onScreen.y + onScreen.height + _offsetMove))) /
                    screenHeight * panelHeight;
    _rectTransform->setAnchoredPosition({0.f, y});
}

}  // namespace qm
