/*
 * Builds the champion screens, popups, grid cells and book entries in code and registers the
 * builders under template names. A builder receives an empty root, adds the view's controller to
 * it, creates the child objects and stores them in the controller's fields; buttons are then bound
 * to the controller's methods. Small helpers make the repeated parts, and the public build
 * functions let other views reuse the cell, the panel, the grid and the ability slots. Parts that
 * depend on data are often left hidden here for their components to show. Popups that contain a
 * book entry instantiate it by name, so the templates must be registered before such a popup is
 * built.
 */
#include "market/champions/champion_templates.h"

#include <memory>
#include <tuple>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "market/buying/elixir_panel_ui.h"
#include "market/buying/purchase_popup_templates.h"
#include "market/champions/champion_abilities_ui.h"
#include "market/champions/champion_book_ui.h"
#include "market/champions/champion_grid.h"
#include "market/champions/champion_icon_ui.h"
#include "market/champions/champion_on_book_fx.h"
#include "market/champions/champion_panel_ui.h"
#include "market/champions/champion_realms_ui.h"
#include "market/champions/champion_selection.h"
#include "market/champions/champion_zoom_popup.h"
#include "market/champions/champion_zoomn_book_ui.h"
#include "market/champions/realms.h"
#include "market/champions/sort_champions_button.h"
#include "shell/asset_manager.h"
#include "shell/menu_controller.h"
#include "shell/menus/button_notification.h"
#include "shell/popup_templates.h"
#include "ui/helpers/material_to_images.h"
#include "ui/tooltip_core.h"

