/*
 * Builds one side of a battle from its data and answers where that side's cards are. FromData
 * creates the slots first, then the pile, then the champion, which takes field slot 0 and brings
 * the equipment and relics; a failure on the way gives null instead of a partial side. Slots stay
 * in their lists while cards come and go, so an empty place is a slot with a null card, and code
 * walking a list must test for it. Pile and graveyard are plain card lists without slots.
 */
#include "battle/rules/state/game_user.h"

#include <algorithm>

#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/game_instance_data.h"
#include "core/content/json_cards_manager.h"
#include "core/services/logger.h"

namespace qm {
namespace {

constexpr std::string_view LOG_PREFIX = "GameUser";

// A slot's number is its index in ids, so the order of the ids in the data fixes the layout.
void addSlots(std::vector<CardSlotPtr>& list, const std::vector<std::string>& ids,
              std::int64_t owner, SlotArea area) {
    list.reserve(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i)
        list.push_back(
            std::make_shared<CardSlot>(static_cast<std::int32_t>(i), ids[i], owner, area));
}

template <class Instance>
bool fillSlots(const std::vector<std::shared_ptr<Instance>>& cards,
               const std::vector<CardSlotPtr>& slots, std::string_view what) {
    // Checked before anything is written, so a failure leaves all slots as they were: 3 relics for
    // 2 slots place none. With fewer cards than slots, the remaining slots stay empty.
    if (cards.size() > slots.size()) {
        Logger::error(LOG_PREFIX, "The champion has {0} {1} for {2} slots", cards.size(), what,
                      slots.size());
        return false;
    }
    for (std::size_t i = 0; i < cards.size(); ++i)
        slots[i]->card = cards[i];
    return true;
}

// Compares the name in the card's definition, not the instance id. A missing card or definition
// matches no name.
bool nameIs(const CardInstancePtr& card, std::string_view name) {
    return card && card->card && card->card->name == name;
}

// The lowest slot wins when several cards share the name.
CardInstancePtr firstNamed(const std::vector<CardSlotPtr>& slots, std::string_view name) {
    for (const auto& slot : slots)
        if (nameIs(slot->card, name))
            return slot->card;
    return nullptr;
}

}  // namespace

std::shared_ptr<GameUser> GameUser::FromData(const GameUserData& data, const BattleConfig* config) {
    if (!data.user) {
        Logger::error(LOG_PREFIX, "A battle side has no user");
        return nullptr;
    }
    // The champion goes into slots.front() further down, which needs at least one field slot.
    if (!data.champion || data.slots.empty()) {
        Logger::error(LOG_PREFIX, "The side of user {0} has no champion or no field slots",
                      data.user->id);
        return nullptr;
    }
    auto side = std::make_shared<GameUser>();
    side->user = data.user;
    side->cardBackId = data.cardBackId;
    side->skinId = data.skinId;
    const std::int64_t owner = side->userId();
    addSlots(side->slots, data.slots, owner, SlotArea::FIELD);
    addSlots(side->cardsInHand, data.cardsInHand, owner, SlotArea::HAND);
    addSlots(side->revealedSlots, data.revealedSlots, owner, SlotArea::REVEALED);
    addSlots(side->equipmentSlots, data.equipmentSlots, owner, SlotArea::EQUIPMENT);
    addSlots(side->relicSlots, data.relicSlots, owner, SlotArea::RELIC);
    // These four slots all have number 0, so only their ids tell them apart; containsSpecialSlot
    // relies on that.
    side->lastKilled = std::make_shared<CardSlot>(0, data.lastKilled, owner, SlotArea::SPECIAL);
    side->lastPlayed = std::make_shared<CardSlot>(0, data.lastPlayed, owner, SlotArea::SPECIAL);
    side->lastSummoned = std::make_shared<CardSlot>(0, data.lastSummoned, owner, SlotArea::SPECIAL);
    side->lastConsumed = std::make_shared<CardSlot>(0, data.lastConsumed, owner, SlotArea::SPECIAL);

    side->pileCards.reserve(data.pileCards.size());
    for (const auto& entry : data.pileCards) {
        const auto definition = JsonCardsManager::getCard(entry.id);
        auto card = definition
                        ? CardInstance::BuildCardInstance(entry.instanceId, *definition, false)
                        : nullptr;
        // One unknown card gives up the whole side, so a pile is never silently shorter than its
        // data.
        if (!card) {
            Logger::error(LOG_PREFIX, "No card definition with id {0} for the pile of user {1}",
                          entry.id, owner);
            return nullptr;
        }
        side->pileCards.push_back(std::move(card));
    }

    // Without a config the champion is built with a null battle ability. The local variable keeps
    // its hold on the ability while BuildNew works with the raw pointer.
    const auto battleAbility = config ? config->battleAbility() : nullptr;
    auto champion = CardInstanceChampion::BuildNew(*data.champion, battleAbility.get());
    if (!champion)
        return nullptr;
    champion->inPlay = true;
    // Field slot 0 is the champion's place; champion() looks nowhere else.
    side->slots.front()->card = champion;
    // The slots receive the same instances the champion holds, not copies, so a change through one
    // is seen through the other.
    if (!fillSlots(champion->equipmentInstances, side->equipmentSlots, "equipment") ||
        !fillSlots(champion->relicInstances, side->relicSlots, "relics"))
        return nullptr;
    // A passive relic works from the start; an active one is marked when first used.
    for (const auto& relic : champion->relicInstances)
        if (relic->relic && relic->relic->passive)
            relic->activated = true;
    return side;
}

bool GameUser::isPlayer() const {
    return userId() == User::getCurrentUserId();
}

std::string GameUser::getVisibleName() const {
    // A machine side is shown under its champion's translated name, any other side under the
    // user's nickname. The result is empty when that source is missing.
    if (isMachine()) {
        const auto hero = champion();
        return hero && hero->card ? hero->card->nameTranslated() : std::string();
    }
    return user ? user->getNickNameTruncated() : std::string();
}

std::string GameUser::ToString() const {
    const auto slot0 = GetChampionSlot();
    const std::string name =
        slot0 && slot0->card && slot0->card->card ? slot0->card->card->name : std::string();
    return name + "(" + std::to_string(displayUserId) + ")";
}

void GameUser::decodeNames() {
    if (user)
        user->decodeNames();
}

// Returns a pointer without ownership; it is null when slot 0 is missing or empty. Code that must
// keep the champion alive uses championShared.
CardInstanceChampion* GameUser::champion() const {
    if (slots.empty() || !slots.front() || !slots.front()->card)
        return nullptr;
    return slots.front()->card->asChampion();
}

std::shared_ptr<CardInstanceChampion> GameUser::championShared() const {
    CardInstanceChampion* hero = champion();
    // This shared_ptr constructor shares ownership with the slot's card but points to the
    // champion, so no second owner count arises and the object outlives its removal from the slot.
    return hero ? std::shared_ptr<CardInstanceChampion>(slots.front()->card, hero) : nullptr;
}

bool GameUser::HasBloodAbility(std::string_view bloodAbility) const {
    const auto hero = champion();
    const auto* definition = hero ? dynamic_cast<const Champion*>(hero->card.get()) : nullptr;
    if (!definition)
        return false;
    // The names depend on the champion's level, so the answer can change when the level does.
    const auto names = definition->getBloodAbilityNames(hero->level);
    return std::find(names.begin(), names.end(), bloodAbility) != names.end();
}

// Includes the champion, as it sits in field slot 0.
std::vector<CardInstancePtr> GameUser::GetCardsInBattle() const {
    std::vector<CardInstancePtr> cards;
    for (const auto& slot : slots)
        if (slot->card)
            cards.push_back(slot->card);
    return cards;
}

// The order is field, hand, pile, graveyard. Equipment, relics, revealed cards and the special
// slots are left out.
std::vector<CardInstancePtr> GameUser::GetAllCards() const {
    auto cards = GetCardsInBattle();
    for (const auto& slot : cardsInHand)
        if (slot->card)
            cards.push_back(slot->card);
    cards.insert(cards.end(), pileCards.begin(), pileCards.end());
    cards.insert(cards.end(), graveyard.begin(), graveyard.end());
    return cards;
}

CardInstancePtr GameUser::FindCardInField(std::string_view name) const {
    return firstNamed(slots, name);
}

CardInstancePtr GameUser::FindCardInHand(std::string_view name) const {
    return firstNamed(cardsInHand, name);
}

// Looks at the field and the equipment; relics do not count here.
bool GameUser::ExecutionTimeExistsInPlay(ExecutionTime time) const {
    const auto has = [time](const CardSlotPtr& slot) {
        return slot->card && slot->card->hasAbilityWithAnyTime(time);
    };
    return std::any_of(slots.begin(), slots.end(), has) ||
           std::any_of(equipmentSlots.begin(), equipmentSlots.end(), has);
}

int GameUser::SizeOfHand() const {
    return static_cast<int>(std::count_if(cardsInHand.begin(), cardsInHand.end(),
                                          [](const CardSlotPtr& s) { return s->card != nullptr; }));
}

// Leaves out every copy with that name, not just one. With two copies among 4 hand cards the
// result is 2.
int GameUser::SizeOfHand(std::string_view ignoreCard) const {
    return static_cast<int>(std::count_if(
        cardsInHand.begin(), cardsInHand.end(),
        [&](const CardSlotPtr& s) { return s->card && !nameIs(s->card, ignoreCard); }));
}

// With 5 hand slots and 3 cards this gives 2.
int GameUser::CountFreeHandSlots() const {
    return static_cast<int>(cardsInHand.size()) - SizeOfHand();
}

// Returns the slot's own number, which addSlots made equal to its index; -1 means the hand is
// full.
std::int32_t GameUser::GetNextFreeHandSlot() const {
    for (const auto& slot : cardsInHand)
        if (!slot->card)
            return slot->slot;
    return -1;
}

// Matches by id, so another object with the same id finds the card in hand too.
int GameUser::getHandSlotIndex(const CardInstance* card) const {
    if (!card)
        return -1;
    for (std::size_t i = 0; i < cardsInHand.size(); ++i)
        if (cardsInHand[i]->card && cardsInHand[i]->card->id == card->id)
            return static_cast<int>(i);
    return -1;
}

void GameUser::RemoveLibraryCard(const CardInstance* card) {
    if (!card || !card->card)
        return;
    const int handIndex = getHandSlotIndex(card);
    // The hand keeps its slot and only loses the card, so the other cards do not move. A card
    // found in hand is not looked for in the pile or graveyard.
    if (handIndex >= 0) {
        cardsInHand[static_cast<std::size_t>(handIndex)]->card.reset();
        return;
    }
    // Pile and graveyard match the exact object, unlike the hand, which goes by id. Erasing closes
    // the gap and keeps the order of the rest.
    const auto same = [card](const CardInstancePtr& c) { return c.get() == card; };
    if (const auto it = std::find_if(pileCards.begin(), pileCards.end(), same);
        it != pileCards.end())
        pileCards.erase(it);
    if (const auto it = std::find_if(graveyard.begin(), graveyard.end(), same);
        it != graveyard.end())
        graveyard.erase(it);
}

void GameUser::revealCards(const std::vector<CardInstancePtr>& cards,
                           std::shared_ptr<SelectCardResolver> resolver) {
    // An empty list leaves the current reveal and its resolver untouched; stopRevealingCards is
    // the way to clear them.
    if (cards.empty())
        return;
    selectCardResolver = std::move(resolver);
    // All slots are rewritten, so no card of an earlier reveal remains. With 3 slots, 2 cards
    // clear the third slot, and of 5 cards the last two are not shown.
    for (std::size_t i = 0; i < revealedSlots.size(); ++i)
        revealedSlots[i]->card = i < cards.size() ? cards[i] : nullptr;
}

void GameUser::stopRevealingCards() {
    for (const auto& slot : revealedSlots)
        slot->card.reset();
    selectCardResolver.reset();
}

// Ends any earlier reveal first, resolver included, so the card lands in the first revealed slot.
// Without revealed slots nothing is shown.
void GameUser::revealCard(CardInstancePtr card) {
    stopRevealingCards();
    for (const auto& slot : revealedSlots)
        if (!slot->card) {
            slot->card = std::move(card);
            return;
        }
}

// Clears one slot by object identity and keeps the resolver, unlike stopRevealingCards.
void GameUser::stopRevealingCard(const CardInstance* card) {
    for (const auto& slot : revealedSlots)
        if (slot->card.get() == card) {
            slot->card.reset();
            return;
        }
}

int GameUser::getRevealedCardsAmount() const {
    return static_cast<int>(std::count_if(revealedSlots.begin(), revealedSlots.end(),
                                          [](const CardSlotPtr& s) { return s->card != nullptr; }));
}

std::vector<CardInstancePtr> GameUser::GetRevealedCards() const {
    std::vector<CardInstancePtr> cards;
    for (const auto& slot : revealedSlots)
        if (slot->card)
            cards.push_back(slot->card);
    return cards;
}

std::vector<CardInstancePtr> GameUser::getStartingCardsToDiscard() const {
    std::vector<CardInstancePtr> cards;
    // Only the first three pile cards can be discarded at the start. A selected id further down is
    // ignored, and a shorter pile simply ends the loop early.
    for (std::size_t i = 0; i < pileCards.size() && i < 3; ++i)
        if (pileCards[i] && std::find(selectedCardsToDiscard.begin(), selectedCardsToDiscard.end(),
                                      pileCards[i]->id) != selectedCardsToDiscard.end())
            cards.push_back(pileCards[i]);
    return cards;
}

bool GameUser::containsSpecialSlot(const CardSlot& slot) const {
    // Compares ids, so a copy of a special slot is recognised as well.
    for (const CardSlotPtr& special : {lastKilled, lastSummoned, lastPlayed, lastConsumed})
        if (special && special->id == slot.id)
            return true;
    return false;
}

void GameUser::putTutorialCardsAtTheTopOfTheDeck(const std::vector<std::string>& cardsToDraw) {
    // Goes through the names backwards because each found card moves to the front, so the first
    // name ends up on top. For pile A, B, C, D and names C, B: B gives B, A, C, D, then C gives C,
    // B, A, D.
    for (auto name = cardsToDraw.rbegin(); name != cardsToDraw.rend(); ++name) {
        const auto it = std::find_if(pileCards.begin(), pileCards.end(),
                                     [&](const CardInstancePtr& c) { return nameIs(c, *name); });
        // The rotation moves one card to the front and shifts those before it back by one, keeping
        // their order. A name not in the pile is passed over.
        if (it != pileCards.end())
            std::rotate(pileCards.begin(), it, it + 1);
    }
}

// The list is a new one, but its pointers are the side's own slots, so changes to a slot reach the
// battle.
std::vector<CardSlotPtr> GameUser::allSlots() const {
    std::vector<CardSlotPtr> all;
    forEachSlot([&all](const CardSlotPtr& slot) { all.push_back(slot); });
    return all;
}

}  // namespace qm
