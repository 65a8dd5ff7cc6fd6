#pragma once
// Board specs shared by the score tests (the JSON boards of rules_fixture.h).
#include <string>

#include "core/content/record_mapping.h"

namespace qm::fixture {

// `n` hand slots from 0 on, each holding a copy of `card` ({"card": id, "set": {...}}).
inline Json handSlots(int n, const Json& card) {
    Json slots = Json::object();
    for (int i = 0; i < n; ++i)
        slots[std::to_string(i)] = card;
    return slots;
}

// One side with `handCards` copies of `card` in hand and `mana` for its champion; with
// `fullField`, allies of `fieldCard` in every field slot of side "a".
inline Json handBoard(const std::string& side, int handCards, const Json& card, int mana,
                      bool fullField, const std::string& fieldCard = "ally_imp") {
    Json spec = {
        {side,
         {{"hand", handSlots(handCards, card)}, {"champion", {{"set", {{"manaCurrent", mana}}}}}}}};
    if (fullField)
        for (int i = 1; i <= 6; ++i)
            spec["a"]["field"][std::to_string(i)] = {{"card", fieldCard}};
    return spec;
}

}  // namespace qm::fixture
