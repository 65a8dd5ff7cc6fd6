/*
 * Drives the mass break bar: it shows what breaking would yield per rarity and in total, sends the
 * break, and holds back leaving until the server has answered. Values come from CraftManager and
 * are refreshed by init, by the watcher when the essence changes, and in two timed steps after a
 * break. An exit tried while _waitingServerBreakResponse is set is stored in _waitingToExitMode
 * and run by onDoneMasBreak. Call init before use, as it starts the watcher and clears any stored
 * exit.
 */
#include "collection/view/craft/edit_craft_ui.h"

#include "collection/model/craft_manager.h"
#include "collection/view/button_look.h"
#include "collection/view/cards_book_ui.h"
#include "collection/view/collection_sounds.h"
#include "core/services/format.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "shell/factory_popups.h"
#include "shell/menu_manager.h"

namespace qm {

std::string RarityCraftUI::getRarityName() const {
    // The object's name doubles as the lookup key, for example "COMMON"; renaming a row in the
    // template makes it show zero.
    return gameObject().name();
}

void RarityCraftUI::setValues(int amountCards, int amountGives) {
    if (auto* count = _text1.get())
        count->setText(formatText("x{0}", amountCards));
    if (auto* essence = _text2.get())
        essence->setText(EditCraftUI::formatEssence(amountGives));
}

void RaritiesCraftUI::setValues() {
    // Collects the rows once, from direct children only; a row added later is not picked up.
    if (!built_) {
        built_ = true;
        for (auto* child : gameObject().children())
            if (auto* row = child->getComponent<RarityCraftUI>())
                _raritiesList.emplace_back(row);
    }
    const auto byRarity = CraftManager::getBreakableCardsByRarity();
    for (const auto& ref : _raritiesList) {
        RarityCraftUI* row = ref.get();
        if (!row)
            continue;
        const auto it = byRarity.find(row->getRarityName());
        // A rarity with nothing to break is written as zero, so no earlier number stays on the
        // row.
        if (it == byRarity.end())
            row->setValues(0, 0);
        else
            row->setValues(static_cast<int>(it->second.size()), CraftManager::getCostBreak(it->second));
    }
}

void CardBookEditCraftUI::startEditMode() {
    if (!_cardBookUI.get())
        _cardBookUI = engine::Ref<CardsBookUI>(getComponent<CardsBookUI>());
    // Card views of this mode get no deck-editing decoration.
    if (CardsBookUI* book = _cardBookUI.get())
        book->onAddCard = [](CardInfoRefs&) {};
}

void CardBookEditCraftUI::stopEditMode() {
    if (CardsBookUI* book = _cardBookUI.get())
        book->onAddCard = {};
}

void CardBookEditCraftUI::finishMasBreak() {
    CardsBookUI* book = _cardBookUI.get();
    // A book that is not showing is not refreshed.
    if (book && book->isActiveAndEnabled())
        book->updateUserCards();
}

std::string EditCraftUI::formatEssence(int amount) {
    return formatText("{0:n0}", amount);
}

void EditCraftUI::init() {
    if (auto* fx = _craftFX.get())
        fx->setActive(false);
    updateValues();
    // Stopping the old watcher first keeps a repeated init from leaving two loops running.
    watcher_.stop();
    if (gameObject().activeInHierarchy())
        watcher_ = startTask(watchEssence());
    if (auto* book = _cardsBookCraftUI.get())
        book->startEditMode();
    _waitingToExitMode = {};
    _waitingServerBreakResponse = false;
}

void EditCraftUI::updateValues() {
    // Remembers the essence these values were drawn for; watchEssence compares against it.
    _currentEssence = CraftManager::getUserCraftingEssence();
    const int total = CraftManager::getCostMassiveBreak();
    if (auto* text = _totalEssence.get())
        text->setText(formatEssence(total));
    updateValuesRarities();
    if (auto* button = _craftButton.get())
        ButtonLook::setEnabled(*button, total > 0);
}

void EditCraftUI::updateValuesRarities() {
    if (auto* rows = _rarities.get())
        rows->init();
}

engine::Task EditCraftUI::watchEssence() {
    // Has no end of its own: it runs until its task is stopped. While _checkChangeEssence is off
    // it keeps ticking but redraws nothing.
    while (true) {
        co_await engine::seconds(kWatchEvery);
        if (_checkChangeEssence && CraftManager::getUserCraftingEssence() != _currentEssence)
            updateValues();
    }
}

void EditCraftUI::onClickMassBreak() {
    engine::Ref<EditCraftUI> self(this);
    CraftManager::breakCards([self] {
        if (EditCraftUI* bar = self.get())
            bar->onDoneMasBreak();
    });
    _waitingServerBreakResponse = true;
    if (auto* fx = _craftFX.get())
        fx->setActive(true);
    CollectionSounds::play("ui_collection_break");
    // Keeps the watcher from redrawing the bar early when the essence changes during the effect.
    _checkChangeEssence = false;
    startTask([this]() -> engine::Task {
        co_await engine::seconds(kRowsDelay);
        updateValuesRarities();
        // Waits only for the difference, so both delays count from the click: rows at kRowsDelay,
        // the whole bar at kBarDelay.
        co_await engine::seconds(kBarDelay - kRowsDelay);
        updateValues();
        _checkChangeEssence = true;
    });
}

void EditCraftUI::onDoneMasBreak() {
    if (MenuManager* menus = MenuManager::Instance())
        menus->startExitingDialog(ViewType::LOADING_ICON);
    // Must be cleared before the stored exit runs, or that exit would see the flag and store
    // itself again.
    _waitingServerBreakResponse = false;
    // Taken out of the member before the call, so the slot is empty while the exit runs.
    if (auto exit = std::move(_waitingToExitMode)) {
        _waitingToExitMode = {};
        exit();
    }
    // The exit may have destroyed the bar; the book is then left alone.
    if (!_destroyed)
        if (auto* book = _cardsBookCraftUI.get())
            book->finishMasBreak();
}

void EditCraftUI::showLoading() {
    FactoryPopups::CreateLoadingPopup("");
}

void EditCraftUI::onClickExit() {
    if (_waitingServerBreakResponse) {
        // There is one slot, so a later attempt to leave replaces an earlier one. The stored call
        // repeats this whole method once the reply is in.
        _waitingToExitMode = [this] { onClickExit(); };
        showLoading();
        return;
    }
    if (editBars)
        editBars->goPreviousBar(true);
    if (auto* book = _cardsBookCraftUI.get())
        book->stopEditMode();
}

// Same path as onClickExit, except that goPreviousBar gets false.
void EditCraftUI::onClickBack() {
    if (_waitingServerBreakResponse) {
        _waitingToExitMode = [this] { onClickBack(); };
        showLoading();
        return;
    }
    if (editBars)
        editBars->goPreviousBar(false);
    if (auto* book = _cardsBookCraftUI.get())
        book->stopEditMode();
}

void EditCraftUI::onStartExitingDialog() {
    if (_waitingServerBreakResponse) {
        _exitingDialog = true;
        _waitingToExitMode = [this] { onStartExitingDialog(); };
        showLoading();
        return;
    }
    // The base class starts its exit only when no reply is due.
    EditBarUI::onStartExitingDialog();
}

void EditCraftUI::onDestroy() {
    // Set before the base clean-up, so onDoneMasBreak can tell that the bar is gone.
    _destroyed = true;
    EditBarUI::onDestroy();
}

}  // namespace qm
