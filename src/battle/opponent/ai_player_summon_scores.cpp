// Where an ally from hand would go and how good that would be: its placing value, the one-off
// terms of allies with special summon effects, and per field slot the neighbours and the lane.
#include <algorithm>
#include <array>

#include "battle/opponent/ai_choice.h"
#include "battle/opponent/ai_player.h"
#include "battle/opponent/ai_summon_math.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/content/attack_card.h"
#include "core/content/card.h"

namespace qm {

namespace {

// The per-term weights are configuration, so the code below names a BonusEnum and leaves the size
// and sign of its effect to the table.
std::int32_t weight(BonusEnum e) {
    return AIConfig::summonBonus[e];
}

// Counts field slots, so two allies of the same name count twice, while one ally counts once
// however many of the names it would match. The filter copies only the handle of the initializer
// list; the names themselves live until the caller's full expression ends, so the filter must not
// be kept beyond this call.
std::int32_t countNamed(AIPlayer& ai, GameUser* side,
                        std::initializer_list<std::string_view> names) {
    return static_cast<std::int32_t>(ai.GetAllies(side, [names](const AIAttacker& e) {
                                           return std::any_of(
                                               names.begin(), names.end(),
                                               [&](std::string_view n) { return e.IsNamed(n); });
                                       }).size());
}

// The field slot of an index on a side, none outside its slots.
CardSlotPtr slotAt(const GameUser* side, std::int32_t index) {
    // The negative test has to come before the cast, which would turn -1 into a huge unsigned
    // index. Callers rely on the null result when they ask for i - 1 or i + 1 at the border.
    if (!side || index < 0 || static_cast<std::size_t>(index) >= side->slots.size())
        return nullptr;
    return side->slots[static_cast<std::size_t>(index)];
}

// A null slot counts as unoccupied, so the result of slotAt can be passed in directly, and a true
// result allows slot->card to be dereferenced.
bool occupied(const CardSlotPtr& slot) {
    return slot && slot->card;
}

// At most the two slots beside one, held in place: asked for every lane of every summon scored.
struct Neighbours {
    std::array<CardSlotPtr, 2> slots;
    // Only the first count entries are filled; begin() and end() keep a range-for within them.
    std::size_t count = 0;
    const CardSlotPtr* begin() const { return slots.data(); }
    const CardSlotPtr* end() const { return slots.data() + count; }
};

// My field slots beside index i, the left one first; the champion's slot is nobody's neighbour.
Neighbours neighbourSlots(const GameUser* me, std::int32_t i) {
    // With n = 5, slot 1 yields only slot 2, slot 4 only slot 3, and slot 2 yields slots 1 and 3.
    // A null side gives n = 0 and therefore no neighbours.
    Neighbours neighbours;
    const std::int32_t n = me ? static_cast<std::int32_t>(me->slots.size()) : 0;
    for (const std::int32_t index : {i - 1, i + 1})
        if (index >= 1 && index < n)
            if (CardSlotPtr neighbour = slotAt(me, index))
                neighbours.slots[neighbours.count++] = std::move(neighbour);
    return neighbours;
}

// The one-off terms of allies whose summon effect the generic terms cannot see; may choose a
// secondary target.
void addNameTerms(AIPlayer& ai, const AllyPtr& ally, std::int32_t& base, CardSlotPtr& secondary) {
    // Called once per ally, before the slots are tried, so these terms are part of the base that
    // every slot starts from. They are added after the placing value has been weighted and are not
    // multiplied by that weight.
    const std::string& name = ally->card->name;
    GameUser* me = ai.playerOfTurn;
    CardInstanceChampion* champ = me ? me->champion() : nullptr;
    if (name == "Royal Alchemist" || name == "Crazed Alchemist") {
        const bool royal = name == "Royal Alchemist";
        // The number of cards the effect would draw: for the royal one the mana left after paying
        // for the ally itself, for the crazed one the champion's skill.
        const std::int32_t r = !champ  ? 0
                               : royal ? champ->manaCurrent - ally->manaCost
                                       : champ->skillCurrent;
        const std::int32_t f = me ? me->CountFreeHandSlots() : 0;
        // A card that cannot be paid for draws nothing rather than a negative count.
        const std::int32_t draws = std::min(std::max(r, 0), f);
        // The crazed one charges the blood loss even if the hand is full and nothing can be drawn.
        if (!royal)
            AIPlayer::UpdateScore(base,
                                  ai.GainLoseBloodScore(-(champ ? champ->skillCurrent : 0), true));
        if (draws != 0) {
            std::int32_t g = ai.DrawCardScore(true, draws, ally->manaCost, false, 0);
            // With too little room in the hand part of the effect is lost, so a positive score
            // shrinks in proportion. With r = 4, f = 1 and g = 8 it becomes 1/4 x 8 = 2. A score
            // below 1 is left as it is, since shrinking would make a bad draw look better. r
            // cannot be 0 here, because draws would then be 0 too.
            if (f < r && g >= 1)
                g = static_cast<std::int32_t>(static_cast<float>(f) / static_cast<float>(r) *
                                              static_cast<float>(g));
            AIPlayer::UpdateScore(base, g);
        } else {
            AIPlayer::UpdateScore(base, royal ? BonusEnum::ROYAL_ALCHEMIST_WASTED
                                              : BonusEnum::CRAZED_ALCHEMIST_WASTED);
        }
    } else if (name == "Cupid") {
        const auto corruptedActive = [](const AIAttacker& e) {
            return e.cardInstance->HasCorruptActive();
        };
        for (const CardSlotPtr& slot : ai.GetAllies(me, corruptedActive))
            AIPlayer::UpdateScore(base, ai.RemoveCorruptScore(*ai.ModelOf(slot->card.get())));
        // The effect reaches both sides, so freeing an enemy ally of its corruption counts against
        // the summon. The value is widened to 64 bits before the sign change, as the lowest 32-bit
        // number has no positive counterpart.
        for (const CardSlotPtr& slot : ai.GetAllies(ai.enemyOfTurn, corruptedActive))
            AIPlayer::UpdateScore(
                base, -std::int64_t{ai.RemoveCorruptScore(*ai.ModelOf(slot->card.get()))});
    } else if (name == "Loki") {
        const CardSlotPtr t = ai.BestForLoki();
        // The target is rated by mana plus rarity level, and 10 is the least that counts as
        // worthwhile: 7 + 3 earns the bonus, 6 + 3 is scored as wasted.
        const std::int32_t v = t && t->card && t->card->card
                                   ? t->card->card->mana + t->card->card->getRarityLevel()
                                   : 0;
        // The target is kept even if its value is too low for the bonus, so a summon made for
        // other reasons still has one.
        if (t)
            secondary = t;
        if (t && v >= 10)
            AIPlayer::UpdateScore(base, v, BonusEnum::X_LOKI_SECONDARY_TARGET_VALUE);
        else
            AIPlayer::UpdateScore(base, BonusEnum::LOKI_WASTED);
    } else if (name == "Dragon Slayer") {
        // Anything that does not fly is rated 0, and a result below 1 is treated as no target at
        // all: the wasted term applies and secondary stays unset.
        const AIResult r = ai.BestTarget(
            [&ai](const AIAttacker& e) {
                return e.flight ? ai.ValueOfDestroyingMinion(e, false, false) : 0;
            },
            false, true, true, -1);
        if (r.score >= 1) {
            AIPlayer::UpdateScore(base, r.score);
            secondary = r.targetSlot;
        } else {
            AIPlayer::UpdateScore(base, BonusEnum::DRAGON_SLAYER_WASTED);
        }
    } else if (name == "Janus") {
        // Only the better of the two paths counts, as a single one will be taken.
        AIPlayer::UpdateScore(base, std::max(ai.ScorePathOfPeace(), ai.ScorePathOfWar()));
    } else if (name == "Brigid") {
        const SlotList allies = ai.GetAllies(
            me, [](const AIAttacker& e) { return e.usefulAttacker && !e.cardInstance->veiled; });
        if (allies.empty()) {
            AIPlayer::UpdateScore(base, BonusEnum::BRIGID_WASTED);
            return;
        }
        // Starting at -1 lets a score of 0 still pick a target. If every score is negative, base
        // loses 1 and no target is chosen. The strict comparison keeps the first of several equal
        // allies.
        std::int32_t best = -1;
        CardSlotPtr target;
        for (const CardSlotPtr& slot : allies) {
            const std::int32_t score =
                ai.GainPowerScore(*ai.ModelOf(slot->card.get()), ally->GetStrengthCurrent());
            if (score > best) {
                best = score;
                target = slot;
            }
        }
        AIPlayer::UpdateScore(base, best);
        if (target)
            secondary = target;
    }
}

// The slot terms of allies whose summon effect works on their neighbours.
void addNeighbourNameTerms(AIPlayer& ai, const AIAttacker& d, const CardSlotPtr& slot,
                           std::int32_t& s) {
    GameUser* me = ai.playerOfTurn;
    GameUser* enemy = ai.enemyOfTurn;
    const std::int32_t i = slot->slot;
    const std::int32_t n = me ? static_cast<std::int32_t>(me->slots.size()) : 0;
    // An edge slot has a single neighbour, so several branches add a term for the side that is
    // missing.
    const bool edge = i == 1 || i == n - 1;
    const Neighbours neighbours = neighbourSlots(me, i);
    const auto model = [&ai](const CardSlotPtr& at) -> const AIAttacker* {
        return occupied(at) ? ai.ModelOf(at->card.get()) : nullptr;
    };
    const auto add = [&s](BonusEnum e) { AIPlayer::UpdateScore(s, e); };

    if (d.IsNamed("Bone Dragon")) {
        // Empty neighbours add nothing here, and an occupied slot without a model is treated like
        // a useless ally.
        for (const CardSlotPtr& at : neighbours)
            if (occupied(at)) {
                const AIAttacker* m = model(at);
                add(m && m->useful ? BonusEnum::ENTER_BONE_DRAGON_BY_USEFUL_MINION
                                   : BonusEnum::ENTER_BONE_DRAGON_BY_USELESS_MINION);
            }
    } else if (d.IsNamed("Lady of the Mist")) {
        const SlotList saved = ai.UpdateScoreBasedOnAdjacentMinionAbilities(
            slot, [](const AIAttacker& e) { return !e.evade && e.useful; }, s,
            BonusEnum::ENTER_LADY_OF_THE_MIST_BY_USELESS_SLOT,
            BonusEnum::ENTER_LADY_OF_THE_MIST_BY_USEFUL_SLOT);
        // On top of the term for its usefulness, a neighbour whose scratch health and shield are
        // below 1 counts as an ally saved by the evasion. The filter has already dropped those
        // that evade anyway.
        for (const CardSlotPtr& at : saved)
            if (ai.ModelOf(at->card.get())->scratchHealthAndShield() < 1)
                add(BonusEnum::ENTER_LADY_OF_THE_MIST_SAVES_ALLY);
    } else if (d.IsNamed("Cleopatra")) {
        if (edge)
            add(BonusEnum::ENTER_CLEOPATRA_BY_USELESS_SLOT);
        // Both sides need an empty slot, so an occupied neighbour costs as much as a missing one.
        // An empty one is judged by what stands opposite it on the enemy's side, the left by whom
        // it could damage and the right by how safe it would be.
        for (const CardSlotPtr& at : neighbours) {
            if (occupied(at)) {
                add(BonusEnum::ENTER_CLEOPATRA_BY_USELESS_SLOT);
                continue;
            }
            const CardSlotPtr facing = slotAt(enemy, at->slot);
            const bool facesAlly =
                occupied(facing) && std::dynamic_pointer_cast<CardInstanceAlly>(facing->card);
            const AIAttacker* o = facesAlly ? ai.ModelOf(facing->card.get()) : nullptr;
            if (at->slot < i) {
                // Evasion and protection are tested before usefulness, so a useful enemy that
                // cannot be damaged still gets the cannot-damage term. An empty slot opposite adds
                // nothing on this side.
                if (o && (o->evade || o->protect))
                    add(BonusEnum::ENTER_CLEOPATRA_NAJA_OPPOSED_CANNOT_DAMAGE);
                else if (o && o->useful)
                    add(BonusEnum::ENTER_CLEOPATRA_NAJA_OPPOSED_CAN_DAMAGE);
            } else if (!facesAlly) {
                add(BonusEnum::ENTER_CLEOPATRA_ARROW_UNOPPOSED);
            } else if (o && (o->flight || o->stealth || o->frozenPermanently)) {
                // The lasting reasons for not being struck come first; an ally frozen for now only
                // earns the lesser term, and an active enemy none.
                add(BonusEnum::ENTER_CLEOPATRA_ARROW_VERY_SAFE);
            } else if (o && o->frozen) {
                add(BonusEnum::ENTER_CLEOPATRA_ARROW_SAFE);
            }
        }
    } else if (d.IsNamed("The Norns")) {
        if (edge)
            add(BonusEnum::ENTER_THE_NORNS_BY_USELESS_SLOT);
        // The order of the tests decides mixed cases. An ally weakened below its normal ratio or
        // not useful now gains from the effect, even if it is also buffed; one that is useful and
        // buffed would lose by it. At a ratio of exactly 1 only a battlecry worth at least 1 makes
        // the slot useful. An empty or anchored neighbour counts the same as a missing one.
        for (const CardSlotPtr& at : neighbours) {
            const AIAttacker* m = model(at);
            if (!m || m->anchor)
                add(BonusEnum::ENTER_THE_NORNS_BY_USELESS_SLOT);
            else if (m->buffRatio < 1.0f || !m->usefulNow)
                add(BonusEnum::ENTER_THE_NORNS_BY_USEFUL_SLOT);
            else if (m->buffRatio > 1.0f)
                add(BonusEnum::ENTER_THE_NORNS_BY_BAD_SLOT);
            else
                add(ai.ValueOfBattlecry(*m) >= 1 ? BonusEnum::ENTER_THE_NORNS_BY_USEFUL_SLOT
                                                 : BonusEnum::ENTER_THE_NORNS_BY_USELESS_SLOT);
        }
    } else if (d.IsNamed("Malice Fiend")) {
        if (edge)
            add(BonusEnum::ENTER_MALICE_FIEND_ON_EDGE);
        // Looks at the useful allies already beside the new Malice Fiend. The opposite case,
        // another ally entering beside one already on the field, is handled in addNeighbourTerms.
        for (const CardSlotPtr& at : neighbours)
            if (const AIAttacker* m = model(at); m && m->useful && !m->protectPermanently)
                add(BonusEnum::ENTER_MALICE_FIEND_BY_FRIENDLY);
    } else if (d.IsNamed("Charioteer")) {
        ai.UpdateScoreBasedOnAdjacentMinionAbilities(
            slot, [](const AIAttacker& e) { return e.useful; }, s,
            BonusEnum::ENTER_CHARIOTEER_BY_USELESS_SLOT,
            BonusEnum::ENTER_CHARIOTEER_BY_USEFUL_SLOT);
    } else if (d.IsNamed("War Elephant")) {
        ai.UpdateScoreBasedOnAdjacentMinionAbilities(
            slot, [](const AIAttacker& e) { return e.OfType("soldier"); }, s,
            BonusEnum::ENTER_WAR_ELEPHANT_BY_USELESS_SLOT,
            BonusEnum::ENTER_WAR_ELEPHANT_BY_USEFUL_SLOT);
    } else if (d.IsNamed("Apophis") || d.IsNamed("Neptune")) {
        // Walks the whole side instead of the two neighbours, since useful allies without
        // protection count wherever they stand.
        if (me)
            for (const CardSlotPtr& at : me->slots)
                if (at && at->slot != i)
                    if (const AIAttacker* m = model(at); m && m->useful && !m->protect)
                        add(BonusEnum::ENTER_TIDAL_WAVE_PUFF_ADDER_AGAINST_MINION);
    } else if (d.IsNamed("Harbinger of Decree")) {
        if (edge)
            add(BonusEnum::ENTER_HARBINGER_OF_DECREE_BY_USELESS_SLOT);
        for (const CardSlotPtr& at : neighbours) {
            if (!occupied(at))
                continue;
            const AIAttacker* m = model(at);
            // Unlike an empty slot, which adds nothing, an occupied one can count as useless: when
            // the ally is protected, already doomed or of little use. An ally whose scratch health
            // is below 1 is the best neighbour, and that is asked only after the useless cases are
            // out.
            if (!m || m->protect || m->doomed || m->usefulness <= 1)
                add(BonusEnum::ENTER_HARBINGER_OF_DECREE_BY_USELESS_SLOT);
            else if (m->scratchHealth < 1)
                add(BonusEnum::ENTER_HARBINGER_OF_DECREE_BY_VERY_USEFUL_SLOT);
            else
                add(BonusEnum::ENTER_HARBINGER_OF_DECREE_BY_USEFUL_SLOT);
        }
    } else if (d.IsNamed("Baldur")) {
        if (edge)
            add(BonusEnum::ENTER_BALDUR_BY_USELESS_SLOT);
        for (const CardSlotPtr& at : neighbours)
            if (occupied(at)) {
                const AIAttacker* m = model(at);
                // An ally that already has rebirth gains nothing more, so it counts like the
                // missing neighbour at the edge.
                add(m && m->rebirth ? BonusEnum::ENTER_BALDUR_BY_USELESS_SLOT
                                    : BonusEnum::ENTER_BALDUR_BY_USEFUL_SLOT);
            }
    }
}

// Fusing allies want empty room or a copy of themselves beside them.
void addFuseTerms(AIPlayer& ai, AIAttacker& d, const CardSlotPtr& slot, std::int32_t& s) {
    GameUser* me = ai.playerOfTurn;
    // The left side is looked at first and a copy ends the search. A copy on the left therefore
    // hides an empty slot on the right, while an empty left slot and a copy on the right both
    // count.
    for (const CardSlotPtr& at : neighbourSlots(me, slot->slot)) {
        if (!occupied(at)) {
            AIPlayer::UpdateScore(s, BonusEnum::ENTER_FUSE_BY_EMPTY_SLOT);
        } else if (at->card->card && at->card->card->name == d.GetName()) {
            AIPlayer::UpdateScore(s, BonusEnum::ENTER_FUSE_BY_FUSE);
            break;
        }
    }
    // Added once for each Savage Soul on my side: the value of burying this ally plus that of 1
    // strength and 1 health for the soul. Nothing here depends on the slot, so these terms raise
    // or lower the summon as a whole.
    for (const CardSlotPtr& soul :
         ai.GetAllies(me, [](const AIAttacker& e) { return e.IsNamed("Savage Soul"); })) {
        AIPlayer::UpdateScore(s, ai.CalculateBuryScore(d));
        AIPlayer::UpdateScore(
            s, ai.GainPowerHealthScore(std::dynamic_pointer_cast<CardInstanceAttack>(soul->card), 1,
                                       1));
    }
}

// Every ally minds a Malice Fiend beside it and an enemy reach aimed at its neighbours.
void addNeighbourTerms(AIPlayer& ai, const CardSlotPtr& slot, std::int32_t& s) {
    for (const CardSlotPtr& at : neighbourSlots(ai.playerOfTurn, slot->slot)) {
        const AIAttacker* m = occupied(at) ? ai.ModelOf(at->card.get()) : nullptr;
        if (!m)
            continue;
        if (m->IsNamed("Malice Fiend") && !m->protectPermanently)
            AIPlayer::UpdateScore(s, BonusEnum::ENTER_BY_MALICE_FIEND);
        const CardSlotPtr facing = slotAt(ai.enemyOfTurn, at->slot);
        const AIAttacker* o = occupied(facing) ? ai.ModelOf(facing->card.get()) : nullptr;
        // Compares model pointers: the enemy's reach counts only if it is aimed at this very
        // neighbour, and a permanently frozen attacker is ignored.
        if (o && o->reach && !o->frozenPermanently && o->target == m)
            AIPlayer::UpdateScore(s, BonusEnum::ENTER_BY_REACH);
    }
}

}  // namespace

// Adds small whole points, which ScoreSummonAlly later multiplies by a weight, so a single point
// here can outweigh several slot terms. It starts from the value by name, or 0 for the names on
// the skip list, then adds points for synergies already in play. The opportunity cost, 0 or 1, is
// the price of playing the card now and not later.
std::int32_t AIPlayer::ValueOfPlacingAlly(const AIAttacker& entry, bool includeOpportunityCost) {
    const std::int32_t o = includeOpportunityCost ? 1 : 0;
    const std::string name = entry.GetName();
    GameUser* me = playerOfTurn;
    const auto& skipped = dontCallValueOfPlacingAllyByName;
    std::int32_t v = std::find(skipped.begin(), skipped.end(), name) != skipped.end()
                         ? 0
                         : ValueOfPlacingAllyByName(name, o);
    // One point for each matching ally on the field, so two of them give 2. The tests are
    // independent and an ally of several types collects from each.
    if (entry.OfType("soldier"))
        v += countNamed(*this, me, {"Peasant Recruit", "Peasant Warrior", "Lionheart Knight"});
    if (entry.OfType("dragon"))
        v += countNamed(*this, me, {"Hatchling Drake"});
    if (entry.OfType("earthen"))
        v += countNamed(*this, me, {"Treant Goliath"}) + (HasBloodAbility("Harden") ? 1 : 0);
    if (entry.OfType("beast"))
        v += countNamed(*this, me, {"Beastclan Laird", "Sobek"});
    if (entry.OfType("undead") && HasBloodAbility("Unholy Vigor"))
        v += 1;
    // The remaining rules need the card itself, so a model without one returns with the points
    // gathered so far.
    const CardInstanceAttack* card = entry.cardInstance.get();
    if (!card)
        return v;
    if (entry.fuse) {
        // The ally being placed is counted too while it is still in hand, so 2 means that there is
        // one more copy. A lone copy loses the opportunity cost. A pair gains 1 only if both can
        // be played at once: at a cost of 3 that takes two empty slots and 6 mana.
        std::int32_t copies = 0;
        if (me)
            for (const CardSlotPtr& slot : me->cardsInHand)
                if (occupied(slot) && slot->card->card && slot->card->card->name == name)
                    ++copies;
        const CardInstanceChampion* champ = me ? me->champion() : nullptr;
        if (copies < 2)
            v -= o;
        else if (emptySlots.size() >= 2 && champ && champ->manaCurrent >= 2 * card->manaCost)
            v += 1;
    }
    if (card->HasAbilityAtExecutionTime(ExecutionTime::DEAD) &&
        FindUnit(me, [](const AIAttacker& e) { return e.IsNamed("Anubis"); }))
        v += 1;
    const auto* definition = dynamic_cast<const AttackCard*>(card->card.get());
    // A card whose maximum health has grown beyond its printed value is worth a point more.
    if (definition && card->maxHealth > definition->health)
        v += 1;
    return v;
}

// Finds the best slot for one ally from hand. The base collects what is the same everywhere, in
// the order placing value, weight, name terms; each slot then starts from a copy of it and adds
// position, reach, neighbours, consumption and the lane. Returns a default result for a null ally,
// and one without an ally or slot if nothing is playable.
AIResult AIPlayer::ScoreSummonAlly(const AllyPtr& ally) {
    if (!ally || !ally->card)
        return AIResult();
    AIAttacker d(ally, false, true, owningSide(gameInstance, playerOfTurn));
    StartEvaluationFresh(ally);
    GameUser* me = playerOfTurn;

    std::int32_t base = ValueOfPlacingAlly(d, true);
    bool preferRight =
        d.IsNamed("White Mage") || d.IsNamed("Lionheart Knight") || d.IsNamed("Tauric Warleader");
    if (d.blast || d.burst) {
        // Two enemies that are neither protected nor corrupted are the break-even point: three
        // give +1, none gives -2. This has to happen before the weighting below, as it counts in
        // the same points as the placing value.
        base += static_cast<std::int32_t>(
                    GetAllies(enemyOfTurn,
                              [](const AIAttacker& e) { return !e.protect && !e.corrupted; })
                        .size()) -
                2;
        preferRight = true;
    }
    // Multiplied in 64 bits, so the product itself cannot overflow before wrapScore brings it back
    // to the score's range.
    base = wrapScore(std::int64_t{base} * weight(BonusEnum::X_VALUE_OF_PLACING_ALLY));
    CardSlotPtr secondary;
    addNameTerms(*this, ally, base, secondary);

    // Worked out once, as it depends on the ally and my blood abilities and not on the slot; the
    // lane scoring uses it.
    const bool dangerous =
        d.dangerous ||
        (HasBloodAbility("Profane Growth") && (d.OfType("beast") || d.OfType("undead"))) ||
        (HasBloodAbility("Belt of Treachery") && d.OfRealm("Chaos"));
    const std::int32_t n = me ? static_cast<std::int32_t>(me->slots.size()) : 0;

    AIResult best(nullptr, AIResult::EMPTY_SCORE, nullptr, secondary);
    for (const CardSlotPtr& slot : getPlayableSlots(ally)) {
        const std::int32_t i = slot->slot;
        std::int32_t s = base;
        std::int32_t death = 0;
        // A slope across the field with its zero in the middle: with n = 6, slot 5 gets +2 times
        // the weight, slot 3 gets 0 and slot 1 gets -2 times. The halving comes last so that odd
        // distances are not lost: with a weight of 3 and a distance of 1 the result is 1, where
        // halving first would give 0.
        if (preferRight)
            UpdateScore(s, std::int64_t{weight(BonusEnum::X_SLOT_TO_THE_RIGHT)} * (2 * i - n) / 2);
        else
            UpdateScore(s, std::int64_t{weight(BonusEnum::X_SLOT_TO_THE_LEFT)} * (n - 2 * i) / 2);
        // The left and right sides are scored separately, each with an edge term, a term for an
        // enemy diagonally opposite, or nothing if that slot is empty.
        if (d.reach) {
            if (i == 1)
                UpdateScore(s, BonusEnum::ENTER_REACH_ON_EDGE);
            else if (occupied(slotAt(enemyOfTurn, i - 1)))
                UpdateScore(s, BonusEnum::ENTER_REACH_BY_MINION);
            if (i == n - 1)
                UpdateScore(s, BonusEnum::ENTER_REACH_ON_EDGE);
            else if (occupied(slotAt(enemyOfTurn, i + 1)))
                UpdateScore(s, BonusEnum::ENTER_REACH_BY_MINION);
        }
        // An ally that fuses gets the fusing terms instead of the ones by name, not both.
        if (d.fuse)
            addFuseTerms(*this, d, slot, s);
        else
            addNeighbourNameTerms(*this, d, slot, s);
        addNeighbourTerms(*this, slot, s);
        // Only an ally that consumes can be offered an occupied slot. On an empty one its effect
        // is spent for nothing.
        if (ally->hasConsume()) {
            if (occupied(slot))
                UpdateScore(s, ScoreConsume(d, ally, slot));
            else
                UpdateScore(s, BonusEnum::CONSUME_WASTED);
        }
        ScoreSummonLane(d, ally, slot, dangerous, s, death);

        // The death score stays apart from the slot score until this point, where the two are
        // combined with the card's mana.
        const std::int32_t final = summonFinalScore(ally->card->mana, s, death);
        // The strict comparison keeps the earliest slot on a tie, so the order of getPlayableSlots
        // decides between equals.
        if (final > best.score)
            best = AIResult(ally, final, slot, secondary);
    }
    return best;
}

// An ally without consume gets the list of empty slots as it stands; one with it gets the empty
// slots and those whose card it may consume. The ally must not be null, which ScoreSummonAlly has
// checked.
SlotList AIPlayer::getPlayableSlots(const AllyPtr& ally) {
    if (!ally->hasConsume())
        return emptySlots;
    SlotList slots;
    if (playerOfTurn)
        for (const CardSlotPtr& slot : playerOfTurn->slots)
            if (slot && CanPlayMinion(ally, slot))
                slots.push_back(slot);
    return slots;
}

// Slot 0 belongs to the champion and is refused. An empty slot is accepted without looking at the
// ally; an occupied one needs an ally that consumes and a card that is neither veiled nor
// invulnerable. A card that is not a fighter has no such state and may be consumed.
bool AIPlayer::CanPlayMinion(const AllyPtr& ally, const CardSlotPtr& slot) {
    if (!slot || slot->slot == 0)
        return false;
    if (!slot->card)
        return true;
    if (!ally || !ally->hasConsume())
        return false;
    const auto* fighter = dynamic_cast<const CardInstanceAttack*>(slot->card.get());
    return !fighter || !(fighter->veiled || fighter->invulnerable);
}

// Adds one term in either case: the useless one a single time if no neighbour passes the filter,
// even when both are missing, or the useful one for the number that pass. The matching slots are
// returned so that a caller can look at them further, as the Lady of the Mist branch does.
SlotList AIPlayer::UpdateScoreBasedOnAdjacentMinionAbilities(const CardSlotPtr& playableSlot,
                                                             const AllyFilter& filter,
                                                             std::int32_t& score,
                                                             BonusEnum uselessSlot,
                                                             BonusEnum usefulSlot) {
    SlotList adjacent = GetAdjacentAllies(playerOfTurn, playableSlot, filter);
    if (adjacent.empty())
        UpdateScore(score, uselessSlot);
    else
        UpdateScore(score, static_cast<std::int64_t>(adjacent.size()), usefulSlot);
    return adjacent;
}

}  // namespace qm
