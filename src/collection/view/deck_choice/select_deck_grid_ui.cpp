/*
 * Fills a scroll content object with deck items and keeps track of the selected one. A rebuild
 * runs in setDecks, which empties the content, fetches the decks, narrows them to one champion if
 * a filter is stored, and makes the items through addDeck. Clicks on an item and the rebuild
 * itself end in the same select method, which moves the highlight and then calls _onSelected with
 * the item's deck. The realm filter works on the finished items: it hides and reorders them
 * without a rebuild.
 */
#include "collection/view/deck_choice/select_deck_grid_ui.h"

#include <algorithm>

#include "collection/model/deck_for_edit.h"
#include "collection/model/decks_manager.h"
#include "collection/view/collection_sounds.h"
#include "collection/view/collection_view_hooks.h"
#include "core/content/card_services.h"
#include "core/content/champion.h"
#include "core/content/json_cards_manager.h"
#include "core/services/general_utility.h"
#include "core/user/user_champion.h"
#include "core/user/user_deck.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/view_type.h"
#include "ui/rank_frame_ui.h"
#include "ui/scroll/scroll_rect_select.h"
#include "ui/toggle_group_custom.h"

namespace qm {

namespace {

// Cuts at commas and does not trim: "Order,Myth" gives "Order" and "Myth", while a space after the
// comma would stay in the second name. An empty string gives one empty name.
std::vector<std::string> splitRealms(const std::string& names) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = names.find(',', start);
        out.push_back(names.substr(start, comma == std::string::npos ? std::string::npos
                                                                      : comma - start));
        if (comma == std::string::npos)
            return out;
        start = comma + 1;
    }
}

}  // namespace

// Run it once per item: another call would add a second click listener, and one click would then
// select twice.
void SelectDeckItemUI::init(std::shared_ptr<DeckForEdit> shown, SelectDeckGridUI* grid,
                            bool showRankFrame) {
    deck = std::move(shown);
    _selectDeckGrid = grid;
    setIcon();
    if (auto* name = _text.get()) {
        name->setText(deck ? deck->getName() : std::string());
        const auto& red = GeneralUtility::redTextColor;
        name->setColor(deck && !deck->isComplete() ? engine::Color{red.r, red.g, red.b, red.a}
                                                   : engine::Color::white());
    }
    if (auto* button = getComponent<engine::Button>())
        button->onClick.addListener([this] { onClick(); });
    _currentSelectEffect = _selectEfectNormal;
    if (auto* frame = _rankFrameIUI.get()) {
        frame->gameObject().setActive(showRankFrame);
        if (auto* effect = _currentSelectEffect.get())
            effect->setActive(false);
        if (auto* vfx = _vfxSelect.get())
            vfx->setActive(true);
        if (showRankFrame && deck)
            if (auto owned = CardServices::champions().getUserChampion(deck->championId()))
                frame->setFrame(owned->rankPoints);
    }
}

void SelectDeckItemUI::setIcon() {
    if (!deck)
        return;
    const auto champion = JsonCardsManager::getChampion(deck->championId());
    if (auto& set = CollectionViewHooks::current().setChampionPortraitSprite)
        set(champion ? champion->name : deck->championId(), _avatar.get(), deck->skinId);
}

void SelectDeckItemUI::setSelected(bool on) {
    if (auto* effect = _currentSelectEffect.get())
        effect->setActive(on);
    if (auto* cross = _cross.get())
        cross->setActive(on && deck && !deck->isComplete());
}

void SelectDeckItemUI::onClick() {
    if (_selectDeckGrid)
        _selectDeckGrid->select(this);
    CollectionSounds::play(deck && deck->isComplete() ? kSoundComplete : kSoundIncomplete);
}

void SelectDeckGridUI::init(const std::string& idChampionFilter, bool showRanksChampions) {
    _idChampionFilter = idChampionFilter;
    _showRankChampions = showRanksChampions;
    setDecks();
    scrollToSelected();
}

void SelectDeckGridUI::reset() {
    // The old selection is dropped along with the items, so select does not switch off an item
    // that is going away, and setDecks can tell whether the rebuild chose a new one.
    _currentSelected = {};
    _listDecksUI.clear();
    if (auto* content = _content.get())
        for (auto* child : content->children())
            engine::Engine::current().destroy(child);
}

