/*
 * Runs the ally queries on small battles built from JSON, in which side a is the one whose turn it
 * is. The fixture sets up the board and gives the cards on the field their models; a test then
 * edits cards or models in place and asks the AI again. Those edits are live and stay for the rest
 * of the test, so later expectations build on earlier ones and their order matters. Tables of
 * cases make a new battle per row where a row changes the board. Choosing a target and matching a
 * type need no battle.
 */
#include <gtest/gtest.h>

#include "battle/opponent/ai_best_target.h"
#include "battle/opponent/ai_fixture.h"
#include "battle/rules/state/castable_cards.h"

namespace qm {
namespace {

// Side a (the computer's): allies in slots 1 and 3; side b: an ally in slot 1. Every card on
// the field has a model.
struct Queries : fixture::AIBattle {
    explicit Queries(const char* spec = R"({"a": {"field": {"1": {}, "3": {}}},
                                            "b": {"field": {"1": {}}}})")
        : AIBattle(Json::parse(spec)) {
        // Goes over the ids aF0 to aF4 and bF0 to bF4, champions included. GetAllies drops cards
        // that have no model, so the queries would come back empty without this step.
        for (const char* side : {"a", "b"})
            for (int i = 0; i < 5; ++i) {
                const std::string id = std::string(side) + "F" + std::to_string(i);
                if (board.slot(id)->card)
                    model(id);
            }
    }
    // Gives the model the AI itself reads, so a flag set through it shows in the next query. The
    // slot must hold a card with a model, as neither pointer is checked.
    AIAttacker& entry(const std::string& slotId) {
        return *ai.ModelOf(board.slot(slotId)->card.get());
    }
    CardSlotPtr slot(const std::string& slotId) const { return board.slot(slotId); }
    CardInstanceChampion& champion() const { return *board.a->champion(); }
    // Relies on the fixture's champion having Blood Strike first in its equipment; the Ward used
    // below is second.
    EquipmentInstance& bloodStrike() const { return *champion().equipmentInstances[0]; }
};

TEST(AllyQueries, GetAlliesSkipsTheChampionAndEmptySlots) {
    Queries q;
    const auto guard = [](const AIAttacker& e) { return e.guard; };
    EXPECT_EQ(q.ai.AllAllies(q.board.a), (SlotList{q.slot("aF1"), q.slot("aF3")}));
    EXPECT_EQ(q.ai.GetAllies(q.board.a, guard), SlotList{});
    EXPECT_EQ(q.ai.FindAlly(q.board.a, guard), nullptr);
    // The same queries are asked before and after this one flag is set, so nothing else can
    // explain the change.
    q.entry("aF3").guard = true;
    EXPECT_EQ(q.ai.GetAllies(q.board.a, guard), SlotList{q.slot("aF3")});
    EXPECT_EQ(q.ai.FindAlly(q.board.a, guard), q.slot("aF3"));

    // FindUnit looks at the champion too.
    const auto any = [](const AIAttacker&) { return true; };
    EXPECT_EQ(q.ai.FindUnit(q.board.a, any), q.slot("aF0"));
    EXPECT_EQ(q.ai.FindUnit(q.board.a, guard), q.slot("aF3"));
    EXPECT_EQ(q.ai.FindAlly(q.board.a, any), q.slot("aF1"));

    // Slot 2 is empty and still serves as the point to look from.
    EXPECT_EQ(q.ai.GetAdjacentAllies(q.board.a, q.slot("aF2"), any),
              (SlotList{q.slot("aF1"), q.slot("aF3")}));
    // Slot 3 is not next to slot 1, and slot 1 is not its own neighbour.
    EXPECT_EQ(q.ai.GetAdjacentAllies(q.board.a, q.slot("aF1"), any), SlotList{});
}

TEST(AllyQueries, PairFormSeesTheFacingCard) {
    Queries q;
    std::vector<const AIAttacker*> seen;
    const auto unopposed = [&](const AIAttacker&, const AIAttacker* facing) {
        seen.push_back(facing);
        return facing == nullptr;
    };
    EXPECT_EQ(q.ai.FindAlly(q.board.a, unopposed), q.slot("aF3"));
    // Two calls were made: aF1 faces bF1 and is refused, aF3 faces an empty slot and is taken.
    EXPECT_EQ(seen, (std::vector<const AIAttacker*>{&q.entry("bF1"), nullptr}));
    EXPECT_EQ(q.ai.FindAlly(q.board.b,
                            [&](const AIAttacker&, const AIAttacker* facing) {
                                return facing == &q.entry("aF1");
                            }),
              q.slot("bF1"));
}

TEST(AllyQueries, GuardThatBlocks) {
    Queries q(R"({"a": {"field": {"1": {}}}, "b": {"field": {"1": {}, "2": {}, "3": {}}}})");
    AIAttacker& stealthy = q.entry("aF1");
    stealthy.stealth = true;
    q.entry("bF1").guard = true;  // passed by the stealthy one
    // Stealth gets past a plain guard but not past one that is also a sentry.
    q.entry("bF2").guard = q.entry("bF2").sentry = true;
    q.entry("bF3").guard = q.entry("bF3").sentry = true;
    // With no predicted health left, bF2 won't live until the next turn. It still counts as a
    // blocker when survival isn't asked for, and comes before bF3 in slot order.
    q.entry("bF2").scratchHealth = 0;
    q.entry("bF3").scratchHealth = 4;
    EXPECT_EQ(q.ai.FindGuardToBlockAlly(q.board.b, stealthy, false), q.slot("bF2"));
    EXPECT_EQ(q.ai.FindGuardToBlockAlly(q.board.b, stealthy, true), q.slot("bF3"));
    stealthy.stealth = false;
    // Without stealth the plain guard in slot 1 blocks again, and it is the first in order.
    EXPECT_EQ(q.ai.FindGuardToBlockAlly(q.board.b, stealthy, false), q.slot("bF1"));
}

TEST(AllyQueries, KillsByPredictedHealthAndShield) {
    struct Case {
        std::int32_t scratchHealth, scratchShield;
        bool tough;
        std::int32_t damage;
        bool kills;
    };
    // A shield of 1 raises the damage needed to kill 3 health from 3 to 4, and being tough raises
    // it to 5. The last two rows are units already dead in the prediction, which no damage kills.
    const Case cases[] = {
        {3, 0, false, 3, true},    {3, 0, false, 2, false},    {3, 1, false, 3, false},
        {3, 1, false, 4, true},    {3, 0, true, 4, false},     {3, 0, true, 5, true},
        {0, 0, false, 100, false}, {-2, 0, false, 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.scratchHealth << "/" << c.scratchShield << " hit " << c.damage);
        // A new battle for each row keeps the health, shield and toughness of one case out of the
        // next.
        Queries q;
        AIAttacker& e = q.entry("aF1");
        e.scratchHealth = c.scratchHealth;
        e.scratchShield = c.scratchShield;
        e.tough = c.tough;
        EXPECT_EQ(q.ai.WillKillAlly(e, c.damage), c.kills);
    }
}

TEST(AllyQueries, DamageEnemiesCountAddsTheKills) {
    Queries q;
    // The health is set on the cards here, not on the scratch values that the kill test above
    // changes.
    q.board.card<CardInstanceAttack>("aF1").healthCurrent = 2;
    q.board.card<CardInstanceAttack>("aF3").healthCurrent = 5;
    q.entry("aF1").useful = q.entry("aF3").useful = true;
    // Two allies hit make 2, and 3 damage kills the one with 2 health, which makes 3.
    EXPECT_EQ(q.ai.DamageEnemiesCount(q.board.a, 3), 3);
    q.entry("aF1").protect = true;
    // Protecting aF1 removes both its hit and its kill; only the hit on aF3 is left.
    EXPECT_EQ(q.ai.DamageEnemiesCount(q.board.a, 3), 1);
    q.entry("aF3").useful = false;
    EXPECT_EQ(q.ai.DamageEnemiesCount(q.board.a, 3), 0);
}

TEST(AllyQueries, ChoosingTheBestTarget) {
    // Loose slots outside any battle are enough, since the choice only compares the numbers and
    // hands the slot back.
    const auto s1 = std::make_shared<CardSlot>(1, "s1", 1, SlotArea::FIELD);
    const auto s2 = std::make_shared<CardSlot>(2, "s2", 1, SlotArea::FIELD);
    const auto s3 = std::make_shared<CardSlot>(3, "s3", 1, SlotArea::FIELD);
    struct Case {
        const char* label;
        std::vector<std::pair<CardSlotPtr, std::int32_t>> candidates;
        bool maximum;
        std::int32_t returnRealValue, score;
        CardSlotPtr slot;
    };
    // The evaluation cost is 20 for every row, but it shows only where a real value is asked for:
    // 30 becomes 50. In the last row -3 is the lowest value, yet it is not above 0, so neither
    // score nor slot is returned.
    const Case cases[] = {
        {"highest", {{s1, 5}, {s2, 9}, {s3, 9}}, true, -1, 9, s2},
        {"nothing positive", {{s1, 0}, {s2, -4}}, true, -1, 0, nullptr},
        {"lowest skips zero", {{s1, 0}, {s2, 7}, {s3, -2}}, false, -1, -2, s3},
        {"lowest, first of equals", {{s1, 4}, {s2, 4}}, false, -1, 4, s1},
        {"no candidate, minimum", {}, false, -1, 99999, nullptr},
        {"real value and price", {{s1, 5}}, true, 30, 30 + 20, s1},
        {"real value, nothing chosen", {}, true, 30, 0, nullptr},
        {"real value, best not positive", {{s1, -3}}, false, 30, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const AIResult r = ChooseBestTarget(c.candidates, c.maximum, c.returnRealValue, 20);
        EXPECT_EQ(r.score, c.score);
        EXPECT_EQ(r.targetSlot, c.slot);
    }
}

TEST(AllyQueries, LokiTakesTheDearestTargetableAllyMineFirst) {
    Queries q;
    for (const char* id : {"aF1", "aF3", "bF1"}) {
        q.board.slot(id)->card->card->mana = 3;
        q.board.slot(id)->card->card->rarity = "COMMON";
    }
    // All three allies have the same mana and rarity, so the first one on the side to move wins.
    EXPECT_EQ(q.ai.BestForLoki(), q.slot("aF1"));
    q.board.slot("bF1")->card->card->rarity = "RARE";
    EXPECT_EQ(q.ai.BestForLoki(), q.slot("bF1"));
    // bF1 is still worth more, but it can't be targeted now. Between the other two, 4 mana beats
    // 3.
    q.entry("bF1").veilOrEnemyStealth = true;
    q.board.slot("aF3")->card->card->mana = 4;
    EXPECT_EQ(q.ai.BestForLoki(), q.slot("aF3"));
    // bF1 keeps its veil from above, so no ally on either side can be targeted any more.
    for (const char* id : {"aF1", "aF3"})
        q.entry(id).invulnerable = true;
    EXPECT_EQ(q.ai.BestForLoki(), nullptr);
}

TEST(AllyQueries, FollowUpsCountWhatTheEvaluatedCardCosts) {
    Queries q(R"({"a": {"field": {"1": {}},
                        "hand": {"0": {"id": "imp", "set": {"manaCost": 2, "bloodCost": 9}},
                                 "1": {"id": "next", "set": {"manaCost": 2}}}}})");
    // The 3 mana pay for one card of cost 2 but not for two. The 2 blood are far below the 9 of
    // the first card.
    q.champion().manaCurrent = 3;
    q.champion().skillCurrent = 2;
    EXPECT_TRUE(q.ai.CanAlsoPlayCardOrBloodAbility("Imp"));  // its blood cost is not looked at
    EXPECT_FALSE(q.ai.CanAlsoPlayCardOrBloodAbility("Ogre"));
    const auto evaluated = std::dynamic_pointer_cast<CardInstanceAlly>(q.slot("aH1")->card);
    q.ai.StartEvaluationFresh(evaluated);
    // Evaluating the card in hand slot 1 takes 2 of the 3 mana, and the 1 left is too little for
    // an Imp.
    EXPECT_FALSE(q.ai.CanAlsoPlayCardOrBloodAbility("Imp"));
    EXPECT_EQ(q.ai.GetEvaulatedCardName(), "Imp");
    q.ai.StopEvaluation();
    EXPECT_EQ(q.ai.GetEvaulatedCardName(), "<null>");

