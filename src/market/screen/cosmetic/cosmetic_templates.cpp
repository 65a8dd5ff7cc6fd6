/*
 * Builds the object trees of the cosmetic screens in code: the market's page with its sub-pages,
 * the collection's books, their items and the two zoom popups. Most builders are rows of
 * kBuilders, which registerCosmeticTemplates() registers by name; books and sub-pages carry such
 * names to say what their items are made from. The market page is built directly by
 * buildMarketCosmeticPage(), and the books reach the collection through
 * buildCollectionCosmeticSection(). kTypes drives both screens, so buttons, books and sub-pages
 * are made from the same rows.
 */
#include "market/screen/cosmetic/cosmetic_templates.h"

#include "collection/view/book_marks_ui.h"
#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "market/buying/buy_button_champion.h"
#include "market/buying/close_screen.h"
#include "market/buying/purchase_popup_templates.h"
#include "market/champions/champion_icon_ui.h"
#include "market/screen/cosmetic/cosmetic_book_ui.h"
#include "market/screen/cosmetic/cosmetic_buttons.h"
#include "market/screen/cosmetic/cosmetic_item_on_book_ui.h"
#include "market/screen/cosmetic/cosmetic_image_ui.h"
#include "market/screen/cosmetic/cosmetic_zoom_controller.h"
#include "market/screen/cosmetic/market_cosmetic_page_ui.h"
#include "market/screen/cosmetic/market_panel_cosmetic_ui.h"
#include "shell/popup_templates.h"
#include "ui/scroll/paging_scroll_view.h"

