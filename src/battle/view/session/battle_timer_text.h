#pragma once
// The turn timer of server battles: the seconds left on the running turn or conjure timer,
// shown during the last seconds (below displayThreshold, 16 s) of the player's own turn, of the
// starting-card choice and of a conjure choice, as ":15" for 15.9 s. While shown, a looping tick
// plays ("timer_loop", "timer_loop_faster" at or below 6 s) and "timer_out" plays once at or
// below 0.3 s until the timer hides and shows again. A timer that changes while hidden shows on
// an even second (t - (t mod 2)), in step with the two-second sand animation "SandFalling",
// which starts at (t mod 2) x 0.5. Hiding empties the text and stops the loop.
//
// The battle screen's references call init when the battle starts; the state is read each frame
// through `source` (by default from the battle controller and the screen). Main thread only.
#include <any>
#include <functional>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class CanvasGroup;
class Text;
namespace anim {
class Animator;
}
}  // namespace engine
class BattleController;
class BattleScreen;

// The named loop now playing; switching stops the old one first.
class BattleTimerLoopSFX : public engine::Component {
  public:
    void setClipName(std::optional<std::string> clip);
    const std::optional<std::string>& clipName() const { return clipName_; }
    void onDestroy() override;

  private:
    std::optional<std::string> clipName_;
};

class BattleTimerText : public engine::Component {
  public:
    // What the timer reads of the battle each frame.
    struct State {
        bool hasController = false;
        bool gameOver = false;
        double remaining = 0;
        int actualTurn = 0;
        int startedTurn = 0;
        bool conjureTimer = false;
        bool playing = false;  // STATE_PLAY_TURN
        std::int64_t timerUserId = 0;
        std::int64_t userOfTurnId = 0;
        bool playerDrewStartingCards = false;
        // The screen selects cards and the command queue waits for that selection.
        bool selectingCards = false;
    };
    static State stateOf(const BattleController* controller);

    static constexpr const char* LOOP = "timer_loop";
    static constexpr const char* LOOP_FASTER = "timer_loop_faster";
    static constexpr const char* RUNNING_OUT = "timer_out";
    static constexpr const char* SAND = "SandFalling";
    static constexpr float FADE = 0.1f;

    engine::Ref<BattleScreen> battleView;
    engine::Ref<engine::GameObject> turnParent_16_9;
    engine::Ref<engine::GameObject> turnParent_4_3;
    engine::Ref<engine::GameObject> turnParent;
    engine::Ref<engine::GameObject> selectionParent;
    engine::Ref<BattleTimerLoopSFX> sfx;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::anim::Animator> animator;
    engine::Ref<engine::Text> text;
    double displayThreshold = 16;
    double fasterTimerThreshold = 6;
    double timerRunningOutThreshold = 0.3;
    double currentDisplayThreshold = 16;
    BattleController* battleController = nullptr;
    bool isVisible = true;
    bool timerRunningOutSoundPlayed = false;
    // Replaces the controller as the source of the state (tools, tests).
    std::function<State()> source;
    // The screen's shape; wide screens place the timer at turnParent_16_9.
    std::function<bool()> isIn16_9 = [] { return true; };

    void awake() override;
    void start() override;
    void update() override;
    void init(BattleController* controller);
    void hide(bool animated);
    void show();
    bool shouldShowTimer() const;
    engine::GameObject* getParent() const;
    void onTickTimerUpdated(const std::any&);
    // Whether init has run.
    bool initialised() const { return initialised_; }

  private:
    State state() const;
    bool initialised_ = false;
    bool listening_ = false;
};

}  // namespace qm
