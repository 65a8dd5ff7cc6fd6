#pragma once
// One row of a card pack's contents: how many cards of which rarity, with which probability.
#include <string>
#include <vector>

#include "core/content/card.h"

namespace qm {

class DistributionRule {
public:
    // The rarity value that stands for "not yet read from the expression" (it is also ULTRA_RARE).
    static constexpr CardRarity UNREAD_RARITY = CardRarity::ULTRA_RARE;
    static const std::vector<std::string>& expressionSplitParam();

    int quantity = 0;
    std::string expression;  // its last part after "@" names a card rarity
    float probability = 100;
    std::string description;  // a text beginning with "*" marks a hidden row

    bool isVisible() const;
    // The rarity named by the expression's last part (exact case), read on first use; a part
    // that names no rarity is logged and gives UNREAD_RARITY.
    CardRarity getRarity();

    template <class V>
    void fields(V& v) {
        v("quantity", quantity);
        v("expression", expression);
        v("probability", probability);
        v("description", description);
        v("rarity", rarity);
    }

private:
    CardRarity rarity = UNREAD_RARITY;
};

}  // namespace qm
