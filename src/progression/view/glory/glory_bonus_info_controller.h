#pragma once
// GLORY_BONUS_INFO: explains the bonus chest; its one button closes it.
#include <functional>

#include "engine/component.h"

namespace qm {

class GloryBonusInfoController : public engine::Component {
  public:
    void onClickOk() { onExit({}); }
    // Asks the dialog's MenuController to exit with the action.
    void onExit(std::function<void()> action);
};

}  // namespace qm
