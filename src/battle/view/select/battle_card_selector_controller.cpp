/*
 * Shows a row of cards over the battle, to pick one, to mark starting cards for replacement or
 * just to look at. The three entry calls store their handlers and meet in start, which fills the
 * fields that init reads to build the item views. From then on the state follows the fades, and
 * clicks on items count only while the row is presented. In a discard, setDiscardedCards fades out
 * the replaced items, puts in cards from the pile and fades them in; at the end the items and the
 * selector move to the drag panel.
 */
#include "battle/view/select/battle_card_selector_controller.h"

#include <exception>

#include "battle/flow/view/battle_view_layer.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "battle/view/battle_screen.h"
#include "battle/view/battle_view_cards.h"
#include "battle/view/battle_view_references.h"
#include "core/services/format.h"
#include "core/services/logger.h"
#include "core/text/text_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "ui/card_battle_refs.h"
#include "ui/card_highlight.h"
#include "ui/click_buttons.h"
#include "ui/helpers/menu_resolution_tools.h"
#include "ui/multi_particle_effect.h"

namespace qm {

namespace {

constexpr float kRowPadding = 50.f;
constexpr float kRowPaddingWideFew = 250.f;
constexpr float kRowPaddingWideMany = 150.f;

// A null button is skipped, so the calls need no checks for a layout that lacks one.
void setActive(ButtonWithHighlight* button, bool active) {
    if (button)
        button->gameObject().setActive(active);
}

void setHighlight(ButtonWithHighlight* button, bool on) {
    if (button)
        button->setHighlightActive(on);
}

void setUniformScale(engine::GameObject& object, float size) {
    object.transform().setLocalScale({size, size, size});
}

}  // namespace

const char* toString(BattleCardSelectorController::SelectorType type) {
    switch (type) {
        case BattleCardSelectorController::SelectorType::SELECT_ONE: return "SELECT_ONE";
        case BattleCardSelectorController::SelectorType::DISCARD: return "DISCARD";
        case BattleCardSelectorController::SelectorType::DISPLAY: return "DISPLAY";
    }
    // Reached for a value with no case above. The switch has no default, so a compiler can warn
    // about an enumerator that is left out.
    return "?";
}

// --- the item ------------------------------------------------------------------------------------

BattleCardSelectorItem::ItemData::ItemData(engine::GameObject* object,
                                           std::shared_ptr<CardInstance> card, bool interaction)
    : sceneObject(object), cardInstance(std::move(card)), interactionEnabled(interaction) {
    // cardView stays empty for a null object and also for an object without CardBattleRefs; the
    // item then skips the highlight and the card's own callbacks.
    if (object)
        cardView = object->getComponent<CardBattleRefs>();
}

// The callback is set here only. replaceItem goes through setData alone, so an item keeps reacting
// to clicks after its card is exchanged.
void BattleCardSelectorItem::setup(ItemData itemData,
                                   std::function<void(BattleCardSelectorItem&)> callback) {
    onSelectedCallback = std::move(callback);
    setData(std::move(itemData));
}

void BattleCardSelectorItem::setData(ItemData itemData) {
    data = std::move(itemData);
    engine::GameObject* holder = cardParent.get();
    if (engine::GameObject* object = data.sceneObject.get(); object && holder) {
        object->setParent(holder, false);
        // Position and scale are relative to the parent, so they are set after the object has
        // moved under the holder.
        object->transform().setLocalPosition({0.f, 0.f, 0.f});
        object->transform().setLocalScale({1.f, 1.f, 1.f});
    }
    if (engine::CanvasGroup* group = canvasGroup.get())
        group->interactable = data.interactionEnabled;
    // With a card view the holder keeps its own scale, which takeItemOutOfSelector later gives to
    // the card; without one it goes back to 1.
    if (!data.cardView && holder)
        holder->transform().setLocalScale({1.f, 1.f, 1.f});
}

// The mark lives in the data and the cross is drawn from it, so the data has to change first.
void BattleCardSelectorItem::toggleDiscarded() {
    data.toggleDiscarded();
    updateCrossFX(true);
}

// A toggle plays the sound; onSelectorPresented calls this without it, since it only restores a
// mark made earlier.
void BattleCardSelectorItem::updateCrossFX(bool playSfx) {
    MultiParticleEffect* cross = crossEffect.get();
    if (!cross)
        return;
    if (data.discarded) {
        cross->show();
        if (playSfx)
            BattleSelectorBase::playSfx("ui_mulligan_select");
    } else {
        hideCross();
        if (playSfx)
            BattleSelectorBase::playSfx("ui_mulligan_deselect");
    }
}

void BattleCardSelectorItem::hideCross() {
    if (MultiParticleEffect* cross = crossEffect.get()) {
        cross->hide();
        // isCrossShown reads the active flag of the object, so hiding the effect alone would still
        // count as shown.
        cross->gameObject().setActive(false);
    }
}

bool BattleCardSelectorItem::isCrossShown() const {
    const MultiParticleEffect* cross = crossEffect.get();
    return cross && cross->gameObject().activeSelf();
}

// The cross of the old card would otherwise stay over the new one. It goes without the deselect
// sound, as nobody clicked.
void BattleCardSelectorItem::replaceItem(ItemData newData) {
    setData(std::move(newData));
    hideCross();
}

void BattleCardSelectorItem::onClick() {
    if (onSelectedCallback)
        onSelectedCallback(*this);
}

// Only the cross goes; the mark in the data stays, so the next fade-in can draw it again.
void BattleCardSelectorItem::onSelectorHidden() {
    hideCross();
    if (CardBattleRefs* view = data.cardView.get())
        view->onCardHiddenInsideBattleCardSelector();
}

void BattleCardSelectorItem::onSelectorPresented() {
    updateCrossFX(false);
    if (CardBattleRefs* view = data.cardView.get())
        view->onCardPresentedInsideBattleCardSelector();
}

void BattleCardSelectorItem::onPointerEnter(engine::PointerEventData&) {
    if (CardBattleRefs* view = data.cardView.get())
        if (CardHighlight* highlight = view->highlight.get())
            highlight->SetFlat(CardHighlightColor::DEFAULT);
}

void BattleCardSelectorItem::onPointerExit(engine::PointerEventData&) {
    if (CardBattleRefs* view = data.cardView.get())
        if (CardHighlight* highlight = view->highlight.get())
            highlight->Hide(false);
}

// --- the selector: opening -----------------------------------------------------------------------

void BattleCardSelectorController::start(SelectorType mode, BattleScreen* view, GameUser* side,
                                         std::vector<ItemData> list, bool scale,
                                         std::function<void(GameUser*)> presented) {
    prepareToShow(view, side, std::move(presented));
    // init reads the list, the scaling, the mode and the side, so all four are set before it is
    // called.
    items = std::move(list);
    scaleItems = scale;
    type = mode;
    // A null side counts as the opponent: the row opens without the swoosh and without a confirm
    // button.
    isPlayer = side && side->isPlayer();
    init();
}

void BattleCardSelectorController::selectOne(BattleScreen* view, GameUser* side,
                                             std::vector<ItemData> list, bool scale,
                                             std::function<void(const ItemData&)> handler) {
    // Stored before the row opens, because a list with a single card is picked as soon as the
    // fade-in ends.
    onSelectionHandler = std::move(handler);
    start(SelectorType::SELECT_ONE, view, side, std::move(list), scale, nullptr);
}

void BattleCardSelectorController::discard(
    BattleScreen* view, GameUser* side, std::vector<ItemData> list, bool scale,
    std::function<void(GameUser*)> presented,
    std::function<void(std::vector<std::shared_ptr<CardInstance>>)> handler) {
    onDiscardHandler = std::move(handler);
    // init chooses the row and the item template by this flag and the fades take their largest
    // size from it, so it is set before start.
    opponentMulligans = !(side && side->isPlayer());
    start(SelectorType::DISCARD, view, side, std::move(list), scale, std::move(presented));
}

void BattleCardSelectorController::display(BattleScreen* view, GameUser* side,
                                           std::vector<ItemData> list, bool scale,
                                           std::function<void(GameUser*)> presented) {
    start(SelectorType::DISPLAY, view, side, std::move(list), scale, std::move(presented));
}

std::string BattleCardSelectorController::captionText() const {
    const BattleScreen* view = battleView.get();
    const GameInstance* game = view ? view->gameInstance.get() : nullptr;
    const GameUser* starting = game ? game->getStartingUser() : nullptr;
    // The number is 1 when the player starts and 2 otherwise, which includes a missing view, game
    // or starting user.
    const char* number = starting && starting->isPlayer() ? "1" : "2";
    const std::string format = TextManager::getText(CAPTION_KEY);
    // A text that cannot be formatted is logged and shown as it stands, so a bad translation does
    // not stop the row from opening.
    try {
        return formatText(format, std::string(number));
    } catch (const std::exception& e) {
        Logger::error(*this, "captionText", e);
        return format;
    }
}

void BattleCardSelectorController::init() {
    // The player's rows and any single pick get the black background; an opponent's discard or
    // display goes without it.
    if (engine::Image* background = blackBackground.get())
        background->gameObject().setActive(isPlayer || isInMode(SelectorType::SELECT_ONE));
    setupButtons();
    setupGridLayout();
    // The opponent's row and item template are both optional, and each falls back to the normal
    // one independently of the other.
    const bool mulligans = opponentMulligans && isInMode(SelectorType::DISCARD);
    engine::GameObject* row = mulligans && opponentMulligansGridTransform
                                  ? opponentMulligansGridTransform.get()
                                  : gridTransform.get();
    const std::string& name = mulligans && !opponentMulliganItemTemplate.empty()
                                  ? opponentMulliganItemTemplate
                                  : itemTemplate;
    for (const ItemData& item : items) {
        engine::GameObject* object =
            row ? engine::Engine::current().instantiate(name, row) : nullptr;
        BattleCardSelectorItem* view = object ? object->getComponent<BattleCardSelectorItem>()
                                              : nullptr;
        // Covers a missing row, a failed instantiation and an instance without the item component.
        // The card is logged and left out, an object already made is destroyed, and the loop goes
        // on with the rest.
        if (!view) {
            Logger::warn(*this, "Could not create the item of card {0}",
                         item.cardInstance ? item.cardInstance->id : std::string("-"));
            if (object)
                engine::Engine::current().destroy(object);
            continue;
        }
        object->setActive(true);
        // One name per item, so that a tree path names one.
        object->setName("Item" + std::to_string(itemViews.size()));
        // With scaling on, setFadeValue sets the size during the fades; otherwise the item keeps
        // this fixed scale.
        if (!scaleItems)
            setUniformScale(*object, 1.f);
        // The callback captures this selector, so an item must not be clicked once the selector is
        // gone.
        view->setup(item, [this](BattleCardSelectorItem& clicked) { onItemSelected(clicked); });
        itemViews.emplace_back(view);
    }
    if (isPlayer)
        playSwooshSFX();
    // The state is set before the fade starts, since the end of the fade tells a first showing
    // from a return by it, and before the buttons are refreshed, since they are derived from it.
    SetState(BattleSelectorState::PRESENTING);
    updateShowHideButton();
    fadeIn();
}

void BattleCardSelectorController::setupButtons() {
    const bool discardMode = isInMode(SelectorType::DISCARD);
    // Only an opponent's discard has no hide button, the same rule as in showHideButtonVisible.
    setActive(hideButton.get(), !discardMode || isPlayer);
    setHighlight(hideButton.get(), !discardMode);
    // The row opens visible, so the show button starts off and updateShowHideButton swaps the two
    // later.
    setActive(showButton.get(), false);
    setHighlight(showButton.get(), !discardMode);
    if (engine::Text* caption = textAboveHideButton.get()) {
        caption->gameObject().setActive(discardMode);
        caption->setText(captionText());
    }
    // Only the player's own discard is confirmed: a single pick ends with its click, and a display
    // has nothing to decide.
    setActive(confirmButton.get(), isPlayer && discardMode);
    setHighlight(confirmButton.get(), true);
}

void BattleCardSelectorController::setupGridLayout() {
    engine::HorizontalLayoutGroup* layout = gridLayout.get();
    if (!layout)
        return;
    float padding = kRowPadding;
    // On a 16:9 screen two cards get a padding of 250 on both sides and three get 150, which
    // leaves a longer row more width. Other screens use 50 for any number.
    if (MenuResolutionTools::isIn16_9())
        padding = items.size() < 3 ? kRowPaddingWideFew : kRowPaddingWideMany;
    layout->padding.left = padding;
    layout->padding.right = padding;
}

// --- hide and show -------------------------------------------------------------------------------

void BattleCardSelectorController::updateShowHideButton() {
    // HIDING already counts as hidden, so the buttons swap when the fade-out begins and not when
    // it ends.
    const bool hidden =
        state == BattleSelectorState::HIDING || state == BattleSelectorState::HIDDEN;
    const bool apply = showHideButtonVisible();
    if (apply) {
        setActive(hideButton.get(), !hidden);
        setActive(showButton.get(), hidden);
    }
    // Active only while the row is hidden, and switched off in an opponent's discard, where the
    // hide and show buttons keep what setupButtons gave them.
    if (engine::GameObject* full = hideButtonFullScreen.get())
        full->setActive(apply && hidden);
}

bool BattleCardSelectorController::showHideButtonVisible() const {
    return !isInMode(SelectorType::DISCARD) || isPlayer;
}

// Acts only from the two resting states, HIDDEN and PRESENTED. A click in the middle of a fade
// changes no state and starts no fade, so quick clicks cannot reverse one that is running.
void BattleCardSelectorController::onClickShowHide() {
    if (state == BattleSelectorState::HIDDEN) {
        playSwooshSFX();
        SetState(BattleSelectorState::SHOWING);
        fadeIn();
    } else if (state == BattleSelectorState::PRESENTED) {
        playSwooshSFX();
        SetState(BattleSelectorState::HIDING);
        fadeOut();
    }
    updateShowHideButton();
    if (!showHideButtonVisible())
        return;
    const bool hidden =
        state == BattleSelectorState::HIDING || state == BattleSelectorState::HIDDEN;
    // Follows the same flag as the buttons. In an opponent's discard the return above skips it.
    if (BattleScreen* view = battleView.get())
        if (BattleViewReferences* refs = view->refs.get())
            refs->moveSurrenderSettings(hidden);
}

void BattleCardSelectorController::prepareToDismiss() {
    if (state == BattleSelectorState::HIDING || state == BattleSelectorState::HIDDEN)
        onClickShowHide();
}

// onClickShowHide ignores HIDING, so a running fade-out is first declared finished. One call thus
// goes from HIDING through HIDDEN to SHOWING.
void BattleCardSelectorController::showIfHidden() {
    if (state == BattleSelectorState::HIDING)
        SetState(BattleSelectorState::HIDDEN);
    if (state == BattleSelectorState::HIDDEN)
        onClickShowHide();
}

// --- picks ---------------------------------------------------------------------------------------

bool BattleCardSelectorController::autoplayActive() const {
    const BattleScreen* view = battleView.get();
    return view && view->isAutoplayActive();
}

void BattleCardSelectorController::onItemSelected(BattleCardSelectorItem& item) {
    // Drops a click during a fade, after a pick, in a display or under autoplay.
    if (!isPresented() || finished || isInMode(SelectorType::DISPLAY) || autoplayActive())
        return;
    if (isInMode(SelectorType::DISCARD)) {
        onItemSelectedToDiscard(item);
        return;
    }
    // Set before the handler runs, so that onCardSelectionFailed called from inside it can clear
    // the flag without being overwritten.
    finished = true;
    if (onSelectionHandler) {
        // A copy, so the data stays valid for the handler even if it changes or destroys the item.
        const ItemData chosen = item.data;
        onSelectionHandler(chosen);
    }
}

void BattleCardSelectorController::onItemSelectedToDiscard(BattleCardSelectorItem& item) {
    item.toggleDiscarded();
    if (!sendStartingCardsSelected)
        return;
    // Sends the complete set after every toggle and not just the change, in row order. Marking A,
    // then B, then A again sends A, then A and B, then B alone; removing the last mark sends an
    // empty list.
    std::vector<std::string> ids;
    for (const auto& ref : itemViews)
        if (const BattleCardSelectorItem* view = ref.get())
            if (view->data.discarded && view->data.cardInstance)
                ids.push_back(view->data.cardInstance->id);
    sendStartingCardsSelected(ids);
}

// Opens the row for another pick after a refused card. A confirmed discard stays finished.
void BattleCardSelectorController::onCardSelectionFailed() {
    if (isInMode(SelectorType::SELECT_ONE))
        finished = false;
}

float BattleCardSelectorController::getFadeSizeBig() const {
    return opponentMulligans ? FADE_SIZE_OPPONENT_MULLIGANS : FADE_SIZE_BIG;
}

void BattleCardSelectorController::onClickConfirm() {
    // A second press is ignored, so the handler gets the marks once. With nothing marked it still
    // runs, with an empty list.
    if (finished)
        return;
    finished = true;
    std::vector<std::shared_ptr<CardInstance>> marked;
    for (const auto& ref : itemViews)
        if (const BattleCardSelectorItem* view = ref.get())
            if (view->data.discarded && view->data.cardInstance)
                marked.push_back(view->data.cardInstance);
    if (onDiscardHandler)
        onDiscardHandler(std::move(marked));
}

// --- fades ---------------------------------------------------------------------------------------

void BattleCardSelectorController::setFadeValue(float value) {
    BattleSelectorBase::setFadeValue(value);
    if (!scaleItems)
        return;
    // The size runs in a straight line from FADE_SIZE_SMALL at 0 to the big size at 1, and 0.5
    // gives the middle of the two. While fadeAll is off only the items being replaced change size,
    // so the kept cards stand still.
    const float size = FADE_SIZE_SMALL + (getFadeSizeBig() - FADE_SIZE_SMALL) * value;
    for (const auto& ref : itemViews)
        if (BattleCardSelectorItem* view = ref.get(); view && (fadeAll || view->replacing))
            setUniformScale(view->gameObject(), size);
}

void BattleCardSelectorController::SetAlphaValue(float alpha) {
    BattleSelectorBase::SetAlphaValue(alpha);
    if (fadeAll)
        return;
    // In a partial fade the alpha goes to the canvas groups of the replaced items; with fadeAll
    // on, the base call is enough.
    for (const auto& ref : itemViews)
        if (BattleCardSelectorItem* view = ref.get(); view && view->replacing)
            if (engine::CanvasGroup* group = view->canvasGroup.get())
                group->alpha = alpha;
}

void BattleCardSelectorController::OnFadeInComplete(BattleSelectorState previousState) {
    // Runs after a return from hiding too, because hiding removed the crosses and they have to be
    // drawn again.
    for (const auto& ref : itemViews)
        if (BattleCardSelectorItem* view = ref.get())
            view->onSelectorPresented();
    // A return from hiding ends here, so the presented callback and the automatic pick belong to
    // the first showing alone.
    if (previousState != BattleSelectorState::PRESENTING)
        return;
    if (onSelectorPresented)
        onSelectorPresented(gameUser);
    // A lone card is picked without a click. It passes the same checks as a click, so a display or
    // a battle under autoplay leaves it alone.
    if (itemViews.size() == 1)
        if (BattleCardSelectorItem* only = itemViews.front().get())
            onItemSelected(*only);
}

void BattleCardSelectorController::OnFadeOutComplete() {
    // A fade-out that is no dismissal only parks the row: the items and their marks are kept for
    // the next showing.
    if (state != BattleSelectorState::DISMISSING) {
        SetState(BattleSelectorState::HIDDEN);
        for (const auto& ref : itemViews)
            if (BattleCardSelectorItem* view = ref.get())
                view->onSelectorHidden();
        return;
    }
    // Cards moved out by takeItemOutOfSelector are no longer in `items`, so their views survive
    // the dismissal; the views of the rest are cleared.
    if (BattleScreen* view = battleView.get()) {
        // Copied: clearing a view may reach back into the selector.
        const std::vector<ItemData> remaining = items;
        for (const ItemData& item : remaining)
            if (item.cardInstance)
                view->ClearCardViewByInstanceId(item.cardInstance->id, true);
    }
    // Comes last, since the selector may not exist after it.
    CallDismissCompleteOrDestroy();
}

// --- the replacement of starting cards -----------------------------------------------------------

void BattleCardSelectorController::setDiscardedCards(
    const std::vector<std::shared_ptr<CardInstance>>& discardedCards,
    std::function<void()> replaceComplete) {
    onReplaceComplete = std::move(replaceComplete);
    for (const auto& ref : itemViews) {
        BattleCardSelectorItem* view = ref.get();
        if (!view)
            continue;
        // Cleared first so that no flag remains from an earlier call. The flags come from the list
        // passed in and not from the player's marks, and cards are matched by instance id, not by
        // pointer.
        view->replacing = false;
        for (const auto& card : discardedCards)
            if (card && view->data.cardInstance && card->id == view->data.cardInstance->id)
                view->replacing = true;
    }
    // With nothing to replace there is no fade, so replaceComplete runs before this call returns.
    if (!hasCardsToReplaceCards()) {
        onDiscardComplete();
        return;
    }
    dismissReplacedCards();
}

bool BattleCardSelectorController::hasCardsToReplaceCards() const {
    return getReplacingCount() > 0;
}

int BattleCardSelectorController::getReplacingCount() const {
    int count = 0;
    for (const auto& ref : itemViews)
        if (const BattleCardSelectorItem* view = ref.get(); view && view->replacing)
            ++count;
    return count;
}

void BattleCardSelectorController::dismissReplacedCards() {
    // Restricts the fade to the flagged items while the kept cards stay visible;
    // dismissReplacedCardsComplete turns it on again.
    fadeAll = false;
    setupFade(1.f, 0.f, [this] { dismissReplacedCardsComplete(); });
}

void BattleCardSelectorController::dismissReplacedCardsComplete() {
    fadeAll = true;
    BattleScreen* view = battleView.get();
    int counted = 0;
    for (std::size_t i = 0; i < itemViews.size(); ++i) {
        BattleCardSelectorItem* item = itemViews[i].get();
        // An item's place in the row is also its place in the pile: the item at index 2 takes
        // pileCards[2]. An index beyond the pile is skipped.
        if (!item || !item->replacing || !gameUser || i >= gameUser->pileCards.size())
            continue;
        // Counted before the test of the side, so an opponent's row still fades back in although
        // its items get no new card view.
        ++counted;
        if (!isPlayer || !view)
            continue;
        const std::shared_ptr<CardInstance> fresh = gameUser->pileCards[i];
        if (!fresh)
            continue;
        // Has to happen while the item still holds the old card, because replaceItem overwrites
        // the id needed here.
        if (item->data.cardInstance)
            view->ClearCardViewByInstanceId(item->data.cardInstance->id, true);
        CardBattleRefs* cardView =
            view->newSelectorCardView(*fresh, *gameUser, BattleViewLayer::PLAYER_MULLIGANS);
        if (!cardView)
            continue;
        ItemData replacement(&cardView->gameObject(), fresh, true);
        // Passed as a copy, since the same data also goes into `items`. That list must name the
        // new card, as the dismissal and takeItemOutOfSelector go by its ids.
        item->replaceItem(replacement);
        if (i < items.size())
            items[i] = std::move(replacement);
    }
    // Zero means that every flagged item was skipped, so there is nothing to fade in and the
    // replacement completes at once.
    if (counted > 0)
        presentNewCards();
    else
        onDiscardComplete();
}

void BattleCardSelectorController::presentNewCards() {
    if (isPlayer)
        playSwooshSFX();
    fadeAll = false;
    setupFade(0.f, 1.f, [this] {
        // Turned on before the completion, so that a fade started from its callback covers the
        // whole row again.
        fadeAll = true;
        onDiscardComplete();
    });
}

void BattleCardSelectorController::onDiscardComplete() {
    // Goes over itemViews and not `items`, because takeItemOutOfSelector erases from `items`. The
    // kept cards are taken out as well as the new ones.
    for (const auto& ref : itemViews)
        if (BattleCardSelectorItem* item = ref.get())
            takeItemOutOfSelector(*item);
    putSelectorInDragPanel();
    if (onReplaceComplete) {
        // Copied, so that a callback which replaces onReplaceComplete or closes the selector does
        // not destroy the function that is running.
        const std::function<void()> callback = onReplaceComplete;
        callback();
    }
}

// Marks the pick as final and takes the card out of the row before the dismissal. An id that is
// not in the row changes nothing.
void BattleCardSelectorController::setSelectedCard(const CardInstance& cardInstance) {
    for (const auto& ref : itemViews) {
        BattleCardSelectorItem* item = ref.get();
        if (item && item->data.cardInstance && item->data.cardInstance->id == cardInstance.id) {
            finished = true;
            takeItemOutOfSelector(*item);
            return;
        }
    }
}

void BattleCardSelectorController::takeItemOutOfSelector(BattleCardSelectorItem& item) {
    engine::GameObject* object = item.data.sceneObject.get();
    BattleScreen* view = battleView.get();
    // Without a battle view the selector's own parent stands in for the drag panel; if that is
    // missing too, the object stays where it is.
    engine::GameObject* target = view ? view->getDragPanel() : gameObject().parent();
    if (object && target) {
        // setData put the card at scale 1 inside the holder, so the holder's scale is what gives
        // it its size. It is applied after the move, because a local scale is relative to the new
        // parent.
        const engine::GameObject* holder = item.cardParent.get();
        const engine::Vector3 scale =
            holder ? holder->transform().localScale() : engine::Vector3{1.f, 1.f, 1.f};
        object->setParent(target, true);
        object->transform().setLocalScale(scale);
    }
    if (CardBattleRefs* cardView = item.data.cardView.get()) {
        // The pointer may still rest on the card, and its hover highlight should not travel along
        // to the drag panel.
        if (CardHighlight* highlight = cardView->highlight.get())
            highlight->Hide(false);
        cardView->updateBattleViewLayer(BattleViewLayer::DRAG_PANEL);
    }
    setBattleViewLayer(BattleViewLayer::DRAG_PANEL);
    if (!item.data.cardInstance)
        return;
    const std::string id = item.data.cardInstance->id;
    // Only the list entry goes; the item view stays in itemViews and keeps its data.
    std::erase_if(items, [&id](const ItemData& d) {
        return d.cardInstance && d.cardInstance->id == id;
    });
}

void BattleCardSelectorController::putSelectorInDragPanel() {
    BattleScreen* view = battleView.get();
    engine::GameObject* panel = view ? view->getDragPanel() : nullptr;
    if (!panel)
        return;
    gameObject().setParent(panel, true);
    // Puts the selector ahead of the cards that were moved into the panel before it.
    gameObject().setAsFirstSibling();
}

}  // namespace qm
