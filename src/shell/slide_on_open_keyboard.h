#pragma once
// Slides its panel up so that the focused text field stays above the on-screen keyboard. After
// every frame's updates: with the keyboard hidden the panel is back at (0, 0) and forgets the
// focused field and the height it was placed for; with it showing and a field focused, a new
// keyboard height places the panel at (0, (k - (H - (y + h + 60))) / H * P), where k is the
// keyboard height with its input line, H the screen height, y and h the field's top and height
// (screen pixels from the top) and P the panel's own height. The same height again (another
// field, the same keyboard) leaves the panel where it is. The focused field sets itself in
// inputFocus every frame it is edited (InputFieldMobile). Main thread only.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class RectTransform;
}
class InputFieldMobile;

class SlideOnOpenKeyboard : public engine::Component {
  public:
    engine::Ref<InputFieldMobile> inputFocus;
    bool isMoved = false;
    float _offsetMove = 60.f;
    float _currentkeyboardHeight = 0.f;

    void awake() override;
    void lateUpdate() override;

    static int GetKeyboardHeight(bool includeInput);
    // 0..1 of the screen height.
    static float GetKeyboardHeightRatio(bool includeInput);
    // The rectangle on the screen in pixels, origin top-left, through the main camera.
    static engine::Rect GetScreenRect(const engine::RectTransform& rect);

  private:
    engine::RectTransform* _rectTransform = nullptr;
};

}  // namespace qm
