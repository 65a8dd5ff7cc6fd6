/*
 * Runs the enlarged card popup: it fills the views from one card, refreshes them when the number
 * of copies or the essence changes, and closes the popup in timed steps. init sets the starting
 * state without animating the second card, and updateValues later compares the new count with
 * _showingBack to decide whether to animate it. The count and the craft check read the held card
 * afresh, so no copy count is cached. Linked views are tested before use, so a popup lacking some
 * of them still works.
 */
#include "collection/view/craft/card_craft_zoom.h"

#include "collection/model/craft_manager.h"
#include "collection/view/card_on_book_ui.h"
#include "collection/view/cards_book_ui.h"
#include "collection/view/craft/card_description_zoom_ui.h"
#include "collection/view/craft/crafting_controller.h"
#include "core/content/card.h"
#include "core/services/notification_manager.h"
#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/text.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"
#include "ui/card_factory.h"
#include "ui/card_info_refs.h"
#include "ui/tooltip_core.h"

namespace qm {

namespace {

// A null animator is allowed; the popup then just skips the animation.
void play(engine::anim::Animator* animator, const char* state) {
    if (animator)
        animator->play(state, -1, 0.0);
}

}  // namespace

void CardCraftZoom::init(CardOnBookUI& cardOnBook) {
    init(cardOnBook.getCard(), cardOnBook.getCardBookUI());
}

void CardCraftZoom::init(std::shared_ptr<Card> card, CardsBookUI* book) {
    _card = std::move(card);
    _cardBookUI = engine::Ref<CardsBookUI>(book);
    // The new card and book are already stored at this point, but without a card no view is
    // touched.
    if (!_card)
        return;
    // The back key takes the same path as a tap, so an open tooltip or a running craft animation
    // can hold it up too.
    if (auto* menu = getComponent<MenuController>())
        menu->backButtonCallback = [this] { clickEscapeKey(); };
    setCard();
    if (auto* controller = _craftingController.get())
        controller->init(_card);
    // Both layouts are turned off first, so a second init with another kind of card does not leave
    // the earlier layout on screen.
    for (auto* description : {_descriptionUI.get(), _descriptionCraftUI.get()})
        if (description)
            description->gameObject().setActive(false);
    const int copies = getCountCards();
    // One copy hides the second card, two or more show it.
    _showingBack = copies > 1;
    if (auto* back = _cardBack.get())
        back->setActive(_showingBack);
    if (canCraft()) {
        if (auto* description = _descriptionCraftUI.get())
            description->init(_card);
    } else {
        if (auto* description = _descriptionUI.get())
            description->init(_card);
        if (auto* essence = _essence.get())
            essence->setActive(false);
    }
    updateTextAndButtons();
}

void CardCraftZoom::setCard() {
    if (CardInfoRefs* previous = _cardUI.get())
        engine::Engine::current().destroy(&previous->gameObject());
    // Cleared before the checks below, so an early return leaves an empty reference and not one to
    // the destroyed view.
    _cardUI = {};
    CardFactory* factory = CardFactory::instance();
    engine::GameObject* container = _cardContainer.get();
    if (!factory || !container || !_card)
        return;
    CardInfoRefs* view = factory->instantiateCardBook(
        CardSize::LARGE, factory->_cardBookTemplateLarge, _card, container, true, false);
    if (!view)
        return;
    _cardUI = engine::Ref<CardInfoRefs>(view);
    engine::GameObject& object = view->gameObject();
    object.setActive(true);
    object.transform().setLocalScale({1.f, 1.f, 1.f});
    object.transform().setLocalPosition({0.f, 0.f, 0.f});
    if (auto* icon = _cardIcon.get())
        icon->setIcon(*_card);
    // Reached again through updateValues: breaking the last copy rebuilds the view, and the count
    // of 0 then gives it the unowned look.
    if (getCountCards() == 0) {
        // The book's look of an unowned card; the zoomed view takes no book clicks of its own.
        CardOnBookUI& look = CardOnBookUI::decorate(*view);
        look.card = _card;
        look.setEnabled(false);
        look.setCardFx();
    }
}

void CardCraftZoom::updateValues() {
    setCard();
    if (CardsBookUI* book = _cardBookUI.get())
        book->updateOnCrafting();
    if (auto* controller = _craftingController.get())
        controller->updateValues();
    updateTextAndButtons();
    const int copies = getCountCards();
    // Only crossing between one and two copies animates. Going from 1 to 2 reveals and from 2 to 1
    // hides, while 2 to 3 matches neither branch.
    if (copies > 1 && !_showingBack) {
        _showingBack = true;
        // A craft within 0.5 s of a break finds the earlier hide still waiting. Left running, it
        // would switch off the card that is being revealed.
        hideBack_.stop();
        if (auto* back = _cardBack.get())
            back->setActive(true);
        play(_cardBackAnim.get(), "secondCardReveal");
    } else if (copies <= 1 && _showingBack) {
        _showingBack = false;
        play(_cardBackAnim.get(), "secondCardHide");
        // The object stays active for now, since the hide animation has to play on it.
        hideBack_ = startTask(hideBackLater());
    }
}

engine::Task CardCraftZoom::hideBackLater() {
    co_await engine::seconds(kHideBackDelay);
    // Looked up after the wait, because the object may have gone in the meantime.
    if (auto* back = _cardBack.get())
        back->setActive(false);
}

void CardCraftZoom::finishCraft() {
    NotificationManager::post(NotificationManager::FINISH_CRAFT_BREAK);
}

void CardCraftZoom::updateTextAndButtons() {
    if (auto* total = _essenceTotal.get())
        total->setText(std::to_string(CraftManager::getUserCraftingEssence()));
    if (auto* amount = _cardAmountUI.get())
        amount->setCount(getCountCards());
}

int CardCraftZoom::getCountCards() const {
    return _card ? _card->getUserCount() : 0;
}

bool CardCraftZoom::canCraft() const {
    // Either ability is enough, so a card that can only be broken also gets the crafting layout.
    return _card && (CraftManager::isCraftableCard(*_card) || CraftManager::isBreakableCard(*_card));
}

void CardCraftZoom::onPointerClick(engine::PointerEventData&) {
    onTap();
}

void CardCraftZoom::onTap() {
    // The tooltip is checked first, so a tap made while one shows never reaches the panels. After
    // that, a true result from the controller means the tap was used up.
    if (TooltipCore::isShowingAnyTooltip())
        return;
    if (auto* controller = _craftingController.get(); controller && controller->onClick())
        return;
    Exit();
}

void CardCraftZoom::Exit() {
    // A second tap during the closing delay would otherwise start another closing task.
    if (exiting_)
        return;
    exiting_ = true;
    startTask(exitSteps());
}

engine::Task CardCraftZoom::exitSteps() {
    co_await engine::seconds(kAnimDelay);
    play(getComponent<engine::anim::Animator>(), "CardCraftZoomOutAnim");
    if (auto* controller = _craftingController.get())
        controller->onStartExit();
    // Waits only the remainder: 0.05 - 0.01 = 0.04 s, which puts the close 0.05 s after Exit.
    co_await engine::seconds(kCloseDelay - kAnimDelay);
    engine::GameObject* popup = &gameObject();
    // Deactivating stops this task after its step; the hand-over below still runs.
    popup->setActive(false);
    if (MenuManager* menus = MenuManager::Instance())
        menus->startExitingDialog(popup);
}

void CardCraftZoom::onEnable() {
    // Reset on activation, so a popup that was closed and is shown again can be closed again.
    exiting_ = false;
    startTask([this]() -> engine::Task {
        co_await engine::seconds(kAnimDelay);
        play(getComponent<engine::anim::Animator>(), "CardCraftZoomInAnim");
    });
}

}  // namespace qm
