/*
 * Runs the champion book, which shows either a grid of champions or one enlarged champion, page by
 * page. The current mode decides how many champions fit on a page, and the page number then
 * selects a slice of the sorted list. The same number therefore means a grid page in one mode and
 * a champion's place in the list in the other. A change of mode sets the mode first, then
 * recomputes the page size, then draws the page and tells the deck panel. Grid entries are
 * ChampionOnBookUI objects that report clicks back to the book.
 */
#include "market/champions/champion_book_ui.h"

#include <algorithm>
#include <cmath>

#include "collection/view/edit_decks_ui.h"
#include "core/content/champion.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/text/text_manager.h"
#include "core/user/user.h"
#include "core/user/user_deck.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "market/buying/buying_hooks.h"
#include "net/game_session.h"
#include "market/champions/champion_icon_ui.h"
#include "market/champions/champion_on_book_fx.h"
#include "market/champions/champion_panel_ui.h"
#include "market/champions/champion_realms_ui.h"
#include "market/champions/champion_zoom_popup.h"
#include "market/champions/champion_zoomn_book_ui.h"
#include "market/champions/sort_champions_button.h"
#include "shell/menus/button_notification.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

constexpr const char* kPrefix = "ChampionBookUI";

}  // namespace

// Fills one entry. A null champion is logged and leaves the entry as it was, while a null deck is
// allowed and makes the name come from the champion's own text.
void ChampionOnBookUI::init(std::shared_ptr<Champion> champion, bool zoomOnClick,
                            std::function<void(std::shared_ptr<Champion>)> onClickEvent,
                            std::shared_ptr<UserDeck> deck) {
    if (!champion) {
        Logger::error(kPrefix, "ChampionOnBookUI.init: no champion");
        return;
    }
    if (auto* icon = _championIcon.get())
        icon->setImage(champion.get(), deck.get(), true);
    // The hook receives an empty id when the user does not own the champion.
    if (auto& bar = BuyingHooks::current().ascensionInit)
        bar(&gameObject(), ChampionsManager::getUserChampion(champion->idString) ? champion->idString
                                                                                 : std::string());
    // The purchase effect is for champions the user lacks, and opponents are exempt because
    // ownership says nothing about them.
    if (!ChampionsManager::getUserChampion(champion->idString) && !_isOpponent)
        setToBuyFX();
    if (auto* realms = _championsRealms.get())
        realms->init(*champion, nullptr);
    if (auto* name = _nameText.get())
        name->setText(deck ? deck->name : TextManager::getText(champion->nameKey));
    _zoomOnClick = zoomOnClick;
    // The moves come last because the lines above still read champion and deck.
    _champion = std::move(champion);
    _onClickEvent = std::move(onClickEvent);
    _deck = std::move(deck);
}

// Reads the stored champion, so it has to follow init. Without an owned champion the badge is
// hidden and no notification is added.
void ChampionOnBookUI::setNotifications() {
    auto* badge = _notificationIcon.get();
    if (!badge)
        return;
    const bool owned = _champion && ChampionsManager::getUserChampion(_champion->idString);
    badge->gameObject().setActive(owned);
    if (!owned)
        return;
    badge->addNotifications(PendingAction::ElixirUnlock);
    badge->setEnabled(true);
}

void ChampionOnBookUI::setToBuyFX() {
    if (auto* fx = gameObject().getComponent<ChampionOnBookFX>())
        fx->enableFX();
}

// The flag stops onClickButton even when the object has no canvas group to block input.
void ChampionOnBookUI::setEnableClick(bool enable) {
    _enableClick = enable;
    if (auto* group = gameObject().getComponent<engine::CanvasGroup>()) {
        group->interactable = enable;
        group->blocksRaycasts = enable;
    }
}

void ChampionOnBookUI::onClickButton() {
    if (!_enableClick || !_champion)
        return;
    // Zoom and callback are independent: with both set, the dialog is requested first and the
    // callback runs as well.
    if (_zoomOnClick)
        if (auto& open = BuyingHooks::current().goToDialog)
            open(ViewType::CHAMPION_ZOOM, [champion = _champion, deck = _deck](engine::GameObject* made) {
                auto* zoom = made ? made->getComponent<ChampionOnBookZoomController>() : nullptr;
                if (zoom)
                    zoom->init(champion, deck);
                else
                    Logger::error(kPrefix, "onClickButton: no champion zoom popup");
            });
    if (_onClickEvent)
        _onClickEvent(_champion);
}

