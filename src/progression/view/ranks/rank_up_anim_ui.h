#pragma once
// The rank-up animation of the rank widget: loadAnim puts a copy of "Rank_" + the rank's
// lower-case name under this object (once per rank), hidden until played. The play task
// waits for the copy, plays its "rankUp", 0.6 s later "arena_rank_upgrade" and its particles,
// 3 s after that `onFinish`; a copy without an animator logs "Error on playAnimRoutine null
// animator" and never finishes. moveToCenter tweens this object to the centre of the screen (the
// root canvas's centre: the world origin of a game camera), moveBack to its local origin, in
// 0.8 s (in-out quad). Main thread only.
#include <functional>
#include <memory>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

class ArenaRank;

class RankUpAnimUI : public engine::Component {
  public:
    static constexpr const char* PREFIX = "Rank_";
    static constexpr const char* STATE = "rankUp";
    static constexpr const char* SOUND = "arena_rank_upgrade";
    static constexpr double kSoundDelay = 0.6;
    static constexpr double kFinishDelay = 3.0;
    static constexpr double kMoveSeconds = 0.8;

    engine::Ref<engine::GameObject> anim;
    std::function<void()> onFinish;
    std::shared_ptr<ArenaRank> rank;

    void loadAnim(std::shared_ptr<ArenaRank> reached);
    void playAnim(std::function<void()> callback);
    void moveToCenter();
    void moveBack();
    // The world point of the screen's centre for an object of a canvas (the origin without one).
    static engine::Vector3 screenCentre(const engine::GameObject& object);

  private:
    engine::Task playAnimRoutine();
};

}  // namespace qm
