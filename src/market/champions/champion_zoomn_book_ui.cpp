/*
 * Keeps the zoom page's champion panel and elixir button in step with the user's record.
 * setChampion stores the champion and redraws, and the other methods work from that stored
 * champion. While the page is enabled, a used elixir runs setChampion again with the same
 * champion, so the panel is rebuilt from the current record.
 */
#include "market/champions/champion_zoomn_book_ui.h"

#include "core/content/champion.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/text/text_manager.h"
#include "engine/game_object.h"
#include "market/buying/buying_hooks.h"
#include "market/buying/elixir_panel_ui.h"
#include "market/champions/champion_panel_ui.h"
#include "market/champions_manager.h"
#include "market/market_hooks.h"
#include "shell/menus/pending_actions_manager.h"
#include "ui/helpers/material_to_images.h"

namespace qm {

namespace {

using Event = ObserverCallback<const std::any&>;
constexpr const char* kPrefix = "ChampionZoomnBookUI";

}  // namespace

void ChampionZoomnBookUI::setChampion(std::shared_ptr<Champion> champion) {
    if (!champion) {
        Logger::error(kPrefix, "setChampion: no champion");
        return;
    }
    // Looks the panel up only while none is wired, so a panel set from outside is kept.
    if (!_championPanelUI.get())
        _championPanelUI = gameObject().getComponentInChildren<ChampionPanelUI>(true);
    _currentChampion = champion;
    if (auto* panel = _championPanelUI.get())
        panel->init(champion, nullptr);
    auto* button = _buttonElixirPanel.get();
    // The material is the greyed look, hence the negation: it is on when the champion is not
    // owned.
    if (auto* look = button ? button->getComponent<SetImageMaterial>() : nullptr)
        look->enableMaterial(!enableElixirButton());
}

bool ChampionZoomnBookUI::enableElixirButton() const {
    return _currentChampion && ChampionsManager::getUserChampion(_currentChampion->idString);
}

void ChampionZoomnBookUI::onClickShowRewards() {
    auto& open = BuyingHooks::current().goToDialog;
    if (!open || !_currentChampion)
        return;
    // The popup is filled by a second hook once it exists. The champion is captured by value, so a
    // later setChampion does not change what this popup shows.
    open(ViewType::ASCENSION_INFO, [champion = _currentChampion](engine::GameObject* popup) {
        if (auto& fill = MarketHooks::current().initAscensionInfo)
            fill(popup, champion);
    });
}

void ChampionZoomnBookUI::onClickElixirButton() {
    if (!enableElixirButton()) {
        if (auto& toast = BuyingHooks::current().showToastById)
            toast(kLockedToast);
        return;
    }
    // True means the unlock was still pending and this click has now used it up. Later clicks get
    // false and go straight to the panel.
    if (!PendingActionsManager::donePendingAction(PendingAction::ElixirUnlock)) {
        showElixirPanel();
        return;
    }
    auto& message = MarketHooks::current().showMessagePopup;
    // Without a message hook the explanation is skipped, but the click still opens the panel.
    if (!message) {
        showElixirPanel();
        return;
    }
    message(TextManager::getText("potions_info_body"), TextManager::getText("potions_info_title"),
            [ref = engine::Ref<ChampionZoomnBookUI>(this)] {
                auto* self = ref.get();
                auto* panel = self ? self->_elixirPanel.get() : nullptr;
                // showElixirPanel toggles, so a panel that was opened while the message was up
                // would be closed by this call.
                if (panel && !panel->gameObject().activeSelf())
                    self->showElixirPanel();
            });
}

void ChampionZoomnBookUI::showElixirPanel() {
    auto* panel = _elixirPanel.get();
    if (!panel || !_currentChampion)
        return;
    const bool shown = panel->gameObject().activeSelf();
    panel->show(!shown);
    panel->init(_currentChampion->idString);
}

// The elixir panel's bar plays the gain; the page's own panel still shows the old record.
void ChampionZoomnBookUI::usedElixir(const std::any&) {
    if (_currentChampion)
        setChampion(_currentChampion);
}

void ChampionZoomnBookUI::onEnable() {
    if (NotificationManager* bus = NotificationManager::Instance()) {
        const auto callback = Event::bind<&ChampionZoomnBookUI::usedElixir>(this);
        // Removing first keeps a single registration even if onEnable runs twice without an
        // onDisable between.
        bus->removeObserver(NotificationManager::USED_ELIXIR, callback);
        bus->addObserver(NotificationManager::USED_ELIXIR, callback);
    }
}

void ChampionZoomnBookUI::onDisable() {
    if (NotificationManager* bus = NotificationManager::Instance())
        bus->removeObserver(NotificationManager::USED_ELIXIR,
                            Event::bind<&ChampionZoomnBookUI::usedElixir>(this));
}

}  // namespace qm
