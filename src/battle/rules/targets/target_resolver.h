#pragma once
// Turns an ability's target into the ordered slots it acts on, seen from one slot and one pair of
// sides: the candidates of the area's zones, filtered by object kind and conditions, then picked
// by the area's rule. Both sides of a remote game must reach the same order.
#include "battle/rules/targets/target_areas.h"
#include "core/content/ability.h"

namespace qm {

class TargetResolver {
  public:
    static SlotList GetTargetsFor(BattleContext& battleController, const Target* target,
                                  CardSlotPtr initPoint, GameUser* player, GameUser* enemy,
                                  bool refreshRealInitPoint, bool ignoreDeadTargets);
    static CardSlotPtr getAutoTargetTarget(const Ability& ability, const GameUser& player,
                                           const GameUser& opponent);
    static CardSlotPtr getAutoTargetTarget(const Target* target, const GameUser& player,
                                           const GameUser& opponent);
    // Dead targets stay: the list is left unchanged.
    static void RemoveDeadTargets(SlotList&) {}
    static SlotList GetValidTargets(const Target* target, const CardSlotPtr& initPoint,
                                    GameUser* player, GameUser* enemy);
};

}  // namespace qm
