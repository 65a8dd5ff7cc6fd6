/*
 * Lets the player pick one of several board slots by pointing at it. selectTarget stores the
 * choice, pairs its slots with their drop zones and card views, lifts the views into the popup and
 * starts the fade-in. A pointer position is then tested against the zones; a hit calls the
 * choice's handler, and hit or miss the screen is asked to hide the popup. When the fade-out ends,
 * the views return to the board before the selector goes. The list of items carries the old
 * parents from the lifting to the return.
 */
#include "battle/view/select/battle_target_selector_view.h"

#include "battle/flow/moves/battle_moves_executor.h"
#include "battle/flow/view/battle_view_layer.h"
#include "battle/rules/state/ability_instance.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/card_slot.h"
#include "battle/view/battle_drop_zone.h"
#include "battle/view/battle_screen.h"
#include "battle/view/battle_view_cards.h"
#include "battle/view/battle_view_slots.h"
#include "core/content/ability.h"
#include "core/services/general_utility.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "ui/card_battle_refs.h"
#include "ui/card_highlight.h"

namespace qm {

BattleTargetSelectorItem::BattleTargetSelectorItem(BattleDropZone* zone, CardBattleRefs* view)
    : dropZone(zone), cardView(view) {
    // The parent is noted at construction, so an item must be made while its view is still on the
    // board. Made later, it would note the popup's holder, and the view could not find its way
    // back.
    if (view)
        originalCardParent = view->gameObject().parent();
}

void BattleTargetSelectorView::LoadData(BattleSelectTargetData& choice,
                                        const GameInstance& game) {
    BattleTargetSelectorController::LoadData(choice, game);
}

void BattleTargetSelectorView::selectTarget(BattleScreen* view, GameUser* side,
                                            std::shared_ptr<BattleSelectTargetData> choice) {
    prepareToShow(view, side, nullptr);
    data = std::move(choice);
    gameInstance = view ? view->gameInstance : nullptr;
    init();
}

void BattleTargetSelectorView::init() {
    // Loading has to come before lifting, because it records the parents that lifting changes.
    LoadItems();
    PutItemsInSelector();
    if (engine::Text* label = text.get())
        if (data && data->ability && data->ability->ability)
            label->setText(data->ability->ability->descriptionBase());
    SetState(BattleSelectorState::PRESENTING);
    fadeIn();
}

void BattleTargetSelectorView::LoadItems() {
    items.clear();
    const BattleScreen* view = battleView.get();
    if (!data || !view)
        return;
    for (const auto& slot : data->targets) {
        // A null slot gets no item, so items can be shorter than the targets. A slot without a
        // card does get one, with a null view, and can be chosen by its zone.
        if (!slot)
            continue;
        BattleDropZone* zone = view->slots ? view->slots->GetDropZone(*slot) : nullptr;
        CardBattleRefs* cardView = slot->card && view->cards
                                       ? view->cards->GetCardViewByInstanceId(slot->card->id)
                                       : nullptr;
        items.emplace_back(zone, cardView);
    }
}

void BattleTargetSelectorView::PutItemsInSelector() {
    engine::GameObject* holder = cardParent.get();
    // Without a holder the views keep their parents and layers. Choosing still works, since itemAt
    // does not look at the views.
    if (!holder)
        return;
    for (const BattleTargetSelectorItem& item : items)
        if (CardBattleRefs* view = item.cardView.get()) {
            view->SetParent(holder, true);
            view->updateBattleViewLayer(BattleViewLayer::DRAG_PANEL);
        }
}

void BattleTargetSelectorView::HighlightItems() {
    for (const BattleTargetSelectorItem& item : items)
        if (CardBattleRefs* view = item.cardView.get())
            if (CardHighlight* highlight = view->highlight.get())
                highlight->SetFlat(CardHighlightColor::VALID);
}

// Tests the rectangle of the zone and not that of the card view, so an empty slot can be hit too.
// Where zones overlap, the first in target order wins. The result points into `items` and is valid
// until that list changes.
const BattleTargetSelectorItem* BattleTargetSelectorView::itemAt(engine::Vector2 pointer) const {
    for (const BattleTargetSelectorItem& item : items) {
        const BattleDropZone* zone = item.dropZone.get();
        const engine::RectTransform* rect = zone ? zone->gameObject().rectTransform() : nullptr;
        if (rect && GeneralUtility::isPointerInside(*rect, pointer))
            return &item;
    }
    return nullptr;
}

bool BattleTargetSelectorView::IsValidTargetPosition(engine::Vector2 pointer) const {
    return itemAt(pointer) != nullptr;
}

bool BattleTargetSelectorView::OnClickPosition(engine::Vector2 pointer) {
    bool chosen = false;
    if (const BattleTargetSelectorItem* item = itemAt(pointer)) {
        chosen = true;
        const BattleDropZone* zone = item->dropZone.get();
        // The handler runs before the popup is told to hide, so it still finds the selector open.
        if (data && data->handler)
            data->handler(zone ? zone->slot : nullptr);
    }
    // Done for a miss as well: a release away from the targets closes the popup without calling
    // the handler, and the false result tells the caller so.
    if (BattleScreen* view = battleView.get())
        view->hideTargetSelector();
    return chosen;
}

void BattleTargetSelectorView::OnFadeOutComplete() {
    // The views must leave first. The next call may destroy this object, and views still under its
    // holder would be destroyed with it.
    TakeItemsOutOfSelector();
    CallDismissCompleteOrDestroy();
}

void BattleTargetSelectorView::TakeItemsOutOfSelector() {
    // The list is kept, so a second call just repeats the same assignments. One of the tests
    // relies on this by calling it long before the fade-out.
    for (const BattleTargetSelectorItem& item : items) {
        CardBattleRefs* view = item.cardView.get();
        if (!view)
            continue;
        if (engine::GameObject* parent = item.originalCardParent.get())
            view->SetParent(parent, true);
        view->updateBattleViewLayer(BattleViewLayer::FIELD);
        if (CardHighlight* highlight = view->highlight.get())
            highlight->Hide(false);
    }
}

}  // namespace qm
