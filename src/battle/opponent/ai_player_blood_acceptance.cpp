/*
 * Decides whether the AI spends blood on an ability, and how far blood abilities and card
 * reactions should sway the playing of other cards. ConsiderBloodAbilities scores the playable
 * abilities, keeps the best with its target and puts it to a price test: bloodPriceRange turns
 * blood, cost and the other abilities into a range, and a random draw from it must not exceed the
 * ability's value. CalculatePlaySpellBonus stands apart from that path and sums small adjustments
 * for cards, sorceries and minions. It reads the analysis models through ModelOf, so the analysis
 * has to be current when it runs.
 */
#include <algorithm>
#include <initializer_list>
#include <limits>
#include <string_view>

#include "battle/opponent/ai_blood_ability_memo.h"
#include "battle/opponent/ai_blood_price.h"
#include "battle/opponent/ai_player.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"
#include "core/services/numeric.h"
#include "core/services/random_utils.h"

namespace qm {

namespace {

using T = AbilityTemplateName;
using E = ExecutionTime;

// A null side answers false before the memo is asked.
bool hasAnyBloodAbility(const GameUser* side, std::initializer_list<std::string_view> names) {
    return side && std::any_of(names.begin(), names.end(),
                               [side](std::string_view n) { return AIBloodAbilityMemo::Has(side, n); });
}

// Compares the name of the ability, not of the card that carries it; a missing ability matches no
// name.
bool isNamed(const AbilityInstancePtr& a, std::string_view name) {
    return a && a->ability && a->ability->name == name;
}

bool targetsAll(const AbilityInstancePtr& a) {
    const Target* target = a && a->ability ? a->ability->getMainTarget() : nullptr;
    return target && target->targetArea == TargetAreaType::ALL;
}

// Part of a blood ability's pull came from "Blood Rite": that blood is cheap.
bool fedByBloodRite(const EquipmentInstance& bloodAbility) {
    const auto& abilities = bloodAbility.attachedAbilities;
    return std::any_of(abilities.begin(), abilities.end(), [](const AbilityInstancePtr& a) {
        return a && a->ownerName == "Blood Rite";
    });
}

}  // namespace

// Gives the range for the price test, low included and high excluded. Each end is a price per
// blood times the blood spent, so a higher range makes acceptance rarer. With 2 blood, cost 2, a
// dearest price of 3 and two abilities, nothing remains and the bonus is -4: lower is 13 - 5 - 0 +
// 4 = 12, upper is 26 - 2 = 24, and the range is 24 to 48.
BloodPriceRange bloodPriceRange(std::int32_t blood, std::int32_t cost, std::int32_t mostExpensive,
                                std::int32_t usableCount, bool lowHealth, bool bloodRite) {
    constexpr std::int32_t BLOOD_VALUE = AIPlayer::BLOOD_VALUE;
    const std::int32_t spent = std::max(cost, 0);
    // Widened to 64 bits before the subtraction, so extreme blood counts can't overflow.
    const std::int64_t remaining = std::max(std::int64_t{blood} - spent, std::int64_t{0});

    // The order of the cases matters. Having enough left for the dearest ability but one beats
    // being the only ability, and the penalty applies just when neither holds and the dearest is
    // out of reach. A positive bonus lowers the bottom of the range.
    std::int32_t bloodBonus = 0;
    if (remaining + 1 >= mostExpensive)
        bloodBonus = 5;
    else if (usableCount == 1)
        bloodBonus = 4;
    else if (blood < mostExpensive)
        bloodBonus = -4;

    std::int64_t lower = BLOOD_VALUE - 5 - remaining - bloodBonus;
    if (lowHealth)
        lower -= 5;
    // Plenty of blood drives this below zero: 10 blood, cost 2 and a dearest price of 2 give 13 -
    // 5 - 8 - 5 = -5. The floor of 1 keeps the price per blood positive.
    if (lower <= 0)
        lower = 1;

    std::int64_t upper = 2 * BLOOD_VALUE;
    if (usableCount == 1)
        upper -= 4;
    else if (usableCount == 2)
        upper -= 2;
    // The top falls once the remaining blood exceeds 1.7 times the dearest price: 5 left against 2
    // is 2.5 - 1.7 = 0.8, which takes off 8. The check avoids a division by zero.
    if (mostExpensive != 0) {
        const double e = static_cast<double>(remaining) / static_cast<double>(mostExpensive) - 1.7;
        if (e > 0)
            upper -= clampToInt<std::int32_t>(e * 10);
    }
    if (cost <= 0)
        upper -= 10;
    if (bloodRite)
        upper -= 10;
    if (upper <= 1)
        upper = 2;

    const std::int64_t low = lower * spent;
    // A free ability makes both products 0, so the minimum of 10 gives it the range 0 to 10.
    std::int64_t high = std::max<std::int64_t>(upper * spent, 10);
    if (high <= low)
        high = low + 1;
    // Extreme blood counts stay within the draw's integer range.
    constexpr std::int64_t top = std::numeric_limits<std::int32_t>::max();
    // low is capped one below the top, so it stays less than high even when both are cut.
    return {static_cast<std::int32_t>(std::min(low, top - 1)),
            static_cast<std::int32_t>(std::min(high, top))};
}

// Returns the best ability of this pass, or nothing if none qualifies or the price test fails. The
// defer flag goes on to ScoreEquipment; an ability that isn't handled in this pass comes back
// without a target and drops out there.
std::optional<AIResult> AIPlayer::ConsiderBloodAbilities(bool defer) {
    AIResult best;
    for (const EquipmentPtr& ability : GetPlayableEquipment(false)) {
        if (!ability || !ability->equipment || ability->equipment->passive || ability->locked)
            continue;
        const AIResult r = ScoreEquipment(ability, defer);
        if (!r.hasTarget())
            continue;
        // Strictly greater, so the earlier ability wins a tie. The slot is copied together with
        // the score because scoring the next ability picks a target of its own.
        if (r.score > best.score) {
            best.equipmentToPlay = ability;
            best.score = r.score;
            best.targetSlot = r.targetSlot;
        }
    }
    if (!best.equipmentToPlay)
        return std::nullopt;

    const auto champion = playerOfTurn ? playerOfTurn->champion() : nullptr;
    const std::int32_t cost = best.equipmentToPlay->bloodCost;
    // The dearest price may belong to an ability the champion can't afford, such as one for 3
    // beside 2 blood. A missing champion counts as 0 blood.
    const BloodPriceRange range = bloodPriceRange(
        champion ? champion->skillCurrent : 0, cost, mostExpensiveEquipment, equipmentCount,
        ChampionHealthRatio(playerOfTurn) < 0.15f, fedByBloodRite(*best.equipmentToPlay));
    const std::int32_t draw = RandomUtils::Range(range.low, range.high);
    // The score already has the price taken off, so it is added back here: a net 0 at cost 2
    // counts as 26 and passes for the draws 24, 25 and 26 of a range from 24 to 48. The sum is
    // made in 64 bits to avoid overflow.
    if (std::int64_t{best.score} + std::int64_t{BLOOD_VALUE} * cost >= draw)
        return best;
    return std::nullopt;
}

// Starts from zero and returns that if either side is missing. Contributions of separate cards add
// up, so two reacting cards on the field count twice.
PlaySpellBonus AIPlayer::CalculatePlaySpellBonus(GameUser* g) {
    PlaySpellBonus bonus;
    GameUser* enemy = EnemyOfGameUser(g);
    if (!g || !enemy)
        return bonus;
    const auto count = [](const SlotList& slots) {
        return static_cast<std::int32_t>(slots.size());
    };
    const auto champion = g->champion();
    const auto enemyChampion = enemy->champion();
    // The analysis model decides when there is one, and the card's own flag is the fallback. A
    // missing champion counts as unprotected.
    const auto hasProtect = [this](const CardInstanceChampion* c) {
        if (!c)
            return false;
        const AIAttacker* m = ModelOf(c);
        return m ? m->protect : c->protect;
    };
    // Net effect of 3 damage on both sides. It turns negative when the own side suffers more: one
    // own ally against an empty enemy field gives -1.
    const auto areaDamage = [this]() {
        return DamageEnemiesCount(enemyOfTurn, 3) - DamageEnemiesCount(playerOfTurn, 3);
    };

    // One chain, so just the first match counts: with "Apollo's Quiver" on the own side, an enemy
    // "Mana Burn" is no longer looked at.
    if (hasAnyBloodAbility(g, {"Apollo's Quiver"})) {
        bonus.cardBonus += 1;
    } else if (hasAnyBloodAbility(enemy, {"Mana Burn", "Defile"})) {
        bonus.sorceryBonus -= 1;
    } else if (hasAnyBloodAbility(g, {"Mana Sling", "Reinforcements", "Runic Charge"})) {
        bonus.sorceryBonus += 1;
    } else if (hasAnyBloodAbility(g, {"Resistance", "Golden Bridle"})) {
        bonus.minionBonus += 1;
    } else if (hasAnyBloodAbility(enemy, {"Annihilate"}) || enemy->FindCardInField("Siren")) {
        // Allies that aren't invulnerable are counted: two give +1, one gives +2, none gives -1,
        // and three or more change nothing.
        const std::int32_t exposed =
            count(GetAllies(playerOfTurn, [](const AIAttacker& m) { return !m.invulnerable; }));
        if (exposed == 2)
            bonus.minionBonus += 1;
        else if (exposed == 1)
            bonus.minionBonus += 2;
        else if (exposed == 0)
            bonus.minionBonus -= 1;
    }

    for (const CardSlotPtr& slot : g->cardsInHand)
        if (slot && slot->card && slot->card->isAlly() &&
            slot->card->GetAbilityByExecutionTime(E::SPELL_PLAYED_FRIENDLY))
            bonus.sorceryBonus -= 1;

    // Index 0 is left out. The index is also the board position, as LOSE_HEALTH below uses it to
    // find the facing enemy slot.
    for (std::size_t i = 1; i < g->slots.size(); ++i) {
        const CardSlotPtr& slot = g->slots[i];
        if (!slot || !slot->card)
            continue;
        const CardInstance& card = *slot->card;
        // May be null. The checks below then treat the card as neither evading, corrupted nor
        // frozen, so its bonus still counts.
        const AIAttacker* model = ModelOf(&card);
        // The conditional yields a temporary string, and binding it to a const reference keeps it
        // alive for the rest of this iteration.
        const std::string& name = card.card ? card.card->name : std::string();

        if (const auto a = card.GetAbilityByExecutionTime(E::SPELL_PLAYED_FRIENDLY);
            a && a->ability) {
            switch (a->ability->templateName) {
                case T::DAMAGE:
                    if (isNamed(a, "Meteor Storm")) {
                        bonus.sorceryBonus += areaDamage();
                    } else {
                        // With the flag set, enemies at 0 strength are not counted: of two
                        // enemies, one of them at 0, the bonus is 1 instead of 2.
                        const bool strongOnly = a->ability->calculatedEveryTime;
                        bonus.sorceryBonus +=
                            count(GetAllies(enemy, [strongOnly](const AIAttacker& m) {
                                return !strongOnly ||
                                       (m.cardInstance && m.cardInstance->GetStrengthCurrent() > 0);
                            }));
                    }
                    break;
                case T::HEAL:
                    bonus.sorceryBonus += count(GetAllies(g, [](const AIAttacker& m) {
                        return m.cardInstance && !m.cardInstance->IsAtMaxHealth();
                    }));
                    break;
                case T::GAIN_STRENGTH:
                    // Spellblade is matched by card name and earns a flat 1 unless its model is
                    // corrupted or permanently frozen. Other cards count only when the ability
                    // targets all, with one point for each mage.
                    if (name == "Spellblade") {
                        if (!model || (!model->corrupted && !model->frozenPermanently))
                            bonus.sorceryBonus += 1;
                    } else if (targetsAll(a)) {
                        bonus.sorceryBonus += count(AlliesOfType(g, "mage"));
                    }
                    break;
                case T::LOSE_BLOOD:
                    if (enemyChampion && enemyChampion->skillCurrent > 0)
                        bonus.sorceryBonus += 1;
                    break;
                case T::EVADE:
                    if (!model || !model->evade)
                        bonus.sorceryBonus += 1;
                    break;
                case T::DRAW:
                    if (!g->IsHandFull())
                        bonus.sorceryBonus += 1;
                    break;
                case T::LOSE_HEALTH:
                    // Apollo earns the point whatever stands opposite; other cards need a facing
                    // enemy whose model is useful now.
                    if (name == "Apollo") {
                        bonus.sorceryBonus += 1;
                    } else if (i < enemy->slots.size() && enemy->slots[i] &&
                               enemy->slots[i]->card) {
                        const AIAttacker* facing = ModelOf(enemy->slots[i]->card.get());
                        if (facing && facing->usefulNow)
                            bonus.sorceryBonus += 1;
                    }
                    break;
                case T::GAIN_MANA:
                case T::GAIN_BLOOD:
                    bonus.sorceryBonus += 1;
                    break;
                case T::CONJURE:
                    bonus.sorceryBonus += 1;
                    // The second point needs both room in the hand and at least 8 mana, so 8 mana
                    // gives 2 and 7 mana gives 1.
                    if (!g->IsHandFull() && champion && champion->manaCurrent >= 8)
                        bonus.sorceryBonus += 1;
                    break;
                default:
                    break;
            }
        }

        if (const auto a = card.GetAbilityByExecutionTime(E::ALLY_PLAYED_FRIENDLY);
            a && a->ability) {
            if (a->ability->templateName == T::DRAW && !g->IsHandFull())
                bonus.minionBonus += 1;
            else if (a->ability->templateName == T::LOSE_HEALTH)
                bonus.minionBonus -= 1;
        }

        if (const auto a = card.GetAbilityByExecutionTime(E::CARD_PLAYED_FRIENDLY);
            a && a->ability && a->ability->templateName == T::DAMAGE &&
            isNamed(a, "Channel-Smite") && !hasProtect(enemyChampion))
            bonus.cardBonus += 1;

        if (const auto a = card.GetAbilityByExecutionTime(E::CARD_PLAYED_ENEMY);
            a && a->ability && a->ability->templateName == T::LOSE_BLOOD && champion &&
            champion->skillCurrent > 0)
            bonus.cardBonus -= 1;

        if (const auto a = card.GetAbilityByExecutionTime(E::SPELL_PLAYED_ENEMY);
            a && a->ability && a->ability->templateName == T::DAMAGE) {
            if (!isNamed(a, "Channel-Smite")) {
                bonus.sorceryBonus += areaDamage();
            } else if (champion && !hasProtect(champion)) {
                bonus.sorceryBonus -= 1;
                // At 2 health or less the total is set, not lowered, so what earlier cards added
                // is dropped, though later cards can still change it. Otherwise the integer
                // quotient is 0 below full health: 5 of 10 ends at -1 - 4 = -5, while 10 of 10
                // stays at -1.
                if (champion->healthCurrent <= 2)
                    bonus.sorceryBonus = -10;
                else if (champion->maxHealth > 0 &&
                         champion->healthCurrent / champion->maxHealth == 0)
                    bonus.sorceryBonus -= 4;
            }
        }
    }
    return bonus;
}

}  // namespace qm
