#include "market/champions/champion_view_hooks.h"

#include <memory>
#include <string>
#include <utility>

#include "collection/view/collection_view_hooks.h"
#include "collection/view/edit_decks_ui.h"
#include "core/content/json_cards_manager.h"
#include "core/services/logger.h"
#include "core/user/user_deck.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "market/buying/buying_hooks.h"
#include "market/champions/champion_book_ui.h"
#include "market/champions/champion_panel_ui.h"
#include "market/champions/champion_selection.h"
#include "market/champions/champion_templates.h"
#include "market/champions_manager.h"
#include "market/cosmetic_manager.h"
#include "shell/define_views.h"

namespace qm {

namespace {

constexpr const char* kPrefix = "ChampionViewHooks";

struct PreviousHooks {
    bool saved = false;
    decltype(CollectionViewHooks::championBookZoomMode) zoomMode;
    decltype(CollectionViewHooks::selectChampionForDeck) selectForDeck;
    decltype(CollectionViewHooks::setChampionDeckSprite) deckSprite;
    decltype(CollectionViewHooks::setChampionPortraitSprite) portraitSprite;
    decltype(CollectionViewHooks::showChampionPanel) panel;
    decltype(CollectionViewHooks::buildChampionSection) championSection;
};

PreviousHooks& previous() {
    static PreviousHooks hooks;
    return hooks;
}

bool championBookZoomed() {
    ViewData* row = DefineViews::find(ViewType::COLLECTION);
    engine::GameObject* view = row ? row->getView() : nullptr;
    auto* book = view ? view->getComponentInChildren<ChampionBookUI>(true) : nullptr;
    return book && book->getMode() == ChampionBookUI::Mode::Zoom;
}

}  // namespace

void installChampionViewHooks() {
    auto& hooks = CollectionViewHooks::current();
    if (auto& saved = previous(); !saved.saved)
        saved = {true,
                 hooks.championBookZoomMode,
                 hooks.selectChampionForDeck,
                 hooks.setChampionDeckSprite,
                 hooks.setChampionPortraitSprite,
                 hooks.showChampionPanel,
                 hooks.buildChampionSection};
    hooks.championBookZoomMode = [] { return championBookZoomed(); };
    hooks.selectChampionForDeck = [](auto onSelected) {
        auto& open = BuyingHooks::current().goToDialog;
        if (!open)
            return;
        open(ViewType::SELECT_CHAMPION_FOR_DECK,
             [onSelected = std::move(onSelected)](engine::GameObject* popup) {
                 auto* choice =
                     popup ? popup->getComponentInChildren<SelectChampionEditDeckController>(true)
                           : nullptr;
                 if (!choice) {
                     // Without the popup's art the new deck still gets a champion.
                     Logger::error(kPrefix, "selectChampionForDeck: the champion choice for a new "
                                            "deck did not open");
                     if (auto& fallback = previous().selectForDeck)
                         fallback(onSelected);
                     return;
                 }
                 choice->_notifyOnSelectedChampion = onSelected;
             });
    };
    hooks.setChampionDeckSprite = [](const std::string& championName, engine::Image* image,
                                     const std::string& skinId) {
        // An unknown or empty skin id is the champion's own look.
        const auto skin = skinId.empty() ? nullptr : CosmeticManager::getCosmetic(skinId);
        ChampionsManager::setChampionDeckSprite(championName, image, skin.get());
    };
    hooks.setChampionPortraitSprite = [](const std::string& championName, engine::Image* image,
                                         const std::string& skinId) {
        const auto skin = skinId.empty() ? nullptr : CosmeticManager::getCosmetic(skinId);
        ChampionsManager::setChampionPortraitSprite(championName, image, skin.get());
    };
    hooks.showChampionPanel = [](engine::GameObject* panel, const std::string& championId,
                                 const std::shared_ptr<UserDeck>& deck) {
        auto* champion = panel ? panel->getComponentInChildren<ChampionPanelUI>(true) : nullptr;
        if (!champion) {
            if (auto& fallback = previous().panel)
                fallback(panel, championId, deck);
            return;
        }
        panel->setActive(true);
        champion->show(JsonCardsManager::getChampion(championId), deck.get());
    };
    hooks.buildChampionSection = [](engine::GameObject* section, EditDecksUI* decks) -> BookUI* {
        engine::GameObject* made =
            engine::Engine::current().instantiate(kCollectionChampionBookTemplate, section);
        auto* book = made ? made->getComponent<ChampionBookUI>() : nullptr;
        if (!book) {
            Logger::error(kPrefix, "buildChampionSection: no champion book");
            return nullptr;
        }
        made->setName("ChampionBook");
        book->_decks = decks;
        return book;
    };
}

void uninstallChampionViewHooks() {
    auto& saved = previous();
    if (!saved.saved)
        return;
    auto& hooks = CollectionViewHooks::current();
    hooks.championBookZoomMode = std::move(saved.zoomMode);
    hooks.selectChampionForDeck = std::move(saved.selectForDeck);
    hooks.setChampionDeckSprite = std::move(saved.deckSprite);
    hooks.setChampionPortraitSprite = std::move(saved.portraitSprite);
    hooks.showChampionPanel = std::move(saved.panel);
    hooks.buildChampionSection = std::move(saved.championSection);
    saved = {};
}

}  // namespace qm
