#pragma once
// The quests' and the glory path's steps. On a phone without push permission the permission
// view takes the place of the finished-quest step's text (the step is dismissed a frame later),
// and the glory path's tutorial ends on it.
#include "tutorial/tutorial_screen_handler.h"

namespace qm {

class TutorialQuestsScreenHandler : public TutorialScreenHandler {
  public:
    void onEnterStep(TutorialStep& step) override;
};

class TutorialGloryPathScreenHandler : public TutorialScreenHandler {
  public:
    void finishScreen() override;
};

}  // namespace qm
