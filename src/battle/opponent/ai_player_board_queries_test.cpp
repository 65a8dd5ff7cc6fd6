/*
 * Pins the slot choices and scores that the computer player's queries give for hand-built boards.
 * A test describes both sides in JSON, wraps them in an AIBattle, takes AIAttacker models by slot
 * name and sets their flags directly before calling a query on b.ai. Slot names join the side, a
 * zone letter and a number, and field slot 0 is the champion. Models carry the predicted state
 * (scratchHealth, scratchShield), while cards on b.board carry the live one, so a case must change
 * the one its query reads. Ratings run from tables, with a fresh battle per row where rows alter
 * cards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "battle/opponent/ai_fixture.h"
#include "battle/opponent/ai_model_fixture.h"
#include "battle/rules/state/castable_cards.h"
#include "core/content/record_json.h"
#include "core/content/spell.h"
#include "engine/random.h"

namespace qm {
namespace {

using fixture::AIBattle;

// Side a (played by the computer): an Ogre in slot 2. Side b: an Imp ("Loyal") in slot 1 and an
// Ogre in slot 3.
Json lanes() {
    // An empty object places the default card, the Imp, so only the Ogres need a card name. Slot 0
    // is left out of the JSON, yet the champions are still there as aF0 and bF0.
    return Json::parse(R"({"a": {"field": {"2": {"card": "ally_ogre"}}},
                           "b": {"field": {"1": {}, "3": {"card": "ally_ogre"}}}})");
}

// Text makes a failed comparison readable. A null slot becomes "none" and a slot without an id
// "?", so the two cases stay distinguishable.
std::string idOf(const CardSlotPtr& slot) {
    return slot ? slot->id.value_or("?") : "none";
}

// Keeps the order of the list, so comparing with a literal vector checks the sequence as well as
// the membership.
std::vector<std::string> ids(const SlotList& slots) {
    std::vector<std::string> out;
    for (const auto& s : slots)
        out.push_back(idOf(s));
    return out;
}

// Goes through JSON and back to get a Spell with abilities and targets of its own. Those are
// reached through pointers, so a memberwise copy could share them, and the new affiliation would
// then show up in the card taken from JsonCardsManager. It relies on "spell_bolt" being a Spell
// whose first ability has a target; neither is checked.
std::shared_ptr<Spell> bolt(Affiliation affiliation) {
    auto spell = std::dynamic_pointer_cast<Spell>(JsonCardsManager::getCard("spell_bolt"));
    auto copy = std::make_shared<Spell>(fromJson<Spell>(toJson(*spell)));
    copy->abilities.front()->target->affiliation = affiliation;
    return copy;
}

// The Imp in bF1 is the "Loyal" card, so it is missing from both lists while its neighbours bF0
// and bF3 remain. Within a side the champion in slot 0 leads and the rest follow by slot number.
TEST(AIBoardQueries, SpellTargetsListOwnSlotsFirstThenEnemySlots) {
    AIBattle b(lanes());
    // The bolt skips "Loyal" cards; aimed at enemies only, or at either side.
    EXPECT_EQ(ids(b.ai.GetValidTargetsForSpell(bolt(Affiliation::ENEMY).get())),
              (std::vector<std::string>{"bF0", "bF3"}));
    EXPECT_EQ(ids(b.ai.GetValidTargetsForSpell(bolt(Affiliation::ANY).get())),
              (std::vector<std::string>{"aF0", "aF2", "bF0", "bF3"}));
    // A null sorcery yields an empty list, not a failure.
    EXPECT_TRUE(b.ai.GetValidTargetsForSpell(nullptr).empty());
    // The single-target form gives the head of the list checked above, bF0.
    EXPECT_EQ(idOf(b.ai.GetAnyValidTargetForSpell(bolt(Affiliation::ENEMY).get())), "bF0");

    // Without a sorcery: the one being valued, else none.
    b.ai.StartEvaluationFresh();
    // No card was passed to StartEvaluationFresh, so a null sorcery has nothing to fall back on
    // and the result is a null slot.
    EXPECT_EQ(b.ai.GetAnyValidTargetForSpell(nullptr), nullptr);
    auto card = CardInstanceSpell::BuildNew("s1", *bolt(Affiliation::FRIENDLY));
    // From here a null argument means this card's spell. It is friendly, so the answer moves to
    // side a and the first target is its champion, aF0.
    b.ai.StartEvaluationFresh(card);
    EXPECT_EQ(idOf(b.ai.GetAnyValidTargetForSpell(nullptr)), "aF0");
}

// Ownership is decided by slot identity, not by id or contents: aF4 is empty and still belongs to
// a, while a copy of bF3 belongs to nobody although it describes the same place.
TEST(AIBoardQueries, SidesAndOwnersOfSlots) {
    AIBattle b(lanes());
    GameUser* a = b.board.a;
    GameUser* e = b.board.b;
    EXPECT_EQ(b.ai.EnemyOfGameUser(a), e);
    EXPECT_EQ(b.ai.EnemyOfGameUser(e), a);
    EXPECT_EQ(b.ai.GetOwnerOfSlot(b.board.slot("aF4")), a);
    EXPECT_EQ(b.ai.GetOwnerOfSlot(b.board.slot("bF3")), e);
    // A copy of a slot is not one of the side's slots.
    EXPECT_EQ(b.ai.GetOwnerOfSlot(b.board.slot("bF3")->getCopy()), nullptr);
    // The result can be null for a named slot too, so callers have to handle a missing owner.
    EXPECT_EQ(b.ai.GetOwnerOfSlot(b.board.slot("aH0")), nullptr);
}

// Several models qualify for most queries here, so the expected values show both the filter and
// the order. Searches that return one slot take the lowest matching number.
TEST(AIBoardQueries, AllyListsFollowTheModelsInSlotOrder) {
    AIBattle b(Json::parse(R"({"a": {"field": {"1": {}, "2": {}, "4": {}}},
                               "b": {"field": {"2": {}, "5": {}}}})"));
    AIAttacker& a1 = b.model("aF1");
    AIAttacker& a2 = b.model("aF2");
    AIAttacker& a4 = b.model("aF4");
    AIAttacker& e2 = b.model("bF2");
    AIAttacker& e5 = b.model("bF5");
    // The returned references are not needed; the calls bring in models for both champions. None
    // of the ally lists below may contain slot 0.
    b.model("aF0");
    b.model("bF0");
    a1.useful = a4.useful = true;
    a2.guard = a4.guard = true;
    // Searching for "warrior" has to find this, so the type test ignores case and accepts a word
    // inside a longer specification.
    b.board.card("aF4").specification = "Undead Warrior";
    // Two attackers aim at aF2, which makes FindAllyTargetingX choose: bF2 comes before bF5. The
    // targets are plain pointers to models, so a model must keep its address while others refer to
    // it.
    e2.target = &a2;
    e5.target = &a2;

    EXPECT_EQ(ids(b.ai.GetOtherAllies(a2)), (std::vector<std::string>{"aF1", "aF4"}));
    // The optional predicate narrows the list after the given ally is taken out. Slots 2 and 4 are
    // guards; slot 1 is the one asking.
    EXPECT_EQ(ids(b.ai.GetOtherAllies(a1, [](const AIAttacker& m) { return m.guard; })),
              (std::vector<std::string>{"aF2", "aF4"}));
    EXPECT_EQ(ids(b.ai.UsefulAllies(b.board.a)), (std::vector<std::string>{"aF1", "aF4"}));
    EXPECT_EQ(ids(b.ai.AlliesOfType(b.board.a, "warrior")), (std::vector<std::string>{"aF4"}));
    // The type narrows the useful allies further. Slots 1 and 4 are useful, but neither is a
    // goblin, so nothing is left.
    EXPECT_TRUE(b.ai.UsefulAllies(b.board.a, "goblin").empty());
    EXPECT_EQ(idOf(b.ai.FindGuard(b.board.a)), "aF2");
    EXPECT_EQ(idOf(b.ai.FindAllyTargetingX(b.board.b, a2)), "bF2");
    EXPECT_EQ(b.ai.FindAllyTargetingX(b.board.b, a1), nullptr);
    // Checked before and after the flags are set, so the entry for bF5 can only come from the
    // attacker and reachesChampion marks.
    EXPECT_TRUE(b.ai.ChampionAttackers(b.board.b).empty());
    e5.attacker = e5.reachesChampion = true;
    EXPECT_EQ(ids(b.ai.ChampionAttackers(b.board.b)), (std::vector<std::string>{"bF5"}));
}

TEST(AIBoardQueries, CardTestsAndPileRatio) {
    AIBattle b(Json::parse(R"({"a": {"field": {"1": {}}, "pile": [{}, {}, {}, {}, {}, {}]}})"));
    // Five health is the pivot for this card: 4 reads as damaged, 6 as buffed, and exactly 5 as
    // neither.
    auto& imp = b.board.card<CardInstanceAttack>("aF1");  // 5 health, 2 strength
    EXPECT_FALSE(AIPlayer::IsDamaged(imp));
    EXPECT_FALSE(AIPlayer::IsHealthBuffed(imp));
    imp.healthCurrent = 4;
    EXPECT_TRUE(AIPlayer::IsDamaged(imp));
    imp.healthCurrent = 6;
    EXPECT_TRUE(AIPlayer::IsHealthBuffed(imp));
    EXPECT_FALSE(AIPlayer::IsStrengthBuffed(imp));
    // The reading drops from 2 to 0, yet the card must not count as sapped. IsStrengthSapped
    // therefore cannot simply compare the weakened reading with the printed strength.
    imp.weakened = true;  // a weakened card reads 0 strength
    EXPECT_FALSE(AIPlayer::IsStrengthSapped(imp));

    // The diagnostic text of a blood ability's price: current cost, and printed cost when it
    // differs.
    Equipment strike;
    strike.blood = 2;
    EquipmentInstance bloodAbility(strike, "e1");
    // Set explicitly to the printed cost, so the first check covers equal costs, where a single
    // number is shown. With 3 against a printed 2 the current cost comes first, giving "{3|2}".
    bloodAbility.bloodCost = 2;
    EXPECT_EQ(AIPlayer::bloodCostString(bloodAbility), "{2}");
    bloodAbility.bloodCost = 3;
    EXPECT_EQ(AIPlayer::bloodCostString(bloodAbility), "{3|2}");

    // Six cards lie in the pile and the ratio is taken over 24. Ignored cards are subtracted
    // first: ignoring 2 leaves 4 / 24. Ignoring 9 would give -3, so the count stops at 0 and the
    // ratio never turns negative.
    const struct {
        std::int32_t ignore;
        float ratio;
    } cases[] = {{0, 6.0f / 24}, {2, 4.0f / 24}, {5, 1.0f / 24}, {6, 0.0f}, {9, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ignore);
        EXPECT_FLOAT_EQ(b.ai.PileCardRemainingRatio(b.board.a, c.ignore), c.ratio);
    }
}

TEST(AIBoardQueries, DamageAfterShieldSmiteAndToughness) {
    AIBattle b(Json::parse(R"({"b": {"field": {"1": {"card": "ally_ogre"}}}})"));
    AIAttacker& m = b.model("bF1");  // 4 strength
    // The shield comes off first, then toughness halves the rest and rounds up: 5 - 2 = 3 becomes
    // 2. A shield larger than the damage gives 0, not a negative number, and a negative shield
    // adds, so 7 against -2 is 9. Damage of -1 stands for the Ogre's own strength: 4 - 1 = 3, or 4
    // halved to 2 when tough.
    const struct {
        std::int32_t damage, shield;
        bool tough;
        std::int32_t expected;
    } cases[] = {
        {5, 2, true, 2}, {1, 3, false, 0},  {1, 3, true, 0},  {5, 0, false, 5},
        {4, 1, true, 2}, {-1, 1, false, 3}, {-1, 0, true, 2}, {7, -2, false, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.damage << " vs shield " << c.shield);
        // All rows share one model, so the flag is written on every pass, false included;
        // otherwise a tough row would affect the next one.
        m.tough = c.tough;
        EXPECT_EQ(b.ai.CalculateDamage(m, c.damage, c.shield), c.expected);
    }

    // The immediate kill reads the live health and shield, not the predicted ones.
    auto& ogre = b.board.card<CardInstanceAttack>("bF1");
    // Puts toughness in a known state, so the kill checks do not depend on which row came last in
    // the table.
    m.tough = false;
    ogre.healthCurrent = 3;
    ogre.absorbCurrent = 1;
    // The predicted values are made deliberately weaker than the live ones. Read from here, 3
    // damage would kill 1 health; read from the card, 3 damage less 1 shield leaves 1 of the 3
    // health, and only 4 damage kills.
    m.scratchHealth = 1;
    m.scratchShield = 0;
    EXPECT_TRUE(b.ai.WillKillAllyImmediately(m, 4));
    EXPECT_FALSE(b.ai.WillKillAllyImmediately(m, 3));

    m.value = 40;  // 8 health at most, 3 now
    // The heal must fit completely. 3 + 5 reaches the maximum of 8 exactly and earns the full
    // value of 40, while a heal of 6 would waste a point and earns nothing.
    EXPECT_EQ(b.ai.AllyCanFullyUseHeal(m, 5), 40);
    EXPECT_EQ(b.ai.AllyCanFullyUseHeal(m, 6), 0);
}

TEST(AIBoardQueries, BestResultPrefersTheSecondOnTiesAndNeedsAPositiveScore) {
    AIBattle b(lanes());
    const CardSlotPtr s1 = b.board.slot("bF1");
    const CardSlotPtr s3 = b.board.slot("bF3");
    // r5 and r5b have equal scores but different slots, which is the only way to see which
    // argument wins a tie.
    const AIResult r5(5, s1), r5b(5, s3), r9(9, s3), rNeg(-4, s1);
    const struct {
        const char* label;
        std::optional<AIResult> a, b;
        std::int32_t score;
        CardSlotPtr slot;
    } cases[] = {
        {"none", std::nullopt, std::nullopt, 0, nullptr},
        {"only first", r5, std::nullopt, 5, s1},
        {"only second", std::nullopt, r9, 9, s3},
        {"tie", r5, r5b, 5, s3},
        {"first higher", r9, r5, 9, s3},
        {"second higher", r5, r9, 9, s3},
        {"negative alone", rNeg, std::nullopt, 0, nullptr},
        {"negative pair", rNeg, AIResult(-9, s3), 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // An absent or non-positive candidate never beats the starting result of score 0 and a
        // null slot. That is why -4 alone, or -4 beside -9, yields no target instead of the least
        // bad one.
        const AIResult r = b.ai.BestResult(c.a, c.b);
        EXPECT_EQ(r.score, c.score);
        EXPECT_EQ(r.targetSlot, c.slot);
    }
    // Zero damage earns nothing, so the searches end in the same neutral result: no slot and a
    // score of 0, even with the champion allowed.
    EXPECT_EQ(b.ai.DamageSingleMinion(b.board.b, 0, true, false, false).targetSlot, nullptr);
    EXPECT_EQ(b.ai.DamageAny(0, true, true).score, 0);
}

TEST(AIBoardQueries, BuffEnoughToKillCountsChampionHittersByRate) {
    AIBattle b(Json::parse(R"({"a": {"field": {"1": {}, "2": {}, "3": {}}}})"));
    AIAttacker& champion = b.model("bF0");
    champion.scratchHealth = 7;
    champion.scratchShield = 1;
    std::vector<AIAttacker*> models;
    // The models are kept by address and used after more of them have been requested, so b.model
    // must not move the ones it has already handed out.
    for (const char* id : {"aF1", "aF2", "aF3"}) {
        AIAttacker& m = b.model(id);
        m.reachesChampion = true;
        m.target = &champion;
        models.push_back(&m);
    }
    // The rate multiplies the buff: at rate 2 a buff of 2 adds 4 damage, at rate 1 it adds 2.
    b.board.card<CardInstanceAttack>("aF1").strengthRate = 2;
    b.board.card<CardInstanceAttack>("aF2").strengthRate = 1;
    b.board.card<CardInstanceAttack>("aF3").strengthRate = 1;
    // A dangerous ally's share counts double, so slot 2 adds as much as slot 1 does. The frozen
    // one has the same rate as slot 2 but adds nothing.
    models[1]->dangerous = true;
    models[2]->frozen = true;  // does not hit this turn
    const SlotList all = {b.board.slot("aF1"), b.board.slot("aF2"), b.board.slot("aF3")};
    // 2 x 2 + 2 x 1 x 2 = 8 reaches 7 health and 1 shield; a buff of 1 gives 4.
    EXPECT_TRUE(b.ai.BuffAllAlliesEnoughToKillEnemyChampion(all, 2));
    EXPECT_FALSE(b.ai.BuffAllAlliesEnoughToKillEnemyChampion(all, 1));
    // No allies means no added damage, so even a buff of 50 is not enough.
    EXPECT_FALSE(b.ai.BuffAllAlliesEnoughToKillEnemyChampion({}, 50));
    // Health and shield now total 9, one more than the 8 that the buff delivers. The earlier
    // success at exactly 8 shows that reaching the total is enough.
    champion.scratchShield = 2;
    EXPECT_FALSE(b.ai.BuffAllAlliesEnoughToKillEnemyChampion(all, 2));
}

// Each empty own slot gets a score from the enemy facing it, and the best score wins. The occupied
// slot 2 is no candidate.
TEST(AIBoardQueries, SummonSpellScoresEachEmptyLaneAgainstItsOpponent) {
    // Own slots 1, 3, 4, 5 and 6 are empty; the enemy has allies facing 3 and 4.
    AIBattle b(Json::parse(R"({"a": {"field": {"2": {}}},
                               "b": {"field": {"3": {}, "4": {}}}})"));
    AIAttacker& e3 = b.model("bF3");
    AIAttacker& e4 = b.model("bF4");
    e3.attacker = e3.dangerous = true;
    e4.attacker = true;
    e4.wantsToHitAlly = 3;
    // Tells the two opponents apart by address, so the bonus depends on which model SummonSpell
    // passes in. Enemy slot 4 earns 6, any other model 2.
    const AllyMeasure bonus = [&](const AIAttacker& m) { return &m == &e4 ? 6 : 2; };
    // Remembered to show at the end that tie-breaking uses engine::Random and takes nothing from
    // the battle's own generator, whose sequence would otherwise shift whenever the computer
    // thinks.
    const int battleDraws = b.controller.rng->getIntsCount();
    // Slot 3: 2 + 1 + 1 = 4; slot 4: 6 + 1 - 3 = 4; the empty lanes 1; 4 ties, drawn at random.
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        // Seeding before the call and again after it replays the same first draw. The test can
        // then predict the outcome for each seed without fixing which lane a seed picks.
        engine::Random::seed(seed);
        const AIResult r = b.ai.SummonSpell("", bonus);
        engine::Random::seed(seed);
        // One draw per tie, and none for a strictly higher lane.
        const bool replaced = engine::Random::range(0, 5) == 0;
        EXPECT_EQ(r.score, 4);
        // Slot 3 is met first and holds the lead. Slot 4 ties with it and takes over only when the
        // draw is 0; the later lanes score 1 and cause no draw.
        EXPECT_EQ(idOf(r.targetSlot), replaced ? "aF4" : "aF3");
    }
    // The battle's own random values are left alone.
    EXPECT_EQ(b.controller.rng->getIntsCount(), battleDraws);

    // A flying attacker passes the lane: no dangerous bonus, no wish to hit allies.
    e3.flight = e4.flight = true;
    engine::Random::seed(3);
    EXPECT_EQ(b.ai.SummonSpell("", bonus).score, 7);
    // Without a measure the facing enemies add no bonus, every empty lane scores 1 and only the
    // slot is left to chance.
    EXPECT_EQ(b.ai.SummonSpell("", {}).score, 1);
    // Naming a card adds its placement value once on top of the best lane, so 7 is still the
    // lane's part of the sum.
    EXPECT_EQ(b.ai.SummonSpell("Imp", bonus).score, 7 + b.ai.ValueOfPlacingAllyByName("Imp", 1));
}

TEST(AIBoardQueries, SummonSpellWithoutAnEmptySlot) {
    AIBattle b(
        Json::parse(R"({"a": {"field": {"1": {}, "2": {}, "3": {}, "4": {}, "5": {}, "6": {}}}})"));
    const AIResult r = b.ai.SummonSpell("Ogre", {});
    EXPECT_EQ(r.targetSlot, nullptr);
    // With no lane to choose, the score keeps its floor of -99 and the placement value is still
    // added. Callers have to look at the null slot as well as the score.
    EXPECT_EQ(r.score, -99 + b.ai.ValueOfPlacingAllyByName("Ogre", 1));
}

TEST(AIBoardQueries, RunesFirstPenaltyCountsAffordableSorceries) {
    // Four mana pay for the plain bolt and the one costing 4, but not for the one costing 5. The
    // Imp is in hand as an ally card and is no sorcery.
    AIBattle b(Json::parse(R"({"a": {"champion": {"set": {"manaCurrent": 4}},
                                     "hand": {"0": {"card": "spell_bolt"},
                                              "1": {"card": "spell_bolt", "set": {"manaCost": 4}},
                                              "2": {"card": "spell_bolt", "set": {"manaCost": 5}},
                                              "3": {"card": "ally_imp"}}}})"));
    const CardFilter any;
    const CardFilter never = [](const CardInstanceAttack*) { return false; };
    // Two affordable sorceries make the deduction 2 * 2 + 3 = 7 below the minions-first penalty.
    // With a filter that rejects every card there is no deduction and both penalties agree.
    EXPECT_EQ(b.ai.PlayRunesFirstPenalty(any), b.ai.PlayMinionsFirstPenalty(any) - (2 * 2 + 3));
    EXPECT_EQ(b.ai.PlayRunesFirstPenalty(never), b.ai.PlayMinionsFirstPenalty(never));
}

// One row of a rating table: setup alters the prepared battle, then measure reads one rating from
// the Ogre's model. The model reaches measure as const, so all changes belong in setup.
struct MeasureCase {
    const char* label;
    // The model, its card and the model of the enemy Imp facing it.
    std::function<void(AIAttacker&, CardInstanceAttack&, AIAttacker&)> setup;
    std::function<std::int32_t(AIPlayer&, const AIAttacker&)> measure;
    std::int32_t expected;
};

// Builds a new battle for each row, so flags and card values from one row cannot reach the next.
// The expected numbers in the tables rest on the baseline set here: value 40, predicted health 8
// for the Ogre and 5 for the Imp, and a valued card of mana 2.
void runMeasures(const std::vector<MeasureCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // An Ogre of side a: mana 4, 8 health, 4 strength.
        AIBattle b(Json::parse(R"({"a": {"field": {"1": {"card": "ally_ogre"}}},
                                   "b": {"field": {"1": {}}}})"));
        b.model("aF0");
        b.model("bF0");
        AIAttacker& m = b.model("aF1");
        AIAttacker& e = b.model("bF1");
        m.valueCurrent = 40;
        m.scratchHealth = 8;
        e.scratchHealth = 5;
        // The price of the card being valued: a sorcery of mana 2.
        b.ai.StartEvaluationFresh(CardInstanceSpell::BuildNew("cast", *bolt(Affiliation::ENEMY)));
        // Runs after the baseline and after the evaluation has started, so a row can override any
        // of those values.
        c.setup(m, b.board.card<CardInstanceAttack>("aF1"), e);
        EXPECT_EQ(c.measure(b.ai, m), c.expected);
    }
}

// Most of these ratings pass the ally's current value of 40 through when a flag qualifies it and
// give 0 otherwise. The cost, power and health ratings read the card instead, which is why their
// rows change C and not A.
TEST(AIBoardQueries, SimpleMeasures) {
    using A = AIAttacker;
    using C = CardInstanceAttack;
    const auto useful = [](A& m, C&, A&) { m.useful = true; };
    const auto nothing = [](A&, C&, A&) {};
    const auto marked = [](A& m, C&, A&) { m.usefulNow = true; };
    // In the marking rows, lasting protection lifts 40 to 540. The cost rows set the current cost
    // to 7 while the printed one stays 4, to separate the two queries. Missing health is 8 - 3 =
    // 5.
    runMeasures({
        {"useful", useful, [](AIPlayer& ai, const A& m) { return ai.BestUsefulAlly(m); }, 40},
        {"not useful", nothing, [](AIPlayer& ai, const A& m) { return ai.BestUsefulAlly(m); }, 0},
        {"attacking", [](A& m, C&, A&) { m.usefulAttacker = true; },
         [](AIPlayer& ai, const A& m) { return ai.BestAttackingAlly(m); }, 40},
        {"not attacking", useful, [](AIPlayer& ai, const A& m) { return ai.BestAttackingAlly(m); },
         0},
        {"doomed", [](A& m, C&, A&) { m.doomed = true; },
         [](AIPlayer& ai, const A& m) { return ai.MarkedForDeath(m); }, 1},
        {"mark", marked, [](AIPlayer& ai, const A& m) { return ai.BestForMarkedForDeath(m); }, 40},
        {"mark burst",
         [](A& m, C&, A&) {
             // An odd value shows the rounding: burst halves 41 to 20, not 21.
             m.usefulNow = m.burst = true;
             m.valueCurrent = 41;
         },
         [](AIPlayer& ai, const A& m) { return ai.BestForMarkedForDeath(m); }, 20},
        {"mark protected for good", [](A& m, C&, A&) { m.usefulNow = m.protectPermanently = true; },
         [](AIPlayer& ai, const A& m) { return ai.BestForMarkedForDeath(m); }, 540},
        {"mark already dying",
         [](A& m, C&, A&) {
             // An ally already predicted to die gains nothing from the mark, so its value is not
             // counted.
             m.usefulNow = true;
             m.scratchHealth = 0;
         },
         [](AIPlayer& ai, const A& m) { return ai.BestForMarkedForDeath(m); }, 0},
        {"mark invulnerable", [](A& m, C&, A&) { m.usefulNow = m.invulnerable = true; },
         [](AIPlayer& ai, const A& m) { return ai.BestForMarkedForDeath(m); }, 0},
        {"original cost", [](A&, C& c, A&) { c.manaCost = 7; },
         [](AIPlayer& ai, const A& m) { return ai.HighestOriginalManaCost(m); }, 4},
        {"current cost", [](A&, C& c, A&) { c.manaCost = 7; },
         [](AIPlayer& ai, const A& m) { return ai.HighestManaCost(m); }, 7},
        {"power while weakened", [](A&, C& c, A&) { c.weakened = true; },
         [](AIPlayer& ai, const A& m) { return ai.HighestPower(m); }, 0},
        {"power", nothing, [](AIPlayer& ai, const A& m) { return ai.HighestPower(m); }, 4},
        {"health", [](A&, C& c, A&) { c.healthCurrent = 3; },
         [](AIPlayer& ai, const A& m) { return ai.HighestHealth(m); }, 3},
        {"missing health", [](A&, C& c, A&) { c.healthCurrent = 3; },
         [](AIPlayer& ai, const A& m) { return ai.MostMissingHealth(m); }, 5},
    });
}

// Each keyword is worth nothing to an ally that already has it or cannot use it, so most groups
// pair a positive row with rows of 0 that turn off one condition.
TEST(AIBoardQueries, GainKeywordMeasures) {
    using A = AIAttacker;
    using C = CardInstanceAttack;
    const auto guard = [](AIPlayer& ai, const A& m) { return ai.BestToGainGuard(m); };
    const auto flight = [](AIPlayer& ai, const A& m) { return ai.BestToGainFlight(m); };
    const auto dangerous = [](AIPlayer& ai, const A& m) { return ai.BestToGainDangerous(m); };
    const auto regen = [](AIPlayer& ai, const A& m) { return ai.BestToGainRegen(m); };
    const auto resurrect = [](AIPlayer& ai, const A& m) { return ai.BestToGainResurrect(m); };
    // usefulness 2 makes a sacrifice rating of 2 (nothing else changes it here).
    const auto cheap = [](A& m, C&, A&) { m.usefulness = 2; };
    const auto reaching = [](A& m, C&, A&) { m.attacker = m.reachesChampion = true; };
    const auto nothing = [](A&, C&, A&) {};
    // The guard rating starts from the 8 health. A cheap ally is lifted to 8 - 40 + 80 = 48, while
    // usefulness 5 leaves it at 8. Flight starts from the value of 40, and protection with danger
    // multiplies it by 16 to 640.
    runMeasures({
        {"guard, cheap ally", cheap, guard, 8 - 40 + 80},
        {"guard, valued ally", [](A& m, C&, A&) { m.usefulness = 5; }, guard, 8},
        {"guard, regenerating and reflecting",
         [](A& m, C&, A&) {
             // Usefulness 5 keeps the ally out of the cheap case, so only the multipliers show:
             // both together make 8 times 8 = 64.
             m.usefulness = 5;
             m.regenRally = 1;
             m.reflect = true;
         },
         guard, 64},
        {"guard, every multiplier",
         [](A& m, C&, A&) {
             // The multipliers combine as a product, not a sum: 8 * 2 * 2 * 4 * 10 * 2 = 2560.
             m.usefulness = 6;
             m.regenRally = 2;
             m.frenzyHeal = m.reflect = m.protectPermanently = m.evade = true;
         },
         guard, 8 * 2 * 2 * 4 * 10 * 2},
        {"guard already", [](A& m, C&, A&) { m.guard = true; }, guard, 0},
        {"flight", [](A& m, C&, A&) { m.attacker = true; }, flight, 40},
        {"flight, protected and dangerous",
         [](A& m, C&, A&) { m.attacker = m.protect = m.dangerous = true; }, flight, 640},
        {"flight, already stealthy", [](A& m, C&, A&) { m.attacker = m.stealth = true; }, flight,
         0},
        {"flight, no attacker", nothing, flight, 0},
        {"dangerous", reaching, dangerous, 4},
        {"dangerous, pierce and stealth",
         [](A& m, C&, A&) { m.attacker = m.reachesChampion = m.pierce = m.stealth = true; },
         dangerous, 32},
        {"dangerous, flight and protected for good",
         [](A& m, C&, A&) {
             // The base is the strength of 4, and this pair multiplies it by 8, as pierce with
             // stealth does.
             m.attacker = m.reachesChampion = m.flight = m.protectPermanently = true;
         },
         dangerous, 32},
        {"dangerous, not reaching", [](A& m, C&, A&) { m.attacker = true; }, dangerous, 0},
        {"dangerous, dying",
         [](A& m, C&, A&) {
             // Reaching the champion is not enough: an attacker predicted to be dead does not
             // strike, so the rating is 0.
             m.attacker = m.reachesChampion = true;
             m.scratchHealth = 0;
         },
         dangerous, 0},
        {"regen", [](A& m, C&, A&) { m.usefulNow = true; }, regen, 8},
        {"regen, one health at most",
         [](A& m, C& c, A&) {
             // With a maximum of 1 there is never a wound to regenerate, so the keyword is
             // worthless even on a useful ally.
             m.usefulNow = true;
             c.maxHealth = 1;
         },
         regen, 0},
        {"regen already",
         [](A& m, C&, A&) {
             m.usefulNow = true;
             m.regenRally = 1;
         },
         regen, 0},
        {"resurrect at half health", [](A& m, C&, A&) { m.scratchHealth = 4; }, resurrect, 35},
        {"resurrect at full health", nothing, resurrect, 30},
        {"resurrect a dying ally", [](A& m, C&, A&) { m.scratchHealth = -2; }, resurrect, 41},
        {"resurrect, a third of its health",
         [](A& m, C& c, A&) {
             // The rating grows with the missing share of health: 30 at full, 35 at half. Here two
             // thirds are missing, 10 * 2 / 3 is 6.67, and the result of 37 shows rounding to the
             // nearest number.
             m.scratchHealth = 1;
             c.maxHealth = 3;
         },
         resurrect, 37},
        {"resurrect with rebirth", [](A& m, C&, A&) { m.rebirth = true; }, resurrect, 0},
    });
}

TEST(AIBoardQueries, TrampleRageAndCorruptionMeasures) {
    using A = AIAttacker;
    using C = CardInstanceAttack;
    // Returns a measure with the buff fixed inside. It captures by value because the parameter is
    // gone by the time runMeasures calls the lambda.
    const auto trample = [](std::int32_t buff) {
        return [buff](AIPlayer& ai, const A& m) { return ai.BestToGainTrample(m, buff); };
    };
    const auto rage = [](AIPlayer& ai, const A& m) { return ai.BestToGainRage(m); };
    const auto corrupted = [](std::int32_t damage) {
        return
            [damage](AIPlayer& ai, const A& m) { return ai.PermanentlyCorruptedAlly(m, damage); };
    };
    // An attacker of this turn against the Imp; the price of the valued card is 20.
    const auto fighting = [](A& m, C&, A& e) {
        // Both sides attack and face each other, so the row becomes a duel. Strengths are set on
        // the models because these ratings work from predicted values as well as from the cards.
        m.usefulAttacker = m.attacker = e.attacker = true;
        m.strengthCurrent = 4;
        e.strengthCurrent = 2;
        m.damagesTarget = 3;
        m.target = &e;
    };
    const auto reaching = [](A& m, C&, A&) {
        m.usefulAttacker = m.attacker = m.reachesChampion = true;
        m.damagesTarget = 3;
    };
    // Chains two setups into one. The extra runs second, so it can override what the base has set,
    // and both are captured by copy because they are parameters of a call that has already
    // returned.
    const auto with = [](auto base, auto extra) {
        return [=](A& m, C& c, A& e) {
            base(m, c, e);
            extra(m, c, e);
        };
    };
    // Both flags are needed: the row with only corruptedActive expects 0. The permanent rows add
    // 15 to the strength of 4, doubled to 8 when dangerous now and halved to 2 when dying. Damage
    // of 3 against 3 health adds 400 for the kill; against 4 health it adds nothing.
    const auto forGood = [](A& m, C&, A&) { m.corruptedActive = m.corruptedPermanently = true; };
    // Rage on a reaching attacker is a fifth of its value plus twice its strength, less 5: 8 + 8 -
    // 5 = 11, and lethal doubles the strength part to give 19. A won duel expects 16 + 10 - 3 =
    // 23.
    runMeasures({
        {"trample, reaching", reaching, trample(2), 12},
        {"trample, reaching and dying", with(reaching, [](A& m, C&, A&) { m.scratchHealth = 0; }),
         trample(2), 22},
        {"trample, reaching and dying for good",
         with(reaching, [](A& m, C&, A&) { m.scratchHealth = -2; }), trample(2), 0},
        {"trample, the buff kills the target",
         with(fighting, [](A&, C&, A& e) { e.scratchHealth = 2; }), trample(2), 40},
        {"trample, a tough target halves the buff",
         with(fighting,
              [](A&, C&, A& e) {
                  // The buff of 2 exactly covers the 2 health left, which is what earns 40. In
                  // this row toughness cuts it to 1, the target survives and the rating is 20.
                  e.scratchHealth = 2;
                  e.tough = true;
              }),
         trample(2), 20},
        {"trample, the target dies anyway",
         with(fighting, [](A&, C&, A& e) { e.scratchHealth = 0; }), trample(2), 25},
        {"trample already, no buff", with(fighting, [](A& m, C&, A&) { m.trample = true; }),
         trample(0), 0},
        {"trample already, with a buff", with(fighting, [](A& m, C&, A&) { m.trample = true; }),
         trample(3), 6},
        {"trample, doomed", with(fighting, [](A& m, C&, A&) { m.doomed = true; }), trample(2), 0},
        {"rage, reaching", reaching, rage, 40 / 5 + 2 * 4 - 5},
        {"rage, reaching and lethal", with(reaching, [](A& m, C&, A&) { m.lethal = true; }), rage,
         40 / 5 + 2 * 8 - 5},
        {"rage, reaching with stealth", with(reaching, [](A& m, C&, A&) { m.stealth = true; }),
         rage, 0},
        {"rage, reaching with flight", with(reaching, [](A& m, C&, A&) { m.flight = true; }), rage,
         1},
        {"rage, a weak attacker gets at least 1",
         with(reaching,
              [](A& m, C& c, A&) {
                  // Value and strength both read 0 here, so the sum would be 0 + 0 - 5. The result
                  // is held at 1 for an attacker that qualifies at all.
                  m.valueCurrent = 0;
                  c.weakened = true;
              }),
         rage, 1},
        {"rage, the target dies anyway", with(fighting, [](A&, C&, A& e) { e.scratchHealth = -1; }),
         rage, 16 + 20},
        // The Ogre hits 4 in half-turns 1 and 3; the Imp's 5 health fall in half-turn 3.
        {"rage, a won duel", fighting, rage, 16 + 10 - 3},
        // The Imp's second blow takes the Ogre's last 2 health in half-turn 2.
        {"rage, a lost duel",
         with(fighting,
              [](A& m, C& c, A&) {
                  // The value is raised so the penalty stays visible: 40 + 8 - 20 = 28. With the
                  // usual 40 the sum would be 8 + 8 - 20 = -4 and would vanish in the minimum of
                  // 1.
                  m.valueCurrent = 200;
                  c.healthCurrent = 2;
              }),
         rage, 200 / 5 + 2 * 4 - 20},
        {"rage, attacks again already", with(fighting, [](A&, C& c, A&) { c.attackAgain = true; }),
         rage, 0},
        {"rage, no damage", with(fighting, [](A& m, C&, A&) { m.damagesTarget = 0; }), rage, 0},
        {"corrupted for good", forGood, corrupted(0), 4 + 15},
        {"corrupted for good and dangerous now",
         with(forGood, [](A& m, C&, A&) { m.dangerousActive = true; }), corrupted(0), 8 + 15},
        {"corrupted for good, dying before it hurts much",
         with(forGood, [](A& m, C&, A&) { m.scratchHealth = 0; }), corrupted(0), 4 / 2 + 15},
        {"corrupted for good, killed by the damage",
         with(forGood, [](A& m, C&, A&) { m.scratchHealth = 3; }), corrupted(3), 4 + 15 + 400},
        {"corrupted for good, the damage does not kill",
         with(forGood, [](A& m, C&, A&) { m.scratchHealth = 4; }), corrupted(3), 4 + 15},
        {"corrupted for now", [](A& m, C&, A&) { m.corruptedActive = true; }, corrupted(3), 0},
    });
}

// A low rating marks a better sacrifice. Usefulness 3 stays 3, but 5 becomes 45, so a jump of 40
// separates allies to spend from allies to keep.
TEST(AIBoardQueries, SacrificeRatingsFavourCheapAllies) {
    using A = AIAttacker;
    using C = CardInstanceAttack;
    // Fixes the two modes of a sacrifice: whether the ally is replaced, and whether that happens
    // without destroying it. Rows differ in these flags because death effects and blocking matter
    // only in some modes.
    const auto sacrifice = [](bool replace, bool withoutDestroy) {
        return [=](AIPlayer& ai, const A& m) {
            return ai.BestForSacrificing(m, replace, withoutDestroy);
        };
    };
    const auto usefulness = [](std::int32_t u) { return [u](A& m, C&, A&) { m.usefulness = u; }; };
    // The Imp facing it strikes it for 4.
    const auto struck = [](std::int32_t u) {
        // Points the facing Imp at this ally, which makes it a blocker. Its rating then rises from
        // 2 to 4; the rise is absent when the striker tramples or when another ally takes the
        // place.
        return [u](A& m, C&, A& e) {
            m.usefulness = u;
            e.target = &m;
            e.damagesTarget = 4;
        };
    };
    runMeasures({
        {"invulnerable",
         [](A& m, C&, A&) {
             // Usefulness 5 would normally rate 45, but an invulnerable ally rates only 2 when it
             // is to be destroyed. Replacing without destroying goes by the plain usefulness
             // instead, hence 3 in the next row.
             m.invulnerable = true;
             m.usefulness = 5;
         },
         sacrifice(false, false), 2},
        {"invulnerable, replaced without destroying",
         [](A& m, C&, A&) {
             m.invulnerable = true;
             m.usefulness = 3;
         },
         sacrifice(true, true), 3},
        {"cheap", usefulness(3), sacrifice(false, false), 3},
        {"worth keeping", usefulness(5), sacrifice(false, false), 5 + 40},
        {"protected for good",
         [](A& m, C&, A&) {
             // Lasting protection costs 1000 on top of the usefulness of 5, in place of the usual
             // 40.
             m.usefulness = 5;
             m.protectPermanently = true;
         },
         sacrifice(false, false), 1005},
        {"a blocker of a striker", struck(2), sacrifice(false, false), 4},
        {"a blocker of a trampling striker",
         [&](A& m, C& c, A& e) {
             // Builds the setup and runs it at once, then adds trample. Capturing struck by
             // reference works because runMeasures finishes before this test returns.
             struck(2)(m, c, e);
             e.trample = true;
         },
         sacrifice(false, false), 2},
        {"a blocker, replaced", struck(2), sacrifice(true, false), 2},
        {"reborn when replaced",
         [](A& m, C&, A&) {
             // Replacing by destruction would set off the rebirth, so the rating goes from 1 to 3.
             // Without destruction nothing dies and the next row stays at 1.
             m.usefulness = 1;
             m.rebirth = true;
         },
         sacrifice(true, false), 3},
        {"reborn, replaced without destroying",
         [](A& m, C&, A&) {
             m.usefulness = 1;
             m.rebirth = true;
         },
         sacrifice(true, true), 1},
    });
}

// A death ability of the Ogre in aF1 and what its death is worth to its owner.
struct SacrificeBonusCase {
    const char* label;
    // The ability as card JSON, attached to the Ogre before setup runs.
    Json ability;
    // Takes the whole battle instead of one model, since the worth of a death depends on other
    // allies, both champions and the piles.
    std::function<void(AIBattle&)> setup;
    std::int32_t expected;
};

// Builds an ability that fires when its owner dies and hits the whole target area. Only the
// template, the objects, the side and the amount vary between rows, and the amount lands in
// costFrom.
Json deathAbility(const char* templateName, Json objects, const char* affiliation,
                  double amount = 2) {
    return {
        {"name", "Last Gasp"},
        {"templateName", templateName},
        {"executionTime", "DEAD"},
        {"costFrom", amount},
        {"target",
         {{"objects", std::move(objects)}, {"affiliation", affiliation}, {"targetArea", "ALL"}}}};
}

// The sign shows whom the death helps: damage to friends and healing a wounded enemy champion
// count as -1. An effect with nothing to act on counts 0, such as healing a champion at full
// health.
TEST(AIBoardQueries, SacrificeBonusByDeathAbility) {
    const auto none = [](AIBattle&) {};
    // Two useful companions, one of them at 1 health. Fortify is worth 0 without them and 1 with
    // them, so its bonus depends on who would receive it.
    const auto usefulOthers = [](AIBattle& b) {
        b.model("aF2").useful = true;
        b.model("aF3").useful = true;
        b.board.card<CardInstanceAttack>("aF3").healthCurrent = 1;
    };
    const auto enemyHurt = [](AIBattle& b) { b.board.b->champion()->healthCurrent = 20; };
    Json undead = deathAbility("GAIN_STRENGTH", {"ALLY"}, "FRIENDLY");
    // Conditions are a list, hence the extra pair of braces around the single object. This
    // condition alone separates the row worth 1 from the otherwise equal strength gain worth 0.
    undead["target"]["conditions"] = {{{"specification", {"Undead"}}, {"condition", "CONTAINS"}}};
    Json fuse = deathAbility("REBIRTH", {"ALLY"}, "FRIENDLY");
    // Only the name differs from the plain rebirth row, which is worth 1. The name has to be
    // recognised for this one to score 0.
    fuse["name"] = "Fuse";
    // Finishing the champion outweighs everything else: 5 damage against 5 health scores 101, the
    // same blow against an unhurt champion 2. The pile rows grow with the fill level, 2 at 12
    // cards and 4 at 20.
    const std::vector<SacrificeBonusCase> cases = {
        {"damage to friends", deathAbility("DAMAGE", {"ALLY"}, "FRIENDLY"), none, -1},
        {"damage to the exposed enemy", deathAbility("DAMAGE", {"ALLY", "CHAMPION"}, "ENEMY"), none,
         1},
        {"heavy damage to the exposed enemy",
         deathAbility("DAMAGE", {"ALLY", "CHAMPION"}, "ENEMY", 4), none, 2},
        {"damage to a protected enemy", deathAbility("DAMAGE", {"ALLY", "CHAMPION"}, "ENEMY", 4),
         [](AIBattle& b) { b.board.b->champion()->protect = true; }, 0},
        {"a killing blow to the champion", deathAbility("DAMAGE", {"CHAMPION"}, "ENEMY", 5),
         [](AIBattle& b) { b.board.b->champion()->healthCurrent = 5; }, 101},
        {"a blow to the champion", deathAbility("DAMAGE", {"CHAMPION"}, "ENEMY", 5), none, 2},
        {"damage to one ally", deathAbility("DAMAGE", {"ALLY"}, "ENEMY", 5), none, 0},
        {"damage without objects", deathAbility("DAMAGE", Json::array(), "ENEMY", 5), none, 0},
        {"healing wounded friends", deathAbility("HEAL", {"ALLY"}, "FRIENDLY"),
         [](AIBattle& b) {
             // Three friends are both useful and down to 1 health, so the heal has real wounds to
             // close and is worth 1.
             for (const char* id : {"aF2", "aF3", "aF4"}) {
                 b.model(id).useful = true;
                 b.board.card<CardInstanceAttack>(id).healthCurrent = 1;
             }
         },
         1},
        {"healing the own champion", deathAbility("HEAL", {"CHAMPION"}, "FRIENDLY"),
         [](AIBattle& b) { b.board.a->champion()->healthCurrent = 29; }, 1},
        {"healing the enemy champion", deathAbility("HEAL", {"CHAMPION"}, "ENEMY"), enemyHurt, -1},
        {"healing a healthy enemy", deathAbility("HEAL", {"CHAMPION"}, "ENEMY"), none, 0},
        {"summoning", deathAbility("SUMMON", {"SLOT"}, "FRIENDLY"), none, 1},
        {"undead strength", undead, none, 1},
        {"other strength", deathAbility("GAIN_STRENGTH", {"ALLY"}, "FRIENDLY"), none, 0},
        {"fuse", fuse, none, 0},
        {"rebirth", deathAbility("REBIRTH", {"ALLY"}, "FRIENDLY"), none, 1},
        {"a draw", deathAbility("DRAW", {"CHAMPION"}, "FRIENDLY"), none, 1},
        {"three draws", deathAbility("DRAW", {"CHAMPION"}, "FRIENDLY", 3), none, 2},
        // 12 cards in the enemy pile: 5 - 2.5, an exact half, goes to the even 2.
        {"cards into a half pile", deathAbility("GAIN_CARD_TOP_DECK", {"CHAMPION"}, "ENEMY"),
         [](AIBattle& b) { b.board.b->pileCards.assign(12, b.board.slot("bF2")->card); }, 2},
        {"cards into a nearly full pile",
         deathAbility("GAIN_CARD_RANDOM_DECK", {"CHAMPION"}, "ENEMY"),
         [](AIBattle& b) { b.board.b->pileCards.assign(20, b.board.slot("bF2")->card); }, 4},
        {"shields for friends", deathAbility("SHIELD", {"ALLY"}, "FRIENDLY"), usefulOthers, 2},
        {"health loss of weak enemies", deathAbility("LOSE_HEALTH", {"ALLY"}, "ENEMY"),
         [](AIBattle& b) {
             // Three useful enemies enter the expected value as 3 / 2, an integer division giving
             // 1, so the whole row expects 2. One of them has only 1 health and falls to the loss
             // of 2.
             for (const char* id : {"bF2", "bF3", "bF4"})
                 b.model(id).useful = true;
             b.board.card<CardInstanceAttack>("bF2").healthCurrent = 1;
         },
         1 + 3 / 2},
        {"health loss that kills the champion",
         deathAbility("LOSE_HEALTH", {"CHAMPION"}, "ENEMY", 30), none, 100},
        {"fortify alone", deathAbility("FORTIFY", {"ALLY"}, "FRIENDLY"), none, 0},
        {"fortify with friends", deathAbility("FORTIFY", {"ALLY"}, "FRIENDLY"), usefulOthers, 1},
        {"an unvalued template", deathAbility("STAGGER", {"ALLY"}, "ENEMY"), none, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Rows change champions, piles and cards, so each one needs its own battle. The Ogre has
        // three friends facing three enemies in slots 2 to 4.
        AIBattle b(Json::parse(
            R"({"a": {"field": {"1": {"card": "ally_ogre"}, "2": {}, "3": {}, "4": {}}},
                "b": {"field": {"2": {}, "3": {}, "4": {}}}})"));
        // Requests a model for each occupied slot and both champions up front, so the bonus can
        // consult every ally even when the row's setup does nothing.
        for (const char* id : {"aF0", "bF0", "aF2", "aF3", "aF4", "bF2", "bF3", "bF4"})
            b.model(id);
        AIAttacker& m = b.model("aF1");
        fixture::makeAbility(b.board, c.ability, "aF1");
        c.setup(b);
        EXPECT_EQ(b.ai.CalculateSacrificeBonus(m), c.expected);
    }
}

TEST(AIBoardQueries, SacrificeBonusOfLingeringCursesBloodAbilitiesAndDoubleBury) {
    AIBattle b(Json::parse(R"({"a": {"field": {"1": {"card": "ally_ogre"}}}})"));
    b.model("aF0");
    b.model("bF0");
    AIAttacker& m = b.model("aF1");
    EXPECT_EQ(b.ai.CalculateSacrificeBonus(m), 0);

    // A curse that attaches at death.
    Json curse = {{"name", "Plague"},
                  {"templateName", "LOSE_HEALTH"},
                  {"executionTime", "BEGIN_TURN"},
                  {"attachable", {{"time", "DEAD"}}}};
    // The curse itself runs at the start of a turn. It counts as a death effect because it
    // attaches at death, so the bonus has to look at the attach time as well as the execution
    // time.
    fixture::makeAbility(b.board, curse, "aF1");
    EXPECT_EQ(b.ai.CalculateSacrificeBonus(m), 1);
    // Death effects happen twice for this side, which doubles the bonus from 1 to 2.
    b.board.a->champion()->doubleBury = true;
    EXPECT_EQ(b.ai.CalculateSacrificeBonus(m), 2);

    // Removes the curse so that only blood abilities are left. doubleBury stays on, and the next
    // result is still 1, so the bonus from a blood ability is not doubled.
    b.board.card("aF1").attachedAbilities.clear();
    fixture::grantBloodAbility(*b.board.a, "Appetite for Destruction");
    EXPECT_EQ(b.ai.CalculateSacrificeBonus(m), 1);
    // An ability on the enemy side works against the sacrifice: its -1 cancels the +1 from the own
    // ability.
    fixture::grantBloodAbility(*b.board.b, "Death's Conscript");
    EXPECT_EQ(b.ai.CalculateSacrificeBonus(m), 0);
}

// Expected scores come from the scoring methods themselves, not from literals. The test therefore
// checks which candidate is chosen and stays valid when the weights change.
TEST(AIBoardQueries, SingleTargetDamagePrefersKillsThenDamageThenTheChampion) {
    AIBattle b(Json::parse(R"({"b": {"field": {"2": {"card": "ally_ogre"},
                                               "3": {"card": "ally_ogre"}}}})"));
    auto spell = bolt(Affiliation::ENEMY);
    b.ai.StartEvaluationFresh(CardInstanceSpell::BuildNew("s", *spell));
    AIAttacker& champion = b.model("bF0");
    AIAttacker& e2 = b.model("bF2");
    AIAttacker& e3 = b.model("bF3");
    b.model("aF0");
    e2.useful = e3.useful = true;
    e2.valueCurrent = e3.valueCurrent = 40;
    // Both Ogres are equal apart from predicted health, so only slot 3 is within reach of 3
    // damage.
    e2.scratchHealth = 8;
    e3.scratchHealth = 3;
    champion.scratchHealth = 30;

    // The 3 damage kill the Ogre in slot 3.
    AIResult r = b.ai.DamageSingleMinion(b.board.b, 3, false, false, false);
    const std::int32_t kill = b.ai.ValueOfDestroyingMinion(e3, false, false);
    // A candidate that does not score above 0 is dropped, so the expected slot is null and the
    // score 0 in that case.
    EXPECT_EQ(r.targetSlot, kill > 0 ? b.board.slot("bF3") : nullptr);
    EXPECT_EQ(r.score, std::max(kill, 0));

    // Without a kill, damage; unless only kills count.
    e3.scratchHealth = 8;
    const std::int32_t hurt = b.ai.DamageMinionScore(e2, 3, false);
    r = b.ai.DamageSingleMinion(b.board.b, 3, false, false, false);
    EXPECT_EQ(r.score, std::max(hurt, 0));
    // The last flag accepts kills only. Nobody falls to 3 damage here, so no slot is returned
    // although plain damage would have scored.
    EXPECT_EQ(b.ai.DamageSingleMinion(b.board.b, 3, false, false, true).targetSlot, nullptr);

    // A champion about to fall is worth more than any ally.
    champion.scratchHealth = 2;
    const std::int32_t fall = b.ai.DamageChampionScore(b.board.b, 3, false);
    // The third argument lets the champion compete. It has 2 health left against 3 damage, so it
    // counts as a kill and passes the kills-only flag.
    r = b.ai.DamageSingleMinion(b.board.b, 3, true, false, true);
    EXPECT_EQ(r.score, fall);
    EXPECT_EQ(r.targetSlot, b.board.slot("bF0"));
    EXPECT_EQ(b.ai.DamageAny(3, true, false).targetSlot, b.board.slot("bF0"));
    // Set on the live champion, not on the model. The predicted health of 2 is unchanged, so
    // protection alone takes bF0 out of the choice.
    b.board.b->champion()->protect = true;
    EXPECT_NE(b.ai.DamageSingleMinion(b.board.b, 3, true, false, true).targetSlot,
              b.board.slot("bF0"));
}

}  // namespace
}  // namespace qm
