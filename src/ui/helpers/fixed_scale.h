#pragma once
// Placement locks and small placement helpers:
// - FixedScale keeps an object's apparent size under a scaled parent (every frame: its own
//   scale divided by the parent control's); the shell's platform-dependent kind derives it.
// - FixCanvas resets its scale to one when first active.
// - LockPosition holds the object at one world point (its start point unless one is given).
// - AnchorPositionHeightUI moves the object down by half of what another rectangle grew
//   (capped at _maxHeight) whenever update() is called.
// - ActiveInsideRect shows an object only while its own world position lies in a rectangle,
//   checked when created and every frame, and calls back on every check that finds it inside.
#include <deque>
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace qm {

class FixedScale : public engine::Component {
  public:
    engine::GameObject* parentControl() const { return parentControl_.get(); }
    void setParentControl(engine::GameObject* parent) { parentControl_ = parent; }
    engine::Vector3 _scaleFixed = engine::Vector3::one();

    void update() override;

  private:
    engine::Ref<engine::GameObject> parentControl_;
};

class FixCanvas : public engine::Component {
  public:
    void start() override;
};

class LockPosition : public engine::Component {
  public:
    engine::Vector2 _startPosition;

    void awake() override;
    void update() override;
};

class AnchorPositionHeightUI : public engine::Component {
  public:
    engine::Ref<engine::GameObject> _objectToResize;
    int _maxHeight = 190;
    float _currentHeight = 0.f;

    void awake() override;
    void update() override;
};

class ActiveInsideRect : public engine::Component {
  public:
    engine::Ref<engine::GameObject> _rect;
    engine::Ref<engine::GameObject> _object;
    engine::Rect _rectWord;
    bool isVisible = false;

    bool getIsVisisble();
    void addOnActive(std::function<void()> callback);
    void checkIsVisible(bool force);

    void awake() override { checkIsVisible(true); }
    void update() override { checkIsVisible(false); }

  private:
    // A deque: a callback may add another while the list is walked without moving the others.
    std::deque<std::function<void()>> _onActiveCall;
};

}  // namespace qm
