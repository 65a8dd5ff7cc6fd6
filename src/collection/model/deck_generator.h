#pragma once
// Fills a deck up to 24 cards with cards the user owns and may still add, by weighted random
// picks: a target cost drawn from two rolls near the deck's cost curve, weights raised by the
// rarity, by pairs of cheap allies, by affinities with cards already in the deck and with the
// champion's blood abilities, and lowered by aversions, balancing allies against other cards.
// The rolls and draws come from RandomUtils (the engine's seeded source). One call on the main
// thread; the deck's entries are replaced at the end. A complete deck, a champion the user does
// not own or a missing collection leave the deck untouched; 1,000 picks in a row without a draw
// end the completion where it stands.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "collection/model/card_matcher.h"

namespace qm {

class Card;
class UserDeck;

// What one pick saw and did, for traces and tests.
struct DeckPick {
    struct Candidate {
        std::shared_ptr<Card> card = nullptr;
        int weight = 0;
    };
    int n = 0;  // cards in the working deck
    int bias = 0;
    int allyBonus = 0;
    int otherBonus = 0;
    int roll1 = 0;
    int roll2 = 0;
    int cost = 0;
    bool highCost = false;  // every cost above 9 qualifies
    std::vector<Candidate> candidates;  // each candidate copy of the target cost, in order
    long long total = 0;
    int x = 0;
    std::shared_ptr<Card> drawn;  // null when no candidate had the cost
    int added = 0;  // copies moved into the deck (0, 1 or 2)
};

class DeckGenerator {
  public:
    static constexpr int MAX_PICKS_WITHOUT_DRAW = 1000;

    // Called after each pick; an exception it throws is logged and the completion goes on.
    using PickListener = std::function<void(const DeckPick&)>;

    static void completeDeck(UserDeck& deck, const PickListener& listener = {});

    static const CardMatcher& LikesLowManaMean();
    static const CardMatcher& LikesHighManaMean();
    static const CardMatcher& LikesSorcery();
    static const CardMatcher& LikesMinions();
    // Pairs: a seeker at each even position, what it seeks (or shuns) right after it.
    static const std::vector<CardMatcher>& Affinities();
    static const std::vector<std::string>& NotDoubled();

    using Cards = std::vector<std::shared_ptr<Card>>;

    // The pieces of one pick, each a rule of its own.
    // n, mana bias and ally and other bonus of the working deck (its cards, one per copy).
    static DeckPick deckFigures(const Cards& working);
    // The target cost and high-cost mode from the pick's rolls and bias.
    static void targetCost(DeckPick& pick, bool arcaneInfusion);
    // A pick candidate's weight (at least 1) against the working deck and its affinity counts.
    static int pickWeight(const Card& card, const Cards& working, const std::vector<int>& counts,
                          const DeckPick& figures);

    // The position of the candidate drawn by x (0 to total − 1): the first after whose weight,
    // subtracted from x with those before it, x is 0 or less.
    static std::size_t drawnAt(const std::vector<DeckPick::Candidate>& candidates, long long x);

    // A cheap ally (cost 7 or less) outside the not-doubled list.
    static bool goodToAddCopy(const Card& card);
    // Adds 1 to the count of every Affinities matcher that matches.
    static void updateAffinityCounts(const Card& card, std::vector<int>& affinityCounts);
    static void updateAffinityCounts(const std::string& bloodAbilityName,
                                     std::vector<int>& affinityCounts);
};

}  // namespace qm
