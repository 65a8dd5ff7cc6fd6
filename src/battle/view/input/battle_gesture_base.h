#pragma once
// One state of the battle input's machine. The input manager makes the root gesture and hands
// each tracked frame and each pointer event of the followed finger to the current gesture; every
// handler answers the gesture that is to be current next: itself to stay, a new one to change,
// none to end. The manager cleans the old gesture up before the new one starts, so each gesture
// sees onStart once and cleanup once, in that order. A gesture that hands something it shows to
// its successor marks that in its own state, so that its cleanup leaves it alone.
#include <memory>
#include <string>

#include "battle/view/input/battle_pointer_data.h"

namespace qm {

class BattleCardFader;
class BattleInputManager;
class BattleScreen;
class BattleViewReferences;
class CardBattleRefs;

class BattleGestureBase : public std::enable_shared_from_this<BattleGestureBase> {
  public:
    using Ptr = std::shared_ptr<BattleGestureBase>;

    BattleGestureBase(BattleScreen& battleView, BattlePointerData pointer)
        : BattleGestureBase(battleView, pointer, pointer) {}
    BattleGestureBase(BattleScreen& battleView, BattlePointerData start, BattlePointerData current)
        : battleView(&battleView), pressStartData(start), pressCurrentData(current) {}
    virtual ~BattleGestureBase() = default;
    BattleGestureBase(const BattleGestureBase&) = delete;
    BattleGestureBase& operator=(const BattleGestureBase&) = delete;

    BattleScreen* battleView;
    float time = 0.f;
    BattlePointerData pressStartData;
    BattlePointerData pressCurrentData;

    virtual void onStart() {}
    virtual Ptr onUpdate() { return self(); }
    virtual Ptr onPointerUp() { return nullptr; }
    virtual Ptr onPointerDown() { return nullptr; }
    virtual void cancel() {}
    virtual void cleanup() {}
    virtual Ptr onCardRemoved(CardBattleRefs&) { return self(); }
    virtual bool cancelsWithEscape() const { return false; }
    virtual bool isMovingObject() const { return false; }
    virtual bool cancelsWhenTurnOver() const { return false; }
    virtual std::string getLogName() const = 0;

    // The pointer has not moved at all since the press began.
    bool isInStartingPosition() const;

  protected:
    Ptr self() { return shared_from_this(); }
    BattleInputManager* inputManager() const;
    BattleViewReferences* refs() const;
    // The card fader over the board (the played card's details, the dragged card's parent).
    BattleCardFader* cardFader() const;
    // Class name, "(", the object's name, ")".
    static std::string named(const char* className, const std::string& objectName) {
        return std::string(className) + "(" + objectName + ")";
    }
};

}  // namespace qm
