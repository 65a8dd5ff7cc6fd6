#pragma once
// The first tutorial battle's move rules. It is the first battle while the tutorial is active, the
// battle state is a tutorial one, the session's battle is a tutorial battle and the opponent's
// champion is "Pixie Queen"; in any other battle every check passes. Slot numbers are the index
// in the side's field list (the champion is 0); the player is the challenger. Main thread only.
//
//   summon   "Bog Lizard" only into 3 on turn 2, "Hoplite" only into 2 on turn 4,
//            "Mastodon" only into 4 on turn 6; any other card anywhere
//   sorcery  only onto slot 4 holding "Mastodon" on turn 8
//   attack   turn 2/4/6: that turn's card on the player's field; turn 8: "Infuse" out of the
//            player's hand; any other turn: allowed
#include <string_view>

namespace qm {

class CardInstance;
class CardSlot;
class GameInstance;

class TutorialMoveValidator {
  public:
    static bool validateSummonMinion(const CardInstance& cardInstance, const CardSlot& cardSlot,
                                     const GameInstance& gameInstance);
    static bool validateCastSorcery(const CardInstance& cardInstance, const CardSlot& slot,
                                    const GameInstance& gameInstance);
    static bool validateAttack(const GameInstance& gameInstance);

    static bool isTutorialBattleAgainstPixieQueen(const GameInstance& gameInstance);
    // Whether a field slot (in play) or a hand slot (in hand) of the challenging side holds a card
    // of that name.
    static bool isCardInPlay(const GameInstance& gameInstance, std::string_view cardName);
    static bool isCardInHand(const GameInstance& gameInstance, std::string_view cardName);
};

}  // namespace qm
