/*
 * Picks the computer player's next move and returns it as a message, or null when nothing is worth
 * doing. A turn decision runs the pre-analysis, tries a blood ability, then scores sorceries and
 * allies into one running best result and compares the two. A choice among revealed cards skips
 * that first blood pass and either goes to a special chooser or shares the same scoring. The
 * pre-analysis has to come before the scoring, because the burst estimate reads the attacker
 * models. A best card that fails the final mana and hand test gives way to a second blood ability
 * pass.
 */
#include <algorithm>
#include <array>
#include <string_view>

#include "battle/opponent/ai_blood_ability_memo.h"
#include "battle/opponent/ai_choice.h"
#include "battle/opponent/ai_player.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/select_card_resolver.h"
#include "core/content/battle_config.h"
#include "core/content/spell.h"
#include "core/services/logger.h"
#include "core/services/random_utils.h"

namespace qm {

namespace {

// Allies played even into the burst of dying enemies.
constexpr std::array<std::string_view, 3> BURST_PROOF_ALLIES = {"Temple Monk", "Golden Knight",
                                                                "Harbinger of Decree"};

std::int32_t weight(BonusEnum e) {
    return AIConfig::summonBonus[e];
}

// A missing side or champion counts as 0 mana, so callers need no null check of their own.
std::int32_t currentMana(const GameUser* side) {
    const auto champion = side ? side->champion() : nullptr;
    return champion ? champion->manaCurrent : 0;
}

// Empty hand slots are skipped, so an empty hand gives false. The side itself must not be null.
bool anyCardInHand(const GameUser* side, const auto& test) {
    return std::any_of(
        side->cardsInHand.begin(), side->cardsInHand.end(),
        [&](const CardSlotPtr& slot) { return slot && slot->card && test(*slot->card); });
}

// The damage that the dying enemy allies' burst will deal to the allies on the board.
std::int32_t pendingBurstDamage(const AIPlayer& ai) {
    std::int32_t sum = 0;
    if (!ai.enemyOfTurn)
        return sum;
    for (const CardSlotPtr& slot : ai.enemyOfTurn->slots) {
        // Slot 0 is the champion's, so the sum covers field allies alone.
        if (!slot || slot->slot < 1 || !slot->card)
            continue;
        const AIAttacker* model = ai.ModelOf(slot->card.get());
        // Either sign of death is enough: the doomed mark or scratch health below 1. Bursting
        // allies that will survive add nothing.
        if (!model || !model->burst || !(model->doomed || model->scratchHealth < 1))
            continue;
        const auto* fighter = dynamic_cast<const CardInstanceAttack*>(slot->card.get());
        // Example: a dying ally with burstDamage 2 and another with burstPower and a current
        // strength of 3 give a sum of 5.
        sum +=
            model->burstPower ? (fighter ? fighter->GetStrengthCurrent() : 0) : model->burstDamage;
    }
    return sum;
}

bool burstKills(const CardInstanceAlly& ally, std::int32_t burst) {
    // Absorb counts on top of health and equality kills: an ally with health 3 and absorb 1 dies
    // to a burst of 4 but survives 3.
    if (burst < 1 || burst < ally.healthCurrent + ally.absorbCurrent)
        return false;
    return std::find(BURST_PROOF_ALLIES.begin(), BURST_PROOF_ALLIES.end(), ally.card->name) ==
           BURST_PROOF_ALLIES.end();
}

}  // namespace

// Move choice.

GameMessagePtr AIPlayer::Think(const CardList* selectables) {
    // The condition tests playerOfTurn itself because it runs before the null return below.
    Assertions::Assert(
        (selectables != nullptr) == (playerOfTurn && playerOfTurn->hasRevealedCards()),
        "Selectables are given exactly when cards are revealed", __LINE__, "AIPlayer.Think");
    stack.Reset();
    if (!playerOfTurn || !gameInstance)
        return nullptr;
    // One decision asks the same few champions about their blood abilities thousands of times.
    const AIBloodAbilityMemo bloodAbilities;
    const CardSlotPtr championSlot = playerOfTurn->GetChampionSlot();
    const auto selection = [&](CardInstancePtr card) {
        return makeMove(gameInstance, playerOfTurn, GameMessageType::SELECT_SPELL, std::move(card),
                        championSlot);
    };
    const auto bloodMove = [&](const AIResult& r) {
        return makeMove(gameInstance, playerOfTurn, GameMessageType::BLOOD_ABILITY,
                        r.equipmentToPlay, r.targetSlot);
    };

    std::optional<AIResult> blood;
    if (selectables) {
        DoPreanalysis();
        const auto& resolver = playerOfTurn->selectCardResolver;
        // Requests of another type or template fall through to the ordinary scoring below.
        if (resolver && resolver->type == SelectCardResolverType::PLAY) {
            if (resolver->templateName == AbilityTemplateName::TRAIN)
                return ConsiderTraining(*selectables);
            if (resolver->templateName == AbilityTemplateName::RIDDLE)
                return ConsiderRiddles(*selectables);
            if (resolver->templateName == AbilityTemplateName::CURSE)
                return ConsiderCurses(*selectables);
        }
    } else {
        // This exit has to precede the pre-analysis: once the separate attack is made, the turn
        // ends with the attacker models left as they were.
        const bool separateAttack = gameInstance->config && gameInstance->config->separateAttack;
        if (separateAttack && playerOfTurn->HasAttackedAlready(gameInstance->actualTurn))
            return makeMove(gameInstance, playerOfTurn, GetEndTurnMessageType());
        DoPreanalysis();
        StopEvaluation();
        blood = ConsiderBloodAbilities(false);
    }

    AIResult best;
    PlaySpellBonus bonus = CalculatePlaySpellBonus(playerOfTurn);
    const std::int32_t unspentMana = currentMana(playerOfTurn);
    // The weight of X_PLAY_CARD_BONUS still decides how much this counts in a score; with weight 0
    // a full hand changes nothing here.
    if (playerOfTurn->IsHandFull())
        bonus.cardBonus += unspentMana >= 10 ? 5 : 1;
    StopEvaluation();

    // Sorceries.
    std::vector<SpellPtr> spells;
    if (selectables) {
        for (const CardInstancePtr& card : *selectables) {
            auto spell = std::dynamic_pointer_cast<CardInstanceSpell>(card);
            const auto* definition =
                spell ? dynamic_cast<const Spell*>(spell->card.get()) : nullptr;
            if (definition && CanPlaySpell(*definition))
                spells.push_back(std::move(spell));
        }
    } else {
        spells = GetSpellsInHand(false, true);
    }
    for (const SpellPtr& spell : spells) {
        AIResult r = ScoreSorcery(spell);
        if (!r.hasTarget())
            continue;
        // The product is formed in 64 bits, and the division truncates: a score of 10 at 5 percent
        // becomes 50 / 100 = 0, too low to be played.
        r.score = wrapScore(std::int64_t{r.score} *
                            weight(BonusEnum::X_SORCERY_SCALING_PERCENTAGE) / 100);
        // The bonuses come after the scaling, so the percentage does not shrink them.
        UpdateScore(r.score, bonus.cardBonus, BonusEnum::X_PLAY_CARD_BONUS);
        UpdateScore(r.score, bonus.sorceryBonus, BonusEnum::X_PLAY_SORCERY_BONUS);
        // The strict comparison keeps the earlier of two equal cards. As sorceries are scored
        // first, one of them also beats an ally with the same score.
        if (r.score > best.score)
            best = AIResult(spell, r.score, r.targetSlot, nullptr);
    }

    // Allies.
    const bool roomForAllies =
        !emptySlots.empty() ||
        anyCardInHand(playerOfTurn, [](const CardInstance& card) { return card.hasConsume(); });
    if (roomForAllies) {
        std::vector<AllyPtr> allies;
        if (selectables) {
            for (const CardInstancePtr& card : *selectables)
                if (auto ally = std::dynamic_pointer_cast<CardInstanceAlly>(card);
                    ally && ally->card)
                    allies.push_back(std::move(ally));
        } else {
            allies = GetAlliesInHand(false, true);
        }
        const std::int32_t burst = pendingBurstDamage(*this);
        for (const AllyPtr& ally : allies) {
            // An ally that would die at once to the pending burst is not worth scoring.
            if (burstKills(*ally, burst))
                continue;
            AIResult r = ScoreSummonAlly(ally);
            if (!r.cardToPlay)
                continue;
            UpdateScore(r.score, bonus.minionBonus, BonusEnum::X_PLAY_MINION_BONUS);
            UpdateScore(r.score, bonus.cardBonus, BonusEnum::X_PLAY_CARD_BONUS);
            if (r.score > best.score)
                best = r;
        }
    }

    // Equality favours the blood ability. For revealed cards blood is empty, so this never fires
    // there.
    if (blood && blood->score >= best.score)
        return bloodMove(*blood);

    if (best.cardToPlay && best.score >= 1) {
        // A selection has to take something, so the mana threshold does not apply to it.
        if (selectables)
            return selection(best.cardToPlay);
        // The less mana is left, the better a card must be: 15 at 0 mana, 10 at 1, 5 at 2. From 3
        // mana on the minimum score of 1 is the stricter test.
        const std::int32_t threshold = 15 - 5 * unspentMana;
        const std::int32_t mana = currentMana(playerOfTurn);
        const bool allAffordable = !anyCardInHand(
            playerOfTurn, [&](const CardInstance& card) { return card.manaCost > mana; });
        const bool isAlly = best.cardToPlay->isAlly();
        // Below the threshold a card is still played to relieve a crowded hand, provided no card
        // in it costs more than the current mana. A sorcery needs a full hand for this, an ally at
        // most two free hand slots.
        const bool play = best.score >= threshold ||
                          (allAffordable && (playerOfTurn->IsHandFull() ||
                                             (isAlly && playerOfTurn->CountFreeHandSlots() <= 2)));
        if (play && isAlly)
            return makeMove(gameInstance, playerOfTurn, GameMessageType::SUMMON_MINION,
                            best.cardToPlay, best.targetSlot, best.secondaryTargetSlot);
        if (play && best.cardToPlay->isSpell())
            return makeMove(gameInstance, playerOfTurn, GameMessageType::CAST_SORCERY_SPELL,
                            best.cardToPlay, best.targetSlot);
    } else if (selectables && !selectables->empty()) {
        const int count = static_cast<int>(selectables->size());
        // The clamp keeps the index inside the list whatever Range returns at its upper end.
        const int index = std::clamp(RandomUtils::Range(0, count), 0, count - 1);
        return selection((*selectables)[static_cast<std::size_t>(index)]);
    }

    // Reached when no card was good enough, or when the list of revealed cards is empty.
    if (const std::optional<AIResult> deferred = ConsiderBloodAbilities(true))
        return bloodMove(*deferred);
    return nullptr;
}

// Tests mana first, then room for an ally or a valid target for a sorcery. It reads emptySlots as
// it stands and does not refresh it.
bool AIPlayer::isPlayable(const CardInstance& cardInstance) {
    if (currentMana(playerOfTurn) < cardInstance.manaCost)
        return false;
    if (cardInstance.isAlly())
        return !emptySlots.empty();
    const auto* sorcery = dynamic_cast<const Spell*>(cardInstance.card.get());
    return sorcery && GetAnyValidTargetForSpell(sorcery) != nullptr;
}

}  // namespace qm
