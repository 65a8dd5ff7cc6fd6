/*
 * Connects the static CardsManager and DecksManager to the service interfaces through which core,
 * the card views and the battle reach the collection. Two adapter objects forward calls, while the
 * sprite and tutorial deck hooks are set directly. install puts all four in place and remembers
 * the sprite hook it replaces, so that uninstall can bring it back. reset only restarts the deck
 * side and leaves the connections alone.
 */
#include "collection/collection_managers.h"

#include <memory>
#include <utility>

#include "battle/flow/battle_info.h"
#include "collection/model/cards_manager.h"
#include "collection/model/decks_manager.h"
#include "core/content/card_services.h"
#include "core/user/card_count.h"
#include "core/user/user_deck.h"
#include "core/user/user_services.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

// Has no state of its own: everything lives behind the static managers, so replacing the adapter
// loses no collection or deck.
class ModelCollectionManager final : public CollectionManager {
  public:
    void updateCollection(std::shared_ptr<UserCollection> collection) override {
        CardsManager::updateCollection(std::move(collection));
    }
    void removeCollection() override { CardsManager::removeCollection(); }
    const std::vector<std::shared_ptr<UserCardInfo>>* userCards() const override {
        return CardsManager::userCards();
    }
    std::shared_ptr<UserCardInfo> getUserCard(std::string_view cardId) const override {
        return CardsManager::getUserCard(cardId);
    }
    std::vector<std::shared_ptr<Card>> getCards(const Lines& lines) const override {
        return CardsManager::getCards(lines);
    }
    std::string getCardsString(const Lines& lines) const override {
        return CardsManager::getCardsString(lines);
    }
    void updateDecks(std::shared_ptr<Decks> decks) override {
        DecksManager::updateDecks(std::move(decks));
    }
    void removeDecks() override { DecksManager::removeDecks(); }
    void addDeck(std::shared_ptr<UserDeck> deck) override {
        DecksManager::addDeck(std::move(deck));
    }
    std::shared_ptr<UserDeck> getSelectedDeck() const override {
        return DecksManager::getSelectedDeck();
    }
    void decksLog(std::string_view text) const override { DecksManager::log(text); }
};

// Reads through the same CardsManager as the adapter above, so both services give the same answer
// for a card id.
class ModelCollectionLookups final : public CardCollectionService {
  public:
    std::shared_ptr<UserCardInfo> getUserCard(std::string_view cardId) const override {
        return CardsManager::getUserCard(cardId);
    }
    int getUserCount(std::string_view cardId) const override {
        return CardsManager::getUserCount(cardId);
    }
    bool hasObtainedCard(const Card& card) const override {
        return CardsManager::hasObtainedCard(card);
    }
};

// The sprite hook that was in place before install; empty means that nothing is saved.
decltype(UiHooks::setCardSpriteNormal)& previousSpriteHook() {
    static decltype(UiHooks::setCardSpriteNormal) hook;
    return hook;
}

}  // namespace

void CollectionManagers::install() {
    UserServices::setCollection(std::make_shared<ModelCollectionManager>());
    CardServices::setCollection(std::make_shared<ModelCollectionLookups>());
    // Saves only while the slot is empty. A second install would otherwise save CardsManager's own
    // function as the previous hook, and uninstall would then put that back.
    if (!previousSpriteHook())
        previousSpriteHook() = UiHooks::current().setCardSpriteNormal;
    UiHooks::current().setCardSpriteNormal = CardsManager::setCardSpriteNormal;
    BattleInfo::tutorialDeck = [] { return DecksManager::getTutorialDeck(); };
}

void CollectionManagers::reset() {
    DecksManager::reset();
}

void CollectionManagers::uninstall() {
    UserServices::setCollection(nullptr);
    UserServices::installCardServices();
    // The exchange empties the slot as it restores the hook, so a later install saves afresh and a
    // repeated uninstall leaves the sprite hook alone.
    if (previousSpriteHook())
        UiHooks::current().setCardSpriteNormal = std::exchange(previousSpriteHook(), {});
    BattleInfo::tutorialDeck = [] { return nullptr; };
}

}  // namespace qm
