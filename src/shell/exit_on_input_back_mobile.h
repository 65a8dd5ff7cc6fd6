#pragma once
// The hardware back key at the application level. ExitOnInputBackMobile (main scene): the back
// key (Escape) going down sends the application's task to the background on Android, from a
// current view that asks for it (the main menu in its normal mode) with no popup and the header's
// friends panel hidden, or at once before the view manager exists; elsewhere nothing (the
// screen's own key map handles the key). ExitApp (a quit prompt): Return released quits, Escape
// released hides the prompt. Main thread only.
#include "engine/component.h"
#include "engine/game_object.h"

namespace qm {

class ExitOnInputBackMobile : public engine::Component {
  public:
    void update() override;
};

class ExitApp : public engine::Component {
  public:
    void update() override;
    void exitApp();
};

}  // namespace qm
