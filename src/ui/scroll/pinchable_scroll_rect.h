#pragma once
// The zoomable, pannable map: a scroll view whose content scales between 0.662 and 1.5 by a
// two-finger pinch, by the mouse wheel while the pointer is over it (zoom x (1 + axis)) and by
// a double tap (in fully or out fully, over 1 s easeInOutSine). The shown scale follows the wanted
// zoom by clamp01(frame time x _zoomLerpSpeed) of the distance each frame. Zooming moves the
// content's pivot under the fingers (or the mouse) without moving the content on screen.
//
// From the start of a pinch until no finger touches, requests to move the content are ignored;
// during an animated zoom no gesture, wheel step or drag has any effect. Main thread only.
#include "engine/math.h"
#include "engine/ui/event_data.h"
#include "engine/ui/scroll_rect.h"

namespace qm {

class PinchableScrollRect : public engine::ScrollRect,
                            public engine::PointerEnterHandler,
                            public engine::PointerExitHandler {
  public:
    static constexpr float _minZoom = 0.662f;
    static constexpr float _maxZoom = 1.5f;
    static constexpr float _mouseWheelSensitivity = 1.f;

    float _zoomLerpSpeed = 10.f;

    void awake() override;
    void update() override;

    void zoomTo(engine::Vector2 pos, float scale, float timeMove);
    void zoomOut(engine::Vector2 pos) { zoomTo(pos, _minZoom, 1.f); }
    void setOnPos(engine::Vector2 pos, float scale);
    void onDoubleTap();
    void enableMouseScroll(bool enable) { _enableMouseScroll = enable; }

    void onBeginDrag(engine::PointerEventData& e) override;
    void onDrag(engine::PointerEventData& e) override;
    void onEndDrag(engine::PointerEventData& e) override;
    void onPointerEnter(engine::PointerEventData&) override { _enableMouseScroll = true; }
    void onPointerExit(engine::PointerEventData&) override { _enableMouseScroll = false; }

    // Moves the content's pivot to the content point under screen point `q`, keeping the
    // content where it is on screen.
    void setPivotAt(engine::Vector2 q);

    float currentZoom() const { return _currentZoom; }
    bool isPinching() const { return _isPinching; }
    bool panBlocked() const { return blockPan; }
    bool animatingZoom() const { return _onAnimZoom; }

  protected:
    void setContentAnchoredPosition(engine::Vector2 position) override;

  private:
    static float clampZoom(float z);
    engine::Vector3 viewCentre() const;
    bool toContentLocal(engine::Vector2 screen, engine::Vector2& local) const;
    void pinchStart(engine::Vector2 p1, engine::Vector2 p2);
    void pinchStep(engine::Vector2 p1, engine::Vector2 p2);
    void mouseWheelStep();
    void scaleStep(float speed);

    float _currentZoom = _minZoom;
    bool _isPinching = false;
    float _startPinchDist = 0.f;
    float _startPinchZoom = 0.f;
    engine::Vector2 _startPinchCenterPosition;
    engine::Vector2 _startPinchScreenPosition;
    bool blockPan = false;
    bool _enableMouseScroll = false;
    bool _onAnimZoom = false;
};

}  // namespace qm