void SelectDeckGridUI::setDecks() {
    reset();
    DecksManager::setSortScreen(static_cast<int>(ViewType::SELECT_CHAMPION_FOR_DECK));
    auto decks = DecksManager::getDecksForEdit();
    if (!_idChampionFilter.empty())
        decks = filterByIdChampion(decks, _idChampionFilter);
    for (auto& deck : decks)
        addDeck(deck);
    // addDeck has already selected the user's chosen deck if it is in the list; otherwise the
    // first item is taken. The else branch selects the current item again, which reports it once
    // more, and does nothing when the list is empty.
    if (!_currentSelected.get() && !_listDecksUI.empty())
        select(_listDecksUI.front().get());
    else
        select(_currentSelected.get());
}

void SelectDeckGridUI::scrollToSelected() {
    SelectDeckItemUI* item = _currentSelected.get();
    if (!item)
        return;
    if (auto* scroll = getComponentInChildren<ScrollRectSelect>(true))
        scroll->selectItem(&item->gameObject());
}

std::vector<std::shared_ptr<DeckForEdit>> SelectDeckGridUI::filterByIdChampion(
    const std::vector<std::shared_ptr<DeckForEdit>>& decks, const std::string& idChampion) {
    std::vector<std::shared_ptr<DeckForEdit>> out;
    for (const auto& deck : decks)
        if (deck && deck->championId() == idChampion)
            out.push_back(deck);
    return out;
}

void SelectDeckGridUI::select(SelectDeckItemUI* item) {
    if (!item)
        return;
    // Off before on: picking the selected item again ends with its effect on, whereas the other
    // order would leave it off.
    if (SelectDeckItemUI* current = _currentSelected.get())
        current->setSelected(false);
    _currentSelected = engine::Ref<SelectDeckItemUI>(item);
    item->setSelected(true);
    // Called last, so getSelectedDeck already returns the new deck inside the action.
    if (_onSelected)
        _onSelected(item->deck);
}

void SelectDeckGridUI::select(const std::string& deckId) {
    for (const auto& ref : _listDecksUI)
        if (SelectDeckItemUI* item = ref.get(); item && item->deck && item->deck->idDeck() == deckId) {
            select(item);
            return;
        }
}

void SelectDeckGridUI::onClickSort() {
    // The rebuild makes fresh items that ignore the realm toggles, so the filter has to run again
    // after it.
    setDecks();
    onRealmFilterSelected();
}

void SelectDeckGridUI::addDeck(std::shared_ptr<DeckForEdit> deck) {
    engine::GameObject* made = engine::Engine::current().instantiate(itemTemplate, _content.get());
    auto* item = made ? made->getComponent<SelectDeckItemUI>() : nullptr;
    if (!item)
        return;
    _listDecksUI.emplace_back(item);
    // init comes before select, since setSelected needs the deck and the current effect that init
    // stores.
    item->init(deck, this, _showRankChampions);
    const auto selected = DecksManager::getSelectedDeck();
    if (selected && deck && selected->idString == deck->idDeck())
        select(item);
}

std::shared_ptr<DeckForEdit> SelectDeckGridUI::getSelectedDeck() const {
    const SelectDeckItemUI* item = _currentSelected.get();
    return item ? item->deck : nullptr;
}

void SelectDeckGridUI::onRealmFilterSelected() {
    std::vector<std::string> on;
    // The toggles' object names are compared with the champion's realm names letter for letter.
    if (auto* group = realmFilterToggleGroup.get())
        for (const ToggleCustom* toggle : group->ActiveToggles())
            on.push_back(toggle->gameObject().name());
    int place = 0;
    for (const auto& ref : _listDecksUI) {
        SelectDeckItemUI* item = ref.get();
        if (!item)
            continue;
        bool shown = on.empty();
        if (!shown && item->deck)
            if (const auto champion = JsonCardsManager::getChampion(item->deck->championId()))
                for (const auto& realm : splitRealms(champion->loreSphereNames))
                    shown = shown || std::find(on.begin(), on.end(), realm) != on.end();
        item->gameObject().setActive(shown);
        // Shown items take places 0, 1, 2 in list order, which pushes the hidden ones behind them.
        // With A, B, C and B hidden, A gets 0 and C gets 1; when B returns it gets 1 and C gets 2,
        // so the sorted order is back.
        if (shown)
            item->gameObject().transform().setSiblingIndex(place++);
    }
}

}  // namespace qm
