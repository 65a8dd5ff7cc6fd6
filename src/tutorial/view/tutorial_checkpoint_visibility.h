#pragma once
// Objects that show only during, or only after, the first-time flow. Each checks the stored
// checkpoint when created and again on every "FINISH_FIRST_PART_TUTORIAL" until it is destroyed.
// TutorialHideOnCheckpointUI: active only once the stored checkpoint is past FourthBattle, and
// left as it is while no tutorial manager exists. TutorialShowOnCheckpointUI: active only while
// the stored checkpoint is below Completed.
#include "engine/component.h"

namespace qm {

class TutorialCheckpointVisibility : public engine::Behaviour {
  public:
    static constexpr const char* kFinishEvent = "FINISH_FIRST_PART_TUTORIAL";

    void awake() override;
    void onDestroy() override;

  protected:
    virtual void check() = 0;

  private:
    bool listening_ = false;
};

class TutorialHideOnCheckpointUI : public TutorialCheckpointVisibility {
  protected:
    void check() override;
};

class TutorialShowOnCheckpointUI : public TutorialCheckpointVisibility {
  protected:
    void check() override;
};

}  // namespace qm
