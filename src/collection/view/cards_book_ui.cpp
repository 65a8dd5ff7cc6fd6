/*
 * Turns the pages of a card book and keeps the views on screen in step with it. init() fetches the
 * book, sizes its pages and shows the current one; the buttons, lore bookmarks, filter changes and
 * collection updates then all end in showPage(), which drops the old views and starts a task that
 * adds the new ones through addCard(). currentCardsUI holds the views made so far, so while a page
 * fills it is shorter than the page. currentPage and the book's own page are set together in
 * showPage(), and the arrows rely on the two agreeing.
 */
#include "collection/view/cards_book_ui.h"
#include "collection/view/filters/filter_popup_controller.h"

#include <algorithm>

#include "collection/model/card_filter.h"
#include "collection/model/card_filter_multi.h"
#include "collection/model/card_filter_name.h"
#include "collection/model/cards_book.h"
#include "collection/model/cards_filters.h"
#include "collection/model/cards_manager.h"
#include "collection/view/card_on_book_ui.h"
#include "core/content/card.h"
#include "core/text/text_manager.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "shell/define_views.h"
#include "shell/menu_manager.h"
#include "shell/resolution_manager.h"
#include "ui/card_factory.h"
#include "ui/card_info_refs.h"

namespace qm {

namespace {

// Gives false when the view table has no row for the collection, so the cards then take the normal
// scale.
bool collectionShowsMobile() {
    const ViewData* row = DefineViews::find(ViewType::COLLECTION);
    return row && row->toShowMobileVersion();
}

}  // namespace

void CardsBookUI::awake() {
    if (auto* button = nextButton.get())
        button->onClick.addListener([this] { next(); });
    if (auto* button = backButton.get())
        button->onClick.addListener([this] { back(); });
}

// Runs its body once; the bookmark, lore and filter entry points call it too, so the book can be
// used before anyone has opened it.
void CardsBookUI::init() {
    if (initialised)
        return;
    // Set before the work below, since showPage() runs page-change handlers and one that asks for
    // getLoreCurrentPage() would otherwise start init() again.
    initialised = true;
    // Must come before showPage(), because startFilling() does nothing while the object is
    // inactive.
    gameObject().setActive(true);
    CardsManager::setCardBook(nullptr);
    cardsBook = CardsManager::getCardsBook(nullptr);
    currentCardsToLoadPerFrame = PAGES_TO_LOAD_PER_FRAME_ON_INIT;
    subscribeRatio();
    currentPage = cardsBook->currentPage;
    updateAmountOfItemsPerPage();
    showPage(currentPage);
}

// Two rows of the computed columns make a page, so 5 columns give 10 cards. The grid gets the same
// column count, so that its rows match the page.
void CardsBookUI::updateAmountOfItemsPerPage() {
    if (!cardsBook)
        return;
    const int columns = computeColumns();
    if (auto* grid = content.get() ? content->getComponent<engine::GridLayoutGroup>() : nullptr) {
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = std::max(columns, 1);
    }
    cardsBook->cardsPerPage = 2 * columns;
    cardsBook->applyfilter();
    currentRatioScreen = ResolutionManager::getScreenRatio();
    itemsPerPage = cardsBook->cardsPerPage;
}

int CardsBookUI::nextTarget() const {
    // With no book the target is page 1. On page 3 of 3 it is min(4, 3) = 3, the current page,
    // which hides the button; with no pages at all the outer max still gives 1.
    if (!cardsBook)
        return 1;
    return std::max(1, std::min(cardsBook->currentPage + 1, cardsBook->countPages));
}

int CardsBookUI::backTarget() const {
    if (!cardsBook)
        return 1;
    return std::max(1, cardsBook->currentPage - 1);
}

void CardsBookUI::next() {
    // A target equal to the current page is ignored, which spares a needless refill at either end
    // of the book.
    if (const int target = nextTarget(); target != currentPage)
        showPage(target);
}

void CardsBookUI::back() {
    if (const int target = backTarget(); target != currentPage)
        showPage(target);
}

// A page of 0 or less, or no book, leaves currentPage as it was and shows the empty text.
// getPageForLore() can give a negative page, and onClickLoreBookMark() passes it on unchecked, so
// this branch is reached in normal use.
void CardsBookUI::showPage(int page) {
    currentCardsUI.clear();
    // The views of the page left behind are never finished.
    addingCardsRoutine.stop();
    if (!cardsBook || page <= 0) {
        refreshNavigationButtons();
        setTextCurrentPage(true);
        return;
    }
    currentPage = page;
    // The book must be turned before its cards are read and before the buttons are refreshed,
    // since their targets come from the book's page.
    cardsBook->setPage(page);
    if (auto* parent = content.get())
        for (auto* child : parent->children())
            engine::Object::destroy(child);
    const auto cards = cardsBook->getCardsCurrentPage();
    if (cards)
        startFilling(*cards);
    refreshNavigationButtons();
    onListenersChangePage();
    setTextCurrentPage(!cards);
}

// The list is taken by value and moved into the task, which runs on over later frames after the
// caller's list may have gone.
void CardsBookUI::startFilling(std::vector<std::shared_ptr<Card>> cards) {
    if (!gameObject().activeInHierarchy())
        return;
    addingCardsRoutine.stop();
    addingCardsRoutine = startTask([this, cards = std::move(cards)]() -> engine::Task {
        for (std::size_t i = 0; i < cards.size(); ++i) {
            // At 4 per frame the task waits before cards 0, 4 and 8, so ten cards take three
            // frames. A rate of 0 or less is tested first, which avoids a division by zero and
            // waits before each card.
            if (currentCardsToLoadPerFrame <= 0 ||
                i % static_cast<std::size_t>(currentCardsToLoadPerFrame) == 0)
                co_await engine::endOfFrame();
            addCard(cards[i], -1);
        }
        // Reached only when a fill runs to its end; a first page that is stopped early leaves the
        // slow rate in place for the next one.
        currentCardsToLoadPerFrame = PAGES_TO_LOAD_PER_FRAME;
    });
}

// A negative position appends; any other puts the view at that place among the siblings, as
// updateCard() needs when it swaps one view for another.
void CardsBookUI::addCard(const std::shared_ptr<Card>& card, int position) {
    CardFactory* factory = CardFactory::instance();
    auto* parent = content.get();
    if (!factory || !parent || !card)
        return;
    CardInfoRefs* view = factory->instantiateCardBookSmall(card, parent, false);
    if (!view)
        return;
    if (position < 0) {
        currentCardsUI.emplace_back(view);
    } else {
        view->gameObject().setSiblingIndex(position);
        // The sibling index can exceed the number of views listed, so it is clamped: position 9
        // with five entries inserts at 5, the end.
        const auto at =
            std::min<std::size_t>(static_cast<std::size_t>(position), currentCardsUI.size());
        currentCardsUI.insert(currentCardsUI.begin() + static_cast<std::ptrdiff_t>(at),
                              engine::Ref<CardInfoRefs>(view));
    }
    CardOnBookUI& onBook = CardOnBookUI::decorate(*view);
    onBook.setEnabled(true);
    onBook.init(card, this, starting);
    if (onAddCard)
        onAddCard(*view);
    // Set after onAddCard, so a scale which that callback gives the view is replaced.
    const float scale = collectionShowsMobile() ? SCALE_CARDS_ON_MOBILE : SCALE_CARDS;
    view->transform().setLocalScale({scale, scale, 1.f});
}

void CardsBookUI::refreshNavigationButtons() {
    if (auto* button = nextButton.get())
        button->gameObject().setActive(currentPage != nextTarget());
    if (auto* button = backButton.get())
        button->gameObject().setActive(currentPage != backTarget());
}

void CardsBookUI::setTextCurrentPage(bool empty) {
    if (auto* text = nothingToDisplayText.get())
        text->gameObject().setActive(empty);
    if (auto* text = pageNumber.get()) {
        text->gameObject().setActive(!empty);
        const int page = cardsBook ? cardsBook->currentPage : currentPage;
        text->setText(TextManager::getText("collection_page", FormatArgs{page}));
    }
}

void CardsBookUI::updatedFilter(bool update) {
    if (!cardsBook)
        return;
    // Read before the filters are applied, so the reader can be taken back to the same lore in the
    // new set of pages. If that lore has no page left, page 1 is shown.
    const CardLores lore = cardsBook->currentPageLore;
    cardsBook->applyfilter();
    if (!update)
        return;
    const int first = cardsBook->getPageForLore(lore);
    showPage(first < 0 ? 1 : first);
}

void CardsBookUI::onClickLoreBookMark(CardLores lore) {
    init();
    if (cardsBook)
        showPage(cardsBook->getPageForLore(lore));
}

CardLores CardsBookUI::getLoreCurrentPage() {
    init();
    return cardsBook ? cardsBook->currentPageLore : CardLores::Order;
}

void CardsBookUI::showFiltersPopup() {
    init();
    MenuManager* menus = MenuManager::Instance();
    if (!menus || !cardsBook)
        return;
    // The popup opens later, so the callback holds a reference it can test instead of a bare this,
    // and does nothing if the book has gone by then.
    engine::Ref<CardsBookUI> self(this);
    menus->goToDialog<FilterPopupController>(ViewType::FILTER, [self](FilterPopupController* popup) {
        CardsBookUI* book = self.get();
        if (popup && book && book->cardsBook)
            popup->init(*book, book->cardsBook->currentFilters());
    });
}

bool CardsBookUI::isOnDefaultFiler(bool ignoreBottomFilters) {
    if (!cardsBook)
        return true;
    for (const auto& filter : cardsBook->currentFilters()->filters) {
        if (!filter || filter->isOnDefault())
            continue;
        const CardFilter& f = *filter;
        // With only the mana filter set, the answer is true with the flag and false without it.
        if (typeid(f) == typeid(CardFilterLore))
            continue;
        if (ignoreBottomFilters &&
            (typeid(f) == typeid(CardFilterMana) || typeid(f) == typeid(CardFilterName)))
            continue;
        return false;
    }
    return true;
}

void CardsBookUI::resetFilterWithLores() {
    if (!cardsBook)
        return;
    const auto& filters = cardsBook->currentFilters();
    // Taken out before the reset, which would drop it, and added back afterwards, so the chosen
    // lores survive.
    auto lore = filters->getFilter<CardFilterLore>(true);
    filters->resetFilters();
    filters->addFilter(lore);
    updatedFilter(true);
}

void CardsBookUI::updateUserCards() {
    // Asks for a book with the present filters before the saved one is cleared, so the filters
    // carry over. If none comes back, the old book stays in use.
    auto cached = CardsManager::getCardsBook(cardsBook ? cardsBook->currentFilters() : nullptr);
    CardsManager::setCardBook(nullptr);
    if (cached)
        cardsBook = cached;
    updateAmountOfItemsPerPage();
    showPage(currentPage);
}

void CardsBookUI::updateCard(const Card& card) {
    for (std::size_t i = 0; i < currentCardsUI.size(); ++i) {
        CardInfoRefs* view = currentCardsUI[i].get();
        if (!view || !view->cardDataInfo || view->cardDataInfo->idString != card.idString)
            continue;
        // The view's own definition is kept, not the card passed in. It and the sibling index must
        // be read before the view is destroyed, as addCard() needs both to fill the same slot.
        auto definition = view->cardDataInfo;
        const int position = view->gameObject().siblingIndex();
        currentCardsUI.erase(currentCardsUI.begin() + static_cast<std::ptrdiff_t>(i));
        engine::Object::destroy(&view->gameObject());
        addCard(definition, position);
        return;
    }
}

// Refreshes the views in place, so pointers to them stay valid, unlike updateCard(), which
// replaces the view.
void CardsBookUI::updateOnCrafting() {
    for (const auto& ref : currentCardsUI)
        if (auto* view = ref.get())
            if (auto* onBook = view->getComponent<CardOnBookUI>())
                onBook->updateData();
}

void CardsBookUI::saveBook() {
    CardsManager::setCardBook(cardsBook);
}

// Matches the card's name, not its id, and finds only views that the filling task has already
// made.
engine::GameObject* CardsBookUI::getCardObject(const std::string& cardName) const {
    for (const auto& ref : currentCardsUI)
        if (auto* view = ref.get();
            view && view->cardDataInfo && view->cardDataInfo->name == cardName)
            return &view->gameObject();
    return nullptr;
}

}  // namespace qm
