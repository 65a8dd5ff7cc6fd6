/*
 * Rates how threatening the cards of one side are, so that each fielded ally's model ends up with
 * a set of threat levels. DoPreanalysis4 walks the slots of the given side and passes its findings
 * to AddThreat on the model, mixing rules on model fields with a table keyed by card name. It
 * reads the predicted health of the enemy champion, the struck damage and the targets from the
 * models, so those must be filled in before it runs. One rule writes to the model of the target
 * instead, so assessing one side can change the other.
 */
#include <algorithm>
#include <string>

#include "battle/opponent/ai_player.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"

namespace qm {

namespace {

// An ability that another card attached does not count, and null entries in the list are skipped.
bool ownsCorruptAbility(const CardSlotPtr& slot) {
    if (!slot || !slot->card)
        return false;
    const auto& abilities = slot->card->attachedAbilities;
    return std::any_of(abilities.begin(), abilities.end(), [](const AbilityInstancePtr& a) {
        return a && !a->attached && a->ability &&
               a->ability->templateName == AbilityTemplateName::CORRUPT;
    });
}

// The threat of an ally by its name; 0 for none.
std::int32_t threatByName(AIPlayer& ai, const AIAttacker& m, GameUser* g, GameUser* enemy) {
    const std::string name = m.GetName();
    const auto enemyChampion = enemy ? enemy->champion() : nullptr;
    if (name == "Siren" || name == "Venus")
        return 5;
    if ((name == "Lavamancer" && m.cardInstance && m.cardInstance->GetStrengthCurrent() <= 5) ||
        name == "Shadow Magister" || name == "Screaming Imp")
        return 4;
    if (name == "Raptor")
        return m.damagesTarget > 1 ? 5 : 3;
    if (name == "Mummy" || name == "Apollyon")
        return 3;
    if (name == "Desecrated Obelisk")
        return 2;
    // Reads the champion's current health, not the predicted one: at 4 the level is 7, at 5 it is
    // 1.
    if (name == "Heavy Ballista")
        return enemyChampion && enemyChampion->healthCurrent < 5 ? 7 : 1;
    if (name == "Anubis")
        return 1;
    if (name == "Arrow")
        return g->FindCardInField("Cleopatra") ? 3 : 0;
    // Matters only on the enemy's side, and only while the side of turn holds a corrupt ability of
    // its own.
    if (name == "Cupid")
        return g == ai.enemyOfTurn && ai.UserOwnsCorruptAbility(ai.playerOfTurn) ? 3 : 0;
    if (name == "Summoner" || name == "Diabolical Blossom")
        return 4;
    if (name == "Castellan Luminary" || name == "Owl Familiar")
        return 3;
    if (name == "Isis") {
        // With 100 maximum health, 14 left gives 0.14 and level 5, 29 left gives level 3, and 30
        // gives nothing.
        const float ratio = ai.ChampionHealthRatio(enemy);
        return ratio < 0.15f ? 5 : ratio < 0.3f ? 3 : 0;
    }
    if (name == "Void Warden")
        return g->pileCards.empty() ? g->voidDraws + 3 : 0;
    if (name == "Charon, the Ferryman" || name == "Raving Sycophant")
        return 5;
    return 0;
}

}  // namespace

void AIPlayer::DoPreanalysis4(GameUser* g) {
    GameUser* enemy = EnemyOfGameUser(g);
    if (!g || !enemy)
        return;
    const AIAttacker* enemyChampion = ModelOf(enemy->champion());
    // The enemy champion's predicted state after the attack.
    const std::int32_t L = enemyChampion ? enemyChampion->scratchHealthAndShield() : 1;
    const auto ownChampion = g->champion();
    // Slot 0 holds the champion, which is not rated here.
    for (std::size_t i = 1; i < g->slots.size(); ++i) {
        const CardSlotPtr& slot = g->slots[i];
        AIAttacker* found = slot && slot->card ? ModelOf(slot->card.get()) : nullptr;
        if (!found)
            continue;
        AIAttacker& m = *found;
        const auto threat = [&m](std::int32_t level) { m.AddThreat(level, {}); };

        if (m.damagesTarget > 0) {
            if (!m.corrupted && m.reachesChampion) {
                // L already includes this strike, so adding the damage back tells whether the
                // champion falls without it. L = -1 with 4 damage gives 3, so the strike is
                // decisive and rates 8; L = -3 with 1 damage gives -2 and rates 5. The 64-bit sum
                // cannot overflow.
                if (L <= 0)
                    threat(std::int64_t{L} + m.damagesTarget <= 0 ? 5 : 8);
                else if (m.damagesTarget >= 3)
                    threat(std::min(m.damagesTarget / 3, 5));
            }
            if (m.savage)
                threat(6);
        }
        threat(threatByName(*this, m, g, enemy));
        if (m.channel) {
            const PlaySpellBonus b = CalculatePlaySpellBonus(g);
            // One sorcery and one minion bonus make a sum of 2, yet neither pair exceeds 1, so the
            // level stays 1.
            if (b.cardBonus + b.sorceryBonus + b.minionBonus > 0)
                threat(b.cardBonus + b.sorceryBonus > 1 || b.cardBonus + b.minionBonus > 1 ? 5 : 1);
        }
        if (m.curse)
            threat(1);
        if (m.reduceManaCostRally)
            threat(5);
        else if (m.reduceBloodCost)
            threat(2);
        if (m.healRally == 1)
            threat(1);
        else if (m.healRally > 1)
            threat(2);
        if (m.regenRally >= 100)
            threat(5);
        else if (m.regenRally >= 2)
            threat(2);
        else if (m.regenRally == 1)
            threat(1);
        if (m.blast && m.damagesTarget > 0)
            threat(4);
        if (m.dangerousActive)
            threat(3);
        if (m.spawnRally)
            threat(4);
        if (m.conjureRally)
            threat(3);
        if (m.seek && !(m.frozenPermanently && !m.IsNamed("The Prophet")))
            threat(2);
        if (m.empowerRally > 0)
            threat(m.empowerRally == 1 ? 2 : 4);
        if (m.imbueRally > 0)
            threat(m.imbueRally + 1);
        if (m.defileRally > 0)
            threat(m.defileRally + 1);
        if (m.drain && m.damagesTarget > 0 && ownChampion && !ownChampion->IsAtMaxHealth())
            threat(2);
        if (m.attacker && m.target && !m.target->isChampion) {
            // A target that blocks this one for good is worth more to its side.
            if ((m.target->protectPermanently && !m.pierce) || m.target->invulnerable)
                m.target->AddThreat(2, {});
            else if (m.lethalActive)
                threat(1);
        }
        if (m.mysticRally > 0)
            threat(m.mysticRally);
        if (m.upkeep > 0)
            threat(m.upkeep);
        if (m.stunRally && m.opposingMinion)
            threat(1);
    }
}

// The hand counts only for the side of turn; for the other side just field and equipment are
// searched.
bool AIPlayer::UserOwnsCorruptAbility(GameUser* gameUser) {
    if (!gameUser)
        return false;
    if (gameUser == playerOfTurn &&
        std::any_of(gameUser->cardsInHand.begin(), gameUser->cardsInHand.end(), ownsCorruptAbility))
        return true;
    return std::any_of(gameUser->slots.begin(), gameUser->slots.end(), ownsCorruptAbility) ||
           std::any_of(gameUser->equipmentSlots.begin(), gameUser->equipmentSlots.end(),
                       ownsCorruptAbility);
}

}  // namespace qm
