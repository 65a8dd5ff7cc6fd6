#pragma once
// Blood-ability handler tests: the sample champion's blood ability under another name and price,
// valued through the blood-ability table in the pass its name belongs to.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "battle/opponent/ai_fixture.h"
#include "core/content/equipment.h"

namespace qm::fixture {

// The sample strike, free of its target conditions, aimed at either side's units (`anySide`)
// or at the enemy's only.
inline EquipmentPtr namedBloodAbility(AIBattle& battle, const std::string& name, int bloodCost,
                                      bool anySide = true) {
    const auto& sample = battle.board.a->champion()->equipmentInstances.at(0)->equipment;
    auto definition = std::static_pointer_cast<Equipment>(sample->cloneForBattle());
    definition->name = name;
    auto& ability = definition->abilities.front();
    ability = std::make_shared<Ability>(*ability);
    ability->target = std::make_shared<Target>(*ability->target);
    ability->target->conditions.clear();
    ability->target->affiliation = anySide ? Affiliation::ANY : Affiliation::ENEMY;
    auto instance = std::make_shared<EquipmentInstance>(*definition, "e-" + name);
    instance->bloodCost = bloodCost;
    return instance;
}

// The net valuation of the blood ability, price subtracted, in the pass it is valued in.
inline AIResult valueBloodAbility(AIBattle& battle, const std::string& name, int bloodCost,
                                  bool anySide = true) {
    return battle.ai.ScoreEquipment(namedBloodAbility(battle, name, bloodCost, anySide),
                                    battle.ai.IsEquipmentDeferred(name));
}

// A move worth `net` at `slot`, or none at all (no target) without `net`.
inline void expectNet(const AIResult& r, std::optional<int> net, const CardSlotPtr& slot) {
    if (!net) {
        EXPECT_FALSE(r.hasTarget());
        return;
    }
    EXPECT_EQ(r.score, *net);
    EXPECT_EQ(r.targetSlot, slot);
}

}  // namespace qm::fixture
