#pragma once
// The second-target choice as a gesture: made by a family's root when the target selector is
// selecting, it lights up the valid targets, waits for the release, asks the selector which
// target lies under it, and ends; whatever ends it (the release, the back key, the end of the
// turn, a cancelling call) closes the selector and tells the input manager whether a target was
// chosen. A selector gone meanwhile ends it on the next frame without a target.
#include <memory>
#include <string>

#include "battle/view/input/battle_gesture_base.h"

namespace qm {

struct BattleSelectTargetData;
class BattleTargetSelectorView;

class BattleSelectTargetGestureBase : public BattleGestureBase {
  public:
    BattleSelectTargetGestureBase(BattleScreen& view, BattlePointerData pointer,
                                  std::shared_ptr<BattleSelectTargetData> choice);
    std::shared_ptr<BattleSelectTargetData> data;
    bool targetSelected = false;

    void onStart() override;
    Ptr onUpdate() override;
    Ptr onPointerUp() override;
    Ptr onPointerDown() override { return self(); }
    void cleanup() override;
    bool cancelsWithEscape() const override { return true; }
    bool cancelsWhenTurnOver() const override { return true; }
    std::string getLogName() const override;

  protected:
    BattleTargetSelectorView* selector() const;
    virtual const char* className() const = 0;
};

class BattleMobileSelectTargetGesture : public BattleSelectTargetGestureBase {
  public:
    using BattleSelectTargetGestureBase::BattleSelectTargetGestureBase;

  protected:
    const char* className() const override { return "BattleMobileSelectTargetGesture"; }
};

// The target selector's data when it is selecting, else none.
std::shared_ptr<BattleSelectTargetData> selectingTargetData(const BattleScreen& view);

}  // namespace qm
