/*
 * Runs the choice of a second target through the battle's target selector. The selector is looked
 * up again for each step through the view references, so one that has gone gives null and the step
 * is skipped or the gesture ends. A release stores whether it hit a target, and the cleanup hands
 * that result to the input manager.
 */
#include "battle/view/input/battle_select_target_gesture.h"

#include "battle/flow/moves/battle_moves_executor.h"
#include "battle/rules/state/card_instance.h"
#include "core/content/card.h"
#include "battle/view/battle_screen.h"
#include "battle/view/battle_view_references.h"
#include "battle/view/input/battle_input_manager.h"
#include "battle/view/select/battle_target_selector_view.h"
#include "core/services/logger.h"

namespace qm {

std::shared_ptr<BattleSelectTargetData> selectingTargetData(const BattleScreen& view) {
    const BattleViewReferences* r = view.refs.get();
    const BattleTargetSelectorView* selector = r ? r->targetSelector.get() : nullptr;
    return selector && selector->IsSelecting() ? selector->data : nullptr;
}

BattleSelectTargetGestureBase::BattleSelectTargetGestureBase(
    BattleScreen& view, BattlePointerData pointer, std::shared_ptr<BattleSelectTargetData> choice)
    : BattleGestureBase(view, pointer), data(std::move(choice)) {}

BattleTargetSelectorView* BattleSelectTargetGestureBase::selector() const {
    const BattleViewReferences* r = refs();
    return r ? r->targetSelector.get() : nullptr;
}

void BattleSelectTargetGestureBase::onStart() {
    Logger::debug(getLogName(), "onStart");
    if (BattleTargetSelectorView* s = selector())
        s->HighlightItems();
}

BattleGestureBase::Ptr BattleSelectTargetGestureBase::onUpdate() {
    return selector() ? self() : nullptr;
}

BattleGestureBase::Ptr BattleSelectTargetGestureBase::onPointerUp() {
    // Without a selector targetSelected keeps its initial false. The gesture ends either way, even
    // when the release hits no target.
    if (BattleTargetSelectorView* s = selector())
        targetSelected = s->OnClickPosition(pressCurrentData.screen());
    return nullptr;
}

void BattleSelectTargetGestureBase::cleanup() {
    if (battleView)
        battleView->hideTargetSelector();
    // The gesture shares ownership of the choice, so `data` is still valid here although the
    // selector has just been closed.
    if (BattleInputManager* input = inputManager(); input && data)
        input->OnEndSelectingTarget(*data, targetSelected);
}

std::string BattleSelectTargetGestureBase::getLogName() const {
    const CardInstance* card = data ? data->card.get() : nullptr;
    return named(className(), card && card->card ? card->card->name : std::string("<null>"));
}

}  // namespace qm
