// The two choices made outside the turn: which starting cards to send back, and which revealed
// card to take.
#include <algorithm>
#include <array>
#include <string_view>

#include "battle/opponent/ai_choice.h"
#include "battle/opponent/ai_player.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/services/logger.h"

namespace qm {

namespace {

// The view borrows the name held by the card definition, so it must not outlive that definition. A
// null card is allowed, which lets callers pass an absent last-killed or last-played card.
std::string_view nameOf(const CardInstance* card) {
    return card && card->card ? std::string_view(card->card->name) : std::string_view();
}

bool isNamed(const CardInstance* card, std::span<const std::string_view> names) {
    return std::find(names.begin(), names.end(), nameOf(card)) != names.end();
}

// Whether a starting card goes back to the pile.
bool replaceAtStart(const CardInstance& card) {
    // Spells are judged by name alone and their cost is ignored: a "Meteor" costing 9 stays, a
    // "Combust" costing 1 goes back.
    static constexpr std::array<std::string_view, 7> badFirstSorceries = {
        "Monastic Devotion", "Transmute", "Daily Devotion", "Combust",
        "Conditioning",      "Dusk Bolt", "Plague Swarm"};
    static constexpr std::array<std::string_view, 2> alwaysReplaced = {"Savior Mirage",
                                                                       "Void Feeder"};
    static constexpr std::array<std::string_view, 3> alwaysKept = {"Conjurer", "Gemini Warrior",
                                                                   "Oakfist Lantern"};
    if (card.isSpell())
        return isNamed(&card, badFirstSorceries);
    if (isNamed(&card, alwaysReplaced))
        return true;
    // Must come before the cost test: a "Conjurer" costing 6 is kept here, though the last line
    // would send it back.
    if (isNamed(&card, alwaysKept))
        return false;
    return card.manaCost >= 5 || card.hasAbilityWithAnyTime(ExecutionTime::SURFACE);
}

}  // namespace

// Looks at the first three pile cards, and only when a fourth exists, so a pile of exactly three
// gives an empty list. The message is built either way; an empty list means nothing goes back.
GameMessagePtr AIPlayer::selectThreeStartingCards(GameUser* gameUser) {
    std::vector<CardInstancePtr> replaced;
    if (gameUser && gameUser->pileCards.size() > 3)
        for (std::size_t i = 0; i < 3; ++i)
            if (const auto& card = gameUser->pileCards[i]; card && replaceAtStart(*card))
                replaced.push_back(card);
    return std::make_shared<GameMessage>(owningSide(gameInstance, gameUser),
                                         GameMessageType::SELECT_STARTING_CARDS,
                                         std::move(replaced));
}

// The cards come from playerOfTurn, while the resolver and the last killed and played cards come
// from gameUser, so InitializePerMove must have run for the same side first.
CardList AIPlayer::CheckSelectedCards(GameUser* gameUser) {
    Assertions::Assert(gameUser && gameUser->hasRevealedCards(), "The side has no revealed cards",
                       __LINE__, "AIPlayer.CheckSelectedCards");
    CardList cards;
    if (playerOfTurn)
        for (const auto& slot : playerOfTurn->revealedSlots)
            if (slot && slot->card)
                cards.push_back(slot->card);
    Assertions::Assert(!cards.empty(), "No revealed card to choose from", __LINE__,
                       "AIPlayer.CheckSelectedCards");
    // A failed assertion above does not stop execution, so null and empty input is caught again
    // here; cards.front() below relies on that.
    if (!gameUser || !gameUser->selectCardResolver ||
        gameUser->selectCardResolver->type != SelectCardResolverType::DRAW || cards.empty())
        return cards;
    // Draws that reward an expensive card: "Wish" from the void, and the draws of "Circe" and
    // "Loki".
    static constexpr std::array<std::string_view, 2> expensiveDrawers = {"Circe", "Loki"};
    const CardInstance* killed = gameUser->lastKilled ? gameUser->lastKilled->card.get() : nullptr;
    const CardInstance* played = gameUser->lastPlayed ? gameUser->lastPlayed->card.get() : nullptr;
    // A killed spell decides alone: with "Burn" killed and "Loki" played nothing is filtered. If
    // the last killed card is an ally or absent, the last played card decides.
    const bool expensiveOnly =
        killed && killed->isSpell() ? nameOf(killed) == "Wish" : isNamed(played, expensiveDrawers);
    if (!expensiveOnly)
        return cards;
    std::int32_t highest = cards.front()->manaCost;
    for (const auto& card : cards)
        highest = std::max(highest, card->manaCost);
    // Keeps the cards within one mana of the dearest: costs 2, 5 and 6 give a highest of 6 and
    // drop the 2. The dearest card passes its own test, so the list cannot become empty.
    std::erase_if(cards,
                  [highest](const CardInstancePtr& card) { return card->manaCost < highest - 1; });
    return cards;
}

GameMessagePtr AIPlayer::selectFromRevealedCards(GameUser* gameUser) {
    InitializePerMove(gameUser);
    const CardList selectable = CheckSelectedCards(gameUser);
    GameMessagePtr message;
    // A single candidate is taken without calling Think, with the side's champion slot as the
    // target.
    if (selectable.size() == 1)
        message = std::make_shared<GameMessage>(owningSide(gameInstance, gameUser),
                                                GameMessageType::SELECT_SPELL, selectable.front(),
                                                gameUser ? gameUser->GetChampionSlot() : nullptr);
    else if (!selectable.empty())
        message = Think(&selectable);
    // A move of any other type is dropped and null returned, the same result as for no candidates.
    const bool selects = message && message->messageType == GameMessageType::SELECT_SPELL;
    Assertions::Assert(selects, "The revealed-card choice is not a selection", __LINE__,
                       "AIPlayer.selectFromRevealedCards");
    return selects ? message : nullptr;
}

}  // namespace qm