namespace qm {

namespace {

using engine::Color;
using engine::GameObject;
using engine::UiFactory;
using engine::Vector2;

// Layout in reference pixels of the 1920 x 1080 canvas.
constexpr Vector2 kCellSize{160.f, 190.f};
// The entry's size is shared by its builder, by the book's grid cells and by the copies placed in
// popups, so a change here moves all three. The offsets inside the entry are partly fixed numbers
// and have to be checked with it.
constexpr Vector2 kEntrySize{210.f, 300.f};
constexpr Vector2 kTipSize{420.f, 300.f};
constexpr Vector2 kButtonSize{240.f, 64.f};
constexpr float kGridSpacing = 16.f;

const Color kDim{0.f, 0.f, 0.f, 0.6f};
const Color kScreen{0.09f, 0.08f, 0.11f, 1.f};
const Color kPanel{50 / 255.f, 48 / 255.f, 60 / 255.f, 1.f};
const Color kSlot{70 / 255.f, 66 / 255.f, 86 / 255.f, 1.f};
const Color kFrame{80 / 255.f, 70 / 255.f, 110 / 255.f, 1.f};
const Color kPortrait{120 / 255.f, 150 / 255.f, 210 / 255.f, 1.f};
const Color kPrimary{60 / 255.f, 110 / 255.f, 200 / 255.f, 1.f};
const Color kBuy{70 / 255.f, 150 / 255.f, 80 / 255.f, 1.f};
const Color kDanger{0.75f, 0.24f, 0.2f, 1.f};
const Color kGold{1.f, 0.85f, 0.35f, 1.f};
// White with zero alpha: the image stays in place but shows nothing, which lets a button cover a
// cell without hiding it.
const Color kClear{1.f, 1.f, 1.f, 0.f};

// The look the renderer draws in grey. The renderer washes grey over the image: at full strength
// the wash hides the portrait, so it keeps a third of the picture showing.
std::shared_ptr<engine::Material> greyMaterial() {
    // One material is made on the first call and shared by all users, so changing a value on it
    // later would alter the look of every greyed image at once.
    static const auto grey = [] {
        auto m = std::make_shared<engine::Material>("Grey");
        m->setFloat("_Grey", 0.65f);
        return m;
    }();
    return grey;
}

// Takes the text last and optional, unlike the helper it forwards to, since most labels here are
// filled later by their component.
engine::Text* label(const char* name, GameObject* parent, int size, Vector2 box, Vector2 at,
                    const std::string& text = "") {
    return popup_parts::label(name, parent, text, size, box, at);
}

// Champion titles run long ("Oren of the Thorns"): they shrink onto the line instead of losing
// words below it.
engine::Text* nameLabel(GameObject* parent, int size, Vector2 box, Vector2 at) {
    // The size given is the upper limit: with 22, a long name may shrink from 22 down to 10 to fit
    // its box.
    engine::Text* name = label("Name", parent, size, box, at);
    name->setHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    name->setResizeTextForBestFit(true);
    name->setResizeTextRange(10, size);
    return name;
}

template <class F>
engine::Button* button(const char* name, GameObject* parent, const std::string& caption, Color colour,
                       Vector2 at, Vector2 size, F onClick) {
    engine::Button* b = popup_parts::button(name, parent, caption, colour, at, size, 24);
    b->onClick.addListener(std::move(onClick));
    return b;
}

// A call on the component behind `ref`, skipped once it is gone.
template <class T>
auto call(T* target, void (T::*method)()) {
    // The lambda keeps a reference that can be checked, not the bare pointer, because a button may
    // outlive the component it calls. T is deduced from both arguments, so the method must be
    // declared in the component's own class; one inherited from a base would not compile without a
    // cast.
    return [ref = engine::Ref<T>(target), method] {
        if (T* t = ref.get())
            (t->*method)();
    };
}

ChampionIconUI* portrait(const char* name, GameObject* parent, Vector2 size, Vector2 at,
                         ChampionIconUI::type style) {
    engine::Image* image = UiFactory::image(name, parent, kPortrait, size);
    UiFactory::place(image->gameObject(), at, size);
    auto* icon = image->gameObject().addComponent<ChampionIconUI>();
    icon->_image = image;
    icon->_type = style;
    return icon;
}

// Makes three icons in a row centred on `at`, with 8 pixels between them. For a size of 28 the
// step is 36, so the row is 108 wide and the icons sit at -36, 0 and 36. They enter the list from
// left to right, so index 0 is the leftmost.
ChampionRealmsUI* realmIcons(GameObject* parent, Vector2 at, float iconSize) {
    GameObject* row = UiFactory::object("Realms", parent, {3.f * (iconSize + 8.f), iconSize});
    UiFactory::place(*row, at, {3.f * (iconSize + 8.f), iconSize});
    auto* realms = row->addComponent<ChampionRealmsUI>();
    for (int i = 0; i < 3; ++i) {
        engine::Image* icon =
            UiFactory::image("Realm" + std::to_string(i), row, Color::white(), {iconSize, iconSize});
        UiFactory::place(icon->gameObject(), {(static_cast<float>(i) - 1.f) * (iconSize + 8.f), 0.f},
                         {iconSize, iconSize});
        icon->gameObject().addComponent<TooltipCore>();
        realms->_images.emplace_back(icon);
    }
    return realms;
}

// Where the experience bar goes (the progression's bar is made there, fitted to its width).
void ascensionSlot(GameObject* parent, Vector2 size, Vector2 at) {
    GameObject* slot = UiFactory::object("AscensionSlot", parent, size);
    UiFactory::place(*slot, at, size);
}

// Splits the height into three rows, first ability on top. With a height of 420 a row is 140, each
// slot is 132 tall to leave an 8 pixel gap, and the centres lie at 140, 0 and -140.
ChampionAbilitiesUI* abilitySlots(GameObject* parent, Vector2 size, Vector2 at) {
    GameObject* column = UiFactory::object("Abilities", parent, size);
    UiFactory::place(*column, at, size);
    auto* abilities = column->addComponent<ChampionAbilitiesUI>();
    const float rowHeight = size.y / 3.f;
    for (int i = 0; i < 3; ++i) {
        engine::Image* slotImage =
            UiFactory::image("Ability" + std::to_string(i), column, kSlot, {size.x, rowHeight - 8.f});
        GameObject* slot = &slotImage->gameObject();
        UiFactory::place(*slot, {0.f, (1.f - static_cast<float>(i)) * rowHeight}, {size.x, rowHeight - 8.f});
        auto* ui = slot->addComponent<AbilitieUI>();
        ui->_title = label("Title", slot, 22, {size.x - 20.f, 30.f}, {0.f, rowHeight / 2 - 24.f});
        ui->_title->setColor(kGold);
        ui->_description = label("Description", slot, 16, {size.x - 20.f, rowHeight - 50.f}, {0.f, -12.f});
        engine::Image* lock = UiFactory::image("Locked", slot, {0.f, 0.f, 0.f, 0.55f}, {size.x, rowHeight - 8.f});
        label("Text", &lock->gameObject(), 20, {size.x, 30.f}, {size.x / 2 - 60.f, -rowHeight / 2 + 24.f}, "Locked");
        // The lock is a dark sheet over the whole slot and carries its own caption, so switching
        // this one object locks or unlocks the look of the row.
        lock->gameObject().setActive(false);
        ui->disabledFilter = &lock->gameObject();
        slot->addComponent<TooltipCore>();
        ui->_tooltip = slot->addComponent<AbilitieToolTip>();
        // The slot itself starts hidden too. Showing an ability therefore takes turning the slot
        // on; the lock inside it is a separate switch.
        slot->setActive(false);
        abilities->_abilities.emplace_back(ui);
    }
    return abilities;
}

SortChampionsButton* sortButton(const char* name, GameObject* parent, Vector2 at) {
    engine::Button* b = popup_parts::button(name, parent, "Sort", kFrame, at, {120.f, 56.f}, 22);
    b->gameObject().addComponent<TooltipCore>();
    auto* sort = b->gameObject().addComponent<SortChampionsButton>();
    // The sprites are name first, then ascension, and they are set before setState so that the
    // button has them when its starting position is applied.
    sort->_sprites = {engine::Sprite::create("sort_champions_name", 8, 8),
                      engine::Sprite::create("sort_champions_ascension", 8, 8)};
    sort->setState(sort->_pos);
    return sort;
}

// A centred panel over a dim tap area; the view's controller sits on the root.
GameObject* popupBody(GameObject& root, Vector2 size) {
    // The dim image is made before the panel and keeps the name "Dim", by which the zoom popup
    // finds it to attach its closing click. The returned panel is the parent for the content,
    // while controllers go on the root.
    popup_parts::screenRoot(root, false);
    engine::Image* dim = UiFactory::image("Dim", &root, kDim);
    UiFactory::stretch(dim->gameObject());
    return popup_parts::panel(root, size, kPanel);
}

// Gives the cell builder the plain one-argument form the template table needs, with the tip
// switched on.
void buildSelectorCell(GameObject& g) { buildChampionCell(g, true); }

// Fills one book card around its centre. The image on the root is the frame and also what the
// button on the same object uses, so the whole card takes the click.
void buildBookEntry(GameObject& g) {
    g.ensureRectTransform();
    UiFactory::place(g, {0.f, 0.f}, kEntrySize);
    g.addComponent<engine::Image>()->setColor(kFrame);
    g.addComponent<engine::CanvasGroup>();
    auto* entry = g.addComponent<ChampionOnBookUI>();
    entry->_championIcon = portrait("Portrait", &g, {190.f, 170.f}, {0.f, 50.f},
                                    ChampionIconUI::type::CollectionChamp);
    ascensionSlot(&g, {190.f, 48.f}, {0.f, -56.f});
    entry->_nameText = nameLabel(&g, 22, {200.f, 34.f}, {0.f, -100.f});
    entry->_championsRealms = realmIcons(&g, {0.f, -132.f}, 28.f);
    GameObject* badgeObject = UiFactory::object("Badge", &g, {36.f, 36.f});
    // Puts the badge 22 pixels in from the top right corner: 210 / 2 - 22 = 83 across and 300 / 2
    // - 22 = 128 up.
    UiFactory::place(*badgeObject, {kEntrySize.x / 2 - 22.f, kEntrySize.y / 2 - 22.f}, {36.f, 36.f});
    auto* badge = badgeObject->addComponent<NotificationIconUI>();
    engine::Image* dot = UiFactory::image("Icon", badgeObject, kDanger, {30.f, 30.f});
    label("Text", &dot->gameObject(), 22, {30.f, 30.f}, {0.f, 0.f}, "!");
    badge->icon = &dot->gameObject();
    // Both the dot and the object that holds it start hidden, so the mark appears only when the
    // two are active together.
    dot->gameObject().setActive(false);
    badgeObject->setActive(false);
    entry->_notificationIcon = badge;
    auto* fx = g.addComponent<ChampionOnBookFX>();
    fx->_materialCraft = greyMaterial();
    // On a dark plate: the entry under it is greyed.
    engine::Image* notOwned = UiFactory::image("NotOwned", &g, {0.f, 0.f, 0.f, 0.75f}, {200.f, 34.f});
    UiFactory::place(notOwned->gameObject(), {0.f, 120.f}, {200.f, 34.f});
    // The plate lies over the card, so it must not take the pointer, or a click on it would miss
    // the card's button.
    notOwned->raycastTarget = false;
    label("Text", &notOwned->gameObject(), 20, {200.f, 30.f}, {0.f, 0.f}, "Not owned")->setColor(kGold);
    notOwned->gameObject().setActive(false);
    fx->_fx = &notOwned->gameObject();
    // The badge is listed as an exception to the effect, apart from the portrait and the other
    // images of the card.
    fx->_exclude.emplace_back(badgeObject);
    auto* click = g.addComponent<engine::Button>();
    click->onClick.addListener(call(entry, &ChampionOnBookUI::onClickButton));
}

// Builds the full screen selector: the grid on the left, the panel on the right, and the message
// with the continue button below. Four columns of 160 with three gaps of 16 take 688 of the grid's
// 720 pixels, so a fifth would not fit.
void buildSelectChampionView(GameObject& root) {
    root.ensureRectTransform();
    UiFactory::stretch(root);
    auto* menu = root.addComponent<MenuController>();
    menu->showHeader = true;
    menu->showHeaderBackButton = true;
    engine::Image* backdrop = UiFactory::image("Background", &root, kScreen);
    UiFactory::stretch(backdrop->gameObject());
    auto* c = root.addComponent<SelectChampionController>();
    label("Title", &root, 40, {900.f, 60.f}, {0.f, 400.f}, "Choose your champion");
    c->championGrid = buildChampionGrid(&root, {720.f, 700.f}, {-420.f, -40.f}, 4,
                                   kChampionSelectorCellTemplate);
    auto* panel = buildChampionPanel(&root, "ChampionPanel", {760.f, 700.f}, {400.f, -40.f});
    // The panel has no champion yet, so it stays hidden until the controller selects one. The
    // message and the continue button are left active; their state is the controller's to set.
    panel->gameObject().setActive(false);
    c->_championPanel = panel;
    c->_sortButton = sortButton("Sort", &root, {-720.f, 360.f});
    engine::Text* message = label("NotComplete", &root, 24, {700.f, 40.f}, {400.f, -440.f},
                                  "Choose a champion to go on");
    message->setColor(kGold);
    c->_messageNotCompleteDeck = &message->gameObject();
    engine::Button* next = button("Continue", &root, "Continue", kBuy, {760.f, -440.f}, kButtonSize,
                                  call(c, &SelectChampionController::onClickSelect));
    c->_buttonContinue = &next->gameObject();
}

// The same selector cells as in the full screen view, but five to a row: 5 * 160 + 4 * 16 = 864 of
// the 920 pixels available. There is no detail panel and no confirm button, because a click on a
// cell is already the choice.
void buildSelectChampionEditDeckPopup(GameObject& root) {
    constexpr Vector2 size{1000.f, 860.f};
    GameObject* body = popupBody(root, size);
    auto* c = root.addComponent<SelectChampionEditDeckController>();
    label("Title", body, 36, {size.x - 80.f, 50.f}, {0.f, size.y / 2 - 50.f}, "Champion of the new deck");
    c->championGrid = buildChampionGrid(body, {size.x - 80.f, size.y - 220.f}, {0.f, -10.f}, 5,
                                   kChampionSelectorCellTemplate);
    button("Cancel", body, "Cancel", kDanger, {0.f, -size.y / 2 + 55.f}, kButtonSize,
           call(c, &SelectChampionEditDeckController::onClickCancel));
}

// Both buttons go to the controller, which decides what leaving means; nothing is closed from
// here. They stand 140 either side of the centre and are 240 wide, which leaves 40 pixels between
// them.
void buildSuggestChampionPopup(GameObject& root) {
    constexpr Vector2 size{760.f, 460.f};
    GameObject* body = popupBody(root, size);
    auto* c = root.addComponent<SuggestChampionController>();
    label("Title", body, 38, {size.x - 80.f, 60.f}, {0.f, size.y / 2 - 60.f}, "Defeat");
    label("Message", body, 26, {size.x - 100.f, 140.f}, {0.f, 30.f},
          "Another champion may turn the battle. Switch champion?");
    button("Switch", body, "Switch", kPrimary, {-140.f, -size.y / 2 + 70.f}, kButtonSize,
           call(c, &SuggestChampionController::onClickSwitch));
    button("NoThanks", body, "No thanks", kFrame, {140.f, -size.y / 2 + 70.f}, kButtonSize,
           call(c, &SuggestChampionController::onClickNoThanks));
}

ChampionDescriptionUI* descriptionWidget(const char* name, GameObject* parent, Vector2 size, Vector2 at) {
    GameObject* object = UiFactory::object(name, parent, size);
    UiFactory::place(*object, at, size);
    auto* d = object->addComponent<ChampionDescriptionUI>();
    d->_title = label("Title", object, 24, {size.x, 40.f}, {0.f, size.y / 2 - 20.f});
    d->_title->setColor(kGold);
    d->_description = label("Description", object, 20, {size.x, size.y - 50.f}, {0.f, -25.f});
    // Hidden on creation, because the zoom popup places two of these in the same column and
    // showing both would draw one text over the other.
    object->setActive(false);
    return d;
}

// A book entry named "Champion" at `at`; none when its template is missing.
ChampionOnBookUI* bookEntry(GameObject* parent, Vector2 at) {
    // The entry is made from its registered template, so it has the same parts and click handling
    // as in the book. A caller stores the result as it comes, null included, and the popup is
    // still built.
    GameObject* made = engine::Engine::current().instantiate(kChampionBookEntryTemplate, parent);
    if (!made)
        return nullptr;
    made->setName("Champion");
    UiFactory::place(*made, at, kEntrySize);
    return made->getComponent<ChampionOnBookUI>();
}

void buildChampionZoomPopup(GameObject& root) {
    constexpr Vector2 size{1000.f, 640.f};
    GameObject* body = popupBody(root, size);
    auto* c = root.addComponent<ChampionOnBookZoomController>();
    // A click anywhere closes it: the dim area and the panel both take it.
    for (GameObject* area : {root.find("Dim"), body})
        area->addComponent<engine::Button>()->onClick.addListener(call(c, &ChampionOnBookZoomController::close));
    c->_championOnBook = bookEntry(body, {-size.x / 2 + 150.f, 40.f});
    c->_abilities = abilitySlots(body, {380.f, 420.f}, {20.f, 40.f});
    c->_description = descriptionWidget("Description", body, {260.f, 420.f}, {size.x / 2 - 150.f, 40.f});
    // The buying text is 60 pixels shorter, but its centre is 30 higher, so both columns start at
    // 250 above the centre. The space gained below is for the button.
    c->_descriptionBuy = descriptionWidget("DescriptionBuy", body, {260.f, 360.f}, {size.x / 2 - 150.f, 70.f});
    // The button is a child of the buying text, so it appears and disappears with it. Its centre
    // is 220 below the text's own: 70 - 220 = -150 in the panel, which puts its top at -120, just
    // under the text's end at -110.
    button("Buy", &c->_descriptionBuy->gameObject(), "Get it", kBuy, {0.f, -220.f}, {220.f, 60.f},
           call(c, &ChampionOnBookZoomController::onClickBuy));
}

void buildRealmsInfoPopup(GameObject& root) {
    constexpr Vector2 size{900.f, 560.f};
    GameObject* body = popupBody(root, size);
    auto* c = root.addComponent<RealmsInfoController>();
    label("Title", body, 38, {size.x - 80.f, 60.f}, {0.f, size.y / 2 - 50.f}, "Realms");
    label("Message", body, 24, {500.f, 260.f}, {150.f, 20.f},
          "Every champion belongs to realms; a deck holds the cards of its champion's realms and "
          "the neutral ones.");
    // The entry stands to the left of the message: its centre is at -450 + 170 = -280, so it ends
    // at -175, and the message begins at 150 - 250 = -100.
    c->_championFrame = bookEntry(body, {-size.x / 2 + 170.f, 20.f});
    button("Close", body, "OK", kPrimary, {0.f, -size.y / 2 + 55.f}, kButtonSize,
           call(c, &RealmsInfoController::onClickClose));
}

// One zoom page: the panel, the ascension table's button, the elixir button and its panel.
ChampionZoomnBookUI* zoomPage(GameObject* parent, const char* name, Vector2 size, float panelShare) {
    GameObject* object = UiFactory::object(name, parent, size);
    UiFactory::stretch(*object);
    auto* page = object->addComponent<ChampionZoomnBookUI>();
    // The share sets the panel's width, and the rest of the page is measured from it. With 1240
    // and 0.62 the panel is 768.8 wide and runs from -610 to 158.8.
    const Vector2 panelSize{size.x * panelShare, size.y - 40.f};
    page->_championPanelUI = buildChampionPanel(object, "ChampionPanel", panelSize,
                                                {-size.x / 2 + panelSize.x / 2 + 10.f, 0.f});
    // The centre of the column to the right of the panel. In the same example it is 620 - 235.6 +
    // 10 = 394.4; the elixir panel, 431.2 wide, then spans 178.8 to 610, which leaves 20 pixels
    // beside the champion panel and 10 at the page's edge.
    const float side = size.x / 2 - (size.x - panelSize.x) / 2 + 10.f;
    button("Rewards", object, "Ascension", kFrame, {side, size.y / 2 - 70.f}, {220.f, 60.f},
           call(page, &ChampionZoomnBookUI::onClickShowRewards));
    engine::Button* elixir = button("Elixir", object, "Elixirs", kPrimary, {side, size.y / 2 - 145.f},
                                    {220.f, 60.f}, call(page, &ChampionZoomnBookUI::onClickElixirButton));
    // The grey look is prepared on the button's own image, so the button can be shown as
    // unavailable without replacing it.
    auto* look = elixir->gameObject().addComponent<SetImageMaterial>();
    look->_image = elixir->gameObject().getComponent<engine::Image>();
    look->_material = greyMaterial();
    page->_buttonElixirPanel = &elixir->gameObject();
    const Vector2 elixirSize{size.x - panelSize.x - 40.f, size.y - 240.f};
    engine::Image* elixirs = UiFactory::image("ElixirPanel", object, kSlot, elixirSize);
    UiFactory::place(elixirs->gameObject(), {side, -90.f}, elixirSize);
    auto* panel = elixirs->gameObject().addComponent<ElixirPanelUI>();
    ascensionSlot(&elixirs->gameObject(), {elixirSize.x - 40.f, 60.f}, {0.f, elixirSize.y / 2 - 45.f});
    GameObject* list = UiFactory::object("Content", &elixirs->gameObject(), elixirSize);
    // The large inset keeps the rows clear of the experience bar's slot, whose lower edge is 45 +
    // 30 = 75 pixels below the panel's top.
    UiFactory::stretch(*list, 10.f, 10.f, 10.f, 90.f);
    auto* rows = list->addComponent<engine::VerticalLayoutGroup>();
    rows->spacing = 8.f;
    panel->_content = list;
    // The elixir row's template is not in this file's table, so it has to be registered separately
    // before the list can make rows.
    panel->entryTemplate = kElixirItemTemplate;
    // The elixir panel and the page start hidden separately: opening a page must not open its
    // elixirs as well.
    elixirs->gameObject().setActive(false);
    page->_elixirPanel = panel;
    object->setActive(false);
    return page;
}

// Builds the book with its page of entries, the page controls, two zoom pages and two sort
// buttons, and hands them all to ChampionBookUI. The entries themselves are not made here: the
// book gets the template name and the object to fill.
void buildCollectionChampionBook(GameObject& root) {
    root.ensureRectTransform();
    UiFactory::stretch(root);
    auto* book = root.addComponent<ChampionBookUI>();
    book->entryTemplate = kChampionBookEntryTemplate;
    // The book's area: its width sets the columns.
    engine::Image* area = UiFactory::image("Book", &root, {0.13f, 0.12f, 0.16f, 1.f});
    UiFactory::stretch(area->gameObject(), 0.f, 0.f, 0.f, 0.f);
    book->background = &area->gameObject();
    GameObject* pageObject = UiFactory::object("Page", &area->gameObject());
    // Below the sort button at the book's top left.
    UiFactory::stretch(*pageObject, 20.f, 70.f, 20.f, 80.f);
    auto* grid = pageObject->addComponent<engine::GridLayoutGroup>();
    grid->cellSize = kEntrySize;
    grid->spacing = {14.f, 24.f};
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    // The columns are fixed in kind, but their number is not set here, because it follows from the
    // width of the area stored as the background.
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    book->content = pageObject;
    engine::Text* number = UiFactory::text("PageNumber", &area->gameObject(), "", 24, {300.f, 36.f});
    number->setAlignment(engine::TextAnchor::MiddleCenter);
    number->setColor(Color::white());
    auto& numberRect = *number->gameObject().rectTransform();
    // Anchored to the middle of the bottom edge, so the number stays there when the area's size
    // changes.
    numberRect.setAnchorMin({0.5f, 0.f});
    numberRect.setAnchorMax({0.5f, 0.f});
    numberRect.setAnchoredPosition({0.f, 30.f});
    book->pageNumber = number;
    // The two buttons mirror each other: Next is anchored to the bottom right corner and moved 50
    // pixels left, Back to the bottom left and moved 50 right. The same flag chooses the caption,
    // the method and the field, so these cannot get mixed up.
    for (const bool next : {true, false}) {
        engine::Button* b = popup_parts::button(next ? "Next" : "Back", &area->gameObject(),
                                                next ? ">" : "<", kPrimary, {0.f, 0.f}, {60.f, 44.f}, 26);
        auto& rect = *b->gameObject().rectTransform();
        rect.setAnchorMin({next ? 1.f : 0.f, 0.f});
        rect.setAnchorMax({next ? 1.f : 0.f, 0.f});
        rect.setAnchoredPosition({next ? -50.f : 50.f, 30.f});
        b->onClick.addListener(call(book, next ? &ChampionBookUI::next : &ChampionBookUI::back));
        (next ? book->_nextButton : book->_backButton) = &b->gameObject();
    }
    // The wide page gives the panel more of the book's width, as a wide screen leaves more room.
    constexpr Vector2 kZoomSize{1240.f, 800.f};
    // Both pages have the same outer size and differ in the panel's share. At 0.66 the panel is
    // 818.4 wide and the elixir column shrinks to 381.6, against 768.8 and 431.2 at 0.62.
    book->_championBookNormal = zoomPage(&area->gameObject(), "ZoomNormal", kZoomSize, 0.62f);
    book->_championBookWidth = zoomPage(&area->gameObject(), "ZoomWide", kZoomSize, 0.66f);
    // The buttons are 120 wide and their centres lie 10 pixels apart, so they cover nearly the
    // same spot at the top left. The book receives both and needs to show one at a time.
    for (const bool wide : {false, true}) {
        SortChampionsButton* sort = sortButton(wide ? "SortWide" : "SortNormal", &area->gameObject(), {0.f, 0.f});
        auto& rect = *sort->gameObject().rectTransform();
        rect.setAnchorMin({0.f, 1.f});
        rect.setAnchorMax({0.f, 1.f});
        rect.setAnchoredPosition({wide ? 90.f : 80.f, -36.f});
        (wide ? book->_sortButtonWidth : book->_sortButtonNormal) = sort;
    }
}

// The names are the keys by which templates are instantiated, so a change to one must be matched
// wherever that view is opened. The entry's row is also needed by this file itself, for the popups
// that call bookEntry.
const TemplateBuilder kBuilders[] = {
    {kChampionSelectorCellTemplate, buildSelectorCell},
    {kChampionBookEntryTemplate, buildBookEntry},
    {kCollectionChampionBookTemplate, buildCollectionChampionBook},
    {"Select Champion View", buildSelectChampionView},
    {"SelectChampionEditDeck Popup", buildSelectChampionEditDeckPopup},
    {"SuggestChampion Popup", buildSuggestChampionPopup},
    {"Champion Zoom Popup", buildChampionZoomPopup},
    {"RealmsInfo Popup", buildRealmsInfoPopup},
};

}  // namespace

// Stacks the cell's layers: the frame, the portrait, a transparent button across the whole cell,
// the name and the hidden tip. Without the tip's texts the cell still gets the bare tip plate, so
// cardZoomDetails is set in both cases.
void buildChampionCell(GameObject& g, bool withTip) {
    g.ensureRectTransform();
    UiFactory::place(g, {0.f, 0.f}, kCellSize);
    auto* cell = g.addComponent<ChampionGridItemRefs>();
    cell->frame = UiFactory::image("Frame", &g, kFrame, kCellSize);
    cell->avatar = UiFactory::image("Avatar", &g, kPortrait, {140.f, 140.f});
    UiFactory::place(cell->avatar->gameObject(), {0.f, 15.f}, {140.f, 140.f});
    cell->button = UiFactory::button("Button", &g, "");
    UiFactory::stretch(cell->button->gameObject());
    if (auto* image = cell->button->gameObject().getComponent<engine::Image>())
        image->setColor(kClear);
    cell->textName = nameLabel(&g, 20, {160.f, 30.f}, {0.f, -75.f});
    cell->defaultFrame = engine::Sprite::create("champion_frame", 16, 16);
    cell->selectedFrame = engine::Sprite::create("champion_frame_selected", 16, 16);
    // The cell starts with the unselected frame; the other sprite is kept beside it so that a
    // selection just swaps the two.
    cell->frame->setSprite(cell->defaultFrame);
    cell->greyMaterial = greyMaterial();
    engine::Image* tipImage = UiFactory::image("Tip", &g, {0.12f, 0.11f, 0.15f, 0.97f}, kTipSize);
    // The tip is 420 by 300 over a cell of 160 by 190, so it reaches across the neighbours. It
    // must not take the pointer, or it would block them while shown.
    tipImage->raycastTarget = false;
    GameObject* tip = &tipImage->gameObject();
    cell->cardZoomDetails = tip;
    tip->setActive(false);
    if (!withTip)
        return;
    auto* zoom = tip->addComponent<ChampionGridItemZoom>();
    zoom->_name = label("Name", tip, 28, {kTipSize.x - 30.f, 40.f}, {0.f, 120.f});
    zoom->_name->setColor(kGold);
    zoom->_subName = label("SubName", tip, 18, {kTipSize.x - 30.f, 50.f}, {0.f, 75.f});
    zoom->_descritpion = label("Description", tip, 16, {kTipSize.x - 30.f, 110.f}, {0.f, -10.f});
    zoom->_ascensionLevel = label("Level", tip, 20, {kTipSize.x - 30.f, 30.f}, {0.f, -85.f});
    // Three realm names side by side, 135 apart and 130 wide: at -135, 0 and 135 they span 400 of
    // the tip's 420 pixels.
    for (int i = 0; i < 3; ++i)
        zoom->_realms.emplace_back(label(("Realm" + std::to_string(i)).c_str(), tip, 18, {130.f, 30.f},
                                         {(static_cast<float>(i) - 1.f) * 135.f, -125.f}));
}

// Scales its two columns from the given size. At 760 by 700 the columns centre on -190 and 190; on
// the left the portrait ends at -17.5, the realm icons run from -22 to -62, the experience bar
// from -65.5 to -137.5 and the description from -147 to -315. The gaps are only a few pixels, so
// moving one part means checking the next. The buttons and captions keep fixed heights, so a much
// lower panel would crowd them.
ChampionPanelUI* buildChampionPanel(GameObject* parent, const std::string& name, Vector2 size,
                                    Vector2 at) {
    engine::Image* background = UiFactory::image(name, parent, kPanel, size);
    UiFactory::place(background->gameObject(), at, size);
    GameObject* object = &background->gameObject();
    auto* panel = object->addComponent<ChampionPanelUI>();
    const float left = -size.x / 4.f, right = size.x / 4.f;
    panel->_championIcon = portrait("Portrait", object, {size.x / 2 - 40.f, size.y * 0.45f},
                                    {left, size.y * 0.2f}, ChampionIconUI::type::CardBig);
    panel->_nameText = label("Name", object, 34, {size.x - 40.f, 50.f}, {0.f, size.y / 2 - 40.f});
    panel->_nameText->setColor(kGold);
    panel->_championsRealms = realmIcons(object, {left, -size.y * 0.06f}, 40.f);
    ascensionSlot(object, {size.x / 2 - 40.f, 72.f}, {left, -size.y * 0.145f});
    panel->_descriptionText =
        label("Description", object, 20, {size.x / 2 - 30.f, size.y * 0.24f}, {left, -size.y * 0.33f});
    panel->_championAbilities =
        abilitySlots(object, {size.x / 2 - 30.f, size.y * 0.6f}, {right, size.y * 0.08f});
    GameObject* attackObject = UiFactory::object("Attack", object, {size.x / 2 - 30.f, 40.f});
    UiFactory::place(*attackObject, {right, -size.y * 0.3f}, {size.x / 2 - 30.f, 40.f});
    auto* attack = attackObject->addComponent<ChampionAtackUI>();
    // Each number beside the set's symbol of what it counts, as on the cards' plates.
    for (const auto& [name, sprite, x] : {std::tuple{"StrengthIcon", "atk", -100.f},
                                          std::tuple{"HealthIcon", "hp", 40.f}}) {
        engine::Image* icon = UiFactory::image(name, attackObject, engine::Color::white(), {36.f, 36.f});
        UiFactory::place(icon->gameObject(), {x, 0.f}, {36.f, 36.f});
        icon->raycastTarget = false;
        AssetManager::setSprite(sprite, icon, {}, true);
    }
    attack->_textStrenght = label("Strength", attackObject, 26, {80.f, 40.f}, {-45.f, 0.f});
    attack->_textHealth = label("Health", attackObject, 26, {80.f, 40.f}, {95.f, 0.f});
    panel->_championAttack = attack;
    engine::Text* notOwned = label("NotOwned", object, 22, {size.x / 2 - 30.f, 30.f},
                                   {left, size.y / 2 - 80.f}, "Not owned");
    notOwned->setColor(kGold);
    // The field holds the "Not owned" caption, which lies over the upper part of the portrait.
    // Like the button below, it is left active here, so the panel has to set both for the champion
    // shown.
    panel->_vfx_buy = &notOwned->gameObject();
    engine::Button* buy = button("Buy", object, "Get it", kBuy, {right, -size.y / 2 + 50.f}, kButtonSize,
                                 call(panel, &ChampionPanelUI::onClickBuyChampion));
    panel->_buyButton = &buy->gameObject();
    return panel;
}

// Returns the grid component, which sits on the scroll view's content beside the layout and not on
// the scroll view itself. The cells are not made here; the grid is given the template's name and
// must have it before it builds its list.
ChampionGrid* buildChampionGrid(GameObject* parent, Vector2 size, Vector2 at, int columns,
                                const std::string& cellTemplate) {
    engine::ScrollRect* scroll = UiFactory::scrollView("Grid", parent, size);
    UiFactory::place(scroll->gameObject(), at, size);
    scroll->horizontal = false;
    if (auto* image = scroll->gameObject().getComponent<engine::Image>())
        image->setColor({0.1f, 0.1f, 0.12f, 1.f});
    // The viewport's own image is made transparent so that the scroll view's dark colour shows
    // through.
    if (GameObject* viewport = scroll->viewport.get())
        if (auto* image = viewport->getComponent<engine::Image>())
            image->setColor(kClear);
    GameObject* content = scroll->content.get();
    auto* grid = content->addComponent<ChampionGrid>();
    grid->championGridLayout = content->addComponent<engine::GridLayoutGroup>();
    grid->championGridLayout->cellSize = kCellSize;
    grid->championGridLayout->spacing = {kGridSpacing, kGridSpacing};
    grid->championGridLayout->constraintCount = columns;
    grid->championsScrollRect = scroll;
    grid->cellTemplate = cellTemplate;
    // The scroll event passes a position, so the helper for calls without arguments does not fit.
    // The reference is checked in the same way, and the position is dropped because the grid is
    // told only that something moved.
    scroll->onValueChanged.addListener([ref = engine::Ref<ChampionGrid>(grid)](Vector2) {
        if (auto* g = ref.get())
            g->onScrollRectValueChanged();
    });
    return grid;
}

ChampionAbilitiesUI* buildChampionAbilities(GameObject* parent, Vector2 size, Vector2 at) {
    return abilitySlots(parent, size, at);
}

void registerChampionTemplates() { registerTemplates(kBuilders); }

// Reads the same table as the registration, so a template added there appears in both without a
// second list to keep.
std::vector<std::string> championTemplateNames() { return templateNames(kBuilders); }

}  // namespace qm
