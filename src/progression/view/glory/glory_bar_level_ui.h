#pragma once
// A glory level bar: the user's glory as levels of the current path; it counts up to the
// current glory from the glory before a win (the victory reward scroll plays it).
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

class ProgressBarLevelUI;

class GloryBarLevelUI : public engine::Component {
  public:
    engine::Ref<ProgressBarLevelUI> _progressBarLevel;
    bool _init = false;

    void start() override { init(); }
    // Once: the bar gets a level data of the current path at the current glory.
    void init();
    void playAnimIncreaseGlory(int amount);
};

}  // namespace qm
