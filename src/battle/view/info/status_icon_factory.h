#pragma once
// The status icons of a card in play, from its state alone: one icon per trigger moment that
// its attached abilities share, one per special ability (every upkeep ability its own), and a
// vast icon last. Pure and stateless; runs on every status update of every card on the board,
// so a call allocates only its result (the icon of each trigger moment is found in a fixed table,
// not a heap map). A null card logs an error and gives an empty list.
#include <vector>

#include "battle/flow/view/battle_effects_view.h"

namespace qm {

class AbilityInstance;
class CardInstanceAttack;

class StatusIconFactory {
  public:
    static std::vector<StatusIcon> GetIconsForCard(const CardInstanceAttack* card);

    static ExecutionTime getIconExecutionTime(const AbilityInstance& ability,
                                              const CardInstanceAttack& card);
    static bool shouldShowIconForExecutionTime(const CardInstanceAttack& card,
                                               const AbilityInstance& ability,
                                               ExecutionTime effectTime);
    static bool shouldShowIconForAbility(const CardInstanceAttack& card,
                                         const AbilityInstance& ability);
    static bool showSeparateIconsForEachAbility(const AbilityInstance& ability);
    static void setupIconChildren(StatusIcon& icon, const AbilityInstance& ability);
    // The lower-case template name, "_large" for a large card.
    static std::string getStatusIconImageName(AbilityTemplateName templateName, bool isLargeCard);
};

}  // namespace qm
