#pragma once
// A card part that slides between its resting place (down, t = 1) and its raised place (up,
// t = 0), optionally changing its width on the way. Animated moves run 0.25 s with easeOutCirc
// from the far end; a part locked down never rises again, whoever asks. Moves in a drop zone are
// driven from outside through onDropZoneLerpUpdate / onDropZoneLerpFinish.
#include "engine/anim/tween.h"
#include "engine/math.h"
#include "ui/card_content_refs.h"

namespace qm {

enum class CardContentMovementType { PositionOnly = 0, PositionAndSize = 1 };

class CardMovableContentRefs : public CardContentRefs {
  public:
    CardMovableContentRefs() = default;
    CardMovableContentRefs(const CardMovableContentRefs&) = default;

    static constexpr double kMoveSeconds = 0.25;

    engine::Vector3 downPosition{};
    engine::Vector3 downSize{};
    engine::Vector3 upPosition{};
    engine::Vector3 upSize{};
    engine::Vector3 downWorldPosition{};
    engine::Vector3 upWorldPosition{};
    CardContentMovementType movementType = CardContentMovementType::PositionOnly;
    bool moving = false;
    bool isUp = false;
    bool lockedDown = false;
    bool lerpUsingWorldPosition = false;

    void awake() override;

    virtual engine::Vector3 getUpPosition() const { return {}; }
    virtual engine::Vector3 getUpSize() const;
    virtual engine::Vector3 getDownSize() const;
    virtual engine::Vector2 getSizeDelta() const;
    virtual void setSizeDelta(engine::Vector2 size);

    bool lerpsSize() const;
    void setInterpolatedPosition(float t);
    void moveUp(bool animated, bool changeSize = true);
    void moveDown(bool animated, bool changeSize = true);
    void lockDown();
    void reset();
    void stop();
    void moveUpInDropZone();
    void moveDownInDropZone();
    void moveUpInDropZoneWorld(engine::Vector3 upPos, engine::Vector3 downPos);
    void moveDownInDropZoneWorld(engine::Vector3 upPos, engine::Vector3 downPos);
    void onDropZoneLerpUpdate(float v) { setInterpolatedPosition(v); }
    void onDropZoneLerpFinish();
    void interpolateValues(float v);
    void valuesInterpolationFinished();

  private:
    void doMovementLerp(bool animated);
    float target() const { return isUp ? 0.f : 1.f; }
    engine::anim::TweenHandle tween_;
};

}  // namespace qm
