#pragma once
// The battle cheat: parameter 0 is the word, parameter 1 "true" (any case) keeps the side the
// action was made for, anything else turns to the other side; further parameters are the word's
// arguments. Words: win, lose, health, mana [n=100], blood [n=10], relicwell [n=100],
// draw [n=999], discard [hand slot ids], kill [slot ids], addcard <card id>; any other does
// nothing. A fault inside a word (a slot id that names no slot, a card that is no ally) is logged
// as "Exception processing cheat '<word>'" and the action still finishes, so the battle goes on.
#include <string>
#include <vector>

#include "battle/flow/playable_action.h"
#include "battle/rules/state/battle_action.h"
#include "battle/rules/state/card_slot.h"

namespace qm {

class BattleController;
class CardInstanceChampion;
class GameUser;

class ActionCheat : public BattleAction, public PlayableAction {
  public:
    ActionCheat(BattleController* controller, GameUser* gameUser,
                std::vector<std::string> parameters);

    GameUser* gameUser;
    std::vector<std::string> parameters;
    bool playerCheat = false;

    void Execute() override;
    std::string ToString() const override { return "ActionCheat"; }

    void drawCards(int count);
    void addBlood(int amount);
    void addMana(int amount);
    void addHealth();
    void addRelicWell(int amount);
    void killMinion();
    void killMinion(const CardSlotPtr& slot);
    void discardCard();
    void discardCard(const CardSlotPtr& handSlot);
    void addCard();
    void endGame(GameUser* loser);

  private:
    void run(const std::string& word);
    // Parameter `index` as a whole number, or `fallback` when there is none.
    int amount(std::size_t index, int fallback) const;
    CardInstanceChampion& champion(GameUser* user) const;
    GameInstance& battle() const;
    void executeQueue();

    BattleController* controller_;
};

}  // namespace qm
