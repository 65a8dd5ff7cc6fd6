#pragma once
// A long press: while a finger is down the time adds up, and from holdTime on the callback runs
// on every frame of that touch; lifting the finger starts the count again.
#include <functional>

#include "engine/component.h"

namespace qm {

class LongTapInput : public engine::Component {
  public:
    float holdTime = 0.8f;
    float acumTime = 0.f;
    std::function<void()> _notifyOnTap;

    void update() override;
};

}  // namespace qm
