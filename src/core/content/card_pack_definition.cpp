/*
 * Decides whether the user can buy a pack now and prepares its rarity rows for display. The rows
 * are sorted on the first request and kept, so later requests return the same list.
 */
#include "core/content/card_pack_definition.h"

#include <algorithm>

#include "core/content/record_json.h"
#include "core/user/user.h"

namespace qm {

QM_RECORD_DEFINE(CardPackDefinition)

bool CardPackDefinition::isAvailable() const {
    // Both ends count: with levels 5 to 10, users at 5 and at 10 can buy.
    return buyable && fromLevel <= User::currentUserLevel && User::currentUserLevel <= toLevel;
}

const std::vector<std::shared_ptr<DistributionRule>>&
CardPackDefinition::sortAndFilterDistributionRules() {
    if (sortedRulesReady)
        return sortedRules;
    sortedRulesReady = true;
    std::vector<int> stars;
    for (const auto& rule : distributionRules) {
        if (!rule || !rule->isVisible())
            continue;
        const int count = Card::rarityToStarsAmount(rule->getRarity());
        // Before the first row with more stars: equal stars keep their content order.
        const auto at = std::upper_bound(stars.begin(), stars.end(), count);
        // Taken before the insert, which invalidates the iterator. With stars {1, 3}, another 3
        // gets index 2.
        const auto index = at - stars.begin();
        stars.insert(at, count);
        sortedRules.insert(sortedRules.begin() + index, rule);
    }
    return sortedRules;
}

const std::string& CardPackDefinition::getGodpackImage() {
    static const std::string image = "Packs_god.png";
    return image;
}

QM_RECORD_LIST_DEFINE(CardPackDefinition);

}  // namespace qm
