#pragma once
// The part of the battle controller that the command queue, the commands and the action playback
// use: the battle, its screen, the queue, the serial counter of playback commands and the flow's
// next-step decision. The battle controller derives from it (beside BattleContext) and overrides
// UpdateBattleState with its flow.
#include <cstdint>

namespace qm {

class BattleContext;
class BattleServiceHandler;
class BattleView;
class GameInstance;

class BattleFlowContext {
  public:
    virtual ~BattleFlowContext() = default;

    virtual GameInstance* flowGameInstance() = 0;
    virtual BattleView* flowView() = 0;
    virtual BattleServiceHandler& commandQueue() = 0;

    // Decides the battle's next step once a playback batch has been shown; nothing without a flow.
    virtual void UpdateBattleState(GameInstance*) {}

    // A revealed-card choice opened for a side not of turn, and closed; no timers without a
    // battle controller.
    virtual void startConjureTimer(std::int64_t /*userId*/) {}
    virtual void stopConjureTimer() {}

    // Serial numbers of the playback commands of this battle.
    std::int64_t actionsCount = 0;

    // The rules' side of the same object, none without one (commands/battle_rules_access.h
    // defines it): every command asks, so the cross cast is made once.
    BattleContext* flowRules();

  private:
    // Not copied: a copy is another object.
    struct RulesLink {
        BattleContext* rules = nullptr;
        bool known = false;
        RulesLink() = default;
        RulesLink(const RulesLink&) {}
        RulesLink& operator=(const RulesLink&) { return *this; }
    };
    RulesLink rules_;
};

}  // namespace qm
