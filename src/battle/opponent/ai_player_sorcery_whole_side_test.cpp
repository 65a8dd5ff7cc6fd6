/*
 * Checks the valuations that concern the whole own side or the own champion. board lays out the
 * cards, valueHandSorcery puts the first hand card under evaluation, and the tests then call a
 * handler directly, so the bolt stands in for whichever sorcery is meant. Each test edits the
 * models only after that evaluation has started. Many expected scores are built from the AI's own
 * helper scores, so they test how a handler combines its terms and not the size of each term.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/opponent/ai_fixture.h"
#include "battle/rules/state/castable_cards.h"
#include "core/content/spell.h"

namespace qm {
namespace {

using fixture::AIBattle;

// Side a: ogres in field slots 1 to `allies`, `handCards` bolts in hand from slot 0 on.
Json board(int allies, int handCards) {
    // Side b always has one ogre in slot 3, the only enemy ally on these boards. A test that calls
    // valueHandSorcery needs at least one hand card.
    Json spec = {{"b", {{"field", {{"3", {{"card", "ally_ogre"}}}}}}}};
    for (int i = 1; i <= allies; ++i)
        spec["a"]["field"][std::to_string(i)] = {{"card", "ally_ogre"}};
    for (int i = 0; i < handCards; ++i)
        spec["a"]["hand"][std::to_string(i)] = {{"card", "spell_bolt"}};
    return spec;
}

// The bolt in hand slot 0, aimed at the own side and printed at `mana`, is being valued.
void valueHandSorcery(AIBattle& battle, int mana) {
    // Hand slot 0 has to hold a spell, as the cast result is used unchecked.
    auto spell = std::dynamic_pointer_cast<CardInstanceSpell>(battle.board.slot("aH0")->card);
    // The definition is cloned before it is changed, so the new mana and target stay with this one
    // card.
    spell->card = spell->card->cloneForBattle();
    spell->card->mana = mana;
    // With the own side as its target the spell can aim at the own champion, which is why the
    // tests expect slot aF0 from GetAnyValidTarget.
    dynamic_cast<Spell&>(*spell->card).abilities.front()->target->affiliation =
        Affiliation::FRIENDLY;
    // Comes last so that the evaluation starts from the changed mana and affiliation.
    battle.ai.StartEvaluationFresh(spell);
}

// Models for the own allies in slots 1 to `allies` that gain from strength and health.
std::vector<AIAttacker*> ownModels(AIBattle& battle, int allies) {
    // Each ally gets its own figures: slot 1 has health 4 and value 40, slot 2 has 5 and 80. The
    // pointers lead into the battle's models, so edits through them reach the handlers, and they
    // must not outlive the battle.
    std::vector<AIAttacker*> models;
    for (int i = 1; i <= allies; ++i) {
        AIAttacker& m = battle.model("aF" + std::to_string(i));
        m.useful = m.usefulNow = m.usefulAttacker = m.reflect = true;
        m.scratchHealth = 3 + i;
        m.valueCurrent = m.value = 40 * i;
        models.push_back(&m);
    }
    return models;
}

// Six cards leave two free slots: 7 * 2 + 8 * 3 - 7 = 31. Four cards leave one slot more than
// needed, for 15 * 3 = 45. Five leave exactly three, which still falls under the lower formula and
// gives 38.
TEST(WholeSideSorceries, DecomposedSpiritCountsWhatTheHandCanTakeBack) {
    struct Case {
        int handCards;  // the hand has 8 slots
        int expected;   // beyond the casting-order penalty
    };
    // Three allies come back; one more cannot be moved.
    for (const Case c : {Case{6, 14 + 24 - 7}, Case{4, 45}, Case{5, 21 + 24 - 7}}) {
        SCOPED_TRACE(c.handCards);
        AIBattle battle(board(4, c.handCards));
        valueHandSorcery(battle, 3);
        // Index 3 is the ally in slot 4; pinning it leaves three that can return.
        ownModels(battle, 4)[3]->protectPermanently = true;
        // Read on the same state as the handler, so the comparison isolates the part that depends
        // on allies and hand.
        const std::int32_t p = battle.ai.PlayMinionsFirstPenalty(nullptr);
        const AIResult r = battle.ai.DecomposedSpirit();
        EXPECT_EQ(r.score, p + c.expected);
        EXPECT_EQ(r.targetSlot, battle.board.slot("aF0"));
    }
}

TEST(WholeSideSorceries, TauricFrenzyGrowsWithTheOtherCardsInHand) {
    struct Case {
        int allies, handCards;  // the hand includes the sorcery itself
        int perAlly;            // points of strength and health each ally is valued at
        int multiplier;         // how many times the sum counts
    };
    // One card means just the sorcery itself, hence no cast. Three and five cards both count as
    // two others because of the cap. A lone ally then gets 6/6 once, while two allies get 3/3
    // counted twice.
    const Case cases[] = {{1, 1, 0, 0}, {1, 2, 3, 1}, {1, 3, 6, 1}, {1, 5, 6, 1}, {2, 3, 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.allies) + " allies, " + std::to_string(c.handCards));
        AIBattle battle(board(c.allies, c.handCards));
        valueHandSorcery(battle, 3);
        std::int64_t sum = 0;
        for (AIAttacker* m : ownModels(battle, c.allies))
            sum += battle.ai.GainPowerHealthScore(m->cardInstance, c.perAlly, c.perAlly);
        const AIResult r = battle.ai.TauricFrenzy();
        if (c.multiplier == 0) {
            EXPECT_FALSE(r.hasTarget());
            continue;
        }
        ASSERT_GT(sum, 0);
        // Multiplies before dividing, as the handler does, so both round alike.
        EXPECT_EQ(r.score, c.multiplier * sum / c.allies);
        EXPECT_EQ(r.targetSlot, battle.board.slot("aF0"));
    }
}

// Ten points over three allies make 3 each; the remaining point is not handed out.
TEST(WholeSideSorceries, DivineInterventionSharesTenPointsAmongTheAllies) {
    AIBattle battle(board(3, 1));
    valueHandSorcery(battle, 4);
    std::int64_t expected = 0;
    for (AIAttacker* m : ownModels(battle, 3))
        expected += battle.ai.GainPowerScore(*m, 3) + battle.ai.GainHealthScore(m->cardInstance, 3);
    ASSERT_GT(expected, 0);
    EXPECT_EQ(battle.ai.DivineIntervention().score, expected);
}

TEST(WholeSideSorceries, CamouflageAndSanctuaryHideAnExposedChampion) {
    AIBattle battle(board(1, 1));
    valueHandSorcery(battle, 2);
    AIAttacker& champion = battle.model("aF0");
    AIAttacker& enemy = battle.model("bF3");
    enemy.attacker = enemy.reachesChampion = true;
    // Without strength the enemy champion adds no 12 of its own, so the ogre in bF3 is the only
    // attacker counted.
    battle.board.b->champion()->strengthCurrent = 0;
    battle.board.a->champion()->healthCurrent = 5;  // of 30: below a quarter
    AIResult r = battle.ai.Camouflage();
    EXPECT_EQ(r.score, 12 + 20);
    EXPECT_EQ(r.targetSlot, battle.board.slot("aF0"));
    EXPECT_EQ(battle.ai.Sanctuary().score, 12 + 20 + 10);

    // The guard removes the 12 for the attacker and leaves the 20 for low health.
    ownModels(battle, 1)[0]->guard = true;  // the attacker is held back
    EXPECT_EQ(battle.ai.Camouflage().score, 20);
    // Full health takes away the last reason, so the score is 0 and the sorcery is not cast.
    battle.board.a->champion()->healthCurrent = 30;
    EXPECT_FALSE(battle.ai.Camouflage().hasTarget());

    // Health is lowered again so that a reason to hide exists and the refusal can only come from
    // evade.
    battle.board.a->champion()->healthCurrent = 5;
    champion.evade = true;
    EXPECT_FALSE(battle.ai.Camouflage().hasTarget());
    EXPECT_FALSE(battle.ai.Sanctuary().hasTarget());
}

TEST(WholeSideSorceries, ChampionSorceries) {
    AIBattle battle(board(0, 1));
    valueHandSorcery(battle, 2);
    auto champion = battle.board.a->champion();
    AIAttacker& model = battle.model("aF0");
    // Health of 1 would earn the bonus for danger, so the refusals show that missing strength
    // takes precedence.
    champion->strengthCurrent = 0;
    champion->healthCurrent = 1;
    EXPECT_FALSE(battle.ai.BrawlersShield().hasTarget());
    EXPECT_FALSE(battle.ai.SoulFury().hasTarget());
    champion->strengthCurrent = 3;
    // Two mana count 20, and the champion at 1 health adds 10; at full health only the 20 remain.
    EXPECT_EQ(battle.ai.BrawlersShield().score, 30);
    champion->healthCurrent = champion->maxHealth;
    const AIResult shield = battle.ai.BrawlersShield();
    EXPECT_EQ(shield.score, 20);
    EXPECT_EQ(shield.targetSlot, battle.board.slot("aF0"));

    // Returned on the champion whatever its worth; the move choice decides.
    const AIResult conditioning = battle.ai.Conditioning();
    EXPECT_EQ(conditioning.score, battle.ai.GainPowerScore(model, 1));
    EXPECT_EQ(conditioning.targetSlot, battle.board.slot("aF0"));
}

TEST(WholeSideSorceries, CountedAllies) {
    AIBattle battle(board(3, 1));
    valueHandSorcery(battle, 2);
    auto models = ownModels(battle, 3);
    // The two flags sit on different allies, so each sorcery loses exactly one: Spell Shield the
    // veiled one, Mustering Grounds the one with dispel.
    models[0]->veil = true;
    models[1]->dispel = true;
    const std::int32_t p = battle.ai.PlayMinionsFirstPenalty(nullptr);
    EXPECT_EQ(battle.ai.SpellShield().score, p + 3 * 2);
    EXPECT_EQ(battle.ai.MusteringGrounds().score, 10 * 2);
    // Now every ally is ruled out for both sorceries.
    for (AIAttacker* m : models)
        m->veil = m->protectPermanently = true;
    EXPECT_FALSE(battle.ai.SpellShield().hasTarget());
    EXPECT_FALSE(battle.ai.MusteringGrounds().hasTarget());
}

TEST(WholeSideSorceries, DesperateChargeCostsEveryAllyAllButOnePointOfHealth) {
    AIBattle battle(board(2, 1));
    valueHandSorcery(battle, 2);
    auto models = ownModels(battle, 2);
    // At 1 health each ally is scored for 0 damage, so the first expectation sees the gain without
    // a loss.
    for (const char* id : {"aF1", "aF2"})
        battle.board.card<CardInstanceAttack>(id).healthCurrent = 1;
    // A function and not a stored number, so the gain is worked out again after health and model
    // have changed.
    const auto gain = [&battle] {
        return battle.ai.PlayMinionsFirstPenalty(nullptr) +
               battle.ai.AlliesGainPowerScore(battle.board.a, 4, {}, true);
    };
    ASSERT_GT(gain(), 0);
    EXPECT_EQ(battle.ai.DesperateCharge().score, gain());
    battle.board.card<CardInstanceAttack>("aF2").healthCurrent = 5;
    // Gives the hurt ally a worth, so that losing 4 of its 5 health costs something.
    models[1]->valueUtility = 30;
    const std::int32_t loss = battle.ai.DamageMinionScore(*models[1], 4, true);
    ASSERT_GT(loss, 0);
    // The handler returns no target for a total of 0 or less, so the subtraction can only be
    // checked while the gain is larger.
    ASSERT_GT(gain(), loss);
    EXPECT_EQ(battle.ai.DesperateCharge().score, gain() - loss);
}

TEST(WholeSideSorceries, NothingToGainWithoutOwnAllies) {
    // Three cards in hand give Tauric Frenzy two others to count, so its refusal comes from the
    // missing allies and not from the hand.
    AIBattle battle(board(0, 3));
    valueHandSorcery(battle, 2);
    // Several handlers add this term to their score; at 0 it cannot blur the result.
    ASSERT_EQ(battle.ai.PlayMinionsFirstPenalty(nullptr), 0);
    for (const auto handler :
         {&AIPlayer::Charge, &AIPlayer::CoverOfFog, &AIPlayer::DecomposedSpirit,
          &AIPlayer::DesperateCharge, &AIPlayer::DivineIntervention, &AIPlayer::InspireToArms,
          &AIPlayer::MusteringGrounds, &AIPlayer::PhalanxFormation, &AIPlayer::SpellShield,
          &AIPlayer::TauricFrenzy})
        EXPECT_FALSE((battle.ai.*handler)().hasTarget());
}

TEST(WholeSideSorceries, SanctuaryCountsAlliesThatBlast) {
    AIBattle battle(board(3, 1));
    valueHandSorcery(battle, 2);
    ownModels(battle, 3);
    AIAttacker& enemy = battle.model("bF3");
    enemy.attacker = enemy.reachesChampion = true;
    // Taken before the abilities are added, as the base that Sanctuary builds on.
    const std::int32_t hidden = battle.ai.Camouflage().score;
    ASSERT_GT(hidden, 0);
    const Json blast = Json::parse(R"({"name": "Blast", "templateName": "DAMAGE",
        "executionTime": "BEGIN_TURN", "duration": 1, "costFrom": 1, "costTo": 1,
        "target": {"objects": ["ALLY"], "affiliation": "ENEMY", "targetArea": "SINGLE"}})");
    // Two of the three allies get the ability, so counting all allies would give 15 and not the
    // expected 10.
    for (const char* id : {"aF1", "aF3"})
        fixture::makeAbility(battle.board, blast, id);
    // A sorcery in hand with that ability does not count.
    fixture::makeAbility(battle.board, blast, "aH0");
    EXPECT_EQ(battle.ai.Sanctuary().score, hidden + 10 + 2 * 5);
}

}  // namespace
}  // namespace qm
