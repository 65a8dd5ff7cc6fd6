#pragma once
// A button of a test scene that opens one view or popup through the view manager (no callback,
// not forced). Main thread only.
#include "engine/component.h"
#include "shell/view_type.h"

namespace qm {

class MenuManagerExample : public engine::Component {
  public:
    ViewType type = ViewType::MAIN;

    void onClickButton();
};

}  // namespace qm
