#pragma once
// Shared pieces of the computer player's choices: the moves it sends (always with the battle's
// owning handle of the side that makes them), the pick among offered cards and the rules looked
// up by card name.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "battle/flow/messages/game_message.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"

namespace qm {

// The battle's owning handle of a side, none when the side is not one of the battle's.
inline std::shared_ptr<GameUser> owningSide(const GameInstance* game, const GameUser* side) {
    if (!game || !side)
        return nullptr;
    if (game->challenger.get() == side)
        return game->challenger;
    if (game->challenged.get() == side)
        return game->challenged;
    return nullptr;
}

// A move of `side`: a card aimed at a slot (and a secondary slot), or none of them.
inline std::shared_ptr<GameMessage> makeMove(const GameInstance* game, const GameUser* side,
                                             GameMessageType type, CardInstancePtr card = nullptr,
                                             CardSlotPtr slot = nullptr,
                                             CardSlotPtr secondary = nullptr) {
    if (!card)
        return std::make_shared<GameMessage>(owningSide(game, side), type);
    return std::make_shared<GameMessage>(owningSide(game, side), type, std::move(card),
                                         std::move(slot), std::move(secondary));
}

// The first offered card whose value beats the best so far (higher, or lower when not
// `highest`), starting from `start`.
inline CardInstancePtr chooseByValue(
    const std::vector<CardInstancePtr>& offered, std::int32_t start, bool highest,
    const std::function<std::int32_t(const CardInstance&)>& value) {
    CardInstancePtr chosen;
    std::int32_t best = start;
    for (const CardInstancePtr& card : offered) {
        if (!card)
            continue;
        const std::int32_t v = value(*card);
        if (highest ? v > best : v < best) {
            best = v;
            chosen = card;
        }
    }
    // Nothing beat the start value: the side must still choose, so the first offer it is.
    if (!chosen && !offered.empty())
        chosen = offered.front();
    return chosen;
}

// A rule of a table by card name.
template <class Rule>
struct NamedRule {
    std::string_view name;
    Rule value;
};

// The rule for the card's name (exact), none without one.
template <class Rule, std::size_t N>
Rule ruleByName(const std::array<NamedRule<Rule>, N>& rules, const CardInstance& card) {
    if (card.card)
        for (const auto& rule : rules)
            if (rule.name == card.card->name)
                return rule.value;
    return nullptr;
}

}  // namespace qm
