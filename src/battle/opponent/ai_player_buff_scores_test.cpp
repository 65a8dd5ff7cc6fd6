/*
 * Checks the scoring methods of AIPlayer on small boards described in JSON. A test builds a board,
 * overwrites the fields of the models that matter, calls one method and compares the score with a
 * sum worked out by hand or with the helper the method relies on. Slots are addressed by strings:
 * aF1 is field slot 1 of side a, bF0 the enemy champion, aH0 the first card in hand. Table rows
 * carry a text that SCOPED_TRACE prints when they fail. The last two tests also start the
 * evaluation of an altered bolt before they call the method.
 */
#include <gtest/gtest.h>

#include "battle/opponent/ai_fixture.h"
#include "battle/rules/state/castable_cards.h"
#include "core/content/json_cards_manager.h"
#include "core/content/record_json.h"
#include "core/content/spell.h"

namespace qm {
namespace {

using fixture::AIBattle;

// Side a (the side played) with allies in field slots 1..`allies` and the hand given.
Json sideA(int allies, Json hand = Json::object(), int mana = 5) {
    // The field has six slots for allies, so 5 leaves only slot 6 free and 6 leaves none. Several
    // tests choose their number of empty slots this way.
    Json field = Json::object();
    for (int i = 1; i <= allies; ++i)
        field[std::to_string(i)] = Json::object();
    return {{"field", field}, {"hand", hand}, {"champion", {{"set", {{"manaCurrent", mana}}}}}};
}

// The cost is set on the card in hand, so a row decides what is affordable without depending on
// the price in the card data.
Json handCard(const std::string& card, int manaCost) {
    return {{"card", card}, {"set", {{"manaCost", manaCost}}}};
}

TEST(PlayMinionsFirstPenaltyTest, CountsAffordableAlliesWhileASlotIsFree) {
    // The penalty is -3 for each ally that counts and a further -8 as soon as there is one: two
    // give -14, one gives -11, none gives 0.
    struct Case {
        const char* what;
        int allies;
        Json hand;
        int mana;
        bool onlyCheap;  // the filter accepts cards of cost 1 only
        std::int32_t expected;
    };
    // With 4 mana both cards count, although together they cost 5, because each is compared with
    // the mana alone. With 3 mana only the imp is left.
    const Json two = {{"0", handCard("ally_imp", 1)}, {"1", handCard("ally_ogre", 4)}};
    // The row with a sorcery has every slot free and a price well within the mana, so the kind of
    // card alone must bring the 0.
    const Case cases[] = {
        {"one empty slot, two affordable allies", 5, two, 5, false, -14},
        {"no empty slot", 6, two, 5, false, 0},
        {"cost equal to the mana counts", 5, two, 4, false, -14},
        {"one affordable", 5, two, 3, false, -11},
        {"none affordable", 5, two, 0, false, 0},
        {"the filter refuses one", 5, two, 5, true, -11},
        {"sorceries do not count", 0, {{"0", handCard("spell_bolt", 1)}}, 5, false, 0},
        {"empty hand", 0, Json::object(), 5, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AIBattle battle(Json{{"a", sideA(c.allies, c.hand, c.mana)}});
        // Left empty unless the row asks for a filter, which also covers the path where no filter
        // is given and every affordable ally counts.
        CardFilter filter;
        if (c.onlyCheap)
            filter = [](const CardInstanceAttack* card) { return card->manaCost == 1; };
        EXPECT_EQ(battle.ai.PlayMinionsFirstPenalty(filter), c.expected);
    }
}

TEST(DefaultBonusTest, TokenTraitsAgainstTheOpposingAlly) {
    // Rows are positional: seven flags of the opposing ally, its wantsToHitAlly, eight flags of
    // the token, then multiplier and result. The two groups order their flags differently: vast
    // stands before evade for the ally but after it for the token.
    struct Case {
        const char* what;
        // The opposing ally.
        bool attacker, flight, vast, stealth, dangerous, evade, protect;
        // A number and not a flag: it is subtracted as it stands, so 2 costs two points.
        std::int32_t wantsToHitAlly;
        // The token.
        bool still, tFlight, tEvade, tVast, tStealth, tDangerous, tLethal, tWantsToHitAlly;
        std::int32_t multiplier;
        std::int32_t expected;
    };
    // The largest row adds 1 for the token's evade and 2 for flying past while dangerous, then
    // doubles the 3 to 6. The rows for a stealthy attacker and for a flyer passing a ground token
    // would reach 2 if the opposing attack were counted. The flying token against a vast ally is
    // blocked, so lethal and dangerous cancel to 0 instead of earning 2 for flight.
    const Case cases[] = {
        {"nothing", false, false, false, false, false, false, false, 0, false, false, false, false,
         false, false, false, false, 1, 0},
        {"dangerous attacker", true, false, false, false, true, false, false, 0, false, false,
         false, false, false, false, false, false, 1, 1},
        {"evading token against an attacker", true, false, false, false, false, false, false, 0,
         false, false, true, false, false, false, false, false, 3, 3},
        {"attacker that hits allies", true, false, false, false, false, false, false, 2, false,
         false, false, false, false, false, false, false, 1, -2},
        {"flying attacker passes a ground token", true, true, false, false, true, false, false, 0,
         false, false, true, false, false, false, false, false, 1, 0},
        {"vast token meets a flyer", true, true, false, false, true, false, false, 0, false, false,
         false, true, false, false, false, false, 1, 1},
        {"stealthy attacker", true, false, false, true, true, false, false, 0, false, false, true,
         false, false, false, false, false, 1, 0},
        {"flying dangerous token over a ground ally", true, false, false, false, false, false,
         false, 0, false, true, true, false, false, true, false, false, 2, 6},
        {"flying token over a ground ally", false, false, false, false, false, false, false, 0,
         false, true, false, false, false, false, false, false, 1, 1},
        {"still token without flight gains nothing more", true, false, false, false, true, false,
         false, 0, true, false, false, false, false, false, true, false, 1, 1},
        {"flying token against a vast ally", false, false, true, false, false, false, false, 0,
         false, true, false, false, false, true, true, false, 1, 0},
        {"lethal token", false, false, false, false, false, false, false, 0, false, false, false,
         false, false, false, true, false, 1, 1},
        {"dangerous token against an evading ally", false, false, false, false, false, true, false,
         0, false, false, false, false, false, true, false, false, 1, -2},
        {"token that hits allies against a barrier", false, false, false, false, false, false, true,
         0, false, false, false, false, false, false, false, true, 1, 0},
    };
    AIBattle battle(Json{{"b", {{"field", {{"1", Json::object()}}}}}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same model serves all rows, so each round must write every field that defaultBonus
        // reads. A field the method starts to read later has to be set here too, or a row would
        // depend on the one before it.
        AIAttacker& a = battle.model("bF1");
        a.attacker = c.attacker;
        a.flight = c.flight;
        a.vast = c.vast;
        a.stealth = c.stealth;
        a.dangerous = c.dangerous;
        a.evade = c.evade;
        a.protect = c.protect;
        a.wantsToHitAlly = c.wantsToHitAlly;
        EXPECT_EQ(battle.ai.defaultBonus(a, c.still, c.tFlight, c.tEvade, c.tVast, c.tStealth,
                                         c.tDangerous, c.tLethal, c.tWantsToHitAlly, c.multiplier),
                  c.expected);
    }
}

TEST(GainPowerScoreOneTurnTest, NothingForAUnitThatCannotDamageItsTarget) {
    AIBattle battle(Json{{"a", sideA(1)}, {"b", {{"field", {{"1", Json::object()}}}}}});
    AIAttacker& target = battle.model("bF1");
    target.scratchHealth = 3;
    struct Case {
        const char* what;
        bool frozen, targetEvades, targetProtected, pierce, noTarget;
    };
    // In the fourth row pierce takes the protection out of play, so frozen alone has to bring the
    // zero. The last row checks that a null target is caught before it is dereferenced.
    const Case cases[] = {
        {"frozen", true, false, false, false, false},
        {"target evades", false, true, false, false, false},
        {"target protected", false, false, true, false, false},
        {"target protected against pierce, but frozen", true, false, true, true, false},
        {"no target", false, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Unit and target are shared by all rows, so every flag is written in each round.
        // Otherwise the evade of the second row would still be set in the third and hide what the
        // row is about.
        AIAttacker& a = battle.model("aF1");
        a.reachesChampion = true;  // would score at least 3 if it could hit
        a.frozen = c.frozen;
        a.pierce = c.pierce;
        a.target = c.noTarget ? nullptr : &target;
        target.evade = c.targetEvades;
        target.protect = c.targetProtected;
        EXPECT_EQ(battle.ai.GainPowerScoreOneTurn(a, 2), 0);
    }
}

TEST(GainPowerScoreOneTurnTest, TargetThatDiesAnywayNeedsSpeedOrTrample) {
    AIBattle battle(Json{{"a", sideA(1)}, {"b", {{"field", {{"1", Json::object()}}}}}});
    AIAttacker& target = battle.model("bF1");
    // No health left and damagesTarget at 2 lead into the branch for a target that dies anyway.
    target.scratchHealth = 0;
    AIAttacker& a = battle.model("aF1");
    a.target = &target;
    a.damagesTarget = 2;
    EXPECT_EQ(battle.ai.GainPowerScoreOneTurn(a, 2), 0);
    // With speed or trample the extra power carries on to the champion: at least the 3 points of
    // reaching it.
    a.speed = true;
    // The change of 2 is doubled to 4 by speed and halved again, so the champion is charged with
    // the 2 of the second blow.
    EXPECT_GE(battle.ai.GainPowerScoreOneTurn(a, 2), 3);
    // Speed is asked before trample, so it has to be cleared or the trample branch would not be
    // reached.
    a.speed = false;
    a.trample = true;
    EXPECT_GE(battle.ai.GainPowerScoreOneTurn(a, 2), 3);
}

TEST(GainPowerScoreOneTurnTest, CorruptionAndLossFlipTheSign) {
    AIBattle battle(Json{{"a", sideA(1)}, {"b", {{"field", {{"1", Json::object()}}}}}});
    // The champion has a model of its own in slot 0, and its owner is the player whose champion
    // the damage is priced against.
    AIAttacker& champion = battle.model("bF0");
    AIAttacker& a = battle.model("aF1");
    a.target = &champion;
    a.reachesChampion = true;
    // The unit in slot 1 is not a champion, so no bonus is added after the sign flip and the
    // negation below is exact.
    const std::int32_t gain = battle.ai.GainPowerScoreOneTurn(a, 2);
    ASSERT_GT(gain, 0);
    a.corrupted = true;
    EXPECT_EQ(battle.ai.GainPowerScoreOneTurn(a, 2), -gain);
    // The loss is compared with the same loss without corruption, not with the gain: the 3 points
    // for reaching the champion are added before the flip, so -2 need not mirror 2.
    const std::int32_t corruptedLoss = battle.ai.GainPowerScoreOneTurn(a, -2);
    a.corrupted = false;
    EXPECT_EQ(corruptedLoss, -battle.ai.GainPowerScoreOneTurn(a, -2));
}

TEST(GainPowerScoreOneTurnTest, TrampleCarriesTheRestToTheChampion) {
    // The target stays alive in every row, so the blow is first priced against the ally and only
    // what is left over goes to the champion.
    struct Case {
        const char* what;
        std::int32_t change, targetHealth, targetShield;
        bool lethal, dangerous, speed;
        std::optional<std::int32_t> championDamage;  // none: nothing tramples over
    };
    // Without traits 3 - 1 leaves 2, and a shield of 1 leaves 1. Lethal makes the blow 6, leaves
    // 5, and halves that to 2. Dangerous doubles the leftover 2 to 4. Speed makes 2 into 4 and
    // leaves 3. In the third row 2 - 1 - 1 = 0, which is below the 1 needed to trample.
    const Case cases[] = {
        {"two over", 3, 1, 0, false, false, false, 2},
        {"the shield soaks one", 3, 1, 1, false, false, false, 1},
        {"nothing over", 2, 1, 1, false, false, false, std::nullopt},
        {"lethal doubles the blow, not what passes", 3, 1, 0, true, false, false, 2},
        {"dangerous doubles what passes", 3, 1, 0, false, true, false, 4},
        {"speed strikes twice", 2, 1, 0, false, false, true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AIBattle battle(Json{{"a", sideA(1)}, {"b", {{"field", {{"1", Json::object()}}}}}});
        battle.model("bF0").scratchHealth = 30;
        AIAttacker& target = battle.model("bF1");
        target.scratchHealth = c.targetHealth;
        target.scratchShield = c.targetShield;
        AIAttacker& a = battle.model("aF1");
        a.target = &target;
        a.lethal = c.lethal;
        a.dangerous = c.dangerous;
        a.speed = c.speed;
        // Scored once without and once with trample. The value of hitting the ally is the same in
        // both and drops out of the difference, so only the champion's share remains.
        const std::int32_t plain = battle.ai.GainPowerScoreOneTurn(a, c.change);
        a.trample = true;
        const std::int32_t trampling = battle.ai.GainPowerScoreOneTurn(a, c.change);
        // The 3 matches the constant that the method adds whenever damage reaches the champion.
        // The rest is asked from DamageChampionScore, so this test does not depend on how that
        // helper prices damage.
        const std::int32_t expected =
            c.championDamage
                ? 3 + battle.ai.DamageChampionScore(battle.board.b, *c.championDamage, false)
                : 0;
        EXPECT_EQ(trampling - plain, expected);
    }
    AIBattle battle(Json::object());
    // The same champion health as in the rows, so these are the scores the rows worked with.
    battle.model("bF0").scratchHealth = 30;
    const std::int32_t one = battle.ai.DamageChampionScore(battle.board.b, 1, false);
    const std::int32_t two = battle.ai.DamageChampionScore(battle.board.b, 2, false);
    const std::int32_t four = battle.ai.DamageChampionScore(battle.board.b, 4, false);
    EXPECT_TRUE(one != two && two != four);  // so the damages above are told apart
}

TEST(GainPowerScoreOneTurnTest, ChampionBonusBeforeAStrengthBasedCard) {
    // With 5 mana a cost of 3 can follow and a cost of 9 cannot. The third card is affordable as
    // well, so there only the name withholds the bonus.
    struct Case {
        const char* what;
        std::string handCard;
        std::int32_t manaCost;
        bool bonus;
    };
    const Case cases[] = {
        {"Decimate can follow", "Decimate", 3, true},
        {"Decimate is too dear", "Decimate", 9, false},
        {"no strength-based card", "Imp", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AIBattle battle(Json{{"a", sideA(0, {{"0", handCard("ally_imp", c.manaCost)}}, 5)}});
        // Only the name changes; the card is still built from ally_imp, so the test needs no entry
        // for Decimate in the card data.
        battle.board.card("aH0").card->name = c.handCard;
        AIAttacker& enemy = battle.model("bF0");
        AIAttacker& champion = battle.model("aF0");
        champion.target = &enemy;
        champion.reachesChampion = true;
        const std::int32_t withBonus = battle.ai.GainPowerScoreOneTurn(champion, 2);
        // Clearing the flag removes the bonus and leaves board, target and change alone, so the
        // difference of the two scores is the bonus itself.
        champion.isChampion = false;
        const std::int32_t plain = battle.ai.GainPowerScoreOneTurn(champion, 2);
        // The bonus is given only to a positive score. Without this check a score of 0 or less
        // would let the rows without a bonus pass for the wrong reason.
        ASSERT_GT(plain, 0);
        EXPECT_EQ(
            withBonus - plain,
            c.bonus ? AIConfig::summonBonus[BonusEnum::BUFF_BEFORE_STRENGTH_BASED_ABILITY] : 0);
    }
}

TEST(ValueOfRetreatTest, BattlecryPriceValueAndUsefulness) {
    // The battlecry depends on the name: 36 is 6 x 6 for Circe, -12 is 6 x -2 for Hex Master, and
    // Ogre has none. The fixed 20 is 5 x the printed mana of 4.
    struct Case {
        const char* what;
        std::string name;
        std::int32_t valueCurrent;
        // useful is asked before corrupted, and usefulNow and corruptedActive refine only their
        // own branch, giving 0 or 20 and 180 or 130. With neither flag the ally is worth 80 more
        // to take back.
        bool useful, usefulNow, corrupted, corruptedActive;
        std::int32_t expected;
    };
    // An ogre (printed mana 4): 6 x battlecry - 20 - valueCurrent / 2, then by usefulness.
    const Case cases[] = {
        {"useful now", "Circe", 10, true, true, false, false, 36 - 20 - 5},
        {"useful later", "Circe", 10, true, false, false, false, 36 - 20 - 5 + 20},
        {"useless", "Circe", 10, false, false, false, false, 36 - 20 - 5 + 80},
        {"corrupted", "Circe", 10, false, false, true, false, 36 - 20 - 5 + 130},
        {"corrupted and attacking its side", "Circe", 10, false, false, true, true,
         36 - 20 - 5 + 180},
        {"halving truncates", "Circe", 7, true, true, false, false, 36 - 20 - 3},
        {"negative value halves toward zero", "Circe", -7, true, true, false, false, 36 - 20 + 3},
        {"no battlecry", "Ogre", 0, true, true, false, false, -20},
        {"harmful battlecry", "Hex Master", 0, true, true, false, false, -12 - 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The expected sums have no term for the bury score, so they hold only while
        // CalculateBuryScore gives 0 for this ogre.
        AIBattle battle(Json{{"a", {{"field", {{"1", {{"card", "ally_ogre"}}}}}}}});
        battle.board.card("aF1").card->name = c.name;
        AIAttacker& ally = battle.model("aF1");
        ally.valueCurrent = c.valueCurrent;
        ally.useful = c.useful;
        ally.usefulNow = c.usefulNow;
        ally.corrupted = c.corrupted;
        ally.corruptedActive = c.corruptedActive;
        EXPECT_EQ(battle.ai.ValueOfRetreat(ally), c.expected);
    }
}

TEST(AlliesGainPowerScoreTest, EnoughPowerToKillTheEnemyChampionWins) {
    // The champion needs 3 damage. A change of 2 falls one short, dangerous doubles it to 4, and
    // -3 is stopped by the test for a positive change.
    struct Case {
        const char* what;
        std::int32_t change;
        bool dangerous;
        bool permanent;
        bool wins;
    };
    // One attacker striking the enemy champion, who has 2 health and 1 shield left.
    const Case cases[] = {
        {"exactly enough", 3, false, false, true},
        {"exactly enough, for good", 3, false, true, true},
        {"one short", 2, false, false, false},
        {"one short, but dangerous", 2, true, false, true},
        {"a loss never wins", -3, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The unit's own strength of 1 is not added to the change: 1 + 2 would make 3, yet a
        // change of 2 does not win.
        AIBattle battle(Json{
            {"a", {{"field", {{"1", {{"set", {{"strengthRate", 1}, {"strengthCurrent", 1}}}}}}}}}});
        AIAttacker& champion = battle.model("bF0");
        champion.scratchHealth = 2;
        champion.scratchShield = 1;
        AIAttacker& a = battle.model("aF1");
        a.target = &champion;
        a.reachesChampion = true;
        a.dangerous = c.dangerous;
        const std::int32_t score =
            battle.ai.AlliesGainPowerScore(battle.board.a, c.change, "", c.permanent);
        if (c.wins) {
            EXPECT_EQ(score, AIPlayer::WIN_SCORE);
        } else {
            // Only the absence of a win is checked, since the ordinary sum comes from the power
            // scorers, which have their own tests.
            EXPECT_NE(score, AIPlayer::WIN_SCORE);
        }
    }
}

TEST(AlliesGainHealthScoreTest, CountsWhoIsHelpedAndWhoIsKilled) {
    // The defaults describe an ordinary useful ally, so a row such as {3} names only its health.
    // Flags follow by position: useful, doomed, invulnerable.
    struct Ally {
        std::int32_t scratchHealth;
        bool useful = true, doomed = false, invulnerable = false;
        std::string specification = "Loyal";
    };
    struct Case {
        const char* what;
        std::vector<Ally> allies;
        std::int32_t change;
        std::string type;
        std::int32_t expected;
    };
    // HEALTH_VALUE counts as 7 here. Two allies losing 1 give 7 x 2 x -1 = -14, and two deaths
    // take another 2 x 20. In the gain of 2 only the first of four allies counts, so 7 x 1 x 2 =
    // 14. The invulnerable ally adds nothing for the lost health but still costs 20 as killed. The
    // last row finds "beast" within "Wild Beast" and ignores the Loyal ally.
    const Case cases[] = {
        {"two killed by the loss", {{1}, {1}}, -1, "", -14 - 40},
        {"no change", {{1}, {1}}, 0, "", 0},
        {"only useful, living and vulnerable ones gain",
         {{3}, {3, true, true}, {3, false}, {3, true, false, true}},
         2,
         "",
         14},
        {"a gain that saves counts, one that does not is left out", {{-1}, {-2}}, 2, "", 14},
        {"an invulnerable ally still counts as killed", {{1, true, false, true}}, -2, "", -20},
        {"a loss that does not kill", {{5}, {5}}, -2, "", -28},
        {"only the type given", {{3, true, false, false, "Wild Beast"}, {3}}, 1, "beast", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Json field = Json::object();
        // Keys start at 1 because slot 0 belongs to the champion.
        for (std::size_t i = 0; i < c.allies.size(); ++i)
            field[std::to_string(i + 1)] = {
                {"set", {{"specification", c.allies[i].specification}}}};
        AIBattle battle(Json{{"a", {{"field", field}}}});
        for (std::size_t i = 0; i < c.allies.size(); ++i) {
            AIAttacker& m = battle.model("aF" + std::to_string(i + 1));
            // Written to the model and not to the board, which lets a row start below zero, as in
            // the one where a gain of 2 saves an ally at -1 but not one at -2.
            m.scratchHealth = c.allies[i].scratchHealth;
            m.useful = c.allies[i].useful;
            m.doomed = c.allies[i].doomed;
            m.invulnerable = c.allies[i].invulnerable;
        }
        EXPECT_EQ(battle.ai.AlliesGainHealthScore(battle.board.a, c.change, c.type), c.expected);
    }
}

TEST(AlliesGainShieldScoreTest, SmallTotalsCountForNothing) {
    struct Case {
        const char* what;
        int allies;  // useful ones, from slot 1
        int handAllies;
        std::int32_t shield;
        std::int32_t expected;
    };
    // One point of shield is worth 7 for each useful ally, and the penalty is 3 for each ally in
    // hand plus 8. The first two rows sit on both sides of the threshold: 9 is kept, while 8 is
    // turned into 0. On a full field the six allies in hand cost nothing, so 6 x 7 = 42 stays
    // whole.
    const Case cases[] = {
        {"five allies, six to place: 35 - 26", 5, 6, 1, 9},
        {"four allies, four to place: 28 - 20", 4, 4, 1, 0},
        {"full field: no penalty", 6, 6, 1, 42},
        {"no shield", 6, 0, 0, 0},
        {"no allies", 0, 0, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Json hand = Json::object();
        // Each imp costs 1 against 5 mana, so all six count as affordable although together they
        // would cost 6.
        for (int i = 0; i < c.handAllies; ++i)
            hand[std::to_string(i)] = handCard("ally_imp", 1);
        AIBattle battle(Json{{"a", sideA(c.allies, hand)}});
        for (int i = 1; i <= c.allies; ++i) {
            AIAttacker& m = battle.model("aF" + std::to_string(i));
            // Set by hand because the method starts from UsefulAllies and returns 0 when that list
            // is empty.
            m.useful = true;
            m.scratchHealth = 3;
        }
        EXPECT_EQ(battle.ai.AlliesGainShieldScore(c.shield, ""), c.expected);
    }
}

TEST(AlliesGainLethalScoreTest, ByTargetFlightAndSurvival) {
    struct Case {
        const char* what;
        bool targetsChampion, flight, survives, alreadyDeadly, future;
        std::int32_t expected;
    };
    // Survival is asked only when the target is a champion: the same unit is worth 8 if it lives
    // and 0 if it dies. Flight lowers the value in both cases, from 20 to 12 and from 8 to 1.
    const Case cases[] = {
        {"against an ally", false, false, true, false, false, 20},
        {"flying, against an ally", false, true, true, false, false, 12},
        {"future attacker", false, false, true, false, true, 20},
        {"against the champion", true, false, true, false, false, 8},
        {"flying, against the champion", true, true, true, false, false, 1},
        {"against the champion, dying", true, false, false, false, false, 0},
        {"already lethal", false, false, true, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AIBattle battle(Json{{"a", sideA(2)}, {"b", {{"field", {{"1", Json::object()}}}}}});
        AIAttacker& champion = battle.model("bF0");
        AIAttacker& enemy = battle.model("bF1");
        AIAttacker& a = battle.model("aF1");
        a.target = c.targetsChampion ? &champion : &enemy;
        a.flight = c.flight;
        // Whether the unit lasts until the next turn is steered through its remaining health
        // alone.
        a.scratchHealth = c.survives ? 2 : 0;
        a.lethal = c.alreadyDeadly;
        (c.future ? a.futureAttacker : a.usefulAttacker) = true;
        battle.model("aF2");  // neither a current nor a future attacker
        EXPECT_EQ(battle.ai.AlliesGainLethalScore(), c.expected);
    }
}

TEST(SummonTest, SlotScoreEmptySlotsAndPrice) {
    struct Case {
        const char* what;
        int allies;  // from slot 1; the enemy has an ally opposite slot 6
        std::optional<std::int32_t> bonus;
        std::int32_t cost;
        std::optional<std::int32_t> expected;  // none: not worth playing
    };
    // The slot score is one more than the bonus, so -3 stands for -2. That row gives -20 + 40 + 2
    // - 6 = 16. A slot score of 1 without a price gives 4 + 2 - 6 = 0, and 0 is already refused.
    // On a full field the price of 1000 would outweigh every other term, so the refusal has to
    // come from a slot score of -3 or less.
    const Case cases[] = {
        {"slot score -2 at no price", 5, -3, 0, std::nullopt},
        {"slot score -2 paid for", 5, -3, 40, -20 + 40 + 2 - 6},
        {"slot score -3", 5, -4, 40, std::nullopt},
        {"slot score 1, one empty slot", 5, 0, 0, std::nullopt},
        {"slot score 2", 5, 1, 0, 8 + 2 - 6},
        {"the default bonus", 5, std::nullopt, 10, 4 + 10 + 2 - 6},
        {"no empty slot", 6, 5, 1000, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // With five allies only slot 6 is free, so the place of the summons is known and the enemy
        // in slot 6 is the ally it will face.
        AIBattle battle(Json{{"a", sideA(c.allies)}, {"b", {{"field", {{"6", Json::object()}}}}}});
        battle.model("bF6");
        battle.ai.data = AIEvaluationData();
        battle.ai.data->cost = c.cost;
        AllyMeasure bonus;
        // Left empty when the row names no bonus, so that Summon has to fall back on the plain
        // token value.
        if (c.bonus)
            bonus = [b = *c.bonus](const AIAttacker&) { return b; };
        const AIResult r = battle.ai.Summon("", bonus);
        if (!c.expected) {
            // A refused play must show neither a score nor a target.
            EXPECT_EQ(r.score, 0);
            EXPECT_FALSE(r.hasTarget());
            continue;
        }
        EXPECT_EQ(r.score, *c.expected);
        EXPECT_EQ(r.targetSlot, battle.board.slot("aF6"));
    }
}

TEST(DeathHarvestRewardTest, TheWeakerNeighbourGain) {
    // The index is the slot number; the first two entries are only there to keep the numbering.
    // The reward uses the strength of the dying ally, so slot 3 hands on 2 and slot 2 hands on 1.
    const int strength[] = {0, 0, 1, 2, 1, 3, 2};
    Json field = Json::object();
    for (int i = 2; i <= 6; ++i)
        field[std::to_string(i)] = {{"set", {{"strengthCurrent", strength[i]}}}};
    field["4"]["set"]["healthCurrent"] = 8;  // worth more than its twin in slot 2
    AIBattle battle(Json{{"a", {{"field", field}}}});
    for (int i = 2; i <= 6; ++i) {
        AIAttacker& m = battle.model("aF" + std::to_string(i));
        m.scratchHealth = 2;
        m.reflect = true;  // a lasting gain is of use to it
    }
    // Works out what one neighbour would gain, using the same GainPowerScore the reward is built
    // on, so the test checks the choice of neighbour and not the price.
    const auto gain = [&](const char* slot, std::int32_t power) {
        return battle.ai.GainPowerScore(*battle.ai.ModelOf(battle.board.slot(slot)->card.get()),
                                        power);
    };
    const auto reward = [&](const char* slot) {
        return battle.ai.DeathHarvestReward(battle.board.card<CardInstanceAttack>(slot));
    };
    // If both neighbours gained the same, the comparison with the minimum could not tell which of
    // them was chosen.
    ASSERT_NE(gain("aF2", 2), gain("aF4", 2));
    EXPECT_EQ(reward("aF3"), std::min(gain("aF2", 2), gain("aF4", 2)));
    // The last slot has only its left neighbour; slot 1 is empty, so slot 2 has only its right.
    EXPECT_EQ(reward("aF6"), gain("aF5", 2));
    EXPECT_EQ(reward("aF2"), gain("aF3", 1));
    // Without this, the line above would also hold if both sides were 0.
    EXPECT_NE(reward("aF2"), 0);
}

TEST(DeathHarvestRewardTest, NoNeighbourNoReward) {
    AIBattle battle(Json{{"a", {{"field", {{"1", {{"set", {{"strengthCurrent", 3}}}}}}}}}});
    // The champion stands in slot 0, right beside the dying ally in slot 1, and slot 2 is empty.
    AIAttacker& champion = battle.model("aF0");
    champion.scratchHealth = 20;
    battle.model("aF1");
    // The champion would gain from 3 power, so the 0 below shows that he is skipped and not merely
    // worth nothing.
    ASSERT_NE(battle.ai.GainPowerScore(champion, 3), 0);
    EXPECT_EQ(battle.ai.DeathHarvestReward(battle.board.card<CardInstanceAttack>("aF1")), 0);
}

// Values a bolt that may strike either side's allies (it spares "Loyal" imps, so the tests
// use ogres).
void valueBoltOnAnySide(AIBattle& battle) {
    auto spell = std::dynamic_pointer_cast<Spell>(JsonCardsManager::getCard("spell_bolt"));
    // The round trip through JSON gives a separate spell with its own abilities. Changing the one
    // from the manager would carry over to whatever else uses that card.
    auto copy = std::make_shared<Spell>(fromJson<Spell>(toJson(*spell)));
    // The tests below choose targets on the side played as well as on the enemy side, so the
    // target must not be tied to one of them.
    copy->abilities.front()->target->affiliation = Affiliation::ANY;
    battle.ai.StartEvaluationFresh(CardInstanceSpell::BuildNew("cast", *copy));
}

// Ogres in field slots 1 to `count`.
Json ogres(std::size_t count) {
    // A count of 0 gives an empty field, which the rows without allies rely on.
    Json field = Json::object();
    for (std::size_t i = 1; i <= count; ++i)
        field[std::to_string(i)] = {{"card", "ally_ogre"}};
    return field;
}

TEST(TransformTest, TheCheapestAllyToLoseFirst) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> usefulness;  // of the ogres in slots 1, 2, ...
        std::optional<std::int32_t> expected;  // none: not worth playing
        const char* slot;
    };
    const std::int32_t cost = 2 * AIPlayer::MANA_VALUE;  // the bolt's price
    // The score is 60 - 15 x usefulness plus the price, so usefulness 4 leaves the price alone and
    // 5 goes on to the second search. Zero is passed over, although the formula would give it the
    // full 60. The row without allies holds only if a first search that finds nobody scores 5 or
    // more, since a lower score would be accepted at once.
    const Case cases[] = {
        {"usefulness 2", {2}, 60 - 30 + cost, "aF1"},
        {"the lower of two", {3, 1}, 60 - 15 + cost, "aF2"},
        {"usefulness 4", {4}, 60 - 60 + cost, "aF1"},
        {"zero is no candidate", {0, 3}, 60 - 45 + cost, "aF2"},
        // Not cheap enough: the replacement search decides, and finds no better ally.
        {"too useful to lose", {5}, std::nullopt, nullptr},
        {"no ally", {}, std::nullopt, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AIBattle battle(Json{{"a", {{"field", ogres(c.usefulness.size())}}}});
        for (std::size_t i = 0; i < c.usefulness.size(); ++i)
            battle.model("aF" + std::to_string(i + 1)).usefulness = c.usefulness[i];
        valueBoltOnAnySide(battle);
        // The increment of 1 plays a part only in the second search, so it does not touch the rows
        // that expect a score.
        const AIResult r = battle.ai.Transform(1);
        if (!c.expected) {
            EXPECT_EQ(r.score, 0);
            EXPECT_FALSE(r.hasTarget());
            continue;
        }
        EXPECT_EQ(r.score, *c.expected);
        EXPECT_EQ(r.targetSlot, battle.board.slot(c.slot));
    }
}

TEST(SacrificeForRewardTest, RewardLessTheLossWithAFullField) {
    struct Case {
        const char* what;
        bool friendly;
        bool fullField;                        // of the side played
        bool allyInHand;                       // of the sacrificed ally's owner
        std::int32_t margin;                   // reward less the loss of the ally
        std::optional<std::int32_t> expected;  // none: not worth playing
    };
    // For an own ally the margin counts as it is, and a full field adds 15 or 5 to it. For an
    // enemy ally the sum is negated last: -40 becomes 40, and -40 + 15 becomes 25. A margin of 0,
    // or a positive one for the enemy, ends at 0 or below and is refused.
    const Case cases[] = {
        {"own ally, a slot free", true, false, true, 40, 40},
        {"own ally, full field, an ally to place", true, true, true, 40, 40 + 15},
        {"own ally, full field, nothing to place", true, true, false, 40, 40 + 5},
        {"own ally, reward no more than the loss", true, false, false, 0, std::nullopt},
        {"enemy ally", false, false, false, -40, 40},
        {"enemy ally, full field, the enemy holds an ally", false, true, true, -40, 40 - 15},
        {"enemy ally worth rewarding", false, false, false, 40, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string side = c.friendly ? "a" : "b";
        // The full field is always that of side a, the side played, even when the victim stands on
        // side b. The hand below belongs to the victim's side, because the owner of the freed slot
        // is the one who fills it.
        Json spec = {{"a", {{"field", c.fullField ? ogres(6) : ogres(0)}}},
                     {"b", {{"field", Json::object()}}}};
        // On a full field this replaces the ogre already in slot 3, so the number of allies stays
        // at six.
        spec[side]["field"]["3"] = {{"card", "ally_ogre"}};
        spec[side]["hand"] = {{"0", {{"card", c.allyInHand ? "ally_imp" : "spell_bolt"}}}};
        AIBattle battle(spec);
        AIAttacker& victim = battle.model(side + "F3");
        victim.invulnerable = true;  // the cheapest to lose
        valueBoltOnAnySide(battle);
        // The reward is built on the loss that the method itself subtracts, with the same two
        // flags and after the evaluation has started, so exactly the margin is left over.
        const std::int32_t reward =
            battle.ai.ValueOfDestroyingMinion(victim, false, false) + c.margin;
        const AIResult r = battle.ai.SacrificeForReward(
            [reward](const CardInstanceAttack&) { return reward; }, c.friendly);
        if (!c.expected) {
            EXPECT_EQ(r.score, 0);
            EXPECT_FALSE(r.hasTarget());
            continue;
        }
        EXPECT_EQ(r.score, *c.expected);
        EXPECT_EQ(r.targetSlot, battle.board.slot(side + "F3"));
    }
}

}  // namespace
}  // namespace qm
