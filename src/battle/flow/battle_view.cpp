#include "battle/flow/battle_view.h"

#include <algorithm>

#include "battle/rules/state/card_instance.h"

namespace qm {

bool HeadlessBattleScreen::hasCardView(const std::string& id) const {
    return std::find(missingCardViews.begin(), missingCardViews.end(), id) ==
           missingCardViews.end();
}

void HeadlessBattleScreen::refreshCardStatus(const CardInstance& card) {
    refreshedCards.push_back(card.id);
}

}  // namespace qm
