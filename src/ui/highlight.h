#pragma once
// Glows that light up an image instead of a card: Highlight, a solid or pulsing glow sprite in the
// card factory's colours (alpha |sin 5t| x 0.4 + 0.6 while pulsing), and HighlightPulser, a
// sprite or group that pulses by itself (|sin 2t| x 0.7 + 0.3). t is the time since start.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

class Highlight : public engine::Component {
  public:
    Highlight() = default;
    Highlight(const Highlight&) = default;

    engine::Ref<engine::Image> highlightedSprite;
    bool lockHighlight = false;
    bool showHighlight = false;
    bool pulseHighlight = false;
    bool pausedByDrag = false;

    static float pulseAlpha(double seconds);

    void start() override;
    void update() override;

    void updateHighlight();
    void setPulsing(bool value);
    void setVisibleSolid(bool value, bool _lock);
    void setPausedByDrag(bool value);
    void setValidColor(bool alsoSetVisibleSolid);
    void setInvalidColor();
    void resetColor();
    void setVisibleWithColor(bool validColor);
    void stopAll();
    void setAlphaValue(float val);
};

class HighlightPulser : public engine::Component {
  public:
    HighlightPulser() = default;
    HighlightPulser(const HighlightPulser&) = default;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> image;
    engine::Color color = engine::Color::white();

    static float pulseAlpha(double seconds);

    void start() override;
    void update() override;
};

}  // namespace qm
