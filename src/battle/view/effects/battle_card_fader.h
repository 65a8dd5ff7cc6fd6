#pragma once
// The battle screen's card-details overlay, an alpha group that fades in and out. A played card
// shows its details on it for a delay (scaled by the animation speed) and then fades out; the
// player may hold them by touching them, for at most MAX_CARD_DETAIL_DURATION seconds, after
// which a touch no longer takes them over. A drag shows the overlay without details. A new
// showing stops the earlier hide timer first, so only the newest delay counts.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
}
class CanvasGroupFader;
class GameTimer;

class BattleCardFader : public engine::Component {
  public:
    BattleCardFader() = default;
    BattleCardFader(const BattleCardFader&) = default;

    static constexpr float MAX_CARD_DETAIL_DURATION = 5.f;
    // The fade of a touch taking the details over.
    static constexpr float GESTURE_FADE = 0.1f;

    engine::Ref<CanvasGroupFader> _canvasFader;
    float fadeDuration = 0.3f;
    float hideDelay = 2.f;
    engine::Ref<engine::GameObject> _detailsTransform;
    bool preventReactivatingCardDetails = false;
    engine::Ref<GameTimer> hideTimer;

    void awake() override;
    void showDetails(engine::GameObject* detailsTransform, float duration, bool animated);
    void showFixed(bool animated);
    void show(float delay, bool animated);
    void hide(bool animated);
    void startControllingWithGesture();
    bool stopReactivatingCardDetails();
    bool shouldReactivateCardDetails() const { return !preventReactivatingCardDetails; }
    bool isShowingDetails() const { return static_cast<bool>(_detailsTransform); }
    bool isPointerInDetails(engine::Vector2 pointerPosition) const;
    engine::GameObject* getDetailsTransform() const { return _detailsTransform.get(); }
    void overrideAlpha(float alpha);
    void stopHideTimer();
};

}  // namespace qm
