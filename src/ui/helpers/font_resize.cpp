/*
 * Picks font sizes for labels in two ways. FontResize takes the label's size and the screen width
 * in start() as its reference, and later rectangle changes set a new size from that ratio through
 * sizeFor(). FontAutoSize ignores the screen: fit() steps the size up or down and asks isTooBig()
 * after a step whether to go on.
 */
#include "ui/helpers/font_resize.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/transform.h"
#include "engine/ui/text.h"

namespace qm {

engine::Text* FontResize::field() {
    if (!textField)
        textField = gameObject().getComponent<engine::Text>();
    return textField.get();
}

void FontResize::start() {
    engine::Text* text = field();
    if (!text)
        return;
    originalSize = text->fontSize();
    originalWidth = engine::Screen::width();
    fontRatio = originalWidth > 0 ? static_cast<float>(originalSize) / static_cast<float>(originalWidth)
                                  : 0.f;
    started_ = true;
}

int FontResize::sizeFor(int screenWidth) const {
    if (screenWidth > originalWidth && !ScaleUp)
        return originalSize;
    const float scaled = fontRatio * static_cast<float>(screenWidth);
    // The upper bound is raised to MinFontSize when MaxFontSize is smaller, because std::clamp is
    // undefined with crossed bounds.
    return static_cast<int>(std::trunc(std::clamp(scaled, static_cast<float>(MinFontSize),
                                                  static_cast<float>(std::max(MinFontSize, MaxFontSize)))));
}

void FontResize::onRectTransformDimensionsChange() {
    engine::Text* text = field();
    if (!started_ || !text || originalWidth <= 0)
        return;
    const int width = engine::Screen::width();
    if (width == originalWidth)
        return;
    text->setFontSize(sizeFor(width));
}

bool FontAutoSize::isTooBig() const {
    const engine::Text* text = TextField.get();
    const engine::GameObject* area = ReferenceArea ? ReferenceArea.get() : &gameObject();
    const engine::RectTransform* rect = area ? area->rectTransform() : nullptr;
    // With nothing to measure, the text counts as fitting.
    if (!text || !rect)
        return false;
    const engine::Rect r = rect->rect();
    return text->preferredHeight() > r.height || text->preferredWidth() > r.width;
}

void FontAutoSize::fit() {
    if (!TextField)
        TextField = gameObject().getComponent<engine::Text>();
    engine::Text* text = TextField.get();
    if (!text || fontStep <= 0)
        return;
    // Bounded: a label that never fits stops at the smallest size above 0.
    for (int guard = 0; guard < 10000; ++guard) {
        // Growing and shrinking share the loop: with a step of 2, if 20 fits and 22 does not, the
        // first round goes to 22 and the second comes back to 20.
        if (isTooBig()) {
            // From 6 with a step of 2 the size goes to 4, then 2, and stays there even if still
            // too big.
            if (text->fontSize() - fontStep <= 0)
                return;
            text->setFontSize(text->fontSize() - fontStep);
        } else {
            text->setFontSize(text->fontSize() + fontStep);
        }
        if (!isTooBig())
            return;
    }
}

}  // namespace qm
