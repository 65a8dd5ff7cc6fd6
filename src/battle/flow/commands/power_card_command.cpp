/*
 * Checks a spell cast and, if it is allowed, turns it into actions on the game instance. DoCommand
 * reads the spell and its target slot from the parameters, records the play for quests, then tests
 * the champion, the target and both costs in turn. Nothing is paid or cast until the last test has
 * passed, and then appendCast adds the cost actions and the cast together. A refusal logs a
 * warning and returns without adding an action.
 */
#include "battle/flow/commands/power_card_command.h"

#include "battle/flow/actions/action_cast_spell.h"
#include "battle/flow/actions/action_mana_drain.h"
#include "battle/flow/actions/action_skill_drain.h"
#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_quest_events.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "core/content/castable_card.h"
#include "core/services/logger.h"

namespace qm {

namespace {

constexpr const char* kPrefix = "PowerCardCommand";

// A spell without a card, or whose card is not a CastableCard, counts as not auto-targeted, so the
// target checks apply to it.
bool isAutoTarget(const CardInstanceSpell& spell) {
    const auto* definition = dynamic_cast<const CastableCard*>(spell.card.get());
    return definition && definition->autoTarget;
}

// The cast counts for quest progress before any check.
void recordSpellPlayed(BattleController& battleController, BasicUser* player,
                       const CardInstanceSpell& spell, GameInstance& instance) {
    if (battleController.questEvents)
        battleController.questEvents->playSpell(player, &spell, instance.battleType);
}

// Pays the costs that are above 0, then casts.
void appendCast(BattleController& battleController, GameInstance& instance, GameUser& user,
                const CardInstanceChampion& champion,
                const std::shared_ptr<CardInstanceSpell>& spell, const CardSlotPtr& slot) {
    // The costs are added ahead of the cast. A spell with mana cost 3 and blood cost 0 adds two
    // actions: a mana drain of 3, then the cast.
    if (spell->manaCost > 0)
        instance.AddAction(
            std::make_shared<ActionManaDrain>(&battleController, champion, spell->manaCost));
    if (spell->bloodCost > 0)
        instance.AddAction(
            std::make_shared<ActionSkillDrain>(&battleController, &user, spell->bloodCost));
    instance.AddAction(
        std::make_shared<ActionCastSpell>(&battleController, &user, spell, slot, true, false));
}

}  // namespace

void PowerCardCommand::DoCommand(BattleController& battleController, BasicUser* player,
                                 GameInstance& instance, const GameParameters* parameters) {
    // Parameter 0 is the spell and parameter 1 the target slot. Both are dereferenced further
    // down, so the command stops here if either is null.
    auto spell = gameParameterCard<CardInstanceSpell>(parameters, 0);
    auto slot = gameParameterAs<CardSlotPtr>(parameters, 1);
    if (!spell || !slot) {
        Logger::warn(kPrefix,
                     "Missing parameters when trying to execute spell. Either spell or the card "
                     "slot are null, or both.");
        return;
    }
    recordSpellPlayed(battleController, player, *spell, instance);

    // The champion that is tested and pays belongs to the user whose turn it is, while the quest
    // record above uses the player passed in.
    GameUser* user = instance.GetUserOfTurn();
    auto champion = user ? user->champion() : nullptr;
    if (!champion) {
        Logger::warn(kPrefix, "No champion of the user of turn to execute the spell.");
        return;
    }
    if (champion->silenced) {
        Logger::warn(kPrefix, "Champion is silenced and cannot execute spells.");
        return;
    }
    // An auto-target spell skips the checks on the slot's card. For other spells an empty slot, or
    // a card that is not a CardInstanceAttack, passes them as well.
    if (!isAutoTarget(*spell)) {
        if (const auto* target = dynamic_cast<const CardInstanceAttack*>(slot->card.get())) {
            if (target->veiled) {
                Logger::warn(kPrefix, "Attempted to use a spell over a veiled card, not allowed.");
                return;
            }
            // Stealth blocks the enemy alone, so a user may still target their own stealthed card.
            // The veil test above refuses both sides.
            if (target->stealth && instance.GetOwnerOfSlot(*slot) != user) {
                Logger::warn(kPrefix,
                             "Attempted to use a spell over an enemy stealthed card, not allowed.");
                return;
            }
        }
    }
    // A cost equal to what is left is accepted: with 3 mana a cost of 3 passes and a cost of 4 is
    // refused. The blood test below works the same way.
    if (champion->manaCurrent < spell->manaCost) {
        Logger::warn(kPrefix, "Champion does not have enough mana to execute spell.");
        return;
    }
    if (champion->skillCurrent < spell->bloodCost) {
        Logger::warn(kPrefix, "Champion does not have enough blood to execute spell.");
        return;
    }
    appendCast(battleController, instance, *user, *champion, spell, slot);
}

}  // namespace qm
