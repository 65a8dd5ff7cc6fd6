#pragma once
// A group of cards for the deck generator's tables: the matcher matches a card when any one of
// its patterns does. Patterns, by their first character (after a leading "!", which negates a
// name, "$" or "*" test):
//   "$Realm"  the card belongs to that realm        "*Text"  its type line contains the text
//   "~Name"   one of its abilities has that name    "&Name"  a blood ability, never a card
//   "?Bury", "?Consume", "?Shield", "?<other>"      ally tests (dies, consumes, shields, sturdy)
//   anything else: the card's name.
// Names are compared exactly, case included. Immutable.
#include <string>
#include <string_view>
#include <vector>

#include "core/content/json_enum.h"

namespace qm {

class Card;

class CardMatcher {
  public:
    QM_NESTED_ENUM(Type, AVERSION = 0, AFFINITY = 1, AFFINITY_BONUS_ONLY = 2)

    CardMatcher(Type myCardMatcher, std::vector<std::string> myPatterns)
        : affinityType(myCardMatcher), patterns(std::move(myPatterns)) {}

    Type affinityType;
    std::vector<std::string> patterns;

    bool matches(const Card& card) const;
    // A blood ability: some pattern is "&" followed by exactly that name.
    bool matches(std::string_view bloodAbilityName) const;
    // The first pattern; empty (and logged) for a matcher without patterns.
    std::string name() const;

    // The sturdy-ally rule of "?" tests other than Bury, Consume and Shield.
    static bool isHighHealth(int health, int strength);
};

}  // namespace qm
