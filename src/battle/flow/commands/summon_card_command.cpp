/*
 * Turns one summon into battle actions in the order they must play: effect preload, mana drain,
 * blood drain and placement. The costs are checked when the command runs, because the champion's
 * mana and blood can change while it waits in the queue. A refused or incomplete summon adds no
 * action but still finishes, so the queue can go on.
 */
#include "battle/flow/commands/summon_card_command.h"

#include "battle/flow/actions/action_preload_vfx.h"
#include "battle/flow/actions/action_single_target.h"
#include "battle/flow/actions/action_summon_card.h"
#include "battle/flow/battle_quest_events.h"
#include "battle/flow/commands/rules_context.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/services/logger.h"

namespace qm {

namespace {
constexpr const char* LOG_PREFIX = "SummonCommand";

// A drain of `cost` for the side's champion, built through the action factory.
std::shared_ptr<AbilityAction> drain(BattleContext& controller, BattleActionKind kind,
                                     std::int32_t cost, GameUser* side, GameInstance& instance) {
    auto action = controller.createAction(kind);
    if (!action) {
        Logger::warn(LOG_PREFIX, "The cost action {0} could not be built.", enumName(kind));
        return nullptr;
    }
    action->Init(cost, nullptr, false, side->GetChampionSlot(), side, instance.GetEnemy(side),
                 nullptr);
    return action;
}
}  // namespace

SummonCardCommand::SummonCardCommand(BattleFlowContext& controller, GameUser* user,
                                     CardInstancePtr summonedCard, CardSlotPtr slot, bool payCosts,
                                     CardSlotPtr secondTarget, bool byUser)
    : BattleCommand(controller),
      gameUser(user),
      card(std::move(summonedCard)),
      cardSlot(std::move(slot)),
      secondarySlot(std::move(secondTarget)),
      takeMana(payCosts),
      summonedByUser(byUser) {}

std::string SummonCardCommand::ToString() const {
    return "SummonCardCommand " + (card ? card->ToString() : std::string("-")) + " -> " +
           (cardSlot ? cardSlot->ToString() : std::string("-"));
}

bool SummonCardCommand::canPayFor(const GameUser* side, const CardInstance& card) {
    const auto champion = side ? side->champion() : nullptr;
    // An exact match is enough: 3 mana pays a cost of 3, while 2 is refused. A missing side or
    // champion counts as unable to pay.
    if (!champion || champion->manaCurrent < card.manaCost) {
        Logger::warn(LOG_PREFIX, "Not Enough mana!");
        return false;
    }
    if (champion->skillCurrent < card.bloodCost) {
        Logger::warn(LOG_PREFIX, "Champion does not have enough blood to play the ally.");
        return false;
    }
    return true;
}

void SummonCardCommand::Execute() {
    BattleContext* controller = rulesContextOf(battleController);
    if (!controller || !gameInstance || !gameUser || !card || !cardSlot) {
        Logger::warn(LOG_PREFIX, "The summon has no battle, side, card or slot.");
        Finish();
        return;
    }
    if (takeMana && !canPayFor(gameUser, *card)) {
        Finish();
        return;
    }
    // Reported after the checks, so a refused summon does not count for quests, and neither does
    // one caused by an effect.
    if (summonedByUser)
        if (BattleController* owner = battleControllerOf(battleController);
            owner && owner->questEvents)
            owner->questEvents->summonAlly(gameUser->user.get(), card.get(),
                                           gameInstance->battleType);
    gameInstance->AddAction(std::make_shared<ActionPreloadVFX>(battleController, asyncOperation));
    // Set at once, while the actions added here play later, so the summon action already finds it.
    // Without a second target the side's earlier value stays.
    if (secondarySlot)
        gameUser->setSecondarySlot(secondarySlot);
    // A cost of zero adds no drain: a card for 2 mana and no blood gives preload, mana drain and
    // summon.
    if (takeMana) {
        if (card->manaCost > 0)
            if (auto a = drain(*controller, BattleActionKind::ActionManaDrain, card->manaCost,
                               gameUser, *gameInstance))
                gameInstance->AddAction(a);
        if (card->bloodCost > 0)
            if (auto a = drain(*controller, BattleActionKind::ActionSkillDrain, card->bloodCost,
                               gameUser, *gameInstance))
                gameInstance->AddAction(a);
    }
    auto summon = std::make_shared<ActionSummonCard>(battleController, gameUser, card, cardSlot);
    // Copied here and not in the constructor, because it can be filled in after the command was
    // built.
    summon->consumedCardView = consumedCardView;
    gameInstance->AddAction(summon);
    Finish();
}

}  // namespace qm
