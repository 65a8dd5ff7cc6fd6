/*
 * Shows and hides the panel with the champion grid and turns a click on a cell into either a new
 * versus champion or a visit to the market. The button keeps no champion of its own: it asks the
 * panel, which takes the saved choice from ChampionsManager on first use and holds on to it. A
 * click on an owned champion goes on to the lobby panel and to the saved preference; an unowned
 * one travels through the session.
 */
#include "modes/versus/view/versus_select_champion.h"

#include "core/content/champion.h"
#include "core/services/data_store.h"
#include "core/text/text_manager.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "market/champions/champion_grid.h"
#include "market/champions_manager.h"
#include "modes/modes_hooks.h"
#include "modes/versus/view/versus_controller.h"
#include "ui/ui_hooks.h"

namespace qm {

// ---- the button

void VersusSelectChampionButton::init(const std::shared_ptr<UserChampion>&) {
    // Hides the panel first, so the lobby starts with the choice closed whatever state it was left
    // in.
    onClickClose();
    setNameChampion();
}

void VersusSelectChampionButton::setNameChampion() {
    VersusSelectChampionUI* panel = _selectChampion.get();
    const auto champion = panel ? panel->getSelectedChampion() : nullptr;
    if (engine::Text* name = _name.get(); name && champion)
        name->setText(TextManager::getText(champion->nameKey));
}

void VersusSelectChampionButton::onClickSelect() {
    if (VersusSelectChampionUI* panel = _selectChampion.get())
        panel->gameObject().setActive(!panel->gameObject().activeSelf());
    setNameChampion();
}

void VersusSelectChampionButton::onClickClose() {
    if (VersusSelectChampionUI* panel = _selectChampion.get())
        panel->gameObject().setActive(false);
}

bool VersusSelectChampionButton::isShowingSelect() const {
    VersusSelectChampionUI* panel = _selectChampion.get();
    return panel && panel->gameObject().activeSelf();
}

// ---- the panel

std::shared_ptr<Champion> VersusSelectChampionUI::getSelectedChampion() {
    if (!_selectedChampion)
        _selectedChampion = ChampionsManager::getVersusSelectedChampion();
    return _selectedChampion;
}

void VersusSelectChampionUI::init() {
    const auto chosen = getSelectedChampion();
    // With no saved champion the grid is set up without a preselected id.
    if (ChampionGrid* grid = championGrid.get())
        grid->setup(chosen ? std::optional<std::string>(chosen->idString) : std::nullopt, false,
                    [ref = engine::Ref<VersusSelectChampionUI>(this)](ChampionGridItemRefs& cell) {
                        // The grid keeps this callback, so it holds a Ref and does nothing once
                        // that yields null.
                        if (VersusSelectChampionUI* self = ref.get())
                            self->onClickChampion(cell);
                    },
                    ChampionGridType::SELECTOR);
}

void VersusSelectChampionUI::onClickChampion(ChampionGridItemRefs& obj) {
    if (!obj.champion())
        return;
    _selectedChampion = obj.champion();
    if (const auto owned = obj.userChampion()) {
        if (ChampionVersusUI* lobby = championUI.get())
            lobby->setChampion(owned);
        ChampionsManager::selectVersusChampion(*_selectedChampion);
        gameObject().setActive(false);
        return;
    }
    // Stored before the view opens, so that the market can find the champion there.
    DataStore::session().UpdateOrAddData(_selectedChampion);
    ModesHooks::current().openView(ViewType::MARKET_CHAMPIONS, {});
    if (auto& play = UiHooks::current().playSfx)
        play("ui_gen_store", "UI_GAME");
}

}  // namespace qm
