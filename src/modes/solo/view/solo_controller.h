#pragma once
// The solo arena screen (ARENA_SOLO): the run champion with crowns and skulls beside the ladder
// (the wide variant above a 1.4 width-to-height ratio). Back clears the history and opens MAIN;
// ARENA_SOLO_ACTIVATE leaves the history; 0.1 s after the start "ambience_arena" fades in over 3 s
// and the music crossfades to "mus_arena" (the loop fades out in 0.5 s when the screen goes).
// The crowns show the wins, 0 while the run holds a reward.
//
// After a solo match (SoloManager's just-played mark), once the loading screen has gone: the
// run's reward taken off the header counters, 0.5 s, then input blocked for a win (the tile's
// win, 1 s, the boss's chains and 1 s more) and a loss (the tile LOST, the skull flown to the
// latest loss in 0.5 s, 1 s), then the final reward sequence when the run holds a reward (shown
// once: the local record's reward is cleared), and the mark cleared. Main thread only.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

namespace engine {
class GameObject;
}
class ScreenModeSelector;
class SoloOpponentsUI;
class SoloRewardsUI;
class SoloUserUI;
class SolorSkullsUI;

class SoloScreenMode : public engine::Component {
  public:
    engine::Ref<SoloOpponentsUI> opponenets;
};

class SoloController : public engine::Component {
  public:
    static constexpr const char* AMBIENCE = "ambience_arena";
    static constexpr const char* MUSIC = "mus_arena";
    static constexpr double kSkullFlySeconds = 0.5;

    engine::Ref<SoloUserUI> _userUI;
    engine::Ref<ScreenModeSelector> _opponenetsSelect;
    engine::Ref<SoloOpponentsUI> _opponents;
    engine::Ref<SoloRewardsUI> _rewards;
    engine::Ref<SolorSkullsUI> _skulls;
    engine::Ref<engine::GameObject> _blockLayer;

    void onClickBack();
    void playAnimWin(int pos);
    void playAnimLose(int pos);
    engine::Task checkDoEndMatchAnims();
    engine::Task checkShowAnimWin();
    engine::Task checkShowAnimLose();
    void checkShowAnimFinishSeassion();
    static bool hasWonSeassion();
    bool isAnimating() const { return _endMatch.running(); }

    void start() override;
    void onDestroy() override;

  private:
    engine::Task startMusic();
    engine::TaskHandle _endMatch;
    engine::TaskHandle _music;
};

}  // namespace qm
