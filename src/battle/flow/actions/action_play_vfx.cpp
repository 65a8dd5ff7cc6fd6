/*
 * Turns one visual effect request into a call on the battle view and then reports itself finished.
 * Execute tries the card's own view first and falls back to playing from slot to slot, so one
 * action serves both constructors. Effects of one ability run point at each other through
 * effectGroup. Playing one member takes it out of the others' lists and may pull the rest to the
 * front of the battle's action list.
 */
#include "battle/flow/actions/action_play_vfx.h"

#include <algorithm>

#include "battle/flow/actions/action_single_target.h"
#include "battle/flow/battle_view.h"
#include "battle/rules/state/ability_instance.h"
#include "battle/rules/state/game_instance.h"

namespace qm {

ActionPlayVFX::ActionPlayVFX(BattleFlowContext* controller) : PlayableAction(controller) {
    layer = BattleViewSink::ABILITY_VFX;
}

// A null abilityInstance is accepted and leaves ownerId empty.
ActionPlayVFX::ActionPlayVFX(BattleFlowContext* controller, const AbilityInstance* abilityInstance,
                             std::string effectPath, CardSlotPtr source, CardSlotPtr target,
                             int viewLayer)
    : PlayableAction(controller) {
    effectName = std::move(effectPath);
    ownerId = abilityInstance ? abilityInstance->ownerId : std::string();
    sourceSlot = std::move(source);
    targetSlot = std::move(target);
    layer = viewLayer;
}

// The slot goes in as both source and target, so if the card's view can't play the effect, Execute
// can still play it in place on that slot.
ActionPlayVFX::ActionPlayVFX(BattleFlowContext* controller, const AbilityInstance* abilityInstance,
                             std::string effectPath, CardInstancePtr card, CardSlotPtr cardSlot,
                             int viewLayer)
    : ActionPlayVFX(controller, abilityInstance, std::move(effectPath), cardSlot, cardSlot,
                    viewLayer) {
    cardInstance = std::move(card);
}

std::shared_ptr<ActionPlayVFX> ActionPlayVFX::playInSlot(BattleFlowContext* controller,
                                                         const AbilityInstance* abilityInstance,
                                                         std::string effectPath, CardSlotPtr source,
                                                         CardSlotPtr target, int viewLayer) {
    auto action =
        std::make_shared<ActionPlayVFX>(controller, abilityInstance, std::move(effectPath),
                                        std::move(source), std::move(target), viewLayer);
    // With no game instance the action is still returned, but it has been put on no list.
    if (GameInstance* instance = gameInstanceOf(controller))
        instance->AddAction(action);
    return action;
}

std::shared_ptr<ActionPlayVFX> ActionPlayVFX::playInCard(BattleFlowContext* controller,
                                                         const AbilityInstance* abilityInstance,
                                                         std::string effectPath,
                                                         CardInstancePtr card, CardSlotPtr cardSlot,
                                                         int viewLayer) {
    auto action =
        std::make_shared<ActionPlayVFX>(controller, abilityInstance, std::move(effectPath),
                                        std::move(card), std::move(cardSlot), viewLayer);
    if (GameInstance* instance = gameInstanceOf(controller))
        instance->AddAction(action);
    return action;
}

void ActionPlayVFX::Execute() {
    // An effect without a group counts as its own last member, so a lone effect passes true here
    // and is never regrouped below.
    const bool isLastFromGroup = effectGroup.empty() || effectGroup.back().get() == this;
    std::optional<PlayedEffect> played;
    if (battleView && cardInstance && battleView->hasCardView(cardInstance->id)) {
        // This overwrites the layer given at construction, and the slot fallback below then uses
        // the card view's layer too.
        layer = battleView->cardViewLayer(cardInstance->id);
        played =
            battleView->playEffectInCard(battleController, effectName, cardInstance->id, layer);
    }
    // Reached when there is no card, when its view is gone, or when the view played nothing.
    // Without a battle view neither call is made and the action just finishes.
    if (!played && battleView && sourceSlot && targetSlot)
        played =
            battleView->playEffectInSlot(battleController, effectName, ownerId, sourceSlot,
                                         targetSlot, abilityValue, true, layer, isLastFromGroup);

    // Regrouping needs an effect that really played and that asks to pause only for the last
    // member; otherwise the list order stays as it was.
    if (played && !isLastFromGroup && played->onlyPauseForLast) {
        // The members share one group: each one's copy loses this action.
        std::vector<std::shared_ptr<EffectAction>> remaining = effectGroup;
        // For a group A, B, C with A playing, remaining becomes B, C and so do the lists held by B
        // and C. C is then moved to the front, and B before it, which gives B, C and then the
        // older actions.
        std::erase_if(remaining, [this](const auto& member) { return member.get() == this; });
        for (const auto& member : remaining)
            if (member)
                std::erase_if(member->effectGroup,
                              [this](const auto& m) { return m.get() == this; });
        effectGroup = remaining;
        // The rest of the group plays next, in group order, before the targets' actions.
        if (GameInstance* instance = gameInstanceOf(battleController))
            for (auto it = remaining.rbegin(); it != remaining.rend(); ++it)
                instance->moveActionToTheBeginning(*it);
    }
    // Every member holds the whole group, itself included: a played member lets go, or the group
    // would keep itself (and its slots) alive.
    effectGroup.clear();
    ActionFinished();
}

}  // namespace qm
