#pragma once
// One side of a battle: its user, its zones (field, hand, revealed cards, equipment, relics,
// pile, void and limbo), the four special "last" slots and the per-side counters of the turn.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/select_card_resolver.h"
#include "core/content/battle_config.h"
#include "core/user/user.h"

namespace qm {

class GameUserData;

// A card that left the field while a revived card took its place.
class LimboElement {
  public:
    CardInstancePtr originalCard;
    std::string rebirthedInstanceId;

    template <class V>
    void fields(V& v) {
        v("originalCard", originalCard);
        v("rebirthedInstanceId", rebirthedInstanceId);
    }
};

template <>
struct CopyConstructs<LimboElement> : std::true_type {};

class GameUser {
  public:
    std::shared_ptr<User> user;
    std::int64_t displayUserId = -1;
    std::vector<CardSlotPtr> slots;
    std::vector<CardInstancePtr> pileCards;
    std::vector<CardSlotPtr> cardsInHand;
    std::vector<CardInstancePtr> graveyard;
    std::vector<CardSlotPtr> revealedSlots;
    std::vector<LimboElement> limbo;
    std::vector<CardSlotPtr> equipmentSlots;
    std::vector<CardSlotPtr> relicSlots;
    CardSlotPtr lastKilled;
    CardSlotPtr lastPlayed;
    CardSlotPtr lastSummoned;
    CardSlotPtr lastConsumed;
    CardSlotPtr secondarySlot;
    std::int32_t drawDamage = 0;
    std::int32_t lastDrawnSlot = -1;
    std::int32_t lastTurnAttacked = 0;
    bool cardsDrawn = false;
    std::int32_t afkTurns = 0;
    std::int32_t voidDraws = 0;
    std::shared_ptr<SelectCardResolver> selectCardResolver;
    std::int32_t rating = 0;
    std::int64_t shield = 0;
    bool joined = false;
    std::string skinId;
    std::string cardBackId;
    std::vector<std::string> selectedCardsToDiscard;

    GameUser() = default;

    // The side from the initialisation data; null with a logged error when the data cannot make
    // one (no user, no champion, no field slots, an unknown card, more equipment or relics than
    // slots).
    static std::shared_ptr<GameUser> FromData(const GameUserData& data, const BattleConfig* config);

    // Identity.
    std::int64_t userId() const { return user ? user->id : -1; }
    bool isPlayer() const;
    bool isMachine() const { return userId() < 0; }
    bool isOwnerOfSlot(const CardSlot& slot) const { return userId() == slot.userId; }
    std::string getVisibleName() const;
    std::string ToString() const;
    void logPileNames() const {}
    void decodeNames();

    // Champion and field.
    // The champion on the first field slot, or null; a refresh asks for it thousands of times a
    // battle, so it shares nothing. championShared() is for a holder that keeps it.
    CardInstanceChampion* champion() const;
    std::shared_ptr<CardInstanceChampion> championShared() const;
    CardSlotPtr GetChampionSlot() const { return slots.empty() ? nullptr : slots.front(); }
    bool HasBloodAbility(std::string_view bloodAbility) const;
    std::vector<CardInstancePtr> GetCardsInBattle() const;
    std::vector<CardInstancePtr> GetAllCards() const;
    CardInstancePtr FindCardInField(std::string_view name) const;
    CardInstancePtr FindCardInHand(std::string_view name) const;
    bool ExecutionTimeExistsInPlay(ExecutionTime time) const;
    bool HasAttackedAlready(std::int32_t actualTurn) const {
        return lastTurnAttacked >= actualTurn;
    }

    // Hand.
    int SizeOfHand() const;
    int SizeOfHand(std::string_view ignoreCard) const;
    int CountFreeHandSlots() const;
    bool IsHandFull() const { return CountFreeHandSlots() == 0; }
    bool IsHandEmpty() const { return SizeOfHand() == 0; }
    std::int32_t GetNextFreeHandSlot() const;
    int getHandSlotIndex(const CardInstance* card) const;
    bool IsCardInHand(const CardInstance* card) const { return getHandSlotIndex(card) >= 0; }
    void RemoveLibraryCard(const CardInstance* card);

    // Revealed cards and card choice.
    void revealCards(const std::vector<CardInstancePtr>& cards,
                     std::shared_ptr<SelectCardResolver> resolver);
    void stopRevealingCards();
    void revealCard(CardInstancePtr card);
    void stopRevealingCard(const CardInstance* card);
    bool hasRevealedCards() const { return getRevealedCardsAmount() > 0; }
    int getRevealedCardsAmount() const;
    std::vector<CardInstancePtr> GetRevealedCards() const;
    bool isSelectingCards() const { return selectCardResolver && hasRevealedCards(); }
    std::vector<CardInstancePtr> getStartingCardsToDiscard() const;

    // Special slots and per-move fields.
    void setLastKilled(CardInstancePtr card) { putInto(lastKilled, std::move(card)); }
    void setLastPlayed(CardInstancePtr card) { putInto(lastPlayed, std::move(card)); }
    void setLastSummoned(CardInstancePtr card) { putInto(lastSummoned, std::move(card)); }
    void setLastConsumed(CardInstancePtr card) { putInto(lastConsumed, std::move(card)); }
    bool containsSpecialSlot(const CardSlot& slot) const;
    void resetLastDrawnSlot() { lastDrawnSlot = -1; }
    void setSecondarySlot(CardSlotPtr slot) { secondarySlot = std::move(slot); }

    void putTutorialCardsAtTheTopOfTheDeck(const std::vector<std::string>& cardsToDraw);

    // Every slot of the five lists and the four special slots, in that order.
    std::vector<CardSlotPtr> allSlots() const;
    template <class F>
    void forEachSlot(F&& visit) const {
        for (const auto* list :
             {&slots, &cardsInHand, &revealedSlots, &equipmentSlots, &relicSlots})
            for (const auto& slot : *list)
                if (slot)
                    visit(slot);
        for (const CardSlotPtr* special : {&lastKilled, &lastPlayed, &lastSummoned, &lastConsumed})
            if (*special)
                visit(*special);
    }

    template <class V>
    void fields(V& v) {
        v("user", user);
        v("displayUserId", displayUserId);
        v("slots", slots);
        v("pileCards", pileCards);
        v("cardsInHand", cardsInHand);
        v("graveyard", graveyard);
        v("revealedSlots", revealedSlots);
        v("limbo", limbo);
        v("equipmentSlots", equipmentSlots);
        v("relicSlots", relicSlots);
        v("lastKilled", lastKilled);
        v("lastPlayed", lastPlayed);
        v("lastSummoned", lastSummoned);
        v("lastConsumed", lastConsumed);
        v("secondarySlot", secondarySlot);
        v("drawDamage", drawDamage);
        v("lastDrawnSlot", lastDrawnSlot);
        v("lastTurnAttacked", lastTurnAttacked);
        v("cardsDrawn", cardsDrawn);
        v("afkTurns", afkTurns);
        v("voidDraws", voidDraws);
        v("selectCardResolver", selectCardResolver);
        v("rating", rating);
        v("shield", shield);
        v("joined", joined);
        v("skinId", skinId);
        v("cardBackId", cardBackId);
        v("selectedCardsToDiscard", selectedCardsToDiscard);
        v.property(
            "userId", [this] { return userId(); }, noSetter);
    }

  private:
    static void putInto(const CardSlotPtr& slot, CardInstancePtr card) {
        if (slot)
            slot->card = std::move(card);
    }
};

}  // namespace qm
