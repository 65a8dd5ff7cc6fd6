#pragma once
// A settings button that rises above a shown tutorial step: on "TUTORIAL_SHOW_STEP" it moves
// under `aboveTutorial`, on "TUTORIAL_DISMISS_STEP" back under `notAboveTutorial`. It listens
// from its start to its destruction.
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

class TutorialSettingsButton : public engine::Behaviour {
  public:
    static constexpr const char* kShowStep = "TUTORIAL_SHOW_STEP";
    static constexpr const char* kDismissStep = "TUTORIAL_DISMISS_STEP";

    engine::Ref<engine::GameObject> aboveTutorial;
    engine::Ref<engine::GameObject> notAboveTutorial;

    void start() override;
    void onDestroy() override;

  private:
    void onShowStep();
    void onDismissStep();
    void moveUnder(engine::GameObject* parent);

    bool listening_ = false;
};

}  // namespace qm
