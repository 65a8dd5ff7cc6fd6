/*
 * Fills the callback slots of the collection view, the battle result popup and the market with
 * champion code. Popups are opened through the buying hooks' goToDialog, deck art is passed on to
 * ChampionsManager, and panels and the champion book are built into objects that the caller hands
 * in. Installing first copies the old slots into one static record; uninstalling moves them back,
 * and the deck choice also falls back on that record when its popup lacks a controller. The
 * champion book is made by template name, so the templates have to be registered before that slot
 * is called.
 */
#include "market/champions/champion_view_hooks.h"

#include <memory>
#include <string>
#include <utility>

#include "battle/view/session/battle_result_popup.h"
#include "battle/view/session/exit_battle.h"
#include "collection/view/collection_view_hooks.h"
#include "collection/view/edit_decks_ui.h"
#include "core/content/json_cards_manager.h"
#include "core/services/logger.h"
#include "core/user/user_deck.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "market/buying/buying_hooks.h"
#include "market/champions/champion_abilities_ui.h"
#include "market/champions/champion_book_ui.h"
#include "market/champions/champion_panel_ui.h"
#include "market/champions/champion_selection.h"
#include "market/champions/champion_templates.h"
#include "market/champions_manager.h"
#include "market/cosmetic_manager.h"
#include "market/market_hooks.h"
#include "shell/menu_manager.h"
#include "shell/define_views.h"

