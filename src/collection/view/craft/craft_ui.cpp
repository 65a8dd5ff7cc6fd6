/*
 * Runs the craft and break panels from click to finished animation. A click checks the card, sends
 * the request through CraftManager and starts the animation task, which ends in finishAnim; a skip
 * stops that task and calls finishAnim itself. The handle _craftingAnim tells whether an animation
 * runs and so blocks a second click, while _waitingServer links the craft reply with the end of
 * the animation. Call init first, since the panels' card queries read _card without a check.
 */
#include "collection/view/craft/craft_ui.h"

#include "collection/model/craft_manager.h"
#include "collection/model/decks_manager.h"
#include "collection/view/button_look.h"
#include "collection/view/collection_sounds.h"
#include "collection/view/craft/card_craft_zoom.h"
#include "collection/view/craft/crafting_controller.h"
#include "core/content/card.h"
#include "core/services/notification_manager.h"
#include "core/text/text_manager.h"
#include "core/user/user_deck.h"
#include "engine/anim/particle_system.h"
#include "engine/game_object.h"
#include "engine/text/rich_text.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/audio_manager.h"
#include "shell/toast_text.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

// Lets callers pass the content of a reference that may be unset.
void setActive(engine::GameObject* object, bool on) {
    if (object)
        object->setActive(on);
}

}  // namespace

void CraftUI::init(std::shared_ptr<Card> card, CraftingController* controller) {
    _card = std::move(card);
    _craftController = controller;
    // Switched on before the test so that a panel hidden for an earlier card can return. A
    // rejected card switches it off again and leaves its text and button untouched.
    gameObject().setActive(true);
    // The null check must stay first: the overrides of hasToBeActive dereference _card.
    if (!_card || !hasToBeActive()) {
        gameObject().setActive(false);
        return;
    }
    hideFx();
    setActive(_inputBlocker.get(), false);
    stopAnimCraftFx();
    setCardEssenceText();
    setButtons();
}

void CraftUI::updateValues() {
    if (!_card)
        return;
    setCardEssenceText();
    setButtons();
}

void CraftUI::setButtons() {
    // A block on the card wins over the panel's own answer.
    if (auto* button = _button.get())
        ButtonLook::setEnabled(*button, hasToEnabledButton() && !_disableButtons);
}

void CraftUI::setCardEssenceText() {
    if (auto* text = _essenceGivesText.get())
        text->setText(getCostText());
}

void CraftUI::startCraftAnim() {
    // Stopping first keeps at most one animation task per panel.
    stopAnimCraftFx();
    _craftingAnim = startTask(doAnimCraft());
}

// Drops the task without its closing steps; a caller that needs them must call finishAnim, as
// skipAnimation does.
void CraftUI::stopAnimCraftFx() {
    _craftingAnim.stop();
    _craftingAnim = {};
}

void CraftUI::hideFx() {
    if (auto* fx = _fx.get()) {
        fx->stop();
        fx->gameObject().setActive(false);
    }
}

// Only the burst goes; the animation task is left running.
void CraftUI::onStartExit() {
    hideFx();
}

engine::Task CraftUI::doAnimCraft() {
    CollectionSounds::play(getNameAudioFX());
    if (auto* fx = _fx.get()) {
        // Off and on again, then cleared, so a burst still showing from the last use starts over.
        fx->gameObject().setActive(false);
        fx->gameObject().setActive(true);
        fx->clear();
        fx->play();
    }
    if (auto* button = _button.get())
        button->interactable = false;
    // Registers this panel as the one a tap on the zoom will skip.
    if (_craftController)
        _craftController->startCraft(*this);
    co_await engine::seconds(getTimeWaitAnim());
    finishAnim();
}

// Common ending for an animation that ran its time and for one that was skipped.
void CraftUI::finishAnim() {
    if (_craftZoom)
        _craftZoom->updateValues();
    // Shows the indicator only if the reply is still due; onFinishCrafting hides it later. If the
    // reply came first, the flag is already false and it stays hidden.
    setActive(_loading.get(), _waitingServer);
    if (_craftController)
        _craftController->finishCraft();
    if (_craftZoom)
        _craftZoom->finishCraft();
    if (auto* button = _button.get())
        button->interactable = true;
    _craftingAnim = {};
    onFinishAnim();
}

void CraftUI::onFinishAnim() {
    // The lambda captures nothing, because the header update is static and needs no panel.
    startTask([]() -> engine::Task {
        co_await engine::seconds(kHeaderDelay);
        updateCraftingHeader();
    });
}

void CraftUI::skipAnimation() {
    // The reply is still due, so the tap is ignored and the animation goes on.
    if (_waitingServer)
        return;
    hideFx();
    if (AudioManager* audio = AudioManager::instance())
        audio->stopAllSFX();
    // Must come before finishAnim, or the waiting task would later run the same ending again.
    stopAnimCraftFx();
    finishAnim();
    // Posts at once on a skip; the delayed post started by finishAnim still follows.
    updateCraftingHeader();
}

void CraftUI::updateCraftingHeader() {
    NotificationManager::post(NotificationManager::ANIM_HEADER_VALUES);
}

