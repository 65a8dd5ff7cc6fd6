#pragma once
// The deck every deck screen works on: one UserDeck (for a stored deck the very object of the
// deck manager's list, so card changes apply at once) and the edit state that reaches the deck
// only in updateDeck, on save or before automatic completion: name, champion, third realm, card
// back and skin. It keeps the cards held when it was made, to tell whether anything changed.
//
// Rules: a deck is complete at 24 copies; a card goes in at most its deck limit (2 for a limit of
// 0 or less) and never more often than the user owns it; a refused add logs "Cant add card to
// deck ..." and adds nothing. The third realm of a deck without one is the realm of its first
// card (by mana, then name) outside the champion's realms and "Neutral"; for a champion the user
// does not own, the champion's realms come from its definition.
//
// save sends "NewDeck" (with "championId") for a deck that was never saved, and a deck without
// an id always counts as such; else "SaveDeck" (with "deckId"). A deck that did not change (and
// is not forced) runs the callback at once, sends nothing and answers false. The callback runs
// once, when the server confirms; a failure goes to the request layer's error popups and the
// callback never runs. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class Card;
class Cosmetic;
class UserDeck;
class UserDeckCard;

class DeckForEdit {
  public:
    using Cards = std::vector<std::shared_ptr<Card>>;

    DeckForEdit(std::shared_ptr<UserDeck> aDeck, std::string aIdChampion,
                std::string aSelectedLoreName = {});

    std::string idDeck() const;
    const std::string& championId() const { return championId_; }
    const std::vector<std::shared_ptr<UserDeckCard>>& cards() const;
    Cards cardsInstance() const;

    std::string name;
    bool isNew = false;
    std::string selectedLoreName;
    bool askedForEditName = false;
    bool forceSave = false;
    std::string cardBackId;
    std::string skinId;

    const std::string& getName() const { return name; }
    std::string getStartName() const;
    const std::shared_ptr<UserDeck>& getDeck() const { return deck_; }
    bool isNewDeck() const;

    std::shared_ptr<UserDeckCard> addCard(std::string_view idCard);
    void removeCard(std::string_view idCard);
    std::shared_ptr<UserDeckCard> getCard(std::string_view id) const;
    int getCountCards() const;
    int getCountCardsOfId(std::string_view idCard) const;
    bool isComplete() const;
    bool canAddCard(const Card& card) const;
    // Owned copies less those in the deck; negative when the deck holds more.
    int getCountAvailableCars(std::string_view idCard) const;
    int getCountCardsToAdd(const Card& card) const;
    std::vector<std::string> getLoreNames() const;
    bool hasToSelectLore() const { return false; }
    // Copies costing `mana`; from `max` on, those costing `mana` or more.
    int getCountOnManaCards(int mana, int max) const;
    int getMaxManaCards(int max) const;

    void setCosmetic(const Cosmetic& cosmetic);
    void updateDeck();
    void completeDeck();
    bool save(std::function<void()> onFinish);
    void clearEventOnFinishSaving();

    bool hasDeckChanged() const;
    // The realm id of selectedLoreName; empty when none or unknown.
    std::string getSelectedLore() const;

    static void sortByName(std::vector<std::shared_ptr<DeckForEdit>>& decks);
    static void sortByLastModified(std::vector<std::shared_ptr<DeckForEdit>>& decks);

  private:
    void init(std::string aIdChampion);
    void checkSelectedLores();
    // The champion's realm names and "Neutral".
    std::vector<std::string> standardLoreNames() const;

    std::shared_ptr<UserDeck> deck_;
    std::string championId_;
    Cards cadsStarted_;
    // Shared with the reply handler, which may outlive this object.
    std::shared_ptr<std::function<void()>> onFinishSaving_ =
        std::make_shared<std::function<void()>>();
};

}  // namespace qm