namespace qm {

namespace {

constexpr const char* kPrefix = "ChampionViewHooks";

// The types are taken from the slots themselves, so they follow any change there. `saved` is
// needed because an empty function is a valid thing to have stored and can't mean "nothing
// stored". A new hook needs a field here, a place in the install's list and a line in the
// uninstall.
struct PreviousHooks {
    bool saved = false;
    decltype(CollectionViewHooks::championBookZoomMode) zoomMode;
    decltype(CollectionViewHooks::selectChampionForDeck) selectForDeck;
    decltype(CollectionViewHooks::setChampionDeckSprite) deckSprite;
    decltype(CollectionViewHooks::setChampionPortraitSprite) portraitSprite;
    decltype(CollectionViewHooks::showChampionPanel) panel;
    decltype(CollectionViewHooks::buildChampionSection) championSection;
    decltype(BattleResultPopup::Hooks::suggestChampion) suggestChampion;
    decltype(MarketHooks::startExitBattle) startExitBattle;
};

// One record for the whole process, made on first use and returned by reference, so that install,
// uninstall and the deck choice's fallback all see the same state.
PreviousHooks& previous() {
    static PreviousHooks hooks;
    return hooks;
}

// A missing view row, a collection that is not open and a view without a book all count as not
// zoomed. The search includes inactive objects, so a book left zoomed behind another tab still
// answers true.
bool championBookZoomed() {
    ViewData* row = DefineViews::find(ViewType::COLLECTION);
    engine::GameObject* view = row ? row->getView() : nullptr;
    auto* book = view ? view->getComponentInChildren<ChampionBookUI>(true) : nullptr;
    return book && book->getMode() == ChampionBookUI::Mode::Zoom;
}

// The collection's holders carry a placeholder name for when no market is installed; the panel
// built over the holder's whole size replaces it.
engine::Vector2 prepareHolder(engine::GameObject& holder) {
    if (engine::GameObject* placeholder = holder.find("Name"))
        placeholder->setActive(false);
    // The size is used for the panel built into the holder; a holder without a rect transform
    // gives a zero size.
    const engine::RectTransform* rect = holder.rectTransform();
    return rect ? engine::Vector2{rect->rect().width, rect->rect().height} : engine::Vector2{};
}

}  // namespace

void installChampionViewHooks() {
    auto& hooks = CollectionViewHooks::current();
    // Only the first install saves. Were a repeated install to save again, the record would hold
    // the lambdas below, uninstall would restore those, and the deck choice's fallback would call
    // itself. The values are assigned by position, so their order must match the fields of
    // PreviousHooks.
    if (auto& saved = previous(); !saved.saved)
        saved = {true,
                 hooks.championBookZoomMode,
                 hooks.selectChampionForDeck,
                 hooks.setChampionDeckSprite,
                 hooks.setChampionPortraitSprite,
                 hooks.showChampionPanel,
                 hooks.buildChampionSection,
                 BattleResultPopup::hooks().suggestChampion,
                 MarketHooks::current().startExitBattle};
    // After a lost campaign battle the champion suggestion opens before the battle is left; it
    // leaves the battle itself when it closes.
    BattleResultPopup::hooks().suggestChampion = [] {
        auto& open = BuyingHooks::current().goToDialog;
        // False tells the caller that no suggestion was opened, which happens without a dialog
        // opener or a menu manager.
        if (!open || !MenuManager::Instance())
            return false;
        open(ViewType::SUGGEST_CHAMPION, {});
        return true;
    };
    MarketHooks::current().startExitBattle = [](bool switchChampion) {
        // The flag is set first so that it is already in place when the exit starts.
        ExitBattle::setSwitchChampion(switchChampion);
        ExitBattle::startExitBattle();
    };
    hooks.championBookZoomMode = [] { return championBookZoomed(); };
    hooks.selectChampionForDeck = [](auto onSelected) {
        auto& open = BuyingHooks::current().goToDialog;
        if (!open)
            return;
        // The popup may be made after this call has returned, so the callback is moved into the
        // lambda and not held by reference.
        open(ViewType::SELECT_CHAMPION_FOR_DECK,
             [onSelected = std::move(onSelected)](engine::GameObject* popup) {
                 auto* choice =
                     popup ? popup->getComponentInChildren<SelectChampionEditDeckController>(true)
                           : nullptr;
                 if (!choice) {
                     // Without the popup's art the new deck still gets a champion.
                     Logger::error(kPrefix, "selectChampionForDeck: the champion choice for a new "
                                            "deck did not open");
                     // The record is read when the popup's callback runs, not at install. After an
                     // uninstall it is empty, hence the test before the call.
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
        // `skin` keeps the cosmetic alive for this call; the raw pointer is null for the
        // champion's own look.
        ChampionsManager::setChampionDeckSprite(championName, image, skin.get());
    };
    hooks.setChampionPortraitSprite = [](const std::string& championName, engine::Image* image,
                                         const std::string& skinId) {
        const auto skin = skinId.empty() ? nullptr : CosmeticManager::getCosmetic(skinId);
        ChampionsManager::setChampionPortraitSprite(championName, image, skin.get());
    };
    hooks.showChampionPanel = [](engine::GameObject* holder, const std::string& championId,
                                 const std::shared_ptr<UserDeck>& deck) {
        if (!holder)
            return;
        auto champion = JsonCardsManager::getChampion(championId);
        // This is checked before the holder is touched, so an unknown id leaves the previous
        // champion on show and the holder's active state as it was.
        if (!champion) {
            Logger::error(kPrefix, "showChampionPanel: no champion {0}", championId);
            return;
        }
        holder->setActive(true);
        // The holder's name decides what goes in. The full panel has ability slots of its own, so
        // finding a ChampionAbilitiesUI inside would not tell the two kinds of holder apart.
        if (holder->name() == kChampionAbilitiesHolder) {
            auto* abilities = holder->getComponentInChildren<ChampionAbilitiesUI>(true);
            if (!abilities)
                abilities = buildChampionAbilities(holder, prepareHolder(*holder), {0.f, 0.f});
            abilities->init(std::move(champion));
            return;
        }
        // The first showing builds the panel and later ones find and refill it. Inactive children
        // are searched too, or a hidden panel would be missed and a second one built over it.
        auto* panel = holder->getComponentInChildren<ChampionPanelUI>(true);
        if (!panel)
            panel = buildChampionPanel(holder, "ChampionPanel", prepareHolder(*holder), {0.f, 0.f});
        panel->show(std::move(champion), deck.get());
    };
    // The return type is spelled out because the returns give nullptr in one place and a
    // ChampionBookUI pointer in the other, from which no common type can be deduced.
    hooks.buildChampionSection = [](engine::GameObject* section, EditDecksUI* decks) -> BookUI* {
        engine::GameObject* made =
            engine::Engine::current().instantiate(kCollectionChampionBookTemplate, section);
        auto* book = made ? made->getComponent<ChampionBookUI>() : nullptr;
        if (!book) {
            Logger::error(kPrefix, "buildChampionSection: no champion book");
            return nullptr;
        }
        made->setName("ChampionBook");
        // This is set after the template is built, so code that runs during instantiate does not
        // have the decks yet.
        book->_decks = decks;
        return book;
    };
}

void uninstallChampionViewHooks() {
    auto& saved = previous();
    // Without an earlier install the record is empty, and restoring it would wipe the slots.
    if (!saved.saved)
        return;
    auto& hooks = CollectionViewHooks::current();
    hooks.championBookZoomMode = std::move(saved.zoomMode);
    hooks.selectChampionForDeck = std::move(saved.selectForDeck);
    hooks.setChampionDeckSprite = std::move(saved.deckSprite);
    hooks.setChampionPortraitSprite = std::move(saved.portraitSprite);
    hooks.showChampionPanel = std::move(saved.panel);
    hooks.buildChampionSection = std::move(saved.championSection);
    BattleResultPopup::hooks().suggestChampion = std::move(saved.suggestChampion);
    MarketHooks::current().startExitBattle = std::move(saved.startExitBattle);
    // This clears the moved-from functions and the flag, so the next install saves afresh.
    saved = {};
}

}  // namespace qm