// Adds 100 to the width, divides by the cell width, rounds and takes one off. A width of 1100 with
// cells of 300 gives 1200 / 300 = 4, so 3 columns. A quotient of 2.5 rounds to the even 2 and
// gives 1 column.
int ChampionBookUI::columnsFor(float areaWidth, float cellWidth) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // widths.
    if (!(cellWidth > 0.f))
        return 0;
    const double k = (static_cast<double>(areaWidth) + 100.0) / cellWidth;
    if (!std::isfinite(k))
        return 0;
    // nearbyint rounds halves to even in the default rounding mode.
    return std::max(0, static_cast<int>(std::nearbyint(k)) - 1);
}

// The cast avoids integer division, which would cut 1920 / 1080 down to 1. A ratio equal to the
// limit does not count as wide.
bool ChampionBookUI::isWide(int screenWidth, int screenHeight) {
    return screenHeight > 0 &&
           static_cast<double>(screenWidth) / screenHeight > static_cast<double>(kWideRatio);
}

void ChampionBookUI::init() {
    if (initialised)
        return;
    // Stays in force if the grid or background is missing, because the computation below then
    // leaves the value alone.
    itemsPerPage = 6;
    initialised = true;
    gameObject().setActive(true);
    currentPage = 1;
    _champions = ChampionsManager::sortChampions(ChampionsManager::getListedChampions());
    subscribeRatio();
    // Must come before showPage, which slices the list by the page size computed here.
    updateAmountOfItemsPerPage();
    showPage(1);
}

void ChampionBookUI::calculateChampionsPerPage() {
    if (_mode == Mode::Normal) {
        auto* grid = content.get() ? content->getComponent<engine::GridLayoutGroup>() : nullptr;
        auto* area = background.get() ? background->rectTransform() : nullptr;
        if (grid && area) {
            const int columns = columnsFor(area->rect().width, grid->cellSize.x);
            grid->constraintCount = columns;
            // Two rows of cells, so 3 columns make 6 champions per page. With 0 columns the page
            // size is 0, which the paging methods treat as no pages.
            itemsPerPage = 2 * columns;
        }
    } else {
        itemsPerPage = 1;
    }
    // Zoom book and sort button exist in a wide and a normal variant. The matching one becomes
    // current and the other is hidden, so only one of each can be visible.
    const bool wide = isWide(engine::Screen::width(), engine::Screen::height());
    championZoomBook = wide ? _championBookWidth : _championBookNormal;
    if (auto* unused = (wide ? _championBookNormal : _championBookWidth).get())
        unused->gameObject().setActive(false);
    _currentSortButton = wide ? _sortButtonWidth : _sortButtonNormal;
    if (auto* unused = (wide ? _sortButtonNormal : _sortButtonWidth).get())
        unused->gameObject().setActive(false);
    if (auto* sort = _currentSortButton.get()) {
        sort->gameObject().setActive(_mode == Mode::Normal);
        // The listener holds a reference that can be tested instead of a bare this, so a click
        // after the book is destroyed does nothing.
        sort->setListener([ref = engine::Ref<ChampionBookUI>(this)] {
            if (auto* self = ref.get())
                self->onClickSortChampions();
        });
    }
}

void ChampionBookUI::updateAmountOfItemsPerPage() {
    calculateChampionsPerPage();
    // The zoom book may just have been swapped for its other variant, which has to be given the
    // current champion.
    if (_mode == Mode::Zoom)
        showPage(currentPage);
    if (engine::Screen::height() > 0)
        currentRatioScreen = static_cast<float>(engine::Screen::width()) / engine::Screen::height();
}

int ChampionBookUI::getCountPages() const {
    if (itemsPerPage <= 0)
        return 0;
    // Rounds up: 13 champions at 6 per page give 18 / 6 = 3 pages, and an empty list gives 0.
    return (static_cast<int>(_champions.size()) + itemsPerPage - 1) / itemsPerPage;
}

// Pages count from 1. With 13 champions and 6 per page, page 3 starts at index 12 and holds one
// champion, and a page past the end is empty.
ChampionsManager::Champions ChampionBookUI::getChampionsForPage(int page) const {
    ChampionsManager::Champions out;
    if (page < 1 || itemsPerPage <= 0)
        return out;
    const std::size_t start = static_cast<std::size_t>(page - 1) * itemsPerPage;
    for (std::size_t i = start; i < _champions.size() && i < start + itemsPerPage; ++i)
        out.push_back(_champions[i]);
    return out;
}

// Gives the position in the list plus one, which is a page number only in zoom mode, where a page
// holds one champion. The search compares pointers, not ids, and falls back to page 1 when the
// champion is not listed.
int ChampionBookUI::getPageForChampion(const std::shared_ptr<Champion>& champion) const {
    const auto at = std::find(_champions.begin(), _champions.end(), champion);
    return at == _champions.end() ? 1 : static_cast<int>(at - _champions.begin()) + 1;
}

