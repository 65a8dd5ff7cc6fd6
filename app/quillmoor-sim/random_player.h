#pragma once
// A side that plays at random: of the moves the validator accepts now, each is equally likely.
// It chooses from its own seeded source, so a battle's moves follow its seeds alone; choices
// among starting cards and revealed cards are random too. Its moves go through the battle's move
// controller like every other side's.
#include <cstdint>
#include <random>
#include <vector>

#include "battle/flow/messages/game_message.h"
#include "battle/flow/opponent.h"

namespace qm::sim {

class RandomPlayer : public Opponent {
  public:
    RandomPlayer(BattleController& battleController, std::uint32_t seed);

    engine::Task PlayTurn() override;
    GameMessagePtr getNextMove() override;
    // Each hand card is put back with even odds.
    GameMessagePtr selectThreeStartingCards(GameUser* gameUser) override;
    GameMessagePtr selectFromRevealedCards(GameUser* gameUser) override;

    // Every move of the side of turn that the validator accepts now, in a fixed order: hand
    // cards (an ally that aims at a second target once with each valid one), blood abilities and
    // relics on every field slot (or on their own target), then the attack and the end of the
    // turn.
    std::vector<GameMessagePtr> acceptedMoves();

  private:
    // An accepted move before it is made into a message: its parts point into the battle's own
    // lists, so it lives only until the battle changes (within one choice).
    struct Candidate {
        GameMessageType type;
        const CardInstancePtr* card = nullptr;
        const CardSlotPtr* slot = nullptr;
        const CardSlotPtr* second = nullptr;
    };
    // The accepted moves into candidates_, in acceptedMoves' order; the side of turn, or none.
    const GameUser* collectAccepted();
    GameMessagePtr message(const GameUser& side, const Candidate& move) const;
    std::size_t below(std::size_t n);

    std::mt19937 random_;
    // Reused by every choice, so judging the candidates allocates nothing once they fit.
    std::vector<Candidate> candidates_;
    std::vector<const CardSlotPtr*> seconds_;
};

}  // namespace qm::sim
