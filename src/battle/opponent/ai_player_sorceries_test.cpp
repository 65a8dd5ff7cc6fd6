/*
 * Checks how the computer player prices sorceries, from the name lookup to the move it finally
 * plays. A name found in the handler table is valued by its own handler; for other names the tests
 * expect ten points per printed mana at a random legal target, and a score of 0 when nothing can
 * be targeted. Valuing a card writes the evaluation data in battle.ai.data, so several tests look
 * there afterwards to see that it belongs to the card valued last. The final test follows one
 * sorcery from its valuation through the chosen move to the health it takes off the board.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "battle/flow/battle_controller.h"
#include "battle/opponent/ai_fixture.h"
#include "battle/opponent/ai_player.h"
#include "battle/opponent/ai_sorcery_case.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"

namespace qm {
namespace {

using fixture::AIBattle;

// The sample sorcery (it strikes an enemy that is not "Loyal") in hand slot 0, renamed and
// printed at another mana.
SpellPtr sorcery(AIBattle& battle, const std::string& name, int mana) {
    // The battle must be set up with a spell in aH0, as the pointer is used at once.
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
        // Two slots are legal here, so 48 draws make it very unlikely that an even choice misses
        // one of them.
        for (int i = 0; i < 48; ++i) {
            const AIResult r = battle.ai.ScoreSorcery(spell);
            EXPECT_EQ(r.score, 30);
            EXPECT_EQ(r.cardToPlay, nullptr);
            aimedAt.insert(r.targetSlot);
        }
        // Exact equality shows both that each legal slot comes up and that no other slot, nor a
        // null one, does.
        EXPECT_EQ(aimedAt,
                  (std::set<CardSlotPtr>{battle.board.slot("bF0"), battle.board.slot("bF2")}));
        EXPECT_EQ(battle.ai.data->currentSpell, spell);
    }
    // Picking random targets must not take integers from the battle's own generator.
    EXPECT_EQ(battle.controller.rng->getIntsCount(), 0);
}

TEST(AISorceries, ANameWithoutARuleAndWithoutTargetIsNotCast) {
    AIBattle battle(Json{{"a", {{"hand", {{"0", {{"card", "spell_bolt"}}}}}}},
                         {"b", {{"champion", {{"set", {{"specification", "Loyal"}}}}}}}});
    // The price alone would be 30, but the only enemy on the board is a Loyal champion, which this
    // sorcery may not strike.
    const AIResult r = battle.ai.ScoreSorcery(sorcery(battle, "Charge", 3));
    EXPECT_EQ(r.score, 0);
    EXPECT_FALSE(r.hasTarget());
}

TEST(AISorceries, TheTableBindsEachNameToItsOwnHandler) {
    const auto table = AIPlayer::sorceryTable();
    // Fatal on failure, since front() and back() below need a table that is not empty.
    ASSERT_EQ(table.size(), 107u);
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < table.size(); ++i) {
        names.insert(table[i].name);
        // Pointers to member functions can be compared for equality but have no order, so they are
        // checked pair by pair instead of through a set like the names.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(table[i].handler == table[j].handler)
                << table[i].name << " " << table[j].name;
    }
    EXPECT_EQ(names.size(), table.size());
    EXPECT_EQ(table.front().name, "Acid Spray");
    EXPECT_EQ(table.back().name, "Wish");
    AIBattle battle(Json::object());
    EXPECT_EQ(battle.ai.spellMethods.size(), 107u);
    // at() throws for a name the map lacks, so a missing entry fails the test as well.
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
    // Leaves a cost of 50 behind, which the next valuation has to replace: 2 mana must give 20.
    battle.ai.ScoreSorcery(first);
    EXPECT_EQ(battle.ai.data->cost, 50);
    const AIResult r = battle.ai.ScoreSorcery(second);
    EXPECT_EQ(r.score, 20);
    EXPECT_TRUE(r.hasTarget());
    EXPECT_EQ(battle.ai.data->currentSpell, second);
}

TEST(AISorceries, TheCastGoesWhereTheValuationAimedOrWithoutASlotWhenTheSorceryAims) {
    for (const bool aimsItself : {false, true}) {
        SCOPED_TRACE(aimsItself ? "aims by itself" : "aimed by the computer");
        AIBattle battle(Json{{"a", {{"champion", {{"set", {{"manaCurrent", 5}}}}}}},
                             {"b", {{"field", {{"2", {{"card", "ally_ogre"}}}}}}}});
        // A sorcery with a rule of its own that strikes an enemy ally, never the champion (whose
        // slot comes first among the legal targets), cast at once.
        const SpellPtr spell = fixture::valueSorcery(battle, "Dusk Bolt", 2, 2, Affiliation::ENEMY);
        auto* definition = dynamic_cast<CastableCard*>(spell->card.get());
        ASSERT_NE(definition, nullptr);
        definition->autoTarget = aimsItself;
        definition->abilities.front()->executionTime = ExecutionTime::IMMEDIATE;
        battle.board.battle->AddCardToSlot(spell,
                                           battle.board.battle->getHandSlotType(battle.board.a), 0);

        const GameMessagePtr move = battle.ai.getNextMove();
        ASSERT_NE(move, nullptr);
        ASSERT_EQ(move->messageType, GameMessageType::CAST_SORCERY_SPELL);
        EXPECT_EQ(move->cardInstance, spell);
        // Valued once more to learn the aim, since the move carries no slot when the sorcery aims
        // itself.
        const CardSlotPtr aimedAt = battle.ai.ScoreSorcery(spell).targetSlot;
        ASSERT_EQ(aimedAt, battle.board.slot("bF2"));
        EXPECT_EQ(move->slot, aimsItself ? nullptr : aimedAt);

        // Played for real: the bolt hits an enemy, the one the computer aimed at unless the
        // sorcery chooses for itself.
        const auto health = [](const CardSlotPtr& slot) {
            // Shield counts together with health, so absorbed damage still shows; a slot emptied
            // by a kill reads as 0.
            const auto* card = dynamic_cast<const CardInstanceAttack*>(slot->card.get());
            return card ? card->healthCurrent + card->absorbCurrent : 0;
        };
        const CardSlotPtr enemies[] = {battle.board.slot("bF0"), battle.board.slot("bF2")};
        std::int32_t enemyBefore = 0;
        for (const CardSlotPtr& slot : enemies)
            enemyBefore += health(slot);
        const std::int32_t aimedBefore = health(aimedAt);
        battle.controller.SetBattleState(BattleState::STATE_PLAY_TURN);
        battle.host->startTask(battle.ai.PlayTurn());
        ASSERT_TRUE(battle.playQueue());
        std::int32_t enemyAfter = 0;
        for (const CardSlotPtr& slot : enemies)
            enemyAfter += health(slot);
        EXPECT_LT(enemyAfter, enemyBefore);
        // The whole enemy loss has to fall on the aimed slot, so a hit on the champion instead
        // would show here.
        if (!aimsItself) {
            EXPECT_EQ(aimedBefore - health(aimedAt), enemyBefore - enemyAfter);
        }
    }
}

}  // namespace
}  // namespace qm
