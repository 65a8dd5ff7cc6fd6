/*
 * Prices damage, healing, mana and extra cards in points, so that the AI can compare moves of
 * different kinds. DamageChampionScore is the base of the damage scores: DamageEnemies adds it to
 * the scores of the allies, and RandomBoltsScore averages such hits over the units that may be
 * struck. The scores work on the AI's models of the board, and a champion or ally without a model
 * adds nothing to the damage sums. Intermediate sums are largely 64-bit and are narrowed at the
 * end.
 */
#include <algorithm>
#include <cstdint>
#include <memory>

#include "battle/opponent/ai_player.h"
#include "battle/opponent/ai_score_math.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"
#include "core/content/spell.h"
#include "core/services/logger.h"
#include "core/services/numeric.h"

namespace qm {

std::int32_t AIPlayer::DamageChampionScore(GameUser* g, std::int32_t damage, bool loseHealth) {
    const auto champion = g ? g->champion() : nullptr;
    const AIAttacker* c = champion ? ModelOf(champion) : nullptr;
    if (damage <= 0 || !c)
        return 0;
    // Protection and toughness count only for the enemy's champion.
    const bool enemy = g == enemyOfTurn;
    // Protection stops ordinary damage, but not an effect that makes the champion lose health.
    if (enemy && champion->protect && !loseHealth)
        return 0;
    std::int64_t d = damage;
    // The half is cut to a whole number: 5 becomes 2 and 1 becomes 0. This comes after the check
    // for no damage, so d can be 0 from here on.
    if (enemy && c->tough)
        d = clampToInt<std::int32_t>(static_cast<float>(d) * 0.5f);
    // Predicted health, not the card's current value. The shield adds to it for ordinary damage
    // and is ignored for lost health.
    std::int64_t h = c->scratchHealth;
    if (!loseHealth)
        h += c->scratchShield;
    if (d >= h)
        return WIN_SCORE;
    // The maximum is raised to at least 1, so a champion with a maximum of 0 does not cause a
    // division by zero.
    const float remaining = static_cast<float>(h - d) /
                            static_cast<float>(std::max(champion->maxHealth, std::int32_t{1}));
    const float points = static_cast<float>(d) * 8.0f;
    const auto result = clampToInt<std::int32_t>((1.5 - static_cast<double>(remaining)) *
                                                 static_cast<double>(points));
    // A shield that lifts health and shield above 1.5 times the maximum gives a negative score.
    Assertions::Assert(result >= 0, "champion damage score is not negative", 769,
                       "DamageChampionScore");
    // The assertion reports a negative score but does not change it, so callers can receive one.
    return result;
}

// Sums the same damage over one side, which is the enemy of the turn unless targetUser names
// another. The filter applies to the champion as well as to the allies.
std::int32_t AIPlayer::DamageEnemies(std::int32_t damage, bool includeChampion, bool loseHealth,
                                     const AllyFilter& filter, GameUser* targetUser) {
    GameUser* t = targetUser ? targetUser : enemyOfTurn;
    if (damage == 0 || !t)
        return 0;
    const auto accepts = [&](const AIAttacker& a) {
        return (loseHealth || !a.protect) && (!filter || filter(a));
    };
    std::int32_t sum = 0;
    if (includeChampion) {
        const auto champion = t->champion();
        const AIAttacker* c = champion ? ModelOf(champion) : nullptr;
        // The filter needs a model, so with a filter set a champion without one is left out.
        // Protection is tested here for whichever side is hit, whereas DamageChampionScore counts
        // it just for the enemy.
        if (champion && (loseHealth || !champion->protect) && (!filter || (c && filter(*c))))
            UpdateScore(sum, DamageChampionScore(t, damage, loseHealth));
    }
    for (const CardSlotPtr& slot : GetAllies(t, accepts))
        if (const AIAttacker* a = ModelOf(slot->card.get()))
            UpdateScore(sum, DamageMinionScore(*a, damage, loseHealth));
    return sum;
}

// Twice the average value of one bolt over the units that may be struck. The number of bolts
// matters for the kill bonus and for a champion standing alone, who takes them all as a single
// hit.
std::int32_t AIPlayer::RandomBoltsScore(std::int32_t amount, std::int32_t damage) {
    GameUser* enemy = enemyOfTurn;
    const SlotList units = GetUnits(enemy, nullptr);
    if (units.empty())
        return 0;
    // Widened before multiplying, so that many strong bolts do not overflow 32 bits.
    const std::int64_t allBolts = std::int64_t{amount} * damage;
    if (units.size() == 1 && units.front()->card->isChampion())
        return DamageChampionScore(enemy, clampToInt<std::int32_t>(allBolts), false);
    std::int64_t sum = 0;
    for (const CardSlotPtr& slot : units) {
        const AIAttacker* a = ModelOf(slot->card.get());
        // Such a unit earns nothing, yet it stays in units.size() below, because it can still draw
        // a bolt away from the others.
        if (!a || a->protect || !a->useful)
            continue;
        sum += a->isChampion ? DamageChampionScore(enemy, damage, false)
                             : DamageMinionScore(*a, damage, false);
        // One bolt does not kill it, all of them can.
        const std::int64_t health = a->cardInstance ? a->cardInstance->healthCurrent : 0;
        // With two bolts of 3 a unit on 5 health gets the bonus: 3 does not kill it but 6 does. On
        // 3 health one bolt is enough, and on 7 even both fall short.
        if (health > damage && health <= allBolts)
            sum += a->isChampion ? 1000 : 10;
    }
    return wrapScore(2 * sum / static_cast<std::int64_t>(units.size()));
}

// Values the part of the heal that fills missing health and takes off 3 for each wasted point,
// down to 0 at the lowest. The result has the same sign for both sides, so a caller has to
// subtract it where the healing is unwelcome.
std::int32_t AIPlayer::ChampionHealBonus(std::int32_t heal, bool us) {
    GameUser* side = us ? playerOfTurn : enemyOfTurn;
    const auto champion = side ? side->champion() : nullptr;
    if (!champion)
        return 0;
    const std::int64_t missing = champion->GetMissingHealth();
    if (missing <= 0)
        return 0;
    std::int64_t v =
        ai_scores::lowHealthBonus(ChampionHealthRatio(side), std::min<std::int64_t>(missing, heal));
    if (missing < heal)  // healing beyond the missing health is wasted
        v -= 3 * (heal - missing);
    return wrapScore(std::max<std::int64_t>(v, 0));
}

// Adds up the hand cards that the extra mana brings within reach, plus one bonus for having
// something to play. An empty hand or a gain of 0 is worth nothing.
std::int32_t AIPlayer::GainManaScore(std::int32_t mana) {
    GameUser* own = playerOfTurn;
    const auto champion = own ? own->champion() : nullptr;
    if (mana == 0 || !champion || own->IsHandEmpty())
        return 0;
    CardList hand;
    for (const CardSlotPtr& slot : own->cardsInHand)
        if (slot && slot->card)
            hand.push_back(slot->card);
    const std::int64_t current = champion->manaCurrent;
    const std::int64_t total = current + mana;
    // Some card becomes playable by the extra mana alone.
    const bool enabler = std::any_of(hand.begin(), hand.end(), [&](const CardInstancePtr& card) {
        // With 1 mana and a gain of 3, a card of 3 qualifies but a card of 4 does not, although 1
        // + 3 would pay for it. One such card is enough for the flat 30, even if it finds no free
        // slot or target later.
        return current < card->manaCost && card->manaCost <= mana;
    });
    std::int64_t bonus = enabler ? 30 : 0;
    int allies = 0;
    int others = 0;
    for (const CardInstancePtr& card : hand) {
        const std::int64_t cost = card->manaCost;
        // Cards that can be paid already, or still cannot be paid afterwards, gain nothing from
        // the mana.
        if (cost <= current || cost > total)
            continue;
        // Without an enabler the mana left over is deducted. Cost 5 with 3 mana and a gain of 3
        // gives 2 x 5 - 3 = 7, less 6 - 5 = 1, so 6.
        std::int64_t v = 2 * cost - current;
        if (!enabler)
            v -= total - cost;
        if (v < 0)
            continue;
        if (card->isAlly()) {
            if (!emptySlots.empty()) {
                bonus += v;
                ++allies;
            }
        } else if (const auto* spell = dynamic_cast<const Spell*>(card->card.get());
                   spell && GetAnyValidTargetForSpell(spell)) {
            bonus += v;
            ++others;
        }
    }
    // One bonus is given, not one per card. A playable ally comes first, and its bonus grows with
    // the free slots; other cards give 10 when no ally counts.
    if (allies >= 1)
        bonus += 2 * static_cast<std::int64_t>(emptySlots.size()) + 15;
    else if (others >= 1)
        bonus += 10;
    return wrapScore(std::max<std::int64_t>(bonus, 0));
}

// A score of 0 becomes NO_AIRESULT, so a useless gain carries no target; otherwise the target is
// the own champion's slot.
AIResult AIPlayer::GainManaForBlood(std::int32_t mana) {
    const std::int32_t score = GainManaScore(mana);
    if (score == 0 || !playerOfTurn)
        return NO_AIRESULT;
    return AIResult(score, playerOfTurn->GetChampionSlot());
}

std::int32_t AIPlayer::GainCardScore(bool us, std::int32_t gains, std::int32_t manaCostOfRune) {
    // A gained card arrives like a draw that never touches the pile.
    return DrawCardScore(us, gains, manaCostOfRune, true, 0);
}

std::int32_t AIPlayer::totalValue(GameUser* g) {
    std::int32_t sum = 0;
    for (const CardSlotPtr& slot : AllAllies(g))
        if (const AIAttacker* a = ModelOf(slot->card.get()))
            UpdateScore(sum, a->valueCurrent);
    return sum;
}

// Walks all the side's slots, so unlike the ally queries it includes the champion. A card without
// a model is left out, and an empty filter accepts the rest.
SlotList AIPlayer::GetUnits(GameUser* p, const AllyFilter& specifyAlly) {
    SlotList units;
    if (!p)
        return units;
    for (const CardSlotPtr& slot : p->slots)
        if (slot && slot->card)
            if (const AIAttacker* a = ModelOf(slot->card.get());
                a && (!specifyAlly || specifyAlly(*a)))
                units.push_back(slot);
    return units;
}

SlotList AIPlayer::UsefulAttackers(GameUser* g) {
    return GetAllies(g, [](const AIAttacker& a) { return a.usefulAttacker; });
}

// Compares addresses, so another copy of the same card does not match. The search starts at 1
// because slot 0 is the champion's, and -1 means that the card is not among the allies of this
// side.
std::int32_t AIPlayer::GetSlotOfCard(GameUser* g, const CardInstance& cardInstance) {
    if (!g)
        return -1;
    for (std::size_t i = 1; i < g->slots.size(); ++i)
        if (g->slots[i] && g->slots[i]->card.get() == &cardInstance)
            return static_cast<std::int32_t>(i);
    return -1;
}

}  // namespace qm
