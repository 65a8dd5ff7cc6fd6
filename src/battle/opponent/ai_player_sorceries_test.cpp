#include <gtest/gtest.h>

#include <set>
#include <string>

#include "battle/flow/battle_controller.h"
#include "battle/opponent/ai_fixture.h"
#include "battle/opponent/ai_player.h"
#include "battle/rules/state/castable_cards.h"

namespace qm {
namespace {

using fixture::AIBattle;

// The sample sorcery (it strikes an enemy that is not "Loyal") in hand slot 0, renamed and
// printed at another mana.
SpellPtr sorcery(AIBattle& battle, const std::string& name, int mana) {
    auto spell = std::dynamic_pointer_cast<CardInstanceSpell>(battle.board.slot("aH0")->card);
    fixture::renameCard(*spell, name);
    spell->card->mana = mana;
    return spell;
}

TEST(AISorceries, ANameWithoutARuleCostsItsPriceAtARandomLegalTarget) {
    AIBattle battle(Json{{"a", {{"hand", {{"0", {{"card", "spell_bolt"}}}}}}},
                         {"b", {{"field", {{"2", {{"card", "ally_ogre"}}}}}}}});
    // Names match exactly: these two have no rule.
    for (const char* name : {"Charge", "cull the weak"}) {
        SCOPED_TRACE(name);
        const SpellPtr spell = sorcery(battle, name, 3);
        std::set<CardSlotPtr> aimedAt;
        for (int i = 0; i < 48; ++i) {
            const AIResult r = battle.ai.ScoreSorcery(spell);
            EXPECT_EQ(r.score, 30);
            EXPECT_EQ(r.cardToPlay, nullptr);
            aimedAt.insert(r.targetSlot);
        }
        EXPECT_EQ(aimedAt,
                  (std::set<CardSlotPtr>{battle.board.slot("bF0"), battle.board.slot("bF2")}));
        EXPECT_EQ(battle.ai.data->currentSpell, spell);
    }
    EXPECT_EQ(battle.controller.rng->getIntsCount(), 0);
}

TEST(AISorceries, ANameWithoutARuleAndWithoutTargetIsNotCast) {
    AIBattle battle(Json{{"a", {{"hand", {{"0", {{"card", "spell_bolt"}}}}}}},
                         {"b", {{"champion", {{"set", {{"specification", "Loyal"}}}}}}}});
    const AIResult r = battle.ai.ScoreSorcery(sorcery(battle, "Charge", 3));
    EXPECT_EQ(r.score, 0);
    EXPECT_FALSE(r.hasTarget());
}

}  // namespace
}  // namespace qm
