#pragma once
// The battle screen's selections and choices, as the flow asks for them: the starting-card
// selectors, the revealed-card selector and the second-target selector. A choice the screen
// answers at once (a computer-controlled side) comes back as a move through the move controller.
#include <functional>
#include <memory>
#include <vector>

namespace qm {

struct BattleSelectTargetData;
class CardInstance;
class GameUser;

class BattleSelectionsView {
  public:
    virtual ~BattleSelectionsView() = default;

    // The side's starting-card selector shown (or its computer choice made as a move).
    virtual void showStartingCardsSelector(const GameUser& side) = 0;
    // Starting cards: shows the side's discarded cards being replaced on its selector and calls
    // back (at once without a selector); then the selector is dismissed.
    virtual void selectThreeStartingCards(
        const GameUser& gameUser, const std::vector<std::shared_ptr<CardInstance>>& discardedCards,
        std::function<void()> onSelectionFinished) = 0;
    virtual void hideStartingCardsSelector(const GameUser& gameUser) = 0;
    // Revealed cards: opens the card selector over the side's revealed cards (false without a
    // resolver or a selector). doCardSelection answers false when there is nothing to wait for
    // (no open selector, or the choice was made at once), else calls back when the selector has
    // finished; waitForCardSelection calls back once the selector is done.
    virtual bool selectFromRevealedCards(const GameUser& gameUser) = 0;
    virtual bool doCardSelection(const GameUser& gameUser, std::function<void()> callback) = 0;
    virtual void waitForCardSelection(const GameUser& gameUser, std::function<void()> callback) = 0;
    // Shows the chosen revealed card being taken, then dismisses the card selector.
    virtual void selectRevealedCard(const CardInstance& card, bool isPlayerOwned,
                                    std::function<void()> onSelectionFinished) = 0;
    virtual void hideCardSelector(std::function<void()> onDismissComplete, bool animated) = 0;
    // The second-target selector: shown with its data; whether it still exists.
    virtual void showTargetSelector(const BattleSelectTargetData& data) = 0;
    virtual bool hasTargetSelector() const = 0;
    // Whether the input has a target selector open.
    virtual bool isTargetSelectorOpen() const = 0;
    // The revealed-card selector: open; marked finished and no longer waiting.
    virtual bool isCardSelectorOpen() const = 0;
    virtual void finishCardSelector() = 0;
    // Queues the showing of the target selector at the head of the command queue and kicks it.
    virtual void insertShowTargetSelectorAction(std::shared_ptr<BattleSelectTargetData> data) = 0;
};

}  // namespace qm
