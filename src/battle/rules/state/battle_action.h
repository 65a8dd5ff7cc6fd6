#pragma once
// The unit of the battle's action queue, as far as the battle state sees it. The battle flow
// derives its actions from it (playing, animating, completion); the state only queues them and
// points each one back at itself.
namespace qm {

class GameInstance;

class BattleAction {
  public:
    virtual ~BattleAction() = default;

    // The battle the action was queued on; set by the queue operations.
    GameInstance* gameInstance = nullptr;

    // True when the action writes the battle state itself when it runs; false for actions that
    // only show a change the caller has already written.
    virtual bool IsDataUpdater() const { return true; }
};

}  // namespace qm
