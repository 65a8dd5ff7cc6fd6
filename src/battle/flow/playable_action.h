#pragma once
// The playback side of a battle action: started once by the playback, it applies and shows its
// change and completes exactly once through OnActionCompleted, inside Execute or later from a
// view callback. The flow's actions derive from a rules action kind and from this.
#include <cstdint>
#include <string>

#include "battle/flow/command.h"
#include "battle/rules/state/battle_action.h"

namespace qm {

class BattleFlowContext;
class BattleView;

class PlayableAction {
  public:
    explicit PlayableAction(BattleFlowContext* controller = nullptr);
    virtual ~PlayableAction() = default;

    CallbackList<PlayableAction*> OnActionCompleted;
    std::int32_t type = 0;  // the rules step it belongs to; not read by the playback
    bool restore = false;
    bool started = false;
    BattleFlowContext* battleController;
    BattleView* battleView;

    // The base has no work and completes at once.
    virtual void Execute() { ActionFinished(); }
    // Playback starts actions only through this.
    void StartAction() {
        started = true;
        Execute();
    }
    void ActionFinished() { OnActionCompleted.raise(this); }
    // The end of the battle: the playback clears the queue behind it.
    virtual bool endsBattle() const { return false; }

    virtual std::string GetLogMessage() const { return {}; }
    bool HasMessage() const { return !GetLogMessage().empty(); }
    // The action's text in the playback command's description.
    virtual std::string ToString() const;
};

// An action's text in descriptions and logs: its playing text, else its class name; empty for
// none.
std::string describeAction(const BattleAction* action);

}  // namespace qm