namespace qm {

namespace {

using engine::Color;
using engine::GameObject;
using engine::UiFactory;
using engine::Vector2;

// Colours are given as 0 to 255 channels divided into the 0 to 1 range, so 58 becomes about 0.227.
const Color kTile{58 / 255.f, 56 / 255.f, 74 / 255.f, 1.f};
const Color kTabColour{80 / 255.f, 70 / 255.f, 110 / 255.f, 1.f};
const Color kClose{200 / 255.f, 60 / 255.f, 60 / 255.f, 1.f};
const Color kFavourite{60 / 255.f, 140 / 255.f, 90 / 255.f, 1.f};
// With alpha 0 an image component stays on its object but draws nothing visible; the sub-pages use
// it to clear the backgrounds of their scroll views.
const Color kClear{1.f, 1.f, 1.f, 0.f};

constexpr Vector2 kTypeButtonSize{200.f, 60.f};
constexpr Vector2 kZoomSize{1000.f, 720.f};
constexpr Vector2 kZoomImage{300.f, 420.f};
constexpr Vector2 kBannerSize{520.f, 200.f};
constexpr Vector2 kBookCell{200.f, 220.f};
constexpr Vector2 kBookSize{900.f, 560.f};
const Color kBookColour{44 / 255.f, 40 / 255.f, 52 / 255.f, 1.f};

// One cosmetic type as both screens need it: the name and caption of its button, the object name
// of its page (the market's sub-page and the collection's book alike), and the template its market
// tiles are made from.
struct TypeEntry {
    CosmeticManager::Type type;
    const char* button;
    const char* caption;
    const char* page;
    const char* tile;
};
// The row order is the order of the buttons from left to right and of cosmeticPanels. It also
// decides which type the market header selects at its start, as that takes the first button whose
// type has something for sale.
constexpr TypeEntry kTypes[] = {
    {CosmeticManager::Type::CardBack, "CardBack", "Card backs", "CardBacks", "MarketCardBackItem"},
    {CosmeticManager::Type::Skin, "Skin", "Skins", "Skins", "MarketSkinItem"},
    {CosmeticManager::Type::Badge, "Badge", "Badges", "Badges", "MarketBadgeItem"},
};

engine::Text* label(const char* name, GameObject* parent, int size, Vector2 box, Vector2 at) {
    return popup_parts::label(name, parent, "", size, box, at);
}

CosmeticImageUI* cosmeticImage(const char* name, GameObject* parent, Vector2 size, Vector2 at,
                               CosmeticManager::SizeImage imageSize) {
    // The image and the CosmeticImageUI must sit on the same object, because
    // CosmeticImageUI::image() looks for the image there.
    engine::Image* image = UiFactory::image(name, parent, Color::white(), size);
    UiFactory::place(image->gameObject(), at, size);
    auto* view = image->gameObject().addComponent<CosmeticImageUI>();
    view->_size = imageSize;
    return view;
}

// Keeps an object at a side (anchor x 0 or 1) of its parent, `offset` in from it.
void pinToEdge(GameObject& object, float anchorX, float offset) {
    engine::RectTransform& rect = object.ensureRectTransform();
    // Equal minimum and maximum anchors tie the object to a single point, so it moves with the
    // parent's edge but keeps its own size when the parent is resized.
    rect.setAnchorMin({anchorX, 0.5f});
    rect.setAnchorMax({anchorX, 0.5f});
    rect.setAnchoredPosition({offset, 0.f});
}

// Keeps an object at the bottom of its parent, `up` above it, at anchor x `anchorX` moved by `x`.
void pinToBottom(GameObject& object, float up, float anchorX = 0.5f, float x = 0.f) {
    engine::RectTransform& rect = object.ensureRectTransform();
    rect.setAnchorMin({anchorX, 0.f});
    rect.setAnchorMax({anchorX, 0.f});
    rect.setAnchoredPosition({x, up});
}

// One type button per type under `types`, owned by `owner`; `made` runs for each with its entry.
template <class F>
void buildTypeButtons(GameObject* types, CosmeticButtons* owner, F made) {
    // Starts one step left of the centre, so the three buttons stand at x -210, 0 and 210. Each is
    // 200 wide, which leaves gaps of 10. A fourth row in kTypes would need another start to stay
    // centred.
    float x = -kTypeButtonSize.x - 10.f;
    for (const TypeEntry& entry : kTypes) {
        engine::Button* b = popup_parts::button(entry.button, types, entry.caption, kTabColour,
                                                {x, 0.f}, kTypeButtonSize, 24);
        x += kTypeButtonSize.x + 10.f;
        auto* typeButton = b->gameObject().addComponent<ComsmeticTypeButton>();
        typeButton->_type = entry.type;
        // The button reports its clicks to this owner, and the owner's override of onClick decides
        // whether a book or a market sub-page changes.
        typeButton->_cosmetics = owner;
        typeButton->_image = b->gameObject().getComponent<engine::Image>();
        typeButton->_selectedSp = engine::Sprite::create("cosmetic_type_selected", 16, 16);
        typeButton->_unselectedSp = engine::Sprite::create("cosmetic_type_unselected", 16, 16);
        // The listener holds a Ref and tests it at each click instead of keeping a bare pointer;
        // the other listeners here follow the same pattern.
        b->onClick.addListener([ref = engine::Ref<ComsmeticTypeButton>(typeButton)] {
            if (ComsmeticTypeButton* t = ref.get())
                t->onClick();
        });
        // Added before `made` runs, so the owner already knows the button when the entry's page is
        // built.
        owner->_cosmeticButtons.emplace_back(typeButton);
        made(entry);
    }
}

template <class Tile>
void buildTile(GameObject& g) {
    g.ensureRectTransform();
    UiFactory::place(g, {0.f, 0.f}, kCosmeticTileSize);
    auto* item = g.addComponent<Tile>();
    GameObject* content = &UiFactory::image("Content", &g, kTile, kCosmeticTileSize)->gameObject();
    UiFactory::stretch(*content);
    item->content = content;
    // Measured from the tile's centre, the icon covers y -15 to 125, the name -55 to -21 and the
    // buy button -132 to -68, so the three do not overlap. Changing one height means checking its
    // neighbours.
    CosmeticImageUI* icon = cosmeticImage("Icon", content, {140.f, 140.f}, {0.f, 55.f},
                                          CosmeticManager::SizeImage::small);
    // Both fields lead to one object: iconCosmetic picks the sprite for a cosmetic, icon is the
    // plain image it is drawn on.
    item->iconCosmetic = icon;
    item->icon = icon->image();
    item->nameText = label("Name", content, 22, {250.f, 34.f}, {0.f, -38.f});
    // Narrower than the tile, so that neighbouring tiles' buttons stay apart.
    GameObject* buy = UiFactory::object("BuyButton", content, {kCosmeticTileSize.x - 40.f, 64.f});
    item->buyButton = makeBuyButton<BuyButtonCosmetic>(*buy);
    UiFactory::place(*buy, {0.f, -100.f}, {kCosmeticTileSize.x - 40.f, 64.f});
}

// These wrappers give each tile class a plain function that fits a kBuilders row. Badges have no
// class of their own here and use MarketItemCosmeticUI.
void buildCardBackTile(GameObject& g) { buildTile<MarketItemCardBackUI>(g); }
void buildSkinTile(GameObject& g) { buildTile<MarketItemSkinUI>(g); }
void buildBadgeTile(GameObject& g) { buildTile<MarketItemCosmeticUI>(g); }

// A page of the paging view: the grid fills the page, which the view sizes.
void buildPage(GameObject& g) {
    g.ensureRectTransform();
    auto* page = g.addComponent<MarketCosmeticPageUI>();
    auto* grid = g.addComponent<engine::GridLayoutGroup>();
    // The cell has the size buildTile gives the tile itself, so both change together through the
    // one constant.
    grid->cellSize = kCosmeticTileSize;
    grid->spacing = {kCosmeticTileSpacing, kCosmeticTileSpacing};
    grid->childAlignment = engine::TextAnchor::MiddleCenter;
    page->grid = grid;
}

MarketSubPanelCosmeticUI* buildSubPage(GameObject* parent, const TypeEntry& entry, Vector2 area,
                                       std::shared_ptr<const engine::anim::AnimatorController> slides) {
    GameObject* object = UiFactory::object(entry.page, parent, area);
    // The 90 left free at the top is for the row of type buttons, which buildMarketCosmeticPage
    // places in that strip.
    UiFactory::stretch(*object, 0.f, 0.f, 0.f, 90.f);
    object->addComponent<engine::CanvasGroup>();
    auto* sub = object->addComponent<MarketSubPanelCosmeticUI>();
    sub->animator = object->addComponent<engine::anim::Animator>(std::move(slides));
    sub->type = entry.type;
    // Tiles and pages are not built here: the sub-panel gets the names of their templates, which
    // must match rows of kBuilders.
    sub->itemTemplate = entry.tile;
    sub->pageTemplate = "MarketCosmeticPage";
    // The view follows the layout the page lands in: a margin for the arrows at each side.
    engine::ScrollRect* scroll = UiFactory::scrollView("Pages", object, area);
    UiFactory::stretch(scroll->gameObject(), 70.f, 20.f, 70.f, 20.f);
    if (auto* image = scroll->gameObject().getComponent<engine::Image>())
        image->setColor(kClear);
    if (GameObject* viewport = scroll->viewport.get())
        if (auto* image = viewport->getComponent<engine::Image>())
            image->setColor(kClear);
    auto* paging = scroll->gameObject().addComponent<PagingScrollView>();
    paging->scroll = scroll;
    sub->scrollSnap = paging;
    sub->scroll = scroll;
    GameObject* arrows = UiFactory::object("Arrows", object, area);
    UiFactory::stretch(*arrows);
    engine::Ref<PagingScrollView> held(paging);
    engine::Button* left = popup_parts::button("Left", arrows, "<", kTabColour, {0.f, 0.f}, {50.f, 90.f});
    // The arrow's offset of 35 is half of the 70 the scroll view leaves at each side, which
    // centres the arrow in that margin.
    pinToEdge(left->gameObject(), 0.f, 35.f);
    left->onClick.addListener([held] {
        if (PagingScrollView* p = held.get())
            p->previousPage();
    });
    engine::Button* right = popup_parts::button("Right", arrows, ">", kTabColour, {0.f, 0.f}, {50.f, 90.f});
    pinToEdge(right->gameObject(), 1.f, -35.f);
    right->onClick.addListener([held] {
        if (PagingScrollView* p = held.get())
            p->nextPage();
    });
    // Both arrows hang under one parent, so a single setActive on sub->arrow shows or hides the
    // pair. They start hidden, as does the sign below.
    arrows->setActive(false);
    sub->arrow = arrows;
    engine::Text* none = label("NoMore", object, 32, {800.f, 60.f}, {0.f, 0.f});
    none->setText("Nothing more for sale");
    none->gameObject().setActive(false);
    sub->noMoreSign = &none->gameObject();
    // Every sub-page starts hidden. The header's start() only selects a button, so showing a
    // sub-page is up to the market panel.
    object->setActive(false);
    return sub;
}

GameObject* zoomPanel(GameObject& root) {
    popup_parts::screenRoot(root, true);
    return popup_parts::panel(root, kZoomSize);
}

// The parts both zooms share; the image side is the caller's.
template <class Zoom>
Zoom* buildZoom(GameObject& root, GameObject*& panel) {
    // The panel is handed back through the reference so that the caller can add its image side to
    // it afterwards.
    panel = zoomPanel(root);
    // The controller goes on the root and not on the panel, because openZoom looks for it on the
    // popup object itself.
    auto* zoom = root.addComponent<Zoom>();
    zoom->_title = label("Title", panel, 40, {kZoomSize.x - 120.f, 56.f}, {0.f, kZoomSize.y / 2 - 50.f});
    zoom->_body = label("Body", panel, 24, {520.f, 200.f}, {200.f, 120.f});
    engine::Button* favourite = popup_parts::button("Favorite", panel, "Make favourite", kFavourite,
                                                    {200.f, -120.f}, {300.f, 70.f});
    favourite->onClick.addListener([ref = engine::Ref<Zoom>(zoom)] {
        if (Zoom* z = ref.get())
            z->onClickMakeFavorite();
    });
    // The favourite button, the purchase row with its buttons and the unlock text all start
    // hidden, so a freshly built popup offers only its close button.
    favourite->gameObject().setActive(false);
    zoom->_favoriteButton = &favourite->gameObject();
    GameObject* purchases = UiFactory::object("Purchase", panel, {560.f, 80.f});
    UiFactory::place(*purchases, {200.f, -220.f}, {560.f, 80.f});
    for (int i = 0; i < kZoomBuyButtons; ++i) {
        GameObject* buy = UiFactory::object("BuyButton" + std::to_string(i), purchases, {240.f, 70.f});
        // The centres at -145 and 145 with a width of 260 give spans of -275 to -15 and 15 to 275.
        // That leaves 30 between the two buttons and keeps both inside the row, which reaches from
        // -280 to 280.
        UiFactory::place(*buy, {i == 0 ? -145.f : 145.f, 0.f}, {260.f, 70.f});
        zoom->_buyButtons.emplace_back(makeBuyButton<BuyButtonCosmetic>(*buy));
        buy->setActive(false);
    }
    purchases->setActive(false);
    zoom->_purchaseButtons = purchases;
    // Stands at the same spot as the purchase row, so showing both at once would draw one over the
    // other.
    engine::Text* unlock = label("Unlock", panel, 24, {520.f, 80.f}, {200.f, -220.f});
    unlock->gameObject().setActive(false);
    zoom->_unlockText = unlock;
    engine::Button* close = popup_parts::button("Close", panel, "X", kClose,
                                                {kZoomSize.x / 2 - 40.f, kZoomSize.y / 2 - 40.f}, {56.f, 56.f});
    close->onClick.addListener([ref = engine::Ref<Zoom>(zoom)] {
        if (Zoom* z = ref.get())
            closeScreen(z->gameObject(), {});
    });
    return zoom;
}

void buildCardBackZoom(GameObject& root) {
    GameObject* panel = nullptr;
    auto* zoom = buildZoom<CosmeticZoomController>(root, panel);
    // The image spans x -410 to -110, while the text column on the right starts at -60 (centre
    // 200, width 520), so they stay apart.
    zoom->cosmeticImage = cosmeticImage("Image", panel, kZoomImage, {-260.f, -20.f},
                                        CosmeticManager::SizeImage::big);
}

void buildSkinZoom(GameObject& root) {
    GameObject* panel = nullptr;
    auto* zoom = buildZoom<SkinZoomController>(root, panel);
    // Banner and champion each get a container, so either can be switched as a whole. Their areas
    // overlap on the left side of the panel, and with both active one would cover the other.
    GameObject* banner = UiFactory::object("Banner", panel, kBannerSize);
    UiFactory::place(*banner, {-200.f, 60.f}, kBannerSize);
    zoom->_bannerImage = UiFactory::image("Image", banner, Color::white(), kBannerSize);
    zoom->_bannerContainer = banner;
    GameObject* champion = UiFactory::object("Champion", panel, kZoomImage);
    UiFactory::place(*champion, {-260.f, -20.f}, kZoomImage);
    zoom->_championContainer = champion;
    engine::Image* portrait = UiFactory::image("Portrait", champion, Color::white(), kZoomImage);
    // The icon component sits on the container and draws on the portrait below it, so its image
    // has to be set by hand.
    auto* icon = champion->addComponent<ChampionIconUI>();
    icon->_image = portrait;
    icon->_type = ChampionIconUI::type::CollectionChamp;
    zoom->_championIcon = icon;
}

template <class Item>
void buildBookItem(GameObject& g) {
    g.ensureRectTransform();
    UiFactory::place(g, {0.f, 0.f}, kBookCell);
    // CosmeticItemOnBookUI::init finds this group and sets its alpha for the whole item; without
    // it an unowned cosmetic would look like an owned one.
    g.addComponent<engine::CanvasGroup>();
    // Covers the whole 200 by 220 cell, including the parts around the 150 by 150 picture.
    engine::Image* hit = g.addComponent<engine::Image>();
    hit->setColor(kTile);
    auto* item = g.addComponent<Item>();
    item->_itemImage = cosmeticImage("Image", &g, {150.f, 150.f}, {0.f, 30.f},
                                     CosmeticManager::SizeImage::small);
    item->_nameText = label("Name", &g, 20, {kBookCell.x - 10.f, 30.f}, {0.f, -80.f});
    engine::Image* mark = UiFactory::image("Favorite", &g, kFavourite, {36.f, 36.f});
    // The centre lies at (76, 86) from the middle of the cell. With a size of 36 the mark ends at
    // 94 and 104, which is 6 inside the right and top edges at 100 and 110.
    UiFactory::place(mark->gameObject(), {kBookCell.x / 2 - 24.f, kBookCell.y / 2 - 24.f}, {36.f, 36.f});
    mark->gameObject().setActive(false);
    item->_favorite = &mark->gameObject();
    item->_cosmeticDrag = g.addComponent<CosmeticDrag>();
}

void buildCosmeticBookItem(GameObject& g) { buildBookItem<CosmeticItemOnBookUI>(g); }
void buildSkinBookItem(GameObject& g) { buildBookItem<SkinItemOnBookUI>(g); }

void buildCosmeticDragging(GameObject& g) {
    g.ensureRectTransform();
    UiFactory::place(g, {0.f, 0.f}, {150.f, 150.f});
    auto* dragging = g.addComponent<CosmeticDragging>();
    dragging->_cosmeticImage = cosmeticImage("Image", &g, {150.f, 150.f}, {0.f, 0.f},
                                             CosmeticManager::SizeImage::small);
    // The view stays under the pointer, so it must not take pointer hits itself; otherwise onDrag
    // would be given the view as the object under the pointer instead of the surface beneath it.
    dragging->_cosmeticImage->image()->raycastTarget = false;
}

template <class Book>
Book* buildBook(GameObject* parent, const char* name, CosmeticManager::Type type, const char* item) {
    engine::Image* area = UiFactory::image(name, parent, kBookColour, kBookSize);
    // The 80 free at the top hold the type buttons, whose centre is 40 below the top edge: at a
    // height of 60 they take up 10 to 70.
    UiFactory::stretch(area->gameObject(), 0.f, 0.f, 0.f, 80.f);
    auto* book = area->gameObject().addComponent<Book>();
    book->_typeItem = type;
    book->itemTemplate = item;
    book->background = &area->gameObject();
    GameObject* page = UiFactory::object("Page", &area->gameObject());
    // The 60 free at the bottom hold the page number and the two page buttons. Pinned 26 up, the
    // 40 high buttons reach from 6 to 46 and so stay clear of the items.
    UiFactory::stretch(*page, 10.f, 60.f, 10.f, 10.f);
    auto* grid = page->addComponent<engine::GridLayoutGroup>();
    grid->cellSize = kBookCell;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    book->content = page;
    engine::Text* number = label("PageNumber", &area->gameObject(), 24, {400.f, 36.f}, {0.f, 0.f});
    pinToBottom(number->gameObject(), 26.f);
    book->pageNumber = number;
    engine::Button* next = popup_parts::button("Next", &area->gameObject(), ">", kTabColour, {0.f, 0.f}, {60.f, 40.f});
    pinToBottom(next->gameObject(), 26.f, 1.f, -40.f);
    next->onClick.addListener([ref = engine::Ref<Book>(book)] {
        if (Book* b = ref.get())
            b->next();
    });
    book->_nextButton = &next->gameObject();
    engine::Button* back = popup_parts::button("Back", &area->gameObject(), "<", kTabColour, {0.f, 0.f}, {60.f, 40.f});
    pinToBottom(back->gameObject(), 26.f, 0.f, 40.f);
    back->onClick.addListener([ref = engine::Ref<Book>(book)] {
        if (Book* b = ref.get())
            b->back();
    });
    book->_backButton = &back->gameObject();
    // Books start hidden; CosmeticButtons::activateBook shows the one for the chosen type.
    area->gameObject().setActive(false);
    return book;
}

// The collection's cosmetics tab: the type buttons over one book per type.
void buildCosmeticBooks(GameObject& g) {
    g.ensureRectTransform();
    UiFactory::stretch(g);
    auto* buttons = g.addComponent<CosmeticButtons>();
    GameObject* types = UiFactory::object("Types", &g, {3.f * kTypeButtonSize.x, kTypeButtonSize.y});
    engine::RectTransform& typesRect = types->ensureRectTransform();
    typesRect.setAnchorMin({0.5f, 1.f});
    typesRect.setAnchorMax({0.5f, 1.f});
    typesRect.setAnchoredPosition({0.f, -40.f});
    // Sized in advance because the books are stored by their type's number and not appended. Each
    // type's number must therefore be below the number of rows in kTypes.
    buttons->_books.resize(std::size(kTypes));
    buildTypeButtons(types, buttons, [&](const TypeEntry& entry) {
        // Skins get their own book class and item template, since their favourite mark and zoom
        // differ from those of the other types.
        CosmeticBookUI* book =
            entry.type == CosmeticManager::Type::Skin
                ? buildBook<SkinBookUI>(&g, entry.page, entry.type, "SkinBookItem")
                : buildBook<CosmeticBookUI>(&g, entry.page, entry.type, "CosmeticBookItem");
        buttons->_books[static_cast<std::size_t>(entry.type)] = &book->gameObject();
    });
}

// The names are the keys by which templates are asked for, in kTypes, buildBook, buildSubPage,
// buildCollectionCosmeticSection and CosmeticDrag::kDraggingTemplate. A name changed here has to
// change there as well.
const TemplateBuilder kBuilders[] = {
    {"CosmeticBooks", buildCosmeticBooks},
    {"CosmeticBookItem", buildCosmeticBookItem},
    {"SkinBookItem", buildSkinBookItem},
    {"CosmeticDragging", buildCosmeticDragging},
    {"MarketCosmeticPage", buildPage},
    {"MarketCardBackItem", buildCardBackTile},
    {"MarketSkinItem", buildSkinTile},
    {"MarketBadgeItem", buildBadgeTile},
    {"CardBackZoom Popup", buildCardBackZoom},
    {"SkinZoom Popup", buildSkinZoom},
};

}  // namespace

GameObject* buildMarketCosmeticPage(GameObject* panels, Vector2 area,
                                    std::shared_ptr<const engine::anim::AnimatorController> slides) {
    GameObject* pageObject = UiFactory::object("MarketCosmetic", panels, area);
    UiFactory::stretch(*pageObject);
    pageObject->addComponent<engine::CanvasGroup>();
    auto* page = pageObject->addComponent<MarketPanelCosmeticUI>();
    // The slides are copied and not moved, because each sub-page built below gives the same
    // controller to an animator of its own.
    page->animator = pageObject->addComponent<engine::anim::Animator>(slides);
    GameObject* types = UiFactory::object("Types", pageObject, {3.f * kTypeButtonSize.x, kTypeButtonSize.y});
    // The row's centre is 45 below the top of the area; at a height of 60 it takes up 15 to 75,
    // inside the 90 the sub-pages leave free.
    UiFactory::place(*types, {0.f, area.y / 2 - 45.f}, {3.f * kTypeButtonSize.x, kTypeButtonSize.y});
    auto* header = types->addComponent<CosmeticsMarketHeaderButtons>();
    // Page and header refer to each other: a click goes from the header to the page's
    // showCosmetics, and the page can reach its buttons.
    header->_market = page;
    page->headerButtons = header;
    buildTypeButtons(types, header, [&](const TypeEntry& entry) {
        page->cosmeticPanels.emplace_back(buildSubPage(pageObject, entry, area, slides));
    });
    return pageObject;
}

void buildCollectionCosmeticSection(GameObject* section) {
    if (!section)
        return;
    GameObject* books = engine::Engine::current().instantiate("CosmeticBooks", section);
    auto* buttons = books ? books->getComponent<CosmeticButtons>() : nullptr;
    auto* content = section->getComponent<BookMarkContentUI>();
    // Without the section's BookMarkContentUI nothing would call activate(), so the books are left
    // as built, all hidden.
    if (!buttons || !content)
        return;
    books->setName("CosmeticBooks");
    // Runs activate(), which opens the book of the type shown last, or of card backs the first
    // time.
    content->actionActive = [ref = engine::Ref<CosmeticButtons>(buttons)] {
        if (CosmeticButtons* b = ref.get())
            b->activate();
    };
}

std::vector<std::string> cosmeticTemplateNames() {
    // Reads the same table as registerCosmeticTemplates(), so a new row in kBuilders is both
    // listed and registered.
    return templateNames(kBuilders);
}

void registerCosmeticTemplates() {
    registerTemplates(kBuilders);
}

}  // namespace qm
