#pragma once
// A count-down on a screen object, in scaled game time: once its time is used up it calls its
// callback once, with itself, then stops (and is destroyed when asked to). The battle input, card
// fading, pack opening and chat bubbles use it. A missing object or a negative time starts
// nothing and logs why. stop() ends it without calling back. Main thread only.
#include <functional>

#include "core/services/format.h"
#include "engine/component.h"

namespace qm {

namespace engine {
class GameObject;
}

class GameTimer : public engine::Component {
  public:
    using Callback = std::function<void(GameTimer&)>;

    // Adds a running timer to `target`; none (and an error line) without a target or with a
    // negative time.
    static GameTimer* start(engine::GameObject* target, float time, Callback callback,
                            bool destroyOnFinish);
    // Counts down to a local date and time (0 s when it is not ahead).
    static GameTimer* start(engine::GameObject* target, const DateTime& endTime,
                            Callback callback, bool destroyOnFinish);
    // Runs this timer again with new values.
    void start(float time, Callback callback, bool destroyOnFinish);
    void reset(float time);
    // Ends a running timer without calling back.
    void stop();

    bool running = false;
    float time = 0;
    float timeRemaining = 0;
    bool destroyOnFinish = false;
    Callback callback;

  protected:
    void update() override;

  private:
    void finish();
};

}  // namespace qm
