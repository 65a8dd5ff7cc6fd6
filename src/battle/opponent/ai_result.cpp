/*
 * Prices the card being valued and blocks nested valuations of it. Each constructor fills one
 * pointer of the record and derives the cost from it; currentCard and ToString then read whichever
 * pointer is set. ExecuteFunction keeps a list of card ids per function name while the handlers
 * run, so a nested call with the same pair ends at once.
 */
#include "battle/opponent/ai_result.h"

#include <algorithm>

#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"

namespace qm {

namespace {

std::int32_t printedManaValue(const CardInstance* card) {
    return card && card->card ? card->card->mana * AIEvaluationData::MANA_VALUE : 0;
}

}  // namespace

// The cost reads the member, because the parameter has already been moved from. This relies on
// cost being declared after the pointers. A blood cost of 3 gives 39.
AIEvaluationData::AIEvaluationData(std::shared_ptr<EquipmentInstance> bloodAbility)
    : currentEquipment(std::move(bloodAbility)),
      cost(currentEquipment ? currentEquipment->bloodCost * BLOOD_VALUE : 0) {}

AIEvaluationData::AIEvaluationData(std::shared_ptr<CardInstanceSpell> sorcery)
    : currentSpell(std::move(sorcery)), cost(printedManaValue(currentSpell.get())) {}

AIEvaluationData::AIEvaluationData(std::shared_ptr<CardInstanceAlly> ally)
    : currentAlly(std::move(ally)), cost(printedManaValue(currentAlly.get())) {}

CardInstancePtr AIEvaluationData::currentCard() const {
    if (currentAlly)
        return currentAlly;
    if (currentSpell)
        return currentSpell;
    return currentEquipment;
}

std::string AIEvaluationData::ToString() const {
    const CardInstancePtr card = currentCard();
    return card ? card->ToString() : "Unknown move";
}

std::int32_t AIStackManager::ExecuteFunction(const std::string& functionName,
                                             const std::string& cardId,
                                             const std::function<std::int32_t()>& handler) {
    {
        const auto& ids = cardStacks[functionName];
        if (std::find(ids.begin(), ids.end(), cardId) != ids.end())
            return 0;
    }
    // The id must be listed before the handler runs, as the handler may come back with the same
    // pair.
    cardStacks[functionName].push_back(cardId);
    const std::int32_t result = handler ? handler() : 0;
    // The handler may have added other functions' lists: look the list up again.
    auto& ids = cardStacks[functionName];
    if (auto it = std::find(ids.begin(), ids.end(), cardId); it != ids.end())
        ids.erase(it);
    return result;
}

}  // namespace qm
