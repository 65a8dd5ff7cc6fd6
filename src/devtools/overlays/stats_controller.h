#pragma once
// The statistics overlay: the frame-rate panel, the memory panel, the second frame-rate label and
// the build label on one screen-overlay canvas. "stats" toggles the two panels through the last
// controller shown. create() builds the tree (stable names for the tree dump):
//   StatsOverlay [Canvas, StatsController]
//     PanelFPS [Image] / Text [Text, FPSController]
//     PanelMem [Image] / Text [Text, MemoryController]
//     FPS60 [Text, ShowFPS_settings]
//     Build [Text, DevelopmentBuildOverlay]
// Only the panels `shown` lists show; the canvas itself is active only while one of them is, so
// a hidden overlay adds nothing to the tree or the picture. create() makes it `instance`.
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

class StatsController : public engine::Component {
  public:
    static inline engine::Ref<StatsController> instance;

    engine::Ref<engine::GameObject> _panelFPS;
    engine::Ref<engine::GameObject> _panelMem;

    struct Shown {
        bool fps = false, memory = false, fps60 = false, build = false;
    };
    static StatsController* create(engine::GameObject* parent, Shown shown);

    void onDestroy() override;
    void switchFPS();
    void switchMem();

  private:
    void showRootWhenNeeded();
};

}  // namespace qm
