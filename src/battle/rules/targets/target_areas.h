/*
 * Declares the interchangeable rules that reduce a filtered list of slots to the final picks. A
 * caller asks TargetAreaFactory for the rule of a TargetAreaType and runs it through the
 * ITargetArea interface, passing a source list and an output list. The classes declare no fields
 * of their own, so what a rule needs to know about the battle reaches it through the arguments of
 * the call.
 */
#pragma once
// The last step of target resolution: each target area's rule picks, from the candidate slots,
// the slots an ability acts on, by position, by the battle's memory, by value or by chance.
#include <memory>
#include <vector>

#include "battle/rules/state/card_slot.h"
#include "core/content/target.h"

namespace qm {

// Forward declarations are enough because the interface names these types only by reference and
// pointer; a source file that looks inside them must include their own headers.
class BattleContext;
class GameUser;

using SlotList = std::vector<CardSlotPtr>;

class ITargetArea {
  public:
    // Rules are owned as std::unique_ptr<ITargetArea> and destroyed through this base type, which
    // would be undefined behaviour without a virtual destructor.
    virtual ~ITargetArea() = default;
    // Appends the picks to `destinationList`; may change `sourceList`.
    virtual void FilterValidTargets(BattleContext& battleController, const CardSlotPtr& initPoint,
                                    GameUser* player, GameUser* enemy, SlotList& sourceList,
                                    SlotList& destinationList) = 0;
};

// The macro supplies the closing semicolon, so its uses take none. Each name added below also
// needs its own FilterValidTargets definition in a source file.
#define QM_TARGET_AREA(Name)                                                                   \
    class Name : public ITargetArea {                                                          \
      public:                                                                                  \
        void FilterValidTargets(BattleContext& battleController, const CardSlotPtr& initPoint, \
                                GameUser* player, GameUser* enemy, SlotList& sourceList,       \
                                SlotList& destinationList) override;                           \
    };

QM_TARGET_AREA(SingleTargetArea)
QM_TARGET_AREA(AllTargetArea)
QM_TARGET_AREA(AllOthersTargetArea)
QM_TARGET_AREA(RevealedTargetArea)
QM_TARGET_AREA(OpposingTargetArea)
QM_TARGET_AREA(DefenderTargetArea)
QM_TARGET_AREA(BurstTargetArea)
QM_TARGET_AREA(BlastTargetArea)
QM_TARGET_AREA(AdjacentOneTargetArea)
QM_TARGET_AREA(AdjacentLeftTargetArea)
QM_TARGET_AREA(AdjacentRightTargetArea)
QM_TARGET_AREA(FuseTargetArea)
QM_TARGET_AREA(ReachTargetArea)
QM_TARGET_AREA(AttackerTargetArea)
QM_TARGET_AREA(LastAttackedTargetArea)
QM_TARGET_AREA(LastDrawnTargetArea)
QM_TARGET_AREA(LastKilledTargetArea)
QM_TARGET_AREA(LastConsumedTargetArea)
QM_TARGET_AREA(LastPlayedTargetArea)
QM_TARGET_AREA(LastSummonedTargetArea)
QM_TARGET_AREA(HighestManaTargetArea)
#undef QM_TARGET_AREA

class RandomTargetArea : public ITargetArea {
  public:
    void FilterValidTargets(BattleContext& battleController, const CardSlotPtr& initPoint,
                            GameUser* player, GameUser* enemy, SlotList& sourceList,
                            SlotList& destinationList) override;
};

class RandomOthersTargetArea : public RandomTargetArea {
  public:
    void FilterValidTargets(BattleContext& battleController, const CardSlotPtr& initPoint,
                            GameUser* player, GameUser* enemy, SlotList& sourceList,
                            SlotList& destinationList) override;
};

// Derived rules replace only GetValue and inherit this class's FilterValidTargets, so a change to
// the selection reaches the health, power and mana variants together.
class LowestValueTargetArea : public ITargetArea {
  public:
    void FilterValidTargets(BattleContext& battleController, const CardSlotPtr& initPoint,
                            GameUser* player, GameUser* enemy, SlotList& sourceList,
                            SlotList& destinationList) override;

  protected:
    // Takes a reference, so a slot without a card has to be dealt with before the call. It is not
    // pure, so this base can be created by itself, and then every card has the value 0.
    virtual int GetValue(const CardInstance&) const { return 0; }
};

class LowestHealthTargetArea : public LowestValueTargetArea {
  protected:
    int GetValue(const CardInstance& cardInstance) const override;
};
class LowestPowerTargetArea : public LowestValueTargetArea {
  protected:
    int GetValue(const CardInstance& cardInstance) const override;
};
class LowestManaTargetArea : public LowestValueTargetArea {
  protected:
    int GetValue(const CardInstance& cardInstance) const override;
};

// The caller owns the returned rule and must check it for null; TargetResolver::GetTargetsFor
// answers a null rule with an empty list of picks.
class TargetAreaFactory {
  public:
    // A new rule per request; none (with an error line) for an unknown area.
    static std::unique_ptr<ITargetArea> GetTargetResolver(TargetAreaType targetAreaId);
};

}  // namespace qm
