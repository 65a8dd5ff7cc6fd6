#pragma once
// Font sizing of plain text labels:
// - FontResize scales the font with the screen width from the width and size it started with
//   (when first active), each time its rectangle changes size; wider screens keep the start
//   size unless ScaleUp. A start at a zero screen width changes nothing.
// - FontAutoSize fits a label into a reference area, when first active and when its rectangle
//   changes size: a text that fits grows one step at most per call, one that does not shrinks
//   step by step until it fits, never to 0 or below.
#include "engine/object.h"
#include "engine/ui/ui_behaviour.h"

namespace qm {

namespace engine {
class Text;
}

class FontResize : public engine::UIBehaviour {
  public:
    engine::Ref<engine::Text> textField;  // its object's when not set
    int originalSize = 0;
    int originalWidth = 0;
    float currentRatio = 0.f;  // not used
    float fontRatio = 0.f;
    int MinFontSize = 10;
    int MaxFontSize = 60;
    bool ScaleUp = false;

    void start() override;
    void onRectTransformDimensionsChange() override;
    // The size for a screen of that width.
    int sizeFor(int screenWidth) const;

  private:
    engine::Text* field();
    bool started_ = false;
};

class FontAutoSize : public engine::UIBehaviour {
  public:
    engine::Ref<engine::Text> TextField;            // its object's when not set
    engine::Ref<engine::GameObject> ReferenceArea;  // its own when not set
    int fontStep = 2;

    void start() override { fit(); }
    void onRectTransformDimensionsChange() override { fit(); }
    void fit();
    bool isTooBig() const;
};

}  // namespace qm
