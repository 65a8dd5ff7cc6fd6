/*
 * Builds a card choice from the ability that asks for it and keeps its target slots in order.
 */
#include "battle/rules/state/select_card_resolver.h"

#include <utility>

#include "battle/rules/state/ability_instance.h"

namespace qm {

SelectCardResolver::SelectCardResolver(CardSlotPtr source, const CardSlotPtr& target,
                                       SelectCardResolverType resolverType,
                                       const AbilityInstance& ability)
    : type(resolverType), effectOwnerId(ability.ownerId), sourceSlot(std::move(source)) {
    if (ability.ability) {
        abilityName = ability.ability->name;
        templateName = ability.ability->templateName;
    }
    addTarget(target);
}

// A null slot goes to the back even when sourceSlot is null too; the constructor sets sourceSlot
// before calling this.
void SelectCardResolver::addTarget(const CardSlotPtr& slot) {
    if (slot && slot == sourceSlot)
        targetSlots.insert(targetSlots.begin(), slot);
    else
        targetSlots.push_back(slot);
}

}  // namespace qm
