#pragma once
// Flips its object's active state on each "DISABLE_UI" of the event bus (declared there; nothing
// posts it today). It listens from creation until destroyed, inactive or not.
#include "engine/component.h"

namespace qm {

class DisableUIOnEvent : public engine::Component {
  public:
    void awake() override;
    void onDestroy() override;

  private:
    void onEvent();
};

}  // namespace qm