void ChampionBookUI::showPage(int page) {
    currentPage = page;
    // The old entries are destroyed before the list is cleared, since the list is what still leads
    // to them.
    for (auto& entry : _championsUI)
        if (auto* e = entry.get())
            engine::Object::destroy(&e->gameObject());
    _championsUI.clear();
    if (auto* zoom = championZoomBook.get())
        zoom->gameObject().setActive(_mode == Mode::Zoom);
    if (_mode == Mode::Normal) {
        engine::GameObject* parent = content.get() ? content.get() : &gameObject();
        for (const auto& champion : getChampionsForPage(page)) {
            engine::GameObject* made = engine::Engine::current().instantiate(entryTemplate, parent);
            auto* entry = made ? made->getComponent<ChampionOnBookUI>() : nullptr;
            if (!entry) {
                Logger::error(kPrefix, "showPage: the entry template {0} has no entry", entryTemplate);
                if (made)
                    engine::Object::destroy(made);
                // Leaves the loop because the remaining champions use the same template, which
                // also keeps it to one error per page.
                break;
            }
            // Zoom on click is off here, so a click reaches the book's own callback and switches
            // the mode instead of opening the dialog.
            entry->init(champion, false,
                        [ref = engine::Ref<ChampionBookUI>(this)](std::shared_ptr<Champion> c) {
                            if (auto* self = ref.get())
                                self->onClickChampion(std::move(c));
                        },
                        nullptr);
            entry->setNotifications();
            _championsUI.emplace_back(entry);
        }
    } else if (page >= 1 && page <= static_cast<int>(_champions.size())) {
        // In zoom mode the page is the champion's position counted from one, so page 1 reads index
        // 0.
        const auto& champion = _champions[page - 1];
        if (auto* zoom = championZoomBook.get())
            zoom->setChampion(champion);
        if (auto* decks = _decks.get())
            decks->updateChampion(champion);
    }
    // Next is hidden on the last page and back on the first, the same limits that next() and
    // back() apply.
    if (auto* nextButton = _nextButton.get())
        nextButton->setActive(page < getCountPages());
    if (auto* backButton = _backButton.get())
        backButton->setActive(page > 1);
    if (auto* text = pageNumber.get())
        text->setText(_champions.empty()
                          ? TextManager::getText("collection_nothing_to_display")
                          : TextManager::getText("collection_page", FormatArgs{std::to_string(page)}));
}

void ChampionBookUI::next() {
    if (currentPage + 1 <= getCountPages())
        showPage(currentPage + 1);
}

void ChampionBookUI::back() {
    if (currentPage - 1 >= 1)
        showPage(currentPage - 1);
}

// The new order makes the old page number meaningless, so the book returns to the first page.
void ChampionBookUI::onClickSortChampions() {
    _champions = ChampionsManager::sortChampions(_champions);
    showPage(1);
}

void ChampionBookUI::onClickChampion(std::shared_ptr<Champion> champion) {
    if (auto& sfx = UiHooks::current().playSfx)
        sfx(kSelectSound, "");
    showPageOnZoomMode(champion);
}

// The mode has to be set first, because the page size and showPage both depend on it. The deck
// panel changes its mode last, after showPage has passed it the champion.
void ChampionBookUI::showPageOnZoomMode(const std::shared_ptr<Champion>& champion) {
    _mode = Mode::Zoom;
    calculateChampionsPerPage();
    showPage(getPageForChampion(champion));
    if (auto* decks = _decks.get())
        decks->setModeChampion(champion);
}

// Goes back to the first grid page, not the one that was open before zooming.
void ChampionBookUI::showPageOnNormalMode() {
    _mode = Mode::Normal;
    calculateChampionsPerPage();
    showPage(1);
    if (auto* decks = _decks.get())
        decks->setModeNormal();
}

// True tells the caller that the press was used to leave the zoom. In grid mode it returns false
// and changes nothing.
bool ChampionBookUI::onBackButtonPressed() {
    if (_mode != Mode::Zoom)
        return false;
    showPageOnNormalMode();
    return true;
}

void ChampionBookUI::onDisable() {
    auto* decks = _decks.get();
    // The deck panel is reset when no game session exists or when the user's data is present. A
    // session without user data skips the reset.
    if (decks && (!GameSession::Exists() || DataStore::session().GetData<User>()))
        decks->setModeNormal();
}

// Does nothing in grid mode, so the page the user is on is kept.
void ChampionBookUI::checkBookNeedsUpdate() {
    if (_mode == Mode::Zoom)
        showPageOnNormalMode();
}

}  // namespace qm
