#pragma once
// Test helper: a sorcery of any name made the card being valued, built from the sample sorcery
// (it strikes a card that is not "Loyal") aimed at the given sides.
#include <memory>
#include <string>

#include "battle/opponent/ai_fixture.h"
#include "battle/rules/state/castable_cards.h"
#include "core/content/record_json.h"
#include "core/content/spell.h"

namespace qm::fixture {

inline SpellPtr valueSorcery(AIBattle& b, const std::string& name, int mana, int manaCost,
                             Affiliation aimedAt) {
    auto sample = std::dynamic_pointer_cast<Spell>(JsonCardsManager::getCard("spell_bolt"));
    auto definition = std::make_shared<Spell>(fromJson<Spell>(toJson(*sample)));
    definition->name = name;
    definition->mana = mana;
    definition->abilities.front()->target->affiliation = aimedAt;
    auto card = CardInstanceSpell::BuildNew("cast", *definition);
    card->manaCost = manaCost;
    b.ai.StartEvaluationFresh(card);
    return card;
}

}  // namespace qm::fixture
