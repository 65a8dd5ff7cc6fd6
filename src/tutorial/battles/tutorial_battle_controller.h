#pragma once
// The scripted draws of a tutorial battle: before a side draws, the cards its configuration names
// for the current round go to the top of its pile, in the configuration's order. Without a
// configuration, an entry for the round or a card of that name in the pile, the pile stays as
// dealt. The battle flow calls it only while the tutorial is active. Main thread only.
namespace qm {

class GameInstance;
class GameUser;

class TutorialBattleController {
  public:
    static void sortCards(GameInstance& gameInstance, GameUser& gameUser);
};

}  // namespace qm
