#pragma once
// Tests of the board analysis: an AIBattle whose cards get abilities by hand, whose board model is
// read back by slot id.
#include <string>

#include "battle/opponent/ai_fixture.h"
#include "battle/opponent/ai_model_fixture.h"
#include "battle/rules/state/castable_cards.h"

namespace qm::fixture {

// The sample champion's active blood ability (it strikes an enemy that is not "Loyal") under
// another name and price.
inline EquipmentPtr bloodAbility(AIBattle& battle, const std::string& name, int bloodCost) {
    const auto& sample = battle.board.a->champion()->equipmentInstances.at(0)->equipment;
    auto definition = std::static_pointer_cast<Equipment>(sample->cloneForBattle());
    definition->name = name;
    auto instance = std::make_shared<EquipmentInstance>(*definition, "e-" + name);
    instance->bloodCost = bloodCost;
    return instance;
}

struct AnalysisBattle : AIBattle {
    // Field cards without a rarity become common.
    explicit AnalysisBattle(const Json& spec) : AIBattle(spec) {
        unlockAllBloodAbilities();
        for (GameUser* side : {board.a, board.b})
            for (const CardSlotPtr& slot : side->slots)
                if (slot && slot->card && slot->card->card && slot->card->card->rarity.empty())
                    slot->card->card->rarity = "COMMON";
    }

    // An ability (name, template, execution time, amount) on the card in `slotId`; put there by
    // the card in `from` (so attached) when given.
    AbilityInstancePtr give(const std::string& slotId, const std::string& name,
                            const std::string& templateName, const std::string& time = "CREATE",
                            int amount = 1, const std::string& from = "") {
        const Json spec = {{"name", name},          {"templateName", templateName},
                           {"executionTime", time}, {"costFrom", amount},
                           {"costTo", amount},      {"duration", 1}};
        auto instance = makeAbility(board, spec, from.empty() ? slotId : from, false);
        instance->attached = !from.empty();
        board.slot(slotId)->card->AddAttachedAbility(instance);
        return instance;
    }
    // Makes the card in `slotId` corrupted for good by the card in `from`.
    void corrupt(const std::string& slotId, const std::string& from) {
        board.card<CardInstanceAttack>(slotId).corrupted = true;
        auto a = give(slotId, "Corrupt", "CORRUPT", "CREATE", 1, from);
        a->ability->duration = 99;
    }
    AIAttacker& entry(const std::string& slotId) {
        AIAttacker* m = ai.ModelOf(board.slot(slotId)->card.get());
        if (!m)
            throw std::invalid_argument("fixture: no board model in " + slotId);
        return *m;
    }
    CardInstanceChampion& champion(const std::string& side) const {
        return *board.side(side)->champion();
    }
};

}  // namespace qm::fixture
