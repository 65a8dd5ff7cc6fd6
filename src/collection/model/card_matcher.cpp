/*
 * Matches cards, or blood ability names, against a list of short text patterns. The first
 * character of a pattern, after an optional '!', selects the kind of test; without a known prefix
 * the pattern is a card name. One matching pattern is enough. Patterns with '&' belong to the
 * ability name overload and never match a card.
 */
#include "collection/model/card_matcher.h"

#include <algorithm>

#include "core/content/attack_card.h"
#include "core/services/logger.h"

namespace qm {
namespace {

bool hasAbility(const Card& card, auto&& test) {
    return std::any_of(card.abilities.begin(), card.abilities.end(),
                       [&](const auto& ability) { return ability && test(*ability); });
}

bool allyTest(const Card& card, std::string_view test) {
    if (card.cardType != CardType::ALLY)
        return false;
    if (test == "Bury")
        return hasAbility(card, [](const Ability& a) { return a.getMainTime() == ExecutionTime::DEAD; });
    if (test == "Consume")
        return hasAbility(card,
                          [](const Ability& a) { return a.getMainTime() == ExecutionTime::CONSUME; });
    if (test == "Shield")
        return hasAbility(card,
                          [](const Ability& a) { return a.templateName == AbilityTemplateName::SHIELD; });
    // Any other test text ends up here, as the high health test, which needs the card to be an
    // AttackCard.
    const auto* fighter = dynamic_cast<const AttackCard*>(&card);
    return fighter && CardMatcher::isHighHealth(fighter->health, fighter->strength);
}

bool patternMatches(const Card& card, std::string_view pattern) {
    // The '!' is cut off first, so "!$Order" becomes kind '$' with rest "Order" and matches cards
    // for which ContainsLore is false.
    bool negate = false;
    if (!pattern.empty() && pattern.front() == '!') {
        negate = true;
        pattern.remove_prefix(1);
    }
    // front() is undefined on an empty view, so an empty pattern gets '\0' and falls to the name
    // comparison.
    const char kind = pattern.empty() ? '\0' : pattern.front();
    const std::string_view rest = pattern.empty() ? pattern : pattern.substr(1);
    switch (kind) {
        case '$':
            return card.ContainsLore(rest) != negate;
        case '&':
            return false;
        case '*':
            // A card without a specification never contains the text, so it passes the negated
            // form.
            return (!card.specification.empty() &&
                    card.specification.find(rest) != std::string::npos) != negate;
        case '~':
            return hasAbility(card, [&](const Ability& a) { return a.name == rest; });
        case '?':
            return allyTest(card, rest);
        default:
            return (card.name == pattern) != negate;
    }
}

}  // namespace

// The lower the health, the larger the lead over strength must be: 8/8 passes, 7/7 fails, 6/3
// passes and 6/4 fails.
bool CardMatcher::isHighHealth(int health, int strength) {
    // Widened first, so that extreme values cannot overflow the subtraction.
    const long long d = static_cast<long long>(health) - strength;
    if (health >= 8)
        return d >= 0;
    if (health == 7)
        return d >= 1;
    if (health == 6)
        return d >= 3;
    if (health == 5)
        return d >= 4;
    return d >= 5;
}

bool CardMatcher::matches(const Card& card) const {
    // Negated patterns are also joined by "or": with "!A" and "!B", a card named A still passes
    // through "!B". An empty list matches nothing.
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const std::string& p) { return patternMatches(card, p); });
}

bool CardMatcher::matches(std::string_view bloodAbilityName) const {
    return std::any_of(patterns.begin(), patterns.end(), [&](const std::string& p) {
        // The size test comes first and rules out an empty pattern before front() is called.
        // "&Fire" matches exactly "Fire", letter case included.
        return p.size() == bloodAbilityName.size() + 1 && p.front() == '&' &&
               std::string_view(p).substr(1) == bloodAbilityName;
    });
}

std::string CardMatcher::name() const {
    if (patterns.empty()) {
        Logger::error("CardMatcher", "{0}", "a matcher without patterns");
        return {};
    }
    // Returned as written, with any '!' or kind prefix still on it.
    return patterns.front();
}

}  // namespace qm
