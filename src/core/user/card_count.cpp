/*
 * Renders a card count as text and orders cards by id.
 */
#include "core/user/card_count.h"

#include "core/services/format.h"

namespace qm {

std::string CardCount::ToString() const {
    const auto definition = card();
    return formatText("Card id:{0} name:{1} amount:{2}", id,
                      definition ? definition->name : std::string(), amount);
}

// A null card compares as an empty id and so sorts first; the comparison is textual, so "10"
// precedes "9".
void CardCount::sortById(std::vector<std::shared_ptr<Card>>& cards) {
    std::stable_sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) {
        const std::string& x = a ? a->idString : std::string();
        const std::string& y = b ? b->idString : std::string();
        return x < y;
    });
}

}  // namespace qm
