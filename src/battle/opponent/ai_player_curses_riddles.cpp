/*
 * Chooses which offered curse or riddle the computer takes, by running a scoring rule found under
 * the card's name. ConsiderCurses and ConsiderRiddles restart the evaluation, value the offered
 * cards through valueByName and the matching table, let chooseByValue pick one and wrap it in a
 * SELECT_SPELL move. Curse values are gains, so the highest wins; riddle values are costs to the
 * chooser, so the lowest wins. The rules read the sides, board models and empty slots held by the
 * AIPlayer, which therefore have to be current before a rule runs.
 */
#include <algorithm>
#include <array>
#include <string_view>

#include "battle/opponent/ai_choice.h"
#include "battle/opponent/ai_player.h"
#include "battle/rules/state/fighting_cards.h"

namespace qm {

namespace {

using Rule = std::int32_t (*)(AIPlayer&);

// Null when there is no such side or its champion has no model, so the rules test the result
// before using it.
const AIAttacker* championModel(const AIPlayer& ai, const GameUser* side) {
    return side ? ai.ModelOf(side->champion()) : nullptr;
}

// Reads the strength on the card itself, not a prediction from the model; a model without a card
// counts as 0.
std::int32_t strengthOf(const AIAttacker& model) {
    return model.cardInstance ? model.cardInstance->GetStrengthCurrent() : 0;
}

std::int32_t stunEnemyChampion(AIPlayer& ai) {
    const AIAttacker* champion = championModel(ai, ai.enemyOfTurn);
    return champion ? ai.ScoreStunOneTurn(*champion) : 0;
}

// GainPowerScore prices the change from the champion's side, so a gain of -1 is a loss there and
// the minus sign turns it into value for the caster.
std::int32_t weakenEnemyChampion(AIPlayer& ai) {
    const AIAttacker* champion = championModel(ai, ai.enemyOfTurn);
    return champion ? -ai.GainPowerScore(*champion, -1) : 0;
}

// Allies that will not live until the next turn add 2 damage each at full value; survivors with at
// most 5 health and shield add 2 each at half value. One doomed ally and two weak ones give the
// score of 2 damage plus half the score of 4. The callback uses ScoreAllies just to visit the
// allies, so it returns 0.
std::int32_t rupture(AIPlayer& ai) {
    std::int32_t instant = 0;
    std::int32_t delayed = 0;
    ai.ScoreAllies(ai.enemyOfTurn, [&](const AIAttacker& m) {
        if (!m.WillSurviveUntilNextTurn())
            instant += 2;
        else if (m.scratchHealthAndShield() <= 5)
            delayed += 2;
        return 0;
    });
    return ai.DamageChampionScore(ai.enemyOfTurn, instant, false) +
           ai.DamageChampionScore(ai.enemyOfTurn, delayed, false) / 2;
}

// The value of destroying each enemy ally, less the mana value of what stays behind. The deduction
// uses the mana on the underlying card minus 1, but at least 1: a card of 4 deducts 3 x
// MANA_VALUE, and one of 0 or 1 deducts 1 x MANA_VALUE.
std::int32_t dwindle(AIPlayer& ai) {
    return ai.ScoreAllies(ai.enemyOfTurn, [&](const AIAttacker& m) {
        const std::int32_t printed =
            m.cardInstance && m.cardInstance->card ? m.cardInstance->card->mana : 0;
        return ai.ValueOfDestroyingMinion(m, false, false) -
               std::max(1, printed - 1) * AIPlayer::MANA_VALUE;
    });
}

// Curses strike the enemy: the higher the better.
const std::array<NamedRule<Rule>, 16> CURSES = {{
    {"Atrophy",
     [](AIPlayer& ai) {
         // Both calls price a gain of -2 for the enemy's allies, so each is negated to count their
         // loss as the caster's gain.
         return -ai.AlliesGainPowerScore(ai.enemyOfTurn, -2, {}, true) -
                ai.AlliesGainHealthScore(ai.enemyOfTurn, -2, {});
     }},
    {"Dumbfound",
     [](AIPlayer& ai) {
         // This is ordinary damage, which a protected enemy champion ignores. "Plague" and
         // "Ignite" pass true instead, and lost health gets past both protection and shield.
         return ai.DamageChampionScore(ai.enemyOfTurn, 2, false) + stunEnemyChampion(ai);
     }},
    {"Enfeeble", weakenEnemyChampion},
    {"Exhaust", weakenEnemyChampion},
    {"Desecrate", [](AIPlayer& ai) { return ai.GainLoseBloodScore(-1, false); }},
    {"Defile", [](AIPlayer& ai) { return ai.GainLoseBloodScore(-3, false); }},
    {"Rupture", rupture},
    {"Agony",
     [](AIPlayer& ai) {
         return -ai.AlliesGainHealthScore(ai.enemyOfTurn, -2, {}) +
                ai.ScoreAllies(ai.enemyOfTurn, [](const AIAttacker& m) {
                    // Taking 2 leaves an ally with 3 or 4 points on 1 or 2, and each such ally
                    // adds 10. Those on 2 or less get no extra here, as their loss is priced by
                    // the health score alone.
                    const std::int32_t left = m.scratchHealthAndShield();
                    return left == 3 || left == 4 ? 10 : 0;
                });
     }},
    {"Shock",
     [](AIPlayer& ai) {
         return ai.ScoreAllies(ai.enemyOfTurn,
                               [&](const AIAttacker& m) { return ai.ScoreStunOneTurn(m); });
     }},
    {"Plague", [](AIPlayer& ai) { return ai.DamageChampionScore(ai.enemyOfTurn, 5, true); }},
    {"Ignite", [](AIPlayer& ai) { return ai.DamageChampionScore(ai.enemyOfTurn, 5, true); }},
    {"Dwindle", dwindle},
    {"Confuse", [](AIPlayer& ai) { return ai.DiscardCardScore(false, false); }},
    {"Botch", [](AIPlayer& ai) { return ai.DiscardCardScore(false, false); }},
    {"Blind",
     [](AIPlayer& ai) {
         // Unveiled allies of both sides count alike, so the computer's own allies raise the value
         // as much as the enemy's do.
         const AllyMeasure unveiled = [](const AIAttacker& m) { return m.veil ? 0 : 1; };
         return 3 * (ai.ScoreAllies(ai.playerOfTurn, unveiled) +
                     ai.ScoreAllies(ai.enemyOfTurn, unveiled));
     }},
    {"Stupefy", stunEnemyChampion},
}};

// Riddles fall on the side that chooses: the lower the better.
const std::array<NamedRule<Rule>, 8> RIDDLES = {{
    {"Erasure",
     [](AIPlayer& ai) {
         // Without this return the empty slots would still be charged: four of them would cost 20
         // although there is no card to lose.
         if (ai.playerOfTurn->IsHandEmpty())
             return 0;
         return 5 *
                (ai.playerOfTurn->SizeOfHand() + static_cast<std::int32_t>(ai.emptySlots.size()));
     }},
    {"Enfeeblement",
     [](AIPlayer& ai) {
         const AIAttacker* champion = championModel(ai, ai.playerOfTurn);
         return champion ? ai.GainPowerScore(*champion, -1) : 0;
     }},
    {"Arrogance",
     [](AIPlayer& ai) {
         const auto champion = ai.playerOfTurn->champion();
         const std::int32_t s = champion ? champion->GetStrengthCurrent() : 0;
         // The chooser loses s blood and the enemy gains s. Both scores are taken from the
         // computer's view, so the sum of these two setbacks is negated to make it a cost.
         return -(ai.GainLoseBloodScore(-s, true) + ai.GainLoseBloodScore(s, false));
     }},
    {"Spite", [](AIPlayer& ai) { return ai.DamageChampionScore(ai.playerOfTurn, 5, false); }},
    {"Pacifism",
     [](AIPlayer& ai) {
         return ai.ScoreAllies(ai.playerOfTurn, [](const AIAttacker& m) {
             const std::int32_t strength = strengthOf(m);
             // An own ally of strength 3 costs 2 x 3 + 8 = 14. One without strength, or one the
             // model does not rate as useful for power, costs nothing.
             return strength > 0 && m.IsUsefulForPowerAdd(0, true) ? 2 * strength + 8 : 0;
         });
     }},
    {"Peril",
     [](AIPlayer& ai) {
         // The full heal is charged for each enemy ally, the attack part just for attackers that
         // are not dangerous yet. An attacker of strength 3 that flies but does not reach the
         // champion adds 3 + 11 - 6 + 2 = 10 to its heal.
         return ai.ScoreAllies(ai.enemyOfTurn, [&](const AIAttacker& m) {
             std::int32_t a = ai.GainFullHealthScore(m.cardInstance);
             if (m.IsCurrentOrFutureAttacker() && !m.dangerous) {
                 a += strengthOf(m) + 11;
                 if (!m.reachesChampion)
                     a -= 6;
                 if (m.stealth)
                     a += 4;
                 if (m.flight)
                     a += 2;
             }
             return a;
         });
     }},
    {"Embarrassment",
     [](AIPlayer& ai) {
         const AIAttacker* own = championModel(ai, ai.playerOfTurn);
         const AIAttacker* enemy = championModel(ai, ai.enemyOfTurn);
         // Tested before the health limits: under protection the riddle costs -1, which beats even
         // a riddle that costs 0.
         if (own && own->protect)
             return -1;
         if (own && enemy && own->scratchHealth >= 91 && enemy->scratchHealth < 10)
             return 15;
         // Equal to the starting bound in ConsiderRiddles, so a riddle with a lower cost is
         // preferred to this one.
         return 999;
     }},
    {"Stupidity",
     [](AIPlayer& ai) {
         const auto champion = ai.playerOfTurn->champion();
         // Integer division drops the half: 61 health costs 30 + 10 = 40. Without a champion the
         // cost is 10.
         return (champion ? champion->healthCurrent : 0) / 2 + 10;
     }},
}};

// A template because the two tables differ in length. The caller supplies the value for a card
// without a rule, since a poor value is low for curses and high for riddles.
template <std::size_t N>
std::int32_t valueByName(AIPlayer& ai, const std::array<NamedRule<Rule>, N>& rules,
                         const CardInstance& card, std::int32_t unknown) {
    const Rule rule = ruleByName(rules, card);
    return rule ? rule(ai) : unknown;
}

}  // namespace

// Curse and riddle choice.

GameMessagePtr AIPlayer::ConsiderCurses(const CardList& selectables) {
    if (!playerOfTurn)
        return nullptr;
    // Has to come before the choice, because the rules read the state that the evaluation holds.
    StartEvaluationFresh();
    // The bound of -9999 lies below the -999 of an unknown curse, so a card is still chosen when
    // none of the offers has a rule.
    const CardInstancePtr chosen =
        chooseByValue(selectables, -9999, true,
                      [&](const CardInstance& c) { return valueByName(*this, CURSES, c, -999); });
    return makeMove(gameInstance, playerOfTurn, GameMessageType::SELECT_SPELL, chosen,
                    enemyOfTurn ? enemyOfTurn->GetChampionSlot() : nullptr);
}

GameMessagePtr AIPlayer::ConsiderRiddles(const CardList& selectables) {
    if (!playerOfTurn)
        return nullptr;
    StartEvaluationFresh();
    // An unknown riddle counts as free, so it is taken ahead of those with a positive cost. Costs
    // of 999 equal the bound, and if nothing cheaper is offered the first card is still taken.
    const CardInstancePtr chosen =
        chooseByValue(selectables, 999, false,
                      [&](const CardInstance& c) { return valueByName(*this, RIDDLES, c, 0); });
    return makeMove(gameInstance, playerOfTurn, GameMessageType::SELECT_SPELL, chosen,
                    playerOfTurn->GetChampionSlot());
}

// Calls the measure once per modelled ally and adds the results; allies without a model are
// skipped. The measure may also collect its own totals, as rupture does.
std::int32_t AIPlayer::ScoreAllies(GameUser* side, const AllyMeasure& allyScore) {
    std::int32_t sum = 0;
    for (const CardSlotPtr& slot : AllAllies(side))
        if (const AIAttacker* model = ModelOf(slot->card.get()))
            sum += allyScore(*model);
    return sum;
}

}  // namespace qm
