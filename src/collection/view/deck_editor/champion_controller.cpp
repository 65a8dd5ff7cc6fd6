/*
 * Fills a dialog that presents one deck: its name, cards, mana curve and champion panel.
 * ChampionController::init passes the same shared DeckForEdit to the widgets that are present, and
 * ChampionDeckUI creates one ChampionViewCard for each card in sorted order. When the dialog is
 * rebuilt, the old controller hands that deck object to the new one, so the state held in it
 * carries over. Closing updates the collection screen first and then leaves the menu.
 */
#include "collection/view/deck_editor/champion_controller.h"

#include <algorithm>

#include "collection/model/deck_for_edit.h"
#include "collection/view/card_on_book_ui.h"
#include "collection/view/collection_controller.h"
#include "collection/view/collection_view_hooks.h"
#include "collection/view/mana_curve_ui.h"
#include "core/content/card.h"
#include "core/user/user_deck.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"
#include "ui/helpers/reload_dialog_on_ratio_change.h"
#include "ui/card_battle_refs.h"
#include "ui/card_factory.h"

namespace qm {

void ChampionViewCard::init(const std::shared_ptr<Card>& card, float scaleX, float scaleY) {
    CardFactory* factory = CardFactory::instance();
    engine::GameObject* parent = _contentCard.get();
    if (!card)
        return;
    if (factory && parent)
        if (CardBattleRefs* view = factory->instantiateCardBattleSimple(card, parent, true)) {
            view->gameObject().setActive(true);
            CardOnBookUI::fitTitle(*view);
            // The card is only for looking at here, so its button must not react to clicks.
            if (engine::Button* button = view->button.get())
                button->interactable = false;
        }
    if (engine::Text* mana = _manaText.get())
        mana->setText(std::to_string(card->mana));
    transform().setLocalScale({scaleX, scaleY, 0.f});
}

void ChampionDeckUI::init(std::shared_ptr<DeckForEdit> deck) {
    _deck = std::move(deck);
    _userCards = _deck ? _deck->cardsInstance() : std::vector<std::shared_ptr<Card>>{};
    // A stable sort keeps cards that compare as equal, such as copies of one card, in the order
    // the deck gave them. A null deck leaves the list empty.
    std::stable_sort(_userCards.begin(), _userCards.end(), [](const auto& a, const auto& b) {
        return Card::compareByManaAndName(a.get(), b.get()) < 0;
    });
    addCards();
}

void ChampionDeckUI::addCards() {
    for (const auto& card : _userCards)
        addCard(card);
}

// Appends to _content without clearing it, so a second init on the same dialog would add the cards
// again.
void ChampionDeckUI::addCard(const std::shared_ptr<Card>& card) {
    engine::GameObject* parent = _content.get();
    if (!parent || !card)
        return;
    engine::GameObject* made = engine::Engine::current().instantiate(_prefCards, parent);
    auto* small = made ? made->getComponent<ChampionViewCard>() : nullptr;
    if (!small) {
        // An instance without the expected component cannot be filled, so it is destroyed rather
        // than left as a blank entry in the list.
        if (made)
            engine::Object::destroy(made);
        return;
    }
    made->setName(card->idString);
    made->setActive(true);
    small->init(card, _scale.x, _scale.y);
}

void ChampionController::init(std::shared_ptr<DeckForEdit> deck) {
    _deck = std::move(deck);
    if (!_deck)
        return;
    if (auto* reload = getComponent<ReloadDialogOnRatioChange>()) {
        // The listener may be called after this controller is gone; the Ref then yields null,
        // where a captured this would dangle.
        engine::Ref<ChampionController> held(this);
        reload->addListenerOnReloadDialog([held](engine::GameObject* dialog) {
            if (ChampionController* old = held.get())
                old->onReloadDialog(dialog);
        });
    }
    if (ChampionDeckUI* cards = _championDeckUI.get())
        cards->init(_deck);
    if (ChampionDeckNameInput* name = _inputName.get())
        name->init(_deck, {});
    if (ManaCurveUI* curve = _manaCurve.get())
        curve->init(*_deck);
    // The panel shows the skin chosen in the editor; the stored deck keeps its own.
    if (const auto& userDeck = _deck->getDeck()) {
        // The hook receives the stored deck itself, so the editor's skin is lent to it for the
        // call only. With "a" stored and "b" chosen, the hook sees "b" and the deck holds "a"
        // again afterwards; a hook that reads skinId later gets "a".
        const std::string own = userDeck->skinId;
        userDeck->skinId = _deck->skinId;
        if (auto& show = CollectionViewHooks::current().showChampionPanel)
            show(_championPanel.get(), _deck->championId(), userDeck);
        userDeck->skinId = own;
    }
    engine::Ref<ChampionController> held(this);
    // The back button takes the same path as closing, so the deck name is refreshed that way too.
    if (auto* menu = getComponent<MenuController>())
        menu->overrideBackButtonCallback([held] {
            if (ChampionController* dialog = held.get())
                dialog->onClickClose();
        });
}

void ChampionController::onClickClose() {
    onStartExit();
    if (auto* menu = getComponent<MenuController>())
        menu->onExit({});
}

void ChampionController::onReloadDialog(engine::GameObject* dialog) {
    auto* rebuilt = dialog ? dialog->getComponent<ChampionController>() : nullptr;
    // Skipping this same controller avoids running init on it twice, which would double its cards.
    if (rebuilt && rebuilt != this)
        rebuilt->init(_deck);
}

void ChampionController::onStartExit() {
    MenuManager* menus = MenuManager::Instance();
    // The dialog updates the collection's deck name only when the collection is the current view;
    // under another view there is nothing to refresh.
    if (!menus || menus->getCurrentViewType() != ViewType::COLLECTION)
        return;
    if (auto* collection = engine::Engine::current().findObjectOfType<CollectionController>())
        collection->updateDeckName();
}

}  // namespace qm