void CraftUI::onEnable() {
    // On creation and on each enable: the button's picture is redrawn once the panel has its
    // final layout.
    auto* button = _button.get();
    auto* image = button ? button->gameObject().getComponent<engine::Image>() : nullptr;
    // Leaves the picture on when the panel is not visible, before anything has been switched off.
    if (!image || !gameObject().activeInHierarchy())
        return;
    image->setEnabled(false);
    // The image may be destroyed before the frame ends; the reference then yields null.
    engine::Ref<engine::Image> held(image);
    startTask([held]() -> engine::Task {
        co_await engine::endOfFrame();
        if (engine::Image* picture = held.get())
            picture->setEnabled(true);
    });
}

void CraftUI::onDisable() {
    // Cancels a running animation and a pending header post as well; onDestroy posts the header
    // update itself.
    stopAllTasks();
}

void CraftUI::onDestroy() {
    NotificationManager::post(NotificationManager::ANIM_HEADER_VALUES);
    NotificationManager::post(NotificationManager::ENABLE_UPDATE_HEADER_VALUES);
}

bool CraftSectionUI::hasToBeActive() const {
    return CraftManager::isCraftableCard(*_card);
}

bool CraftSectionUI::hasToEnabledButton() const {
    return CraftManager::canCraftCard(*_card);
}

std::string CraftSectionUI::getCostText() const {
    return "-" + std::to_string(CraftManager::getCostCraft(*_card));
}

void CraftSectionUI::onClickCraft() {
    if (!_card)
        return;
    if (!CraftManager::canCraftCard(*_card)) {
        // Enough essence: the copy limit is what stops it.
        if (CraftManager::hasEssenceForCraft(*_card))
            ToastText::showById("toast_max_copies_of_rune");
        return;
    }
    // A tap during the animation must not send a second request.
    if (animating())
        return;
    // Set before the request, so that a reply arriving during the call itself still clears it.
    _waitingServer = true;
    NotificationManager::post(NotificationManager::ENABLE_UPDATE_HEADER_VALUES);
    // Posted last, so the disabled state is the one left in force when the animation starts.
    NotificationManager::post(NotificationManager::DISALBE_UPDATE_HEADER_VALUES);
    // The reply may come after the panel is gone; it is then dropped.
    engine::Ref<CraftSectionUI> self(this);
    CraftManager::craftCard(*_card, [self] {
        if (CraftSectionUI* panel = self.get())
            panel->onFinishCrafting();
    });
    startCraftAnim();
}

void CraftSectionUI::onFinishCrafting() {
    setActive(_loading.get(), false);
    _waitingServer = false;
}

bool BreakSectionUI::hasToBeActive() const {
    return CraftManager::isBreakableCard(*_card);
}

bool BreakSectionUI::hasToEnabledButton() const {
    return CraftManager::canBreakCard(*_card);
}

std::string BreakSectionUI::getCostText() const {
    return "+" + std::to_string(CraftManager::getCostBreak(*_card));
}

void BreakSectionUI::onClickBreak() {
    if (!_card || !CraftManager::canBreakCard(*_card) || animating())
        return;
    // The limit passed on is the count left after the break: with 3 copies owned it is 2. No decks
    // means the card is broken at once, otherwise the player is asked.
    const int owned = _card->getUserCount();
    const auto decks = DecksManager::getDecksWithMoreCard(_card->idString, owned - 1);
    if (decks.empty())
        breakCard();
    else
        showWarningBreak(decks);
}

void BreakSectionUI::showWarningBreak(const std::vector<std::shared_ptr<UserDeck>>& decks) {
    std::string names;
    for (const auto& deck : decks) {
        if (!deck)
            continue;
        // Tests the text built so far rather than the index, so a skipped null deck leaves no
        // stray comma.
        if (!names.empty())
            names += ", ";
        // Deck names are escaped so that tags in them show as text, while the bold tags around
        // them still work.
        names += "<b>" + engine::RichText::escape(deck->getName()) + "</b>";
    }
    engine::Ref<BreakSectionUI> self(this);
    auto& ask = UiHooks::current().showYesOrNo;
    // Without a popup hook nothing can be confirmed, so nothing is broken.
    if (!ask)
        return;
    // No close cross: the popup is answered by one of its two buttons.
    ask({.title = TextManager::getText("collection_popup_confirm_break_title"),
         .message = TextManager::getText("collection_popup_confirm_break_body") + "\n" + names,
         .yesText = TextManager::getText("button_break"),
         .noText = TextManager::getText("button_cancel"),
         .onYes =
             [self] {
                 if (BreakSectionUI* panel = self.get())
                     panel->ClickConfirmBreak();
             },
         .onNo =
             [self] {
                 if (BreakSectionUI* panel = self.get())
                     panel->ClickCancelBreak();
             }});
}

// Reached directly when no deck is affected, or from the popup's yes button.
void BreakSectionUI::breakCard() {
    if (!_card)
        return;
    NotificationManager::post(NotificationManager::DISALBE_UPDATE_HEADER_VALUES);
    CraftManager::breakCard(*_card);
    startCraftAnim();
    _waitingServer = false;
}

}  // namespace qm
