#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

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

TEST(AISorceries, TheTableBindsEachNameToItsOwnHandler) {
    const auto table = AIPlayer::sorceryTable();
    ASSERT_EQ(table.size(), 107u);
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < table.size(); ++i) {
        names.insert(table[i].name);
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(table[i].handler == table[j].handler)
                << table[i].name << " " << table[j].name;
    }
    EXPECT_EQ(names.size(), table.size());
    EXPECT_EQ(table.front().name, "Acid Spray");
    EXPECT_EQ(table.back().name, "Wish");
    AIBattle battle(Json::object());
    EXPECT_EQ(battle.ai.spellMethods.size(), 107u);
    for (const auto& entry : table)
        EXPECT_TRUE(battle.ai.spellMethods.at(std::string(entry.name)) == entry.handler);
}

TEST(AISorceries, ADefaultValuationAfterAHandlerCostsItsOwnPrice) {
    AIBattle battle(
        Json{{"a", {{"hand", {{"0", {{"card", "spell_bolt"}}}, {"1", {{"card", "spell_bolt"}}}}}}},
             {"b", {{"field", {{"2", {{"card", "ally_ogre"}}}}}}}});
    const SpellPtr first = sorcery(battle, "Burn", 5);
    auto second = std::dynamic_pointer_cast<CardInstanceSpell>(battle.board.slot("aH1")->card);
    fixture::renameCard(*second, "Hex Bolt");
    second->card->mana = 2;
    battle.ai.ScoreSorcery(first);
    EXPECT_EQ(battle.ai.data->cost, 50);
    const AIResult r = battle.ai.ScoreSorcery(second);
    EXPECT_EQ(r.score, 20);
    EXPECT_TRUE(r.hasTarget());
    EXPECT_EQ(battle.ai.data->currentSpell, second);
}

}  // namespace
}  // namespace qm
