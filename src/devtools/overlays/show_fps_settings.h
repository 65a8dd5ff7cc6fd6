#pragma once
// The second frame-rate label: every pass of the interface drawing with a frame longer than 0
// counts; at the 31st the counter goes back to 0 and the text becomes "FPS 60 / " followed by
// 1 / frame time truncated. The engine draws once per frame, so update() makes one pass.
#include "engine/component.h"
#include "engine/object.h"

namespace qm::engine {
class Text;
}

namespace qm {

class ShowFPS_settings : public engine::Component {
  public:
    static constexpr int kPasses = 31;

    int FPS = 0;
    engine::Ref<engine::Text> text;
    int cont = 0;

    void awake() override;
    void update() override;
    void onGUI(double frameDuration);
};

// Display settings of the old on-screen read-out; nothing reads them.
struct ShowFPS {
    float HUDOffset[2] = {20, 10};
    float BoxSize[2] = {80, 25};
    float VerticalSpacing = 26;
    bool ShowCornerFPS = true, ShowAccValues = true, ShowGyroValues = true, ShowMessage = true;
    float FPS = 0, AccX = 0, AccY = 0, AccZ = 0, DirX = 0, DirZ = 0;
};

}  // namespace qm
