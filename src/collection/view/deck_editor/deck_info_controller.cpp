/*
 * Binds the deck information popup to a deck and defers its buttons' work until it is gone. A
 * click stores a function in `_actionOnDisable` and calls `exit`; the fade disables the object,
 * and `onDisable` then runs what was stored. `_onExit` marks the time between the two.
 */
#include "collection/view/deck_editor/deck_info_controller.h"

#include "collection/model/deck_for_edit.h"
#include "collection/view/collection_view_hooks.h"
#include "collection/view/deck_editor/champion_controller.h"
#include "collection/view/deck_editor/edit_deck_title_ui.h"
#include "collection/view/edit_deck_ui.h"
#include "collection/view/mana_curve_ui.h"
#include "core/user/user_deck.h"
#include "engine/game_object.h"
#include "shell/menu_manager.h"
#include "ui/anim_fade_ui.h"

namespace qm {

void DeckInfoController::init(std::shared_ptr<DeckForEdit> deck, EditDeckUI& editor) {
    _deck = std::move(deck);
    _editDeck = engine::Ref<EditDeckUI>(&editor);
    if (ManaCurveUI* curve = _manaCurve.get(); curve && _deck)
        curve->init(*_deck);
    if (auto& show = CollectionViewHooks::current().showChampionPanel; show && _deck)
        show(_abilities.get(), _deck->championId(), _deck->getDeck());
    if (EditDeckTitleUI* title = _deckTitle.get())
        title->init(_deck, {});
    _onExit = false;
}

void DeckInfoController::exit() {
    // A second call during the fade must not restart it.
    if (_onExit)
        return;
    _onExit = true;
    if (auto* fade = getComponent<AnimFadeOutUI>()) {
        fade->_disableOnFinish = true;
        fade->startFadeOut();
        return;
    }
    // Without a fade the object is disabled at once, which still leads to `onDisable` and the
    // stored action.
    gameObject().setActive(false);
}

void DeckInfoController::onDisable() {
    _onExit = false;
    // Taken out before it runs, so an action that opens or disables the popup again cannot run
    // twice. A moved-from function has no guaranteed state, hence the explicit clearing.
    if (auto action = std::move(_actionOnDisable)) {
        _actionOnDisable = {};
        action();
    }
}

void DeckInfoController::onClickEditName() {
    engine::Ref<EditDeckUI> editor = _editDeck;
    _actionOnDisable = [editor] {
        if (EditDeckUI* e = editor.get())
            if (EditDeckTitleUI* title = e->_title.get())
                title->startEdit();
    };
    exit();
}

void DeckInfoController::onClickExpand() {
    // The captured copy shares ownership, keeping the deck alive until the dialog receives it.
    auto deck = _deck;
    _actionOnDisable = [deck] {
        if (MenuManager* menus = MenuManager::Instance())
            menus->goToDialog<ChampionController>(ViewType::CHAMPION_DECK,
                                                  [deck](ChampionController* dialog) {
                                                      if (dialog && deck)
                                                          dialog->init(deck);
                                                  });
    };
    exit();
}

void DeckInfoController::onClickDelete() {
    engine::Ref<EditDeckUI> editor = _editDeck;
    _actionOnDisable = [editor] {
        if (EditDeckUI* e = editor.get())
            e->clickDeleteDeck();
    };
    exit();
}

}  // namespace qm
