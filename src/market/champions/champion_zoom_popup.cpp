/*
 * Fills the zoom popup for one champion and carries the user from its buy button to the market.
 * init picks the owned or the not-owned description from the user's record. Every way out here
 * goes through close; onClickBuy first sets a flag, and onDestroy reads it to open the market once
 * the popup is going away.
 */
#include "market/champions/champion_zoom_popup.h"

#include "core/content/champion.h"
#include "core/text/text_manager.h"
#include "core/user/user_deck.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "market/buying/close_screen.h"
#include "market/champions/champion_abilities_ui.h"
#include "market/champions/champion_book_ui.h"
#include "market/champions/champion_panel_ui.h"
#include "market/champions_manager.h"
#include "shell/menu_controller.h"

namespace qm {

void ChampionDescriptionUI::init(const Champion& champion) {
    gameObject().setActive(true);
    if (auto* text = _description.get())
        text->setText(champion.abilityDescriptionLong());
    if (auto* text = _title.get())
        text->setText(champion.description());
}

void ChampionOnBookZoomController::init(std::shared_ptr<Champion> champion,
                                        std::shared_ptr<UserDeck> deck) {
    // A null champion leaves the popup as it was, including the champion kept for the market.
    if (!champion)
        return;
    _champion = champion;
    if (auto* entry = _championOnBook.get()) {
        entry->init(champion, false, {}, std::move(deck));
        entry->setEnableClick(false);
    }
    if (auto* abilities = _abilities.get())
        abilities->setChampionAbilities(champion);
    // Both are hidden first and the chosen one is reactivated by its own init, so a second call
    // after ownership changed does not leave two on screen.
    for (auto* d : {_description.get(), _descriptionBuy.get()})
        if (d)
            d->gameObject().setActive(false);
    const bool owned = ChampionsManager::getUserChampion(champion->idString) != nullptr;
    if (auto* shown = (owned ? _description : _descriptionBuy).get())
        shown->init(*champion);
}

void ChampionOnBookZoomController::start() {
    // The callback holds a Ref and checks it, since the menu may call it after this component is
    // gone.
    if (auto* menu = gameObject().getComponent<MenuController>())
        menu->overrideBackButtonCallback([ref = engine::Ref<ChampionOnBookZoomController>(this)] {
            if (auto* self = ref.get())
                self->close();
        });
}

void ChampionOnBookZoomController::close() { closeScreen(gameObject(), {}); }

void ChampionOnBookZoomController::onClickBuy() {
    // Must be set before closing, because onDestroy decides by this flag.
    _goingToStore = true;
    close();
}

void ChampionOnBookZoomController::onDestroy() {
    // Components are destroyed at shutdown too, and no screen should be opened then.
    if (_goingToStore && !engine::Application::isQuitting())
        ChampionPanelUI::openMarketOn(_champion);
}

}  // namespace qm