    const std::string_view names[] = {"Nothing", "Imp"};
    EXPECT_TRUE(q.ai.CanAlsoPlayCardsOrBloodAbilities(names));
    // The shortened span holds only "Nothing", so the true result before it came from the second
    // name.
    EXPECT_FALSE(q.ai.CanAlsoPlayCardsOrBloodAbilities(std::span(names).first(1)));
}

TEST(AllyQueries, BloodAbilityFollowUpsNeedBloodAndAnUnusedAbility) {
    struct Case {
        const char* label;
        std::int32_t blood;
        bool locked;
        std::int32_t lastTurnActivated;
        bool expected;
    };
    // The current turn is 4, so only a last use on turn 4 blocks the ability.
    const Case cases[] = {
        {"enough blood", 2, false, -1, true},  {"short of blood", 1, false, -1, false},
        {"locked", 2, true, -1, false},        {"used this turn", 2, false, 4, false},
        {"used last turn", 2, false, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Queries q;
        q.board.battle->actualTurn = 4;
        q.champion().skillCurrent = c.blood;
        q.bloodStrike().bloodCost = 2;
        q.bloodStrike().locked = c.locked;
        q.bloodStrike().lastTurnActivated = c.lastTurnActivated;
        EXPECT_EQ(q.ai.CanAlsoPlayCardOrBloodAbility("Blood Strike"), c.expected);
        // Blood plays no part in CanPlay, so the row that is short of blood is playable here and
        // still no follow-up.
        EXPECT_EQ(q.ai.CanPlay(q.bloodStrike()), !c.locked && c.lastTurnActivated < 4);
    }
    Queries q;
    q.champion().skillCurrent = 9;
    auto& ward = *q.champion().equipmentInstances[1];
    // Unlocked on purpose, so that being passive is the only reason left for the refusal.
    ward.locked = false;
    EXPECT_FALSE(q.ai.CanPlay(ward));  // passive
    EXPECT_FALSE(q.ai.CanAlsoPlayCardOrBloodAbility("Ward"));

    // The price of a blood ability under evaluation comes off the blood.
    q.champion().skillCurrent = 3;
    q.bloodStrike().bloodCost = 2;
    q.ai.StartEvaluationFresh(q.champion().equipmentInstances[0]);
    // Of 3 blood the evaluated ability takes 2, and the remaining 1 doesn't pay for a second use.
    EXPECT_FALSE(q.ai.CanAlsoPlayCardOrBloodAbility("Blood Strike"));
    EXPECT_EQ(q.ai.GetEvaulatedCardName(), "Blood Strike");
}

TEST(AllyQueries, StrengthFollowUpsByName) {
    Queries q(R"({"a": {"field": {"1": {}}, "hand": {"0": {"set": {"manaCost": 1}}}}})");
    q.champion().manaCurrent = 5;
    q.champion().skillCurrent = 5;
    EXPECT_FALSE(q.ai.HasStrengthBasedAbilities());
    EXPECT_FALSE(q.ai.CanFollowUpWithStrengthBasedEffect());
    // A name alone decides whether a card belongs to a list; the card costs 1 of 5 mana, so it can
    // be afforded as well.
    q.slot("aH0")->card->card->name = "Soul Fury";
    EXPECT_TRUE(q.ai.HasStrengthBasedAbilities());
    EXPECT_TRUE(q.ai.CanFollowUpWithStrengthBasedEffect());
    EXPECT_FALSE(q.ai.CanBuffStrengthFirst());

    // Renaming the hand card takes it off the list, so the next answers depend on the equipment
    // alone.
    q.slot("aH0")->card->card->name = "Imp";
    q.bloodStrike().equipment->name = "Inferno";
    EXPECT_TRUE(q.ai.HasStrengthBasedAbilities());
    q.bloodStrike().locked = true;
    EXPECT_FALSE(q.ai.HasStrengthBasedAbilities());

    q.bloodStrike().locked = false;
    q.bloodStrike().equipment->name = "Conviction";
    q.bloodStrike().bloodCost = 1;
    // Conviction is on the list of strength buffs, and its price of 1 is within the 5 blood.
    EXPECT_TRUE(q.ai.CanBuffStrengthFirst());
    EXPECT_TRUE(q.ai.CanPlaySpecificBloodAbility("Conviction"));
}

TEST(AllyQueries, ATypeIsFoundInTheLowerCaseSpecification) {
    struct Case {
        const char* specification;
        const char* type;
        bool found;
    };
    // Rows with a letter beyond ASCII go through the lowered copy. A comparison in place would
    // miss the i of the U+0130 row, as the other letters, nfernal, hold none.
    const std::vector<Case> cases = {
        {"Beast Warrior", "beast", true},
        {"WARRIOR", "warrior", true},
        {"Warrior", "beast", false},
        {"", "", false},            // no specification, no type
        {"Beast", "", true},        // an empty type is in any specification
        {"Beast", "Beast", false},  // the specification is lowered, the type is not
        {"Bête Sauvage", "sauvage", true},
        {"\xC4\xB0nfernal", "i", true},  // U+0130 lowers to an ASCII i and a combining dot
        {"\xC4\xB0nfernal", "nfernal", true},
    };
    for (const auto& c : cases) {
        // A bare card without definition or model will do, because the check reads only the
        // specification.
        CardInstanceAlly card;
        card.specification = c.specification;
        EXPECT_EQ(AIPlayer::OfType(card, c.type), c.found) << c.specification << " / " << c.type;
    }
}

}  // namespace
}  // namespace qm
