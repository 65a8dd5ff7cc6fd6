#pragma once
// A side's pending choice among revealed cards: what the chosen card is for, which ability
// revealed the cards and where the chosen card is to be used.
#include <string>
#include <vector>

#include "battle/rules/state/card_slot.h"
#include "core/content/ability.h"
#include "core/content/json_enum.h"

namespace qm {

class AbilityInstance;

QM_ENUM(SelectCardResolverType, DRAW = 0, PLAY = 1)

class SelectCardResolver {
  public:
    SelectCardResolver() = default;
    SelectCardResolver(CardSlotPtr source, const CardSlotPtr& target,
                       SelectCardResolverType resolverType, const AbilityInstance& ability);
    virtual ~SelectCardResolver() = default;

    SelectCardResolverType type = SelectCardResolverType::DRAW;
    std::string effectOwnerId;
    std::string abilityName;
    AbilityTemplateName templateName = AbilityTemplateName::DAMAGE;
    CardSlotPtr sourceSlot;
    // The source slot, when it is a target, stands first.
    std::vector<CardSlotPtr> targetSlots;

    void addTarget(const CardSlotPtr& slot);

    template <class V>
    void fields(V& v) {
        v("type", type);
        v("effectOwnerId", effectOwnerId);
        v("abilityName", abilityName);
        v("templateName", templateName);
        v("sourceSlot", sourceSlot);
        v("targetSlots", targetSlots);
    }
};

}  // namespace qm
