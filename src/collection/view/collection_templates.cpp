/*
 * Builds the collection's object trees in code and registers them as named templates that the
 * engine can instantiate. The desktop and mobile screens share one builder and differ only in the
 * layout values handed to it. Building runs from the side bars to the books and then to the layers
 * on top, and that order matters: the champion section reads the default bar, and later steps look
 * up objects made by earlier ones. Builders fill the components' reference fields directly, and
 * child names are part of the contract, since code and tests find objects by path.
 */
#include "collection/view/collection_templates.h"

#include "collection/view/collection_view_hooks.h"

#include "collection/view/book_marks_ui.h"
#include "collection/view/champion_tab.h"
#include "collection/view/book_ui.h"
#include "collection/view/card_book_edit_deck_ui.h"
#include "collection/view/card_deck_ui.h"
#include "collection/view/cards_book_ui.h"
#include "collection/view/collection_controller.h"
#include "collection/view/deck_editor/card_deck_rollover.h"
#include "collection/view/deck_editor/card_drag_on_book_edit_deck.h"
#include "collection/view/deck_editor/drag_layer_collection_ui.h"
#include "collection/view/craft/edit_craft_ui.h"
#include "collection/view/edit_bar_ui.h"
#include "collection/view/edit_deck_ui.h"
#include "collection/view/edit_decks_ui.h"
#include "collection/view/navigation_book.h"
#include "core/text/text_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/tree_dump.h"
#include "engine/ui/ui_factory.h"
#include "shell/menu_controller.h"
#include "ui/roll_over_resize.h"
#include "ui/tooltip_core.h"

