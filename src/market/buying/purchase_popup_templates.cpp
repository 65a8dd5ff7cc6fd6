/*
 * Builds the purchase popups, the buy button and the elixir row in code, as object trees whose
 * parts are stored in the controllers that fill them later. popupRoot makes the frame that three
 * of the popups share, and buildBuyButton makes the parts common to the buy button variants. The
 * builders settle layout, colours and click listeners, while prices, names and sprites are left to
 * the controllers and helper components. The entries table ties each template name to its builder
 * and feeds both the registration and the list of names.
 */
#include "market/buying/purchase_popup_templates.h"

#include <functional>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "market/buying/added_cosmetic_controller.h"
#include "market/buying/buy_button_campaign.h"
#include "market/buying/elixir_item_ui.h"
#include "market/buying/item_image_ui.h"
#include "market/buying/purchase_season_controller.h"
#include "market/buying/purchased_champion_controller.h"
#include "shell/menu_controller.h"
#include "ui/helpers/material_to_images.h"
#include "ui/localization/localization_ui.h"
#include "ui/helpers/resource_image_ui.h"
#include "ui/timer_text.h"

namespace qm {

namespace {

using engine::Color;
using engine::GameObject;
using engine::UiFactory;
using engine::Vector2;

// Layout of the popups, in reference pixels of the 1920 x 1080 canvas.
constexpr Vector2 kPanelSize{760.f, 620.f};
constexpr Vector2 kItemSize{256.f, 256.f};
constexpr Vector2 kButtonSize{300.f, 72.f};
const Color kDim{0.f, 0.f, 0.f, 0.6f};
// Color takes components from 0 to 1, hence the division of the 0 to 255 values.
const Color kPanel{50 / 255.f, 48 / 255.f, 60 / 255.f, 1.f};
const Color kPrimary{60 / 255.f, 110 / 255.f, 200 / 255.f, 1.f};
const Color kGold{1.f, 0.85f, 0.35f, 1.f};

// The text starts empty, and the same box serves as the text's size and as its placed area, so
// centred text stays centred on `at`.
engine::Text* label(const std::string& name, GameObject* parent, int size, Vector2 box,
                    Vector2 at, Color colour = Color::white()) {
    engine::Text* t = UiFactory::text(name, parent, "", size, box);
    UiFactory::place(t->gameObject(), at, box);
    t->setAlignment(engine::TextAnchor::MiddleCenter);
    t->setColor(colour);
    return t;
}

// White is the neutral tint, which leaves a sprite's own colours alone. With the aspect preserved,
// a sprite that is not square is fitted into the box instead of being distorted.
engine::Image* picture(const std::string& name, GameObject* parent, Vector2 at, Vector2 size) {
    engine::Image* image = UiFactory::image(name, parent, Color::white(), size);
    UiFactory::place(image->gameObject(), at, size);
    image->setPreserveAspect(true);
    return image;
}

// The root (a dim tap area over the screen, a controller that closes without animation), its
// panel with title and body, and the item picture; the controller gets its parts.
template <class T>
T* popupRoot(GameObject& root, GameObject*& panelOut) {
    root.ensureRectTransform();
    UiFactory::stretch(root);
    root.addComponent<engine::CanvasGroup>();
    auto* dim = root.addComponent<engine::Image>();
    dim->setColor(kDim);
    root.addComponent<MenuController>()->playAnim = false;
    // T must have the five members assigned below: _title, _textDescription, _itemImage, _button
    // and _textButton. PurchasedChampionController, for one, inherits them from
    // AddedItemController.
    auto* controller = root.addComponent<T>();
    engine::Image* panel = UiFactory::image("Panel", &root, kPanel, kPanelSize);
    UiFactory::place(panel->gameObject(), {0.f, 0.f}, kPanelSize);
    GameObject* body = &panel->gameObject();
    // Offsets count from the panel's centre with y upwards: the title lands at 620 / 2 - 60 = 250,
    // and the extra button further down mirrors it at -250.
    controller->_title = label("Title", body, 44, {kPanelSize.x - 60.f, 70.f},
                               {0.f, kPanelSize.y / 2 - 60.f}, kGold);
    controller->_textDescription =
        label("Description", body, 28, {kPanelSize.x - 80.f, 90.f}, {0.f, -150.f});
    controller->_itemImage = picture("Item", body, {0.f, 60.f}, kItemSize);
    // Nothing has been assigned to the picture yet, so it stays out of sight until someone
    // activates it; the extra button below is hidden in the same way.
    controller->_itemImage->gameObject().setActive(false);
    engine::Button* extra = UiFactory::button("Button", body, "");
    UiFactory::place(extra->gameObject(), {0.f, -kPanelSize.y / 2 + 60.f}, kButtonSize);
    if (auto* image = extra->gameObject().getComponent<engine::Image>())
        image->setColor(kPrimary);
    controller->_button = extra;
    controller->_textButton = extra->gameObject().getComponentInChildren<engine::Text>();
    extra->gameObject().setActive(false);
    panelOut = body;
    return controller;
}

// This popup needs nothing beyond the shared parts, so the panel handed back is not used.
void addedItemPopup(GameObject& root) {
    GameObject* panel = nullptr;
    popupRoot<AddedItemController>(root, panel);
}

void addedCosmeticPopup(GameObject& root) {
    GameObject* panel = nullptr;
    auto* c = popupRoot<AddedCosmeticController>(root, panel);
    // The champion and badge panels take the same 256 x 256 square at y = 60 as the shared item
    // picture. All three start hidden, and any two active together would overlap.
    GameObject* champion = UiFactory::object("ChampionPanel", panel, kItemSize);
    UiFactory::place(*champion, {0.f, 60.f}, kItemSize);
    c->_championPanel = champion;
    c->_championImage = picture("ChampionImage", champion, {0.f, 0.f}, kItemSize);
    champion->setActive(false);
    GameObject* badge = UiFactory::object("BadgePanel", panel, kItemSize);
    UiFactory::place(*badge, {0.f, 60.f}, kItemSize);
    c->_badgePanel = badge;
    // At 160 in a square of 256 the badge keeps a margin of (256 - 160) / 2 = 48 on each side.
    c->_badgeImage = picture("BadgeImage", badge, {0.f, 0.f}, {160.f, 160.f});
    badge->setActive(false);
}

void purchasedChampionPopup(GameObject& root) {
    GameObject* panel = nullptr;
    auto* c = popupRoot<PurchasedChampionController>(root, panel);
    // From top to bottom the parts span y -30 to 190 (icon), -95 to -45 (name), -180 to -100
    // (subtitle) and -286 to -214 (button). The subtitle lies over the shared description label,
    // so text in both would collide.
    c->_championIcon = picture("ChampionIcon", panel, {0.f, 80.f}, {220.f, 220.f});
    c->_textChampionName = label("ChampionName", panel, 36, {kPanelSize.x - 80.f, 50.f}, {0.f, -70.f});
    c->_textChampionSubtitle =
        label("ChampionSubtitle", panel, 24, {kPanelSize.x - 80.f, 80.f}, {0.f, -140.f});
    // A tap anywhere closes the popup; the button shows the player where to tap. It sits where
    // the extra button would, which this popup never shows.
    engine::Button* next = UiFactory::button("Continue", panel, "");
    UiFactory::place(next->gameObject(), {0.f, -kPanelSize.y / 2 + 60.f}, kButtonSize);
    if (auto* image = next->gameObject().getComponent<engine::Image>())
        image->setColor(kPrimary);
    if (auto* caption = next->gameObject().getComponentInChildren<engine::Text>()) {
        caption->setColor(Color::white());
        caption->setFontSize(30);
        // No controller field points at this button, so its caption gets its words from the text
        // id through a component of its own.
        caption->gameObject().addComponent<LocalizationUI>()->_id = "button_continue";
    }
    // The click is passed on as a tap with a default event, so the button and the tap area close
    // the popup by one path. The listener holds a Ref, checked on each click, and does nothing
    // once the controller is gone.
    next->onClick.addListener([ref = engine::Ref<PurchasedChampionController>(c)] {
        if (PurchasedChampionController* popup = ref.get()) {
            engine::PointerEventData tap;
            popup->onTap(tap);
        }
    });
}

// Gives the plain variant the signature that an Entry stores; the season popup uses the same
// template with BuyButtonSeason.
void buyButton(GameObject& root) {
    makeBuyButton<BuyButton>(root);
}

// Sets up its root by hand, since popupRoot does not fit: PurchaseSeasonController derives
// straight from Component and has no title, description or item picture to assign.
void purchaseSeasonPopup(GameObject& root) {
    root.ensureRectTransform();
    UiFactory::stretch(root);
    root.addComponent<engine::CanvasGroup>();
    root.addComponent<engine::Image>()->setColor(kDim);
    root.addComponent<MenuController>()->playAnim = false;
    auto* c = root.addComponent<PurchaseSeasonController>();
    engine::Image* panel = UiFactory::image("Panel", &root, kPanel, kPanelSize);
    UiFactory::place(panel->gameObject(), {0.f, 0.f}, kPanelSize);
    GameObject* body = &panel->gameObject();
    engine::Text* timerText = label("Timer", body, 28, {kPanelSize.x - 80.f, 50.f}, {0.f, 120.f});
    // The countdown writes into the label it sits on. It is only wired here; the controller's
    // start() gives it the end time and the prefix.
    auto* timer = timerText->gameObject().addComponent<TimerText>();
    timer->text = timerText;
    c->_timerText = timer;
    GameObject* button = UiFactory::object("BuyButton", body, kButtonSize);
    UiFactory::place(*button, {0.f, -120.f}, kButtonSize);
    // The button component exists before its parts are built, because the builder stores the icon
    // and both price labels in it. It gets its glory path later, from the controller's start().
    c->_buyButton = makeBuyButton<BuyButtonSeason>(*button);
    engine::Button* close = UiFactory::button("Close", body, "X");
    // The centre lies 40 inside the top right corner, at x = 380 - 40 = 340 and y = 310 - 40 =
    // 270. Half of the 56 square is 28, which leaves 12 to either edge.
    UiFactory::place(close->gameObject(), {kPanelSize.x / 2 - 40.f, kPanelSize.y / 2 - 40.f},
                     {56.f, 56.f});
    close->onClick.addListener([ref = engine::Ref<PurchaseSeasonController>(c)] {
        if (auto* p = ref.get())
            p->onClickClose();
    });
}

// One elixir of the panel: picture, name and the use button, each greyed by its material when
// locked.
void elixirItem(GameObject& root) {
    root.ensureRectTransform();
    root.rectTransform()->setSizeDelta({360.f, 96.f});
    auto* entry = root.addComponent<ElixirItemUI>();
    entry->_background = root.addComponent<engine::Image>();
    entry->_background->setColor(kPanel);
    engine::Image* image = picture("Picture", &root, {-130.f, 0.f}, {80.f, 80.f});
    // ItemImageUI draws on the Image of its own object, so it must sit on the picture: on the root
    // it would replace the row's background.
    entry->_itemImageUI = image->gameObject().addComponent<ItemImageUI>();
    // Each SetImageMaterial is bound to a single image, so the picture and the use button get one
    // apiece; the row's background has none.
    image->gameObject().addComponent<SetImageMaterial>()->_image = image;
    entry->_textName = label("Name", &root, 24, {140.f, 40.f}, {-10.f, 20.f});
    engine::Button* use = UiFactory::button("Use", &root, "");
    UiFactory::place(use->gameObject(), {100.f, -10.f}, {140.f, 56.f});
    if (auto* background = use->gameObject().getComponent<engine::Image>()) {
        background->setColor(kPrimary);
        use->gameObject().addComponent<SetImageMaterial>()->_image = background;
    }
    entry->_button = use;
    entry->_textButton = use->gameObject().getComponentInChildren<engine::Text>();
}

// The name is a bare pointer and is not copied here, so it must refer to text that lasts as long
// as the table, such as a literal.
struct Entry {
    const char* name;
    std::function<void(GameObject&)> build;
};

const std::vector<Entry>& entries() {
    // Built on the first call and kept for the rest of the program, which is why a reference can
    // be returned. A template added here is both registered and listed, with no second place to
    // update.
    static const std::vector<Entry> list = {
        {kBuyButtonTemplate, buyButton},
        {kElixirItemTemplate, elixirItem},
        {"AddedItem Popup", addedItemPopup},
        {"AddedCosmetic Popup", addedCosmeticPopup},
        {"PurchasedChampion Popup", purchasedChampionPopup},
        {"PurchaseSeason Popup", purchaseSeasonPopup},
    };
    return list;
}

}  // namespace

// Background, currency icon, the price beside it, a plain price (Dollars) and the disabled
// look's material component.
BuyButton* buildBuyButton(GameObject& root, BuyButton* buy) {
    root.ensureRectTransform();
    root.rectTransform()->setSizeDelta(kButtonSize);
    root.getOrAddComponent<engine::Image>()->setColor(kPrimary);
    // Call this once per root: the Image and Button are reused if present, but the listener is
    // added on every call, and a second one would make a single click purchase twice.
    root.getOrAddComponent<engine::Button>()->onClick.addListener(
        [ref = engine::Ref<BuyButton>(buy)] {
            if (auto* b = ref.get())
                b->onClickPurchase();
        });
    root.getOrAddComponent<MaterialToImages>();
    // The price reads in white or, while it cannot be paid, in red: on a dark plate either way.
    engine::Image* plate = picture("PricePlate", &root, {0.f, 0.f}, {250.f, 54.f});
    plate->setColor({0.f, 0.f, 0.f, 0.55f});
    // The plate is decoration; with raycasts off, the pointer reaches the button's own image
    // behind it.
    plate->raycastTarget = false;
    engine::Image* icon = picture("Icon", &root, {-90.f, 0.f}, {48.f, 48.f});
    auto* resource = icon->gameObject().addComponent<ResourceImageUI>();
    resource->image = icon;
    buy->_iconImage = resource;
    // Centred at x = 30 and 180 wide, this label spans -60 to 120 and so clears the icon, which
    // spans -114 to -66.
    buy->_textPriceWithIcon = label("PriceWithIcon", &root, 30, {180.f, 60.f}, {30.f, 0.f});
    buy->_textPrice = label("Price", &root, 30, {260.f, 60.f}, {0.f, 0.f});
    // The plain price is centred across the area of the icon and the other label, so it starts
    // hidden; whoever shows it has to hide those two.
    buy->_textPrice->gameObject().setActive(false);
    return buy;
}

void registerPurchasePopupTemplates() {
    auto& engine = engine::Engine::current();
    for (const auto& e : entries())
        engine.registerTemplate(e.name, e.build);
}

// Reads only the table, so the names are available before anything is registered, in the table's
// order.
std::vector<std::string> purchasePopupTemplateNames() {
    std::vector<std::string> out;
    for (const auto& e : entries())
        out.push_back(e.name);
    return out;
}

}  // namespace qm
