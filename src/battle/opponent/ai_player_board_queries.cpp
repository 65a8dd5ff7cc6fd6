// Board queries and per-ally measures that the valuations share: which slots a sorcery may aim
// at, who owns a slot, the allies of a side that meet a condition, the best single target for
// damage, the slot for a summoned ally, and how good each ally is as the chosen one of an effect.
// Everything reads the live state and the board model; only the rage measure runs a duel on the
// models' fight fields.
#include <algorithm>
#include <cmath>

#include "battle/opponent/ai_blood_ability_memo.h"
#include "battle/opponent/ai_player.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"
#include "core/content/spell.h"
#include "core/services/numeric.h"
#include "core/services/random_utils.h"
#include "core/user/user_deck.h"

namespace qm {

namespace {

// This and the two helpers below return 0 for a model without a card, so the measures can do their
// arithmetic without testing for null first.
std::int32_t strengthOf(const AIAttacker& model) {
    return model.cardInstance ? model.cardInstance->GetStrengthCurrent() : 0;
}

std::int32_t healthOf(const AIAttacker& model) {
    return model.cardInstance ? model.cardInstance->healthCurrent : 0;
}

std::int32_t maxHealthOf(const AIAttacker& model) {
    return model.cardInstance ? model.cardInstance->maxHealth : 0;
}

bool holdsAlly(const CardSlotPtr& slot) {
    return slot && slot->card && slot->card->isAlly();
}

// A missing side or champion counts as not protected, so callers that need a real champion must
// test for it themselves.
bool championProtected(const GameUser* side) {
    const auto champion = side ? side->champion() : nullptr;
    return champion && champion->protect;
}

// The pointer is borrowed from the ability and must not outlive it.
const Target* deathTarget(const AbilityInstance& ability) {
    return ability.ability ? ability.ability->target.get() : nullptr;
}

// The first object of the target, none when it lists none.
std::optional<AffiliationObject> firstObject(const Target* target) {
    if (!target || target->objects.empty())
        return std::nullopt;
    return target->objects.front();
}

// Looks at the first entry of each condition's specification, so a condition that lists Undead
// later does not count.
bool namesUndeadFirst(const Target* target) {
    if (!target)
        return false;
    return std::any_of(target->conditions.begin(), target->conditions.end(),
                       [](const SpecificationCondition& c) {
                           return !c.specification.empty() && c.specification.front() == "Undead";
                       });
}

// Brings the ability's amount into the 32-bit range, with 0 when there is no ability.
std::int32_t amountOf(const AbilityInstance& ability) {
    return ability.ability ? clampToInt<std::int32_t>(ability.ability->costFrom) : 0;
}

}  // namespace

SlotList AIPlayer::GetValidTargetsForSpell(const Spell* spell) {
    return validFieldTargets(spell, playerOfTurn, enemyOfTurn, false);
}

// With no spell given, the card of the spell now being cast stands in for it. The result is simply
// the first slot of the list, not the best one, so it suits abilities where the slot makes no
// difference.
CardSlotPtr AIPlayer::GetAnyValidTargetForSpell(const Spell* spell) {
    const Card* card = spell;
    if (!card && data && data->currentSpell)
        card = data->currentSpell->card.get();
    const SlotList first = validFieldTargets(card, playerOfTurn, enemyOfTurn, true);
    return first.empty() ? nullptr : first.front();
}

// Users are compared by id, not by pointer. Anything that is not the player of the turn, null
// included, gets the player of the turn as its enemy.
GameUser* AIPlayer::EnemyOfGameUser(GameUser* g) {
    if (g && playerOfTurn && g->userId() == playerOfTurn->userId())
        return enemyOfTurn;
    return playerOfTurn;
}

// Ownership is found by searching both sides' slot lists. A slot in neither list gives null.
GameUser* AIPlayer::GetOwnerOfSlot(const CardSlotPtr& slot) {
    if (!slot)
        return nullptr;
    for (GameUser* side : {playerOfTurn, enemyOfTurn})
        if (side && std::find(side->slots.begin(), side->slots.end(), slot) != side->slots.end())
            return side;
    return nullptr;
}

SlotList AIPlayer::GetOtherAllies(const AIAttacker& model) {
    return GetOtherAllies(model, AllyFilter{});
}

// The model itself is left out by comparing card instances, so other allies of the same kind stay
// in. The filter captures locals by reference and is valid only while this call runs. An empty
// condition accepts every other ally.
SlotList AIPlayer::GetOtherAllies(const AIAttacker& model, const AllyFilter& condition) {
    const CardInstance* own = model.cardInstance.get();
    return GetAllies(model.owner.get(), AllyFilter{[&](const AIAttacker& other) {
                         return other.cardInstance.get() != own && (!condition || condition(other));
                     }});
}

SlotList AIPlayer::ChampionAttackers(GameUser* side) {
    return GetAllies(side, AllyFilter{[](const AIAttacker& m) { return m.ChampionAttacker(); }});
}

SlotList AIPlayer::AttackersReachingEnemyChampion(GameUser* side) {
    return GetAllies(side,
                     AllyFilter{[](const AIAttacker& m) { return m.AttacksAndHitsChampion(); }});
}

SlotList AIPlayer::UsefulAllies(GameUser* side) {
    return GetAllies(side, AllyFilter{[](const AIAttacker& m) { return m.useful; }});
}

SlotList AIPlayer::AlliesOfType(GameUser* side, std::string_view type) {
    return GetAllies(side, AllyFilter{[type](const AIAttacker& m) { return m.OfType(type); }});
}

SlotList AIPlayer::UsefulAllies(GameUser* side, std::string_view type) {
    return GetAllies(
        side, AllyFilter{[type](const AIAttacker& m) { return m.useful && m.OfType(type); }});
}

// Compares addresses, so the target must be the very model the attackers point at. A copy would
// match nobody.
CardSlotPtr AIPlayer::FindAllyTargetingX(GameUser* side, const AIAttacker& target) {
    return FindAlly(side,
                    AllyFilter{[&target](const AIAttacker& m) { return m.target == &target; }});
}

CardSlotPtr AIPlayer::FindGuard(GameUser* side) {
    return FindAlly(side, AllyFilter{[](const AIAttacker& m) { return m.guard; }});
}

// In these four checks equal numbers count as unchanged, so a card is never both buffed and
// sapped, or both buffed and damaged.
bool AIPlayer::IsStrengthBuffed(const CardInstanceAttack& card) {
    return card.GetStrength() < card.GetStrengthCurrent();
}

bool AIPlayer::IsStrengthSapped(const CardInstanceAttack& card) {
    return card.GetStrength() > card.GetStrengthCurrent();
}

bool AIPlayer::IsHealthBuffed(const CardInstanceAttack& card) {
    return card.healthCurrent > card.maxHealth;
}

bool AIPlayer::IsDamaged(const CardInstanceAttack& card) {
    return card.healthCurrent < card.maxHealth;
}

// Measures what is left after ignoreCards more cards against a full deck, not against the pile
// itself. A pile of 10 with 4 ignored gives 6 / CardsPerDeck.
float AIPlayer::PileCardRemainingRatio(GameUser* side, std::int32_t ignoreCards) {
    if (!side)
        return 0.0f;
    const auto pile = static_cast<std::int64_t>(side->pileCards.size());
    // Returning here keeps the ratio from going negative when more cards are ignored than the pile
    // holds.
    if (ignoreCards >= pile)
        return 0.0f;
    return static_cast<float>(pile - ignoreCards) / static_cast<float>(UserDeck::CardsPerDeck);
}

// DAMAGE_SMITE is a marker, not an amount, and is replaced by the model's own strength. The shield
// comes off before tough halves the rest, rounding up: 7 damage against shield 2 leaves 5, and
// tough makes it 3. Halving first would give 4 - 2 = 2.
std::int32_t AIPlayer::CalculateDamage(const AIAttacker& model, std::int32_t damage,
                                       std::int32_t shield) {
    std::int64_t d = damage == DAMAGE_SMITE ? strengthOf(model) : damage;
    d = std::max<std::int64_t>(0, d - shield);
    if (model.tough)
        d = (d + 1) / 2;
    return wrapScore(d);
}

// Uses the card's present shield and health, not the scratch values left by planned fights. Damage
// equal to the health counts as a kill.
bool AIPlayer::WillKillAllyImmediately(const AIAttacker& model, std::int32_t damage) {
    const std::int32_t shield = model.cardInstance ? model.cardInstance->absorbCurrent : 0;
    return CalculateDamage(model, damage, shield) >= healthOf(model);
}

// The heal must fit entirely into the missing health. At 3 of 8 a heal of 5 earns the model's
// value, while a heal of 6 would waste a point and earns 0.
std::int32_t AIPlayer::AllyCanFullyUseHeal(const AIAttacker& model, std::int32_t heal) {
    return maxHealthOf(model) - healthOf(model) >= heal ? model.value : 0;
}

// Looks for a kill, then for a wound, and last weighs the champion against whichever was found.
// With onlyAcceptKills the wound step is skipped, but the champion may still be chosen when
// includeChampion is set.
AIResult AIPlayer::DamageSingleMinion(GameUser* side, std::int32_t damage, bool includeChampion,
                                      bool loseHealth, bool onlyAcceptKills) {
    if (damage == 0 || !side)
        return NO_AIRESULT;
    const CardSlotPtr championSlot = side->GetChampionSlot();
    const auto champion = side->champion();
    // Protection shields the champion from damage but not from health loss, while invulnerability
    // rules it out in both cases.
    const bool championCandidate = includeChampion && championSlot && champion &&
                                   IsTargetValid(championSlot, false) &&
                                   (!champion->protect || loseHealth) && !champion->invulnerable;
    const bool friendlies = side == playerOfTurn;

    AIResult result = BestTarget(
        [this, damage](const AIAttacker& m) { return BestUsefulAllyThatWillBeKilled(m, damage); },
        friendlies, !loseHealth, true, -1);
    // Wounds are tried only when no kill scored above 0, so even a cheap kill is preferred to a
    // high-scoring wound.
    if (result.score <= 0 && !onlyAcceptKills)
        result = BestTarget(
            [this, damage, loseHealth](const AIAttacker& m) {
                return BestUsefulAllyThatWillBeDamaged(m, damage, loseHealth);
            },
            friendlies, !loseHealth, true, -1);
    if (championCandidate) {
        const std::int32_t c = DamageChampionScore(side, damage, loseHealth);
        // The blow lands on the champion of the side being valued.
        if (result.score < c)
            result = AIResult(c, championSlot);
    }
    return result.score > 0 ? result : NO_AIRESULT;
}

// Offers both sides as targets. The own side is asked for ally kills or the champion, not for ally
// wounds.
AIResult AIPlayer::DamageAny(std::int32_t damage, bool includeChampion, bool loseHealth) {
    const AIResult enemy =
        DamageSingleMinion(enemyOfTurn, damage, includeChampion, loseHealth, false);
    AIResult own = DamageSingleMinion(playerOfTurn, damage, includeChampion, loseHealth, true);
    // Hurting the own side is a loss, so its score changes sign. The negation runs in 64 bits
    // because the smallest 32-bit number has no positive counterpart.
    own.score = wrapScore(-static_cast<std::int64_t>(own.score));
    return BestResult(enemy, own);
}

AIResult AIPlayer::BestResult(const std::optional<AIResult>& a, const std::optional<AIResult>& b) {
    if (!a && !b)
        return NO_AIRESULT;
    // A missing result loses to a present one, and on equal scores b wins, so the order of the
    // arguments matters for ties. A winner at 0 or below is turned into no result.
    const AIResult& chosen = !a ? *b : !b ? *a : (b->score >= a->score ? *b : *a);
    return chosen.score > 0 ? chosen : NO_AIRESULT;
}

// Adds up just the extra damage of the buff and compares it with what the champion has left in
// health and shield. With a buff of 2 and two attackers at strengthRate 1, one of them dangerous,
// the sum is 2 + 4 = 6.
bool AIPlayer::BuffAllAlliesEnoughToKillEnemyChampion(const SlotList& attackers,
                                                      std::int32_t strengthBuff) {
    if (attackers.empty() || !enemyOfTurn)
        return false;
    std::int64_t sum = 0;
    for (const CardSlotPtr& slot : attackers) {
        const AIAttacker* m = slot ? ModelOf(slot->card.get()) : nullptr;
        // Attackers that will not hit the champion add nothing, however large the buff.
        if (!m || !m->AttacksAndHitsChampion() || !m->cardInstance)
            continue;
        const std::int64_t extra =
            static_cast<std::int64_t>(strengthBuff) * m->cardInstance->strengthRate;
        sum += m->dangerous ? 2 * extra : extra;
    }
    // Without a model for the enemy champion the answer is false, whatever the sum.
    const AIAttacker* champion = ModelOf(enemyOfTurn->champion());
    return champion && sum >= champion->scratchHealthAndShield();
}

// Picks an empty lane for the summoned ally by judging what stands opposite. A lane facing no ally
// scores 1, and a lane facing one scores getBonus plus 1 with adjustments for attackers.
AIResult AIPlayer::SummonSpell(std::string_view name, const AllyMeasure& getBonus) {
    std::int32_t best = -99;
    CardSlotPtr bestSlot;
    if (playerOfTurn) {
        for (const CardSlotPtr& slot : playerOfTurn->slots) {
            // Slot 0 belongs to the champion, so lanes start at 1.
            if (!slot || slot->slot < 1 || !slot->IsEmpty())
                continue;
            std::int32_t score = 1;
            const CardSlotPtr opposite = fieldSlotAt(enemyOfTurn, slot->slot);
            const AIAttacker* m = holdsAlly(opposite) ? ModelOf(opposite->card.get()) : nullptr;
            if (m) {
                score = (getBonus ? getBonus(*m) : 0) + 1;
                // Flying and stealthy attackers get no adjustment for the lane. For the others a
                // dangerous one raises the score by 1, and its wish to hit an ally lowers it.
                if (m->attacker && !m->flight && !m->stealth) {
                    if (m->dangerous)
                        UpdateScore(score, 1);
                    UpdateScore(score, -static_cast<std::int64_t>(m->wantsToHitAlly));
                }
            }
            // Ties are broken at random so that equal lanes are not always filled left first.
            if (score > best || (score == best && RandomUtils::Range(0, 5) == 0)) {
                best = score;
                bestSlot = slot;
            }
        }
    }
    // The ally's own value is the same in each lane, so it is added once after the choice and
    // cannot change which lane wins. If no lane was free, bestSlot is still null here.
    if (!name.empty())
        UpdateScore(best, ValueOfPlacingAllyByName(name, 1));
    return AIResult(best, bestSlot);
}

// Starts from the penalty for unplayed minions and deepens it for spells in hand that the
// champion's current mana can pay for.
std::int32_t AIPlayer::PlayRunesFirstPenalty(const CardFilter& condition) {
    std::int32_t penalty = PlayMinionsFirstPenalty(condition);
    const auto champion = playerOfTurn ? playerOfTurn->champion() : nullptr;
    if (!champion)
        return penalty;
    std::int64_t n = 0;
    for (const CardSlotPtr& slot : playerOfTurn->cardsInHand)
        if (slot && slot->card && slot->card->isSpell() &&
            slot->card->manaCost <= champion->manaCurrent && (!condition || condition(nullptr)))
            ++n;
    // Two such spells cost 2 * 2 + 3 = 7 points, and with none the minion penalty stays as it is.
    if (n > 0)
        UpdateScore(penalty, -(2 * n + 3));
    return penalty;
}

std::int32_t AIPlayer::BestUsefulAlly(const AIAttacker& model) {
    return model.useful ? model.valueCurrent : 0;
}

std::int32_t AIPlayer::BestAttackingAlly(const AIAttacker& model) {
    return model.usefulAttacker ? model.valueCurrent : 0;
}

// An ally that is not useful, cannot be harmed or would survive scores 0, which lets
// DamageSingleMinion move on to its search for wounds.
std::int32_t AIPlayer::BestUsefulAllyThatWillBeKilled(const AIAttacker& model,
                                                      std::int32_t damage) {
    if (!model.useful || model.invulnerable || !WillKillAlly(model, damage))
        return 0;
    return ValueOfDestroyingMinion(model, false, false);
}

std::int32_t AIPlayer::BestUsefulAllyThatWillBeDamaged(const AIAttacker& model, std::int32_t damage,
                                                       bool loseHealth) {
    return model.useful ? DamageMinionScore(model, damage, loseHealth) : 0;
}

std::int32_t AIPlayer::PermanentlyCorruptedAlly(const AIAttacker& model) {
    return PermanentlyCorruptedAlly(model, 0);
}

// Scores strength plus 15, with strength doubled for a dangerous ally, and adds 400 when the given
// damage would kill it. The overload without damage passes 0 and so never earns the 400.
std::int32_t AIPlayer::PermanentlyCorruptedAlly(const AIAttacker& model, std::int32_t damage) {
    if (!model.corruptedActive || !model.corruptedPermanently)
        return 0;
    std::int64_t s = strengthOf(model);
    if (model.dangerousActive)
        s *= 2;
    const auto champion = playerOfTurn ? playerOfTurn->champion() : nullptr;
    const std::int64_t guard =
        champion ? static_cast<std::int64_t>(champion->healthCurrent) + champion->absorbCurrent : 0;
    // An ally that is dying anyway counts half its strength, unless that strength could finish the
    // turn player's champion. At strength 6 and dangerous, s is 12: against 20 health and shield
    // it scores 12 / 2 + 15 = 21, against 12 or less the full 27.
    if ((model.doomed || model.scratchHealth <= 0) && s < guard)
        return wrapScore(s / 2 + 15);
    s += 15;
    if (damage > 0 && WillKillAlly(model, damage))
        s += 400;
    return wrapScore(s);
}

std::int32_t AIPlayer::MarkedForDeath(const AIAttacker& model) {
    return model.doomed ? 1 : 0;
}

// Allies already doomed or dead after the planned fights score 0, since marking them gains
// nothing. Burst halves the value, and permanent protection adds 500 so that such an ally normally
// comes first.
std::int32_t AIPlayer::BestForMarkedForDeath(const AIAttacker& model) {
    if (!model.usefulNow || model.invulnerable || model.doomed || model.scratchHealth <= 0)
        return 0;
    std::int32_t v = model.burst ? model.valueCurrent / 2 : model.valueCurrent;
    if (model.protectPermanently)
        UpdateScore(v, 500);
    return v;
}

// Estimates what the owner gains when this ally dies, judged mainly by its ability that fires on
// death. A positive result makes the sacrifice attractive, and a negative one means the death
// hurts the owner.
std::int32_t AIPlayer::CalculateSacrificeBonus(const AIAttacker& model) {
    const auto& card = model.cardInstance;
    GameUser* owner = model.owner.get();
    if (!card || !owner)
        return 0;
    // The enemy is taken relative to the model's owner, not to the player of the turn, so the
    // bonus works for allies of either side.
    GameUser* enemy = EnemyOfGameUser(owner);
    const auto ownChampion = owner->champion();
    const auto enemyChampion = enemy ? enemy->champion() : nullptr;
    const auto isUseful = [](const AIAttacker& m) { return m.useful; };

    std::int32_t base = 0;
    if (const AbilityInstancePtr death = card->GetAbilityByExecutionTime(ExecutionTime::DEAD)) {
        const Target* target = deathTarget(*death);
        const Affiliation affiliation = target ? target->affiliation : Affiliation::NONE;
        const std::optional<AffiliationObject> first = firstObject(target);
        const std::int32_t amount = amountOf(*death);
        switch (death->ability->templateName) {
            case AbilityTemplateName::DAMAGE:
                if (affiliation == Affiliation::FRIENDLY) {
                    base = -1;
                } else if (affiliation == Affiliation::ENEMY && first) {
                    std::int32_t h = 0;
                    const bool enemyExposed = !championProtected(enemy);
                    // With several kinds of target, one useful unprotected ally or an exposed
                    // champion is enough for the ability to count.
                    if (target->objects.size() > 1) {
                        const bool unprotectedUseful =
                            !GetAllies(enemy, AllyFilter{[](const AIAttacker& m) {
                                           return m.useful && !m.protect;
                                       }})
                                 .empty();
                        h = unprotectedUseful || enemyExposed ? 1 : 0;
                    } else if (*first == AffiliationObject::CHAMPION) {
                        if (enemyExposed)
                            h = enemyChampion && amount >= enemyChampion->healthCurrent ? 100 : 1;
                    }
                    // An amount of 4 or more adds one point, but only where there is something to
                    // hit. Damage 4 to an exposed champion at 10 health gives 2, and at 4 health
                    // gives 101.
                    base = h == 0 ? 0 : (amount >= 4 ? h + 1 : h);
                }
                break;
            case AbilityTemplateName::HEAL:
                if (!first) {
                    base = 0;
                } else if (*first != AffiliationObject::CHAMPION) {
                    const auto wounded = GetOtherAllies(model, AllyFilter{[](const AIAttacker& m) {
                                                            return m.useful && m.cardInstance &&
                                                                   m.cardInstance->healthCurrent <
                                                                       m.cardInstance->maxHealth;
                                                        }});
                    // Two wounded allies are worth one point, and an odd one is dropped, so 3
                    // wounded give 1.
                    base = static_cast<std::int32_t>(wounded.size()) / 2;
                } else if (affiliation == Affiliation::FRIENDLY) {
                    // Healing a champion at full health is worth nothing. Healing the wounded
                    // enemy champion, in the branch below, counts against the sacrifice.
                    base = ownChampion && !ownChampion->IsAtMaxHealth() ? 1 : 0;
                } else {
                    base = enemyChampion && !enemyChampion->IsAtMaxHealth() ? -1 : 0;
                }
                break;
            case AbilityTemplateName::SUMMON:
            case AbilityTemplateName::GAIN_MANA:
            case AbilityTemplateName::GAIN_BLOOD:
            case AbilityTemplateName::ALLY_BLOCKER:
            case AbilityTemplateName::REDUCE_MANA_COST:
                base = 1;
                break;
            case AbilityTemplateName::GAIN_STRENGTH:
                base = namesUndeadFirst(target) ? 1 : 0;
                break;
            case AbilityTemplateName::REBIRTH:
                base = death->ability->name == "Fuse" ? 0 : 1;
                break;
            case AbilityTemplateName::DRAW:
                // A full hand leaves the bonus at 0. The second point needs both a draw of at
                // least 3 and room for 3 cards.
                if (!owner->IsHandFull())
                    base = amount >= 3 && owner->CountFreeHandSlots() >= 3 ? 2 : 1;
                break;
            case AbilityTemplateName::GAIN_CARD_TOP_DECK:
            case AbilityTemplateName::GAIN_CARD_RANDOM_DECK: {
                const float n = enemy ? static_cast<float>(enemy->pileCards.size()) : 0.0f;
                // This works out to 5 * n / 24 for an enemy pile of n cards. A pile of 24 gives 5,
                // and a pile of 12 gives 2.5, which rounds to 2.
                const float share = 5.0f - 5.0f * (24.0f - n) / 24.0f;
                // Nearest integer with exact halves going to the even neighbour.
                base = clampToInt<std::int32_t>(std::nearbyint(static_cast<double>(share)));
                break;
            }
            case AbilityTemplateName::SHIELD:
                // An ability without any target object holds an empty optional, which never equals
                // ALLY, so it falls through with 0.
                if (first == AffiliationObject::ALLY)
                    base = static_cast<std::int32_t>(
                        GetOtherAllies(model, AllyFilter{isUseful}).size());
                break;
            case AbilityTemplateName::LOSE_HEALTH:
                // Protection is not looked at here, unlike in the damage case, because health loss
                // goes past it.
                if (affiliation == Affiliation::ENEMY && first) {
                    if (*first != AffiliationObject::CHAMPION) {
                        const auto useful = UsefulAllies(enemy);
                        const auto last =
                            std::count_if(useful.begin(), useful.end(), [](const CardSlotPtr& s) {
                                const auto* c =
                                    dynamic_cast<const CardInstanceAttack*>(s->card.get());
                                return c && c->healthCurrent == 1;
                            });
                        // Each useful enemy at 1 health counts fully, and all useful enemies
                        // together add half their number. Five of them, two at 1 health, give 2 +
                        // 2 = 4.
                        base = static_cast<std::int32_t>(last) +
                               static_cast<std::int32_t>(useful.size()) / 2;
                    } else {
                        base = enemyChampion && amount >= enemyChampion->healthCurrent ? 100 : 1;
                    }
                }
                break;
            case AbilityTemplateName::FORTIFY:
                // Fortifying allies is worth nothing when no other useful ally is there to receive
                // it. Other targets count 1.
                if (first)
                    base = *first == AffiliationObject::ALLY &&
                                   GetOtherAllies(model, AllyFilter{isUseful}).empty()
                               ? 0
                               : 1;
                break;
            default:
                break;
        }
    } else {
        // Reached only when the card has no death ability of its own by that lookup. Attached
        // health loss or corruption that fires on death still makes the sacrifice worth 1.
        const auto& abilities = card->attachedAbilities;
        const bool curseOnDeath =
            std::any_of(abilities.begin(), abilities.end(), [](const AbilityInstancePtr& a) {
                if (!a || !a->ability || !a->ability->attachable ||
                    a->ability->attachable->time != ExecutionTime::DEAD)
                    return false;
                const auto t = a->ability->templateName;
                return t == AbilityTemplateName::LOSE_HEALTH || t == AbilityTemplateName::CORRUPT;
            });
        base = curseOnDeath ? 1 : 0;
    }

    // Doubling comes before the blood ability adjustments, so those stay at one point each. A
    // harmful death of -1 is doubled to -2 as well.
    if (ownChampion && ownChampion->doubleBury)
        base *= 2;
    if (AIBloodAbilityMemo::Has(owner, "Appetite for Destruction"))
        UpdateScore(base, 1);
    if (AIBloodAbilityMemo::Has(enemy, "Death's Conscript"))
        UpdateScore(base, -1);
    if (AIBloodAbilityMemo::Has(enemy, "Appetite for Destruction"))
        UpdateScore(base, -1);
    return base;
}

// Rates how much losing this ally would cost, so a low number marks a good sacrifice. It starts
// from usefulness, takes off the gain from the death, and adds the ally's value once the result
// reaches 5.
std::int32_t AIPlayer::BestForSacrificing(const AIAttacker& model, bool replaceAlly,
                                          bool replaceWithoutDestroy) {
    // An invulnerable ally gets a fixed 2, except when it is replaced without being destroyed,
    // where invulnerability makes no difference.
    if (model.invulnerable && !replaceWithoutDestroy)
        return 2;
    std::int32_t u = model.usefulness;
    // Death effects fire only if the ally is really destroyed, so a plain replacement earns no
    // bonus.
    if (!replaceWithoutDestroy)
        UpdateScore(u, -static_cast<std::int64_t>(CalculateSacrificeBonus(model)));
    if (replaceAlly) {
        if (!replaceWithoutDestroy && model.rebirth)
            UpdateScore(u, 2);
    } else if (!model.rebirth) {
        const auto champion = playerOfTurn ? playerOfTurn->champion() : nullptr;
        const AIAttacker* guard = ModelOf(champion);
        // A champion that is protected or evades loses nothing when the blocker is gone. A
        // champion without a model is treated as exposed.
        if (!guard || (!guard->protect && !guard->evade)) {
            // The blow aimed at this ally makes the loss dearer by half its damage, so 5 damage
            // adds 2. A trampling striker is left out.
            const CardSlotPtr slot = FindAllyTargetingX(EnemyOfGameUser(model.owner.get()), model);
            const AIAttacker* striker = slot ? ModelOf(slot->card.get()) : nullptr;
            // Losing the ally lets that blow through to the champion.
            if (striker && striker->damagesTarget > 0 && !striker->trample)
                UpdateScore(u, striker->damagesTarget / 2);
        }
    }
    // Below 5 the bare number is returned, which BestToGainGuard relies on to recognise expendable
    // allies. At 5 an ally worth 30 jumps to 35, and a permanently protected one to 1005.
    if (u < 5)
        return u;
    UpdateScore(u, model.protectPermanently ? 1000 : model.valueCurrent);
    return u;
}

std::int32_t AIPlayer::BestForSacrificingWithoutReplacement(const AIAttacker& model) {
    return BestForSacrificing(model, false, false);
}

std::int32_t AIPlayer::BestForSacrificingWithReplacement(const AIAttacker& model) {
    return BestForSacrificing(model, true, false);
}

// Favours sturdy allies, and among them those that are cheap to lose. The health is multiplied by
// traits that let the ally stand longer, and these factors stack.
std::int32_t AIPlayer::BestToGainGuard(const AIAttacker& model) {
    if (model.guard)
        return 0;
    const std::int32_t a = BestForSacrificingWithoutReplacement(model);
    std::int64_t h = healthOf(model);
    if (model.regenRally > 0)
        h *= 2;
    if (model.frenzyHeal)
        h *= 2;
    if (model.reflect)
        h *= 4;
    if (model.protectPermanently)
        h *= 10;
    if (model.evade)
        h *= 2;
    // A sacrifice rating of 1 adds 80 - 20 = 60, and a rating of 4 adds 0, so the score runs
    // evenly into the branch for valuable allies, where health alone counts.
    return wrapScore(a > 4 ? h : h - 20 * static_cast<std::int64_t>(a) + 80);
}

// Starts from the cost of the current data, or 0 without it, and moves up or down by what trample
// and the buff change in the planned fight. The buff is counted both as extra damage to the target
// and as extra health for the ally.
std::int32_t AIPlayer::BestToGainTrample(const AIAttacker& model, std::int32_t buff) {
    if (model.doomed || !model.usefulAttacker || (buff == 0 && model.trample))
        return 0;
    const std::int32_t cost = data ? data->cost : 0;
    std::int32_t a = cost;
    // An ally that has trample already, or hits the champion anyway, gains less, so its start
    // value is lowered. Only the larger of the two cuts applies.
    if (model.trample)
        UpdateScore(a, -14);
    else if (model.reachesChampion)
        UpdateScore(a, -8);
    const AIAttacker* target = model.target;
    // A tough target takes half the added damage, rounded up, so a buff of 3 counts as 2. The same
    // reduced number is used for the ally's health below.
    if (target && target->tough)
        buff = (buff + 1) / 2;
    const std::int32_t targetHealth = target ? target->scratchHealth : 0;
    // The buff turning a surviving target into a kill is the best outcome. With a cost of 10, a
    // target at 2 left and a buff of 2, the score is 30.
    if (!model.reachesChampion && targetHealth > 0 && targetHealth <= buff)
        return wrapScore(static_cast<std::int64_t>(a) + 20);
    const std::int64_t left = static_cast<std::int64_t>(model.scratchHealth) + buff;
    // Next best is an ally that would have died and now lives through the fight.
    if (model.scratchHealth <= 0 && left > 0)
        return wrapScore(static_cast<std::int64_t>(a) + 10);
    if (model.reachesChampion)
        return left > 0 ? a : 0;
    if (left <= 0)
        return 0;
    // The 5 points go to an ally that newly gains trample and has no surviving target in its way.
    return model.trample || targetHealth > 0 ? a : wrapScore(static_cast<std::int64_t>(a) + 5);
}

// Flight is worth something only to an attacker that lacks it and would get past its blocker by
// it. The factors stack, so a protected and dangerous ally of value 10 scores 10 * 4 * 4 = 160.
std::int32_t AIPlayer::BestToGainFlight(const AIAttacker& model) {
    if (model.flight || !model.attacker)
        return 0;
    const AIAttacker* target = model.target;
    // Stealth already gets the ally past its blocker unless that blocker is a sentry.
    if (model.stealth && !(target && target->sentry))
        return 0;
    if (target && (target->flight || target->vast))
        return 0;
    std::int64_t v = model.valueCurrent;
    if (target && target->protectPermanently)
        v *= 2;
    if (model.protect)
        v *= 4;
    if (model.dangerous)
        v *= 4;
    return wrapScore(v);
}

// Limited to attackers that reach the champion and survive. Strength is weighted by how surely
// later hits will land: strength 3 with pierce and stealth gives 3 * 2 * 4 = 24. Stealth and
// flight do not stack.
std::int32_t AIPlayer::BestToGainDangerous(const AIAttacker& model) {
    if (model.dangerous || !model.attacker || !model.reachesChampion || model.doomed ||
        model.scratchHealth <= 0)
        return 0;
    std::int64_t s = strengthOf(model);
    if (model.pierce)
        s *= 2;
    if (model.stealth)
        s *= 4;
    else if (model.flight)
        s *= 2;
    if (model.protectPermanently)
        s *= 4;
    return wrapScore(s);
}

// Values a second attack in the same turn. The base is a fifth of the ally's value plus twice its
// strength, doubled again for lethal: value 20 and strength 3 give 4 + 6 = 10, or 16 with lethal.
std::int32_t AIPlayer::BestToGainRage(const AIAttacker& model) {
    if ((model.cardInstance && model.cardInstance->attackAgain) || !model.usefulAttacker ||
        model.damagesTarget == 0 || model.doomed || model.scratchHealth <= 0)
        return 0;
    const std::int64_t strength = strengthOf(model);
    std::int64_t b = model.valueCurrent / 5 + 2 * (model.lethal ? 2 * strength : strength);
    if (model.reachesChampion) {
        if (model.stealth)
            return 0;
        if (model.flight)
            return 1;
        b -= 5;
    } else if (AIAttacker* target = model.target) {
        if (target->scratchHealth <= 0) {
            b += 20;
        } else {
            // The duel only writes fight fields, which every duel resets first.
            auto& self = const_cast<AIAttacker&>(model);
            // Both models must be reset before the duel, or damage from an earlier duel would
            // carry over into this one.
            self.ResetForBattle();
            target->ResetForBattle();
            const std::int32_t n = AIAttacker::StartFight(self, *target, true, nullptr);
            // A kill in the second fight adds more the smaller the duel's result is, so n = 3 adds
            // 7, and from 10 on it adds nothing. If the ally falls in that fight, 20 points come
            // off.
            if (target->fightHealth <= 0 && n < 10)
                b += 10 - n;
            if (self.fightHealth <= 0)
                b -= 20;
        }
    }
    // The floor of 1 keeps any ally that gets this far a possible target, even when the second
    // fight would go badly.
    return wrapScore(std::max<std::int64_t>(b, 1));
}

// The measure is the full health, as a larger body has more to regain. With a maximum of 1 the
// ally cannot be wounded and live, so it scores 0.
std::int32_t AIPlayer::BestToGainRegen(const AIAttacker& model) {
    if (model.regenRally > 0 || model.protectPermanently || !model.usefulNow || model.doomed ||
        model.scratchHealth <= 0)
        return 0;
    const std::int32_t maxHealth = maxHealthOf(model);
    return maxHealth == 1 ? 0 : maxHealth;
}

// Rebirth is worth most on an expensive ally about to die. At 3 mana a dying ally scores 31, one
// left with 4 of 8 health 30 - 5 = 25, and one at full health 20.
std::int32_t AIPlayer::BestToGainResurrect(const AIAttacker& model) {
    const std::int32_t mana =
        model.cardInstance && model.cardInstance->card ? model.cardInstance->card->mana : 0;
    if (model.rebirth || model.evade || model.dispel || mana == 0)
        return 0;
    const std::int64_t v = 10 * static_cast<std::int64_t>(mana);
    if (model.doomed || model.scratchHealth <= 0)
        return wrapScore(v + 1);
    const std::int32_t maxHealth = maxHealthOf(model);
    // This return also covers a maximum health of 0, so the division below never has a zero
    // divisor here.
    if (model.scratchHealth >= maxHealth)
        return wrapScore(v - 10);
    const float share = static_cast<float>(model.scratchHealth) / static_cast<float>(maxHealth);
    return wrapScore(v - clampToInt<std::int64_t>(10.0f * share));
}

// Reads the cost printed on the card, while HighestManaCost below reads the instance's present
// cost, which may have changed.
std::int32_t AIPlayer::HighestOriginalManaCost(const AIAttacker& model) {
    return model.cardInstance && model.cardInstance->card ? model.cardInstance->card->mana : 0;
}

std::int32_t AIPlayer::HighestManaCost(const AIAttacker& model) {
    return model.cardInstance ? model.cardInstance->manaCost : 0;
}

std::int32_t AIPlayer::HighestPower(const AIAttacker& model) {
    return strengthOf(model);
}

std::int32_t AIPlayer::HighestHealth(const AIAttacker& model) {
    return healthOf(model);
}

// A card buffed above its maximum gives a negative number, so callers must not take the result as
// a count of at least 0.
std::int32_t AIPlayer::MostMissingHealth(const AIAttacker& model) {
    return maxHealthOf(model) - healthOf(model);
}

// Shows the present cost, and adds the printed one only when they differ: a cost of 2 on a card
// printed at 3 reads {2|3}, an unchanged 3 reads {3}. Without a card the printed cost counts as 0.
std::string AIPlayer::bloodCostString(const EquipmentInstance& bloodAbility) {
    const std::int32_t printed = bloodAbility.card ? bloodAbility.card->blood : 0;
    std::string text = "{" + std::to_string(bloodAbility.bloodCost);
    if (bloodAbility.bloodCost != printed)
        text += "|" + std::to_string(printed);
    return text + "}";
}

}  // namespace qm