namespace qm {

using namespace template_parts;

namespace {

using engine::Color;
using engine::GameObject;
using engine::UiFactory;
using engine::Vector2;

constexpr Color kBook{0.32f, 0.25f, 0.18f, 1.f};
constexpr Color kTab{0.4f, 0.32f, 0.22f, 1.f};
// Height kept free at the top of the screen, used for both the side bars and the books so that
// they clear the header together.
constexpr float kHeaderHeight = 110.f;
constexpr float kRowHeight = 72.f;
// Shared by the card rows and the auto-complete button in the same list, so the button is as tall
// as a row.
constexpr float kDeckCardRowHeight = 46.f;
// The realm tints behind a deck row, named like the cards' realm names.
constexpr std::pair<const char*, Color> kRealmColours[] = {
    {"Order", {0.55f, 0.5f, 0.3f, 1.f}},   {"Chaos", {0.6f, 0.22f, 0.2f, 1.f}},
    {"Nature", {0.25f, 0.5f, 0.27f, 1.f}}, {"Myth", {0.45f, 0.3f, 0.6f, 1.f}},
    {"Light", {0.7f, 0.68f, 0.55f, 1.f}},  {"Shadow", {0.2f, 0.18f, 0.26f, 1.f}},
    {"Neutral", {0.4f, 0.4f, 0.42f, 1.f}}};
// The small card view's outline (src/ui/card_view_templates.cpp).
constexpr Vector2 kCardSize{200.f, 280.f};

}  // namespace

namespace template_parts {

// The lookup happens when a builder runs, so a view shows the texts that were current when it was
// built.
std::string text(std::string_view key) {
    return TextManager::getText(key);
}

// Makes a centred text that takes no pointer input. Labels lie on rows and buttons, and one that
// caught the pointer would keep clicks from the button beneath it.
engine::Text* label(const std::string& name, GameObject* parent, const std::string& value, int size,
                    Vector2 at, Vector2 box) {
    auto* t = UiFactory::text(name, parent, value, size, box);
    UiFactory::place(t->gameObject(), at, box);
    t->setAlignment(engine::TextAnchor::MiddleCenter);
    t->setColor(kInk);
    t->raycastTarget = false;
    return t;
}

// Restyles the factory's button. The caption is the child named "Text"; sortButton() and the tab
// builder look it up by that name too, and the size 22 set here is the upper limit when tabs
// shrink their captions.
engine::Button* button(const std::string& name, GameObject* parent, const std::string& caption,
                       Color colour, Vector2 at, Vector2 box) {
    auto* b = UiFactory::button(name, parent, caption);
    UiFactory::place(b->gameObject(), at, box);
    if (auto* image = b->gameObject().getComponent<engine::Image>())
        image->setColor(colour);
    if (auto* caption_ = b->gameObject().find("Text"); caption_)
        if (auto* t = caption_->getComponent<engine::Text>()) {
            t->setFontSize(22);
            t->setColor(kInk);
        }
    return b;
}

// Makes a scroll view that moves only vertically. Its content begins with no height, so the caller
// has to add something that sizes it, as the deck editor does with a ContentSizeFitter.
engine::ScrollRect* verticalScroll(const std::string& name, GameObject* parent, Color backdrop) {
    auto* scroll = UiFactory::scrollView(name, parent);
    scroll->horizontal = false;
    // The scroll view and its viewport each may carry an image, and both get the same colour so
    // that no edge shows between them.
    for (GameObject* part : {&scroll->gameObject(), scroll->gameObject().find("Viewport")})
        if (auto* image = part ? part->getComponent<engine::Image>() : nullptr)
            image->setColor(backdrop);
    auto& contentRect = *scroll->gameObject().find("Viewport/Content")->rectTransform();
    // Anchored along the viewport's top edge with the pivot on top: a width delta of 0 means
    // exactly as wide as the viewport, and added height grows downwards, which keeps the first row
    // at the top.
    contentRect.setAnchorMin({0.f, 1.f});
    contentRect.setAnchorMax({1.f, 1.f});
    contentRect.setPivot({0.5f, 1.f});
    contentRect.setSizeDelta({0.f, 0.f});
    contentRect.setAnchoredPosition({0.f, 0.f});
    return scroll;
}

// Makes the sort button with one caption object for each order. The captions share one spot, so
// they all start hidden; showing two would print them over each other. The click action is left to
// the caller through _onClick.
SortDecksButton* sortButton(GameObject* parent, Vector2 at) {
    auto* sort = button("Sort", parent, "", kRow, at, {70.f, 50.f});
    struct SortState {
        const char* name;
        const char* caption;
    };
    for (const SortState& state : {SortState{"Alphabetically", "A-Z"}, SortState{"Champion", "CH"},
                                   SortState{"Chronologically", "NEW"}}) {
        auto* t =
            label(state.name, &sort->gameObject(), state.caption, 20, {0.f, 0.f}, {70.f, 50.f});
        t->gameObject().setActive(false);
    }
    // The factory's own caption would lie in the same place as the three above.
    if (auto* caption = sort->gameObject().find("Text"))
        caption->setActive(false);
    auto* sorter = sort->gameObject().addComponent<SortDecksButton>();
    sorter->_button = engine::Ref<engine::Button>(sort);
    return sorter;
}

}  // namespace template_parts

namespace {

using template_parts::button;
using template_parts::label;

// The deck list bar: title, sort button, rows, create and craft buttons, the champion notice.
EditDecksUI* buildDeckList(GameObject& bars, const CollectionLayout& l) {
    auto* panel = UiFactory::image("DeckList", &bars, kPanel);
    UiFactory::stretch(panel->gameObject());
    GameObject* root = &panel->gameObject();
    auto* list = root->addComponent<EditDecksUI>();
    // The title row keeps the top edge and the buttons the bottom one, on a bar as tall as the
    // screen gives it.
    auto* title = label("Title", root, text("collection_decks_title"), 30, {}, {l.barWidth - 120.f, 50.f});
    // Shifted 40 to the left to leave room for the sort button: the title ends 100 before the
    // bar's right edge and the 70 wide button begins 85 before it.
    UiFactory::pin(title->gameObject(), {0.5f, 1.f}, {-40.f, -40.f});

    auto* sort = sortButton(root, {});
    UiFactory::pin(sort->gameObject(), {0.5f, 1.f}, {l.barWidth / 2 - 50.f, -40.f});
    sort->gameObject().addComponent<TooltipCore>();
    // The click handler holds a Ref instead of the plain pointer, so a click after the list is
    // gone does nothing.
    engine::Ref<EditDecksUI> held(list);
    sort->_onClick = [held] {
        if (EditDecksUI* decks = held.get())
            decks->onClickSort();
    };

    GameObject* content = UiFactory::object("Decks", root);
    // The 150 kept free below clears both buttons pinned there: Create is 56 tall and centred at
    // height 100, so it reaches up to 128.
    UiFactory::stretch(*content, 16.f, 150.f, 16.f, 90.f);
    auto* column = content->addComponent<engine::VerticalLayoutGroup>();
    column->spacing = 8.f;
    // The column only stacks the rows and leaves them the height their own template sets; forcing
    // expansion would spread a few decks over the whole bar.
    column->childControlHeight = false;
    column->childForceExpandHeight = false;
    list->content = content;
    // Must match the name under which buildDeckRow is registered at the end of the file.
    list->deckToInstance = "CollectionDeckRow";

    list->_createButton = engine::Ref<engine::Button>(
        button("Create", root, text("collection_new_deck"), kButton, {}, {l.barWidth - 40.f, 56.f}));
    UiFactory::pin(list->_createButton->gameObject(), {0.5f, 0.f}, {0.f, 100.f});
    list->_craftButton = engine::Ref<engine::Button>(
        button("Craft", root, text("collection_craft"), kRow, {}, {l.barWidth - 40.f, 48.f}));
    UiFactory::pin(list->_craftButton->gameObject(), {0.5f, 0.f}, {0.f, 40.f});
    auto* empty = label("EmptyChampion", root, "", 22, {0.f, 0.f}, {l.barWidth - 40.f, 120.f});
    // The champion notice may be longer than the bar is wide, so it breaks into lines within its
    // 120 high box.
    empty->setHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    list->_textEmptyChampion = engine::Ref<engine::Text>(empty);
    return list;
}

// Builds one deck's row: the background image also serves as the button's target graphic, so the
// whole row can be clicked and tinted.
void buildDeckRow(GameObject& row) {
    row.ensureRectTransform().setSizeDelta({380.f, kRowHeight});
    auto* background = row.addComponent<engine::Image>();
    background->setColor(kRow);
    auto* rowButton = row.addComponent<engine::Button>();
    rowButton->targetGraphic = engine::Ref<engine::Graphic>(background);
    auto* deck = row.addComponent<DeckUI>();
    // The row takes the list's width: the portrait keeps to its left edge, the delete button
    // to its right.
    auto* icon = UiFactory::image("Icon", &row, Color::white(), {112.f, 56.f});
    UiFactory::place(icon->gameObject(), {64.f, 0.f}, {112.f, 56.f});
    // With the anchor on the left edge, 64 is the distance of the portrait's centre from that
    // edge: at 112 wide it covers 8 to 120. The delete button mirrors this on the right, covering
    // 52 to 8 before the edge, so both stay put when the row is widened.
    icon->rectTransform().setAnchorMin({0.f, 0.5f});
    icon->rectTransform().setAnchorMax({0.f, 0.5f});
    icon->raycastTarget = false;
    deck->_icon = engine::Ref<engine::Image>(icon);
    auto* name = label("Name", &row, "", 24, {40.f, 0.f}, {200.f, 56.f});
    deck->_textName = engine::Ref<engine::Text>(name);
    auto* remove = button("Delete", &row, "X", kDanger, {-30.f, 0.f}, {44.f, 44.f});
    remove->gameObject().rectTransform()->setAnchorMin({1.f, 0.5f});
    remove->gameObject().rectTransform()->setAnchorMax({1.f, 0.5f});
    // The delete button starts hidden; the row reaches it later through _deleteButton.
    remove->gameObject().setActive(false);
    deck->_deleteButton = engine::Ref<engine::Button>(remove);
}

// The deck editor bar: title, count, the rows in a scroll view (the auto-complete button after
// the last row), the done button; the effect, blocking and loading layers over them.
EditDeckUI* buildDeckEditor(GameObject& bars, const CollectionLayout& l) {
    auto* panel = UiFactory::image("DeckEditor", &bars, kPanel);
    UiFactory::stretch(panel->gameObject());
    GameObject* root = &panel->gameObject();
    auto* editor = root->addComponent<EditDeckUI>();
    editor->_textCount =
        engine::Ref<engine::Text>(label("Count", root, "", 26, {}, {l.barWidth - 40.f, 40.f}));
    UiFactory::pin(editor->_textCount->gameObject(), {0.5f, 1.f}, {0.f, -90.f});

    GameObject* container = UiFactory::object("Container", root);
    // The margins clear what is pinned to the bar: Done is 56 tall and centred at 45, so it ends
    // at 73, below the 90; the count is 40 tall and centred 90 from the top, so it ends at 110,
    // above the 120.
    UiFactory::stretch(*container, 10.f, 90.f, 10.f, 120.f);
    editor->_containerDeck = engine::Ref<GameObject>(container);
    auto* scroll = verticalScroll("Cards", container, kPanel);
    UiFactory::stretch(scroll->gameObject());
    editor->_scrollRect = engine::Ref<engine::ScrollRect>(scroll);
    GameObject* content = scroll->gameObject().find("Viewport/Content");
    auto* column = content->addComponent<engine::VerticalLayoutGroup>();
    column->spacing = 4.f;
    column->childControlHeight = false;
    column->childForceExpandHeight = false;
    // Sets the content's height to the sum its rows ask for, which gives the scroll view its
    // range. Without it the content would keep the zero height that verticalScroll() left.
    content->addComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    editor->content = engine::Ref<GameObject>(content);
    auto* autoComplete = button("AutoComplete", content, text("button_auto_complete"), kButton,
                                {0.f, 0.f}, {l.barWidth - 60.f, kDeckCardRowHeight});
    editor->_autoCompleteButton = engine::Ref<engine::Button>(autoComplete);
    // Both button handlers below share this Ref and check it, so a click does nothing once the
    // editor is gone.
    engine::Ref<EditDeckUI> held(editor);
    autoComplete->onClick.addListener([held] {
        if (EditDeckUI* e = held.get())
            e->clickCompleteDeck();
    });

    auto* done = button("Done", root, text("button_done"), kButton, {}, {l.barWidth - 40.f, 56.f});
    UiFactory::pin(done->gameObject(), {0.5f, 0.f}, {0.f, 45.f});
    editor->_doneButton = engine::Ref<engine::Button>(done);
    done->onClick.addListener([held] {
        if (EditDeckUI* e = held.get())
            e->onClickDone();
    });

    // Later siblings are drawn over earlier ones, so these layers are made after the list and the
    // buttons they have to cover.
    GameObject* fx = UiFactory::object("FxLayer", root);
    UiFactory::stretch(*fx);
    editor->_fxLayer = engine::Ref<GameObject>(fx);
    // Fully transparent but still a raycast target: while active it takes the clicks meant for the
    // editor without changing how it looks. It starts inactive, or the editor could not be used at
    // all.
    auto* block = UiFactory::image("BlockLayer", root, Color{0.f, 0.f, 0.f, 0.f});
    UiFactory::stretch(block->gameObject());
    block->gameObject().setActive(false);
    editor->_blockLayer = engine::Ref<GameObject>(&block->gameObject());
    auto* loading = label("Loading", root, "...", 40, {0.f, 0.f}, {200.f, 60.f});
    loading->gameObject().setActive(false);
    editor->_loading = engine::Ref<GameObject>(&loading->gameObject());
    deckEditorParts(*editor, *root, l.barWidth);
    return editor;
}

// One row of the deck editor: the realm background, the add and remove effects, mana, name, the
// count badge.
void buildDeckCardRow(GameObject& row) {
    row.ensureRectTransform().setSizeDelta({360.f, kDeckCardRowHeight});
    auto* background = row.addComponent<engine::Image>();
    background->setColor(kRow);
    auto* rowButton = row.addComponent<engine::Button>();
    rowButton->targetGraphic = engine::Ref<engine::Graphic>(background);
    auto* card = row.addComponent<CardDeckUI>();
    row.addComponent<CardDragOnBookEditDeck>();
    row.addComponent<CardDeckRollover>();
    GameObject* realms = UiFactory::object("Background", &row);
    UiFactory::stretch(*realms);
    // All realms' tints are made at once, each named after its realm and hidden, so a row shows
    // its realm by switching one on. The inset of 2 leaves the row's own colour visible as a thin
    // border.
    for (const auto& [realm, colour] : kRealmColours) {
        auto* tint = UiFactory::image(realm, realms, colour);
        UiFactory::stretch(tint->gameObject(), 2.f, 2.f, 2.f, 2.f);
        tint->raycastTarget = false;
        tint->gameObject().setActive(false);
    }
    card->_background = engine::Ref<GameObject>(realms);
    // The effects light the row under its texts: drawn over them they would veil the name.
    for (const char* name : {"FxAdd", "FxRemove"}) {
        // The third letter tells the two effects apart when the field is chosen below: 'A' in
        // "FxAdd", 'R' in "FxRemove". Renaming either one must keep that difference.
        auto* fx = UiFactory::image(name, &row, Color{1.f, 1.f, 1.f, 0.25f});
        UiFactory::stretch(fx->gameObject());
        fx->raycastTarget = false;
        (name[2] == 'A' ? card->_fxAdd : card->_fxRemove) =
            engine::Ref<GameObject>(&fx->gameObject());
    }
    // The row is 360 wide, measured from its centre: mana covers -172 to -128, the name -120 to
    // 120 and the badge 135 to 175, so the three do not overlap.
    card->_textMana = engine::Ref<engine::Text>(
        label("Mana", &row, "", 24, {-150.f, 0.f}, {44.f, kDeckCardRowHeight}));
    card->_textName = engine::Ref<engine::Text>(
        label("Name", &row, "", 20, {0.f, 0.f}, {240.f, kDeckCardRowHeight}));
    auto* badge = UiFactory::image("CountBadge", &row, kGold, {40.f, 32.f});
    UiFactory::place(badge->gameObject(), {155.f, 0.f}, {40.f, 32.f});
    badge->raycastTarget = false;
    card->_textCount = engine::Ref<engine::Text>(
        label("Count", &badge->gameObject(), "", 20, {0.f, 0.f}, {40.f, 32.f}));
    // label() gives every text the common ink colour; on the gold badge the count gets a dark one
    // instead.
    card->_textCount->setColor({0.16f, 0.12f, 0.05f, 1.f});
    // Called last because both effect fields have to be set; the effect images are created active.
    card->stopAllFX();
}

// A golden frame around the card, drawn over it. The loader puts it at the view's centre; the
// view's rectangle is the grid's cell, so the frame takes the card's own size.
void buildGlow(GameObject& glow, float thickness) {
    auto& root = glow.ensureRectTransform();
    // With a thickness of 8 the frame is 216 by 296 around the 200 by 280 card. The strips are
    // centred on its edges, so each covers from 4 to 12 units outside the card and leaves the
    // picture free.
    root.setSizeDelta({kCardSize.x + 2.f * thickness, kCardSize.y + 2.f * thickness});
    struct Side {
        const char* name;
        Vector2 anchorMin, anchorMax;
    };
    for (const Side& s :
         {Side{"Top", {0.f, 1.f}, {1.f, 1.f}}, Side{"Bottom", {0.f, 0.f}, {1.f, 0.f}},
          Side{"Left", {0.f, 0.f}, {0.f, 1.f}}, Side{"Right", {1.f, 0.f}, {1.f, 1.f}}}) {
        auto* side = UiFactory::image(s.name, &glow, kGold);
        side->raycastTarget = false;
        auto& rect = side->rectTransform();
        rect.setAnchorMin(s.anchorMin);
        rect.setAnchorMax(s.anchorMax);
        // The top and bottom strips have equal y anchors (1 and 1, or 0 and 0) and stretch across;
        // the left and right ones run from 0 to 1 and stretch upwards. The size delta along the
        // stretched axis is 0, meaning the full length of the frame.
        const bool horizontal = s.anchorMin.y == s.anchorMax.y;
        rect.setSizeDelta(horizontal ? Vector2{0.f, thickness} : Vector2{thickness, 0.f});
        rect.setAnchoredPosition({0.f, 0.f});
    }
}

// The mark covers the card (the loader puts it at the view's centre) with its badge in the
// card's top right corner.
void buildNewMark(GameObject& mark) {
    mark.ensureRectTransform().setSizeDelta(kCardSize);
    auto* badge = UiFactory::image("Badge", &mark, kDanger, {70.f, 30.f});
    badge->raycastTarget = false;
    auto& rect = badge->rectTransform();
    rect.setAnchorMin({1.f, 1.f});
    rect.setAnchorMax({1.f, 1.f});
    // Measured from the corner to the centre of the 70 by 30 badge, so it sticks out 5 to the
    // right of the card and 1 above it.
    rect.setAnchoredPosition({-30.f, -14.f});
    label("Text", &badge->gameObject(), text("collection_new_card"), 18, {0.f, 0.f}, {70.f, 30.f});
}

// The book area, its page grid, page buttons and texts; the tabs at its right edge.
void buildBooks(GameObject& root, const CollectionLayout& l, CollectionController& controller,
                EditBarsUI& bars) {
    // The width is what decides the columns: the book rounds it in cells and takes one off, so the
    // desktop's 5.5 cells give 5 columns. Changing bookCells therefore changes the page size too.
    const float bookWidth = l.cellWidth * l.bookCells;
    // The extra 60 is the page's own margin, 40 below for the buttons and page number and 20
    // above, which leaves the grid exactly two rows.
    const float bookHeight = 2.f * l.cellHeight + 60.f;
    GameObject* books = UiFactory::object("Books", &root);
    // The side bar starts at 20 and is barWidth wide, so a left margin of barWidth + 30 leaves a
    // gap of 10.
    UiFactory::stretch(*books, l.barWidth + 30.f, 0.f, 90.f, kHeaderHeight);
    auto* booksUI = books->addComponent<BooksUI>();
    controller.booksUI = engine::Ref<BooksUI>(booksUI);

    // A section fills the book area and starts inactive, so none shows until it is switched on.
    // Its content is still built now, and searches for it must include inactive objects.
    auto section = [&](const char* name) {
        GameObject* object = UiFactory::object(name, books);
        UiFactory::stretch(*object);
        auto* content = object->addComponent<BookMarkContentUI>();
        object->setActive(false);
        return content;
    };
    auto* cards = section("Cards");
    auto* champions = section("Champions");
    {
        // As wide as the card book, so that its last column stays clear of the tabs.
        auto& rect = *champions->gameObject().rectTransform();
        rect.setAnchorMin({0.5f, 0.f});
        rect.setAnchorMax({0.5f, 1.f});
        rect.setSizeDelta({bookWidth, 0.f});
        rect.setAnchoredPosition({0.f, 0.f});
    }
    auto* cosmetics = section("Cosmetics");
    // The hook is read while the screen is being built; if it is not set by then, this view's
    // cosmetics section stays empty.
    if (auto& build = CollectionViewHooks::current().buildCosmeticSection)
        build(&cosmetics->gameObject());
    // Relies on the caller having set _defaultBar already; otherwise the cast gives null and the
    // champion book is built without the deck list. If there is a champion book, it also enters
    // the books list ahead of the card book.
    buildChampionTab(*champions, *booksUI, dynamic_cast<EditDecksUI*>(bars._defaultBar.get()));

    auto* area = UiFactory::image("CardBook", &cards->gameObject(), kBook);
    UiFactory::place(area->gameObject(), {0.f, 0.f}, {bookWidth, bookHeight});
    auto* book = area->gameObject().addComponent<CardsBookUI>();
    // The book measures this object's width to find its columns, while the cards go into the grid
    // set as content further down.
    book->background = &area->gameObject();
    GameObject* page = UiFactory::object("Page", &area->gameObject());
    UiFactory::stretch(*page, 0.f, 40.f, 0.f, 20.f);
    auto* grid = page->addComponent<engine::GridLayoutGroup>();
    grid->cellSize = {l.cellWidth, l.cellHeight};
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    book->content = page;
    book->pageNumber = engine::Ref<engine::Text>(label(
        "PageNumber", &area->gameObject(), "", 24, {0.f, -bookHeight / 2 + 22.f}, {300.f, 36.f}));
    book->nothingToDisplayText = engine::Ref<engine::Text>(label(
        "Empty", &area->gameObject(), text("collection_no_cards"), 30, {0.f, 0.f}, {600.f, 60.f}));
    book->nextButton = engine::Ref<engine::Button>(
        button("Next", &area->gameObject(), ">", kButton,
               {bookWidth / 2 - 40.f, -bookHeight / 2 + 22.f}, {60.f, 40.f}));
    book->backButton = engine::Ref<engine::Button>(
        button("Back", &area->gameObject(), "<", kButton,
               {-bookWidth / 2 + 40.f, -bookHeight / 2 + 22.f}, {60.f, 40.f}));
    booksUI->books.emplace_back(book);
    bookFilterBar(cards->gameObject(), *book, {0.f, -bookHeight / 2 - 60.f}, bookWidth);
    // The section keeps these callbacks and the navigation keeps the reference, so they hold a Ref
    // and check it instead of trusting that the book still exists.
    engine::Ref<CardsBookUI> heldBook(book);
    cards->actionActive = [heldBook] {
        if (CardsBookUI* b = heldBook.get())
            b->checkInitBook();
    };
    cards->actionRefresh = [heldBook] {
        if (CardsBookUI* b = heldBook.get())
            b->updateBook();
    };

    GameObject* tabs = UiFactory::object("BookMarks", books);
    auto& tabsRect = *tabs->rectTransform();
    tabsRect.setAnchorMin({0.5f, 0.5f});
    tabsRect.setAnchorMax({0.5f, 0.5f});
    tabsRect.setSizeDelta({110.f, 9.f * l.tabHeight});
    // The tab strip is 110 wide and centred 55 beyond the book's right edge, so it begins just
    // where the book ends.
    tabsRect.setAnchoredPosition({bookWidth / 2 + 55.f, 0.f});
    auto* marks = tabs->addComponent<BookMarksUI>();
    marks->cardsBookUI = engine::Ref<BookMarkContentUI>(cards);
    marks->championBookUI = engine::Ref<BookMarkContentUI>(champions);
    marks->cosmeticSection = engine::Ref<BookMarkContentUI>(cosmetics);
    // The bars and the tabs need each other, so the link is set in both directions here, where
    // both exist.
    marks->editBars = engine::Ref<EditBarsUI>(&bars);
    bars._bookMarks = engine::Ref<BookMarksUI>(marks);
    // Nine tabs, seven realms and two more, stand centred on zero: the first at 4 tab heights, the
    // last at -4. Another tab would need both this start and the strip's height of 9 changed.
    float y = 4.f * l.tabHeight;
    // Each call places its tab at y and then moves y one step down, so the order of the calls is
    // the order on screen.
    auto tab = [&](const std::string& name, const std::string& caption) -> GameObject* {
        auto* b = button(name, tabs, caption, kTab, {0.f, y}, {104.f, l.tabHeight - 6.f});
        // A long caption ("Champions") shrinks onto its line instead of breaking inside a word.
        if (GameObject* captionObject = b->gameObject().find("Text"))
            if (auto* t = captionObject->getComponent<engine::Text>()) {
                t->setHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
                // Captions shrink from the button's 22 down to 12 at the least; anything still too
                // long runs over the edge rather than onto a second line.
                t->setResizeTextForBestFit(true);
                t->setResizeTextRange(12, t->fontSize());
            }
        b->gameObject().addComponent<RollOverResize>();
        y -= l.tabHeight;
        return &b->gameObject();
    };
    for (const char* realm : {"Order", "Chaos", "Nature", "Myth", "Light", "Shadow", "Neutral"}) {
        // Builds the text key from the realm name: setting bit 0x20 turns an ASCII capital into
        // its small letter, so "Order" gives 'o' and "rder", hence "realm_order". This works only
        // while the names begin with a plain letter.
        GameObject* object =
            tab(realm, text(std::string("realm_") + char(realm[0] | 0x20) + (realm + 1)));
        auto* lore = object->addComponent<BookMarkButtonLoreUI>();
        // The button and the component it calls sit on the same object and share its lifetime, so
        // the plain pointer is captured here, unlike in the section callbacks.
        object->getComponent<engine::Button>()->onClick.addListener([lore] { lore->onClick(); });
        marks->loresBookMarks.emplace_back(lore);
    }
    GameObject* championTab = tab("Champions", text("collection_tab_champions"));
    auto* champion = championTab->addComponent<BookMarkButtonChampionUI>();
    championTab->getComponent<engine::Button>()->onClick.addListener(
        [champion] { champion->onClick(); });
    marks->championBookMark = engine::Ref<BookMarkButtonUI>(champion);
    GameObject* cosmeticTab = tab("Cosmetics", text("collection_tab_cosmetics"));
    auto* cosmetic = cosmeticTab->addComponent<BookMarkButtonCosmeticUI>();
    cosmeticTab->getComponent<engine::Button>()->onClick.addListener(
        [cosmetic] { cosmetic->onClick(); });
    marks->cosmeticBookMark = engine::Ref<BookMarkButtonUI>(cosmetic);

    // Put directly under the root instead of inside a section: the controller switches this object
    // on and off with the popups, and the drag layer's setup finds it by the name "Navigation".
    GameObject* navigation = UiFactory::object("Navigation", &root);
    auto* keys = navigation->addComponent<NavigationBook>();
    keys->cardBookUI = heldBook;
}

// Builds the whole screen under one root. The bars come first because the books refer to them, the
// edit modes follow once the card book exists, and the layers come last so that they lie on top.
void buildCollectionView(GameObject& root, const CollectionLayout& l) {
    root.ensureRectTransform();
    UiFactory::stretch(root);
    auto* menu = root.addComponent<MenuController>();
    menu->showHeader = true;
    menu->showHeaderBackButton = true;
    auto* backdrop = UiFactory::image("Background", &root, kScreen);
    UiFactory::stretch(backdrop->gameObject());
    auto* controller = root.addComponent<CollectionController>();

    GameObject* barsObject = UiFactory::object("Bars", &root);
    auto& barsRect = *barsObject->rectTransform();
    barsRect.setAnchorMin({0.f, 0.f});
    barsRect.setAnchorMax({0.f, 1.f});
    // Full height less 130, with the centre moved down by 55, leaves 120 free at the top, which is
    // 10 below the header, and 10 at the bottom.
    barsRect.setSizeDelta({l.barWidth, -kHeaderHeight - 20.f});
    barsRect.setAnchoredPosition({l.barWidth / 2 + 20.f, -kHeaderHeight / 2});
    auto* bars = barsObject->addComponent<EditBarsUI>();
    controller->editBars = engine::Ref<EditBarsUI>(bars);
    EditDecksUI* deckList = buildDeckList(*barsObject, l);
    bars->listBars.emplace_back(deckList);
    // Has to be set before buildBooks(), which passes this bar to the champion section.
    bars->_defaultBar = engine::Ref<EditBarUI>(deckList);
    // All three bars fill the same area and start hidden, so that they do not lie over each other
    // before one is opened.
    deckList->gameObject().setActive(false);
    EditDeckUI* editor = buildDeckEditor(*barsObject, l);
    bars->listBars.emplace_back(editor);
    editor->gameObject().setActive(false);
    EditCraftUI* craft = massBreakBar(*barsObject, l.barWidth);
    bars->listBars.emplace_back(craft);
    craft->gameObject().setActive(false);

    buildBooks(root, l, *controller, *bars);
    // The search includes inactive objects because the card section is still switched off at this
    // point.
    if (auto* book = controller->booksUI->getComponentInChildren<CardsBookUI>(true)) {
        editor->_cardBooksEditDeckUI =
            engine::Ref<CardBookEditDeckUI>(book->gameObject().addComponent<CardBookEditDeckUI>());
        // Both edit modes are added to the card book's own object, and each side bar gets a
        // reference to the one it works with.
        auto* craftMode = book->gameObject().addComponent<CardBookEditCraftUI>();
        craftMode->_cardBookUI = engine::Ref<CardsBookUI>(book);
        craft->_cardsBookCraftUI = engine::Ref<CardBookEditCraftUI>(craftMode);
    }
    // Made after the bars and books, so what is put here is drawn over them; the drag layer
    // follows and lies above this one too.
    GameObject* top = UiFactory::object("TopLayer", &root);
    UiFactory::stretch(*top);
    editor->_topLayer = engine::Ref<GameObject>(top);
    GameObject* drag = UiFactory::object("DragLayer", &root);
    UiFactory::stretch(*drag);
    controller->dragLayer = drag;
    auto* dragLayer = drag->addComponent<DragLayerCollectionUI>();
    // buildBooks() has created this object by now; if it were missing, the drag layer would merely
    // keep an empty reference.
    if (GameObject* navigation = root.find("Navigation"))
        dragLayer->_navigationBook =
            engine::Ref<NavigationBook>(navigation->getComponent<NavigationBook>());
}

// Adds the material's name to an object's line in the tree dump. Objects without a graphic, or
// whose graphic has no material, leave the line as it was.
void dumpMaterial(const engine::GameObject& object, std::string& line) {
    if (const auto* graphic = object.getComponent<engine::Graphic>())
        if (const auto& material = graphic->material())
            line += " material=" + material->name();
}

}  // namespace

// Needs a current engine, since the templates are registered on it. Only the builders are stored
// here; each runs when its template is instantiated, and that is when layouts and texts are
// applied.
void registerCollectionTemplates() {
    engine::Engine& engine = engine::Engine::current();
    engine.registerTemplate("Collections View", [](GameObject& root) {
        buildCollectionView(root, kCollectionDesktop);
    });
    engine.registerTemplate("Collections View Mobile",
                            [](GameObject& root) { buildCollectionView(root, kCollectionMobile); });
    engine.registerTemplate("CollectionDeckRow", buildDeckRow);
    engine.registerTemplate("CollectionDeckCardRow", buildDeckCardRow);
    engine.registerTemplate("CardCraftGlow", [](GameObject& g) { buildGlow(g, 8.f); });
    // The small variant has the thicker frame, 12 instead of 8, around the same card size: 224 by
    // 304 in all.
    engine.registerTemplate("CardCraftGlowSmall", [](GameObject& g) { buildGlow(g, 12.f); });
    engine.registerTemplate("CardNewMark", buildNewMark);
    engine::TreeDump::addField("material", dumpMaterial);
    // The remaining templates belong to other parts of the collection and are registered along
    // with these, so one call sets up all of them.
    registerSelectDeckTemplates();
    registerCardCraftZoomTemplates();
    registerDeckEditorTemplates();
    registerFilterTemplates();
}

// A list kept by hand, covering the templates built here and those of the four functions called
// above. It is not derived from the registrations, so a new or renamed template has to be entered
// here as well.
std::vector<std::string> collectionTemplateNames() {
    return {
        "Collections View", "Collections View Mobile", "CollectionDeckRow", "CollectionDeckCardRow",
        "CardCraftGlow",    "CardCraftGlowSmall",      "CardNewMark",
        "Select Deck View", "SelectDeckItem",          "CardCraftZoom Popup",
        "CollectionDeckInfo", "CollectionDeckCardZoom", "ChampionDeck Popup", "ChampionDeck Popup 4-3", "ChampionDeckCard",
        "Filter Popup"};
}

}  // namespace qm
