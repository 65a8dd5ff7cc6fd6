#pragma once
// The collection's steps: the cards' black layer shows only for the crafting step.
#include "tutorial/tutorial_screen_handler.h"

namespace qm {

class TutorialCollectionScreen : public TutorialScreenHandler {
  public:
    void onEnterStep(TutorialStep& step) override;
};

}  // namespace qm
