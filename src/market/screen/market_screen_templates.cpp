/*
 * Builds the market screen's objects in code: the full view with its tabs and pages, the tiles and
 * cells, two info popups and the small parts they use. The table near the end pairs a template
 * name with each builder, and the registration function at the bottom hands that table to the
 * engine. The market view makes one set of pages first, then two layouts whose tab buttons point
 * at those same pages, and last the controller that gets both layouts. Pages, selectors and popups
 * store template names instead of ready tiles, and tabs find their page by object name, so these
 * strings have to agree. The pages' animators share one slide controller.
 */
#include "market/screen/market_screen_templates.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/assets/asset.h"
#include "engine/assets/asset_catalog.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "market/buying/buy_button.h"
#include "market/buying/buy_button_champion.h"
#include "market/buying/buy_button_pack.h"
#include "market/buying/purchase_popup_templates.h"
#include "market/champions/champion_grid.h"
#include "market/champions/champion_panel_ui.h"
#include "market/champions/champion_templates.h"
#include "market/pack_info_ui.h"
#include "market/screen/bundle_info_controller.h"
#include "market/screen/cosmetic/cosmetic_templates.h"
#include "market/screen/item_bundle_timer_ui.h"
#include "market/screen/market_content_ui.h"
#include "market/screen/market_item_ui.h"
#include "market/screen/market_panel_currency_ui.h"
#include "market/screen/market_panel_offer_ui.h"
#include "market/screen/market_panel_pack_ui.h"
#include "market/screen/market_screen_controller.h"
#include "market/screen/marketplace_champions_controller.h"
#include "market/screen/seasons_pack_info_controller.h"
#include "market/effects/projectile_particle_effect.h"
#include "shell/menu_controller.h"
#include "shell/popup_templates.h"
#include "ui/multi_particle_effect.h"
#include "ui/scroll/arrows_scroll_ui.h"

namespace qm {

namespace {

using engine::Color;
using engine::GameObject;
using engine::UiFactory;
using engine::Vector2;

// The channels are byte values scaled to the range 0 to 1. The .f matters: 28 / 255.f is about
// 0.11, while 28 / 255 in integers would be 0.
const Color kBackground{28 / 255.f, 30 / 255.f, 44 / 255.f, 1.f};
const Color kTile{58 / 255.f, 56 / 255.f, 74 / 255.f, 1.f};
const Color kTabColour{80 / 255.f, 70 / 255.f, 110 / 255.f, 1.f};
const Color kSelected{230 / 255.f, 190 / 255.f, 80 / 255.f, 1.f};
const Color kBonus{200 / 255.f, 60 / 255.f, 60 / 255.f, 1.f};
const Color kNew{250 / 255.f, 220 / 255.f, 60 / 255.f, 1.f};
const Color kIcon{120 / 255.f, 150 / 255.f, 210 / 255.f, 1.f};
// Zero alpha: used to blank the backgrounds of a page's scroll view while their Image components
// stay in place.
const Color kClear{1.f, 1.f, 1.f, 0.f};

// Four tiles fill a page's scroll (its area less 80, 1220 wide) whole, so that none shows cut
// at the edge before the list is scrolled.
constexpr Vector2 kTileSize{290.f, 560.f};
// Part of the sum behind the tile size: 4 * 290 + 3 * 20 = 1220, which is 1300 - 80. A change to
// the tile width, this gap or the normal page width has to keep that balance.
constexpr float kTileSpacing = 20.f;
constexpr Vector2 kTabSize{220.f, 70.f};
// The picture of the free Core Packs that the first emerald purchase unlocks.
constexpr const char* kFirstPurchasePacks = "pack_core";
// The pages are built with this size in both cases. The wide size below is used for the place in
// the wide layout that receives them.
constexpr Vector2 kNormalPages{1300.f, 860.f};
constexpr Vector2 kWidePages{1780.f, 700.f};
constexpr Vector2 kPopupSize{900.f, 760.f};

// The order here is the order of the buttons in both tab bars. Each entry needs a page object
// named by marketTabName() under the panels before the layouts are built.
constexpr MarketTab kShownTabs[] = {MarketTab::MarketOffer, MarketTab::MarketPack,
                                    MarketTab::MarketChampion, MarketTab::MarketCurrency,
                                    MarketTab::MarketCosmetic};
// Parallel to kShownTabs: the layout loop reads the caption at the same index as the tab, so an
// entry added or moved there needs the same change here.
const char* const kTabCaptions[] = {"Offers", "Packs", "Champions", "Emeralds", "Cosmetics"};

// Moves the page by one page size along the slide's axis while its state plays: an exit from
// its place towards `direction`, an entry from the side `direction` points at into its place.
class PageSlide final : public engine::anim::StateBehaviour {
  public:
    // `direction` is a unit step on one axis; the page's own width or height scales it while the
    // state plays, so the slide follows the page's current size.
    PageSlide(bool in, Vector2 direction) : in_(in), direction_(direction) {}
    // Sets the position from the state's time alone and adds nothing up, so skipped or uneven
    // frames leave no drift. With direction {1, 0}, a width of 1300 and a time of 0.25, an exit
    // stands at x = 325 and an entry at x = 975.
    void onStateUpdate(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo& info,
                       int) override {
        // Only a RectTransform has the size that the offset is scaled by; on an object with a
        // plain transform the slide does nothing.
        auto* rect = dynamic_cast<engine::RectTransform*>(&animator.transform());
        if (!rect)
            return;
        // Normalized time can pass 1 once the clip's length is over. The clamp keeps a finished
        // exit exactly one page away and a finished entry at zero.
        const float t = static_cast<float>(std::clamp(info.normalizedTime, 0.0, 1.0));
        // Share of a page size that the page is off its place: an entry runs from 1 down to 0, an
        // exit from 0 up to 1.
        const float away = in_ ? 1.f - t : t;
        const engine::Rect r = rect->rect();
        rect->setLocalPosition({direction_.x * r.width * away, direction_.y * r.height * away, 0.f});
    }

  private:
    bool in_;
    Vector2 direction_;
};

// The side a slide state leaves towards or comes from: the right (or bottom) for "next".
Vector2 slideDirection(bool next, bool horizontal) {
    // The y axis points up, so "next" on the vertical axis is negative: next gives {0, -1}, and
    // previous gives {0, 1}.
    const float side = next ? 1.f : -1.f;
    return horizontal ? Vector2{side, 0.f} : Vector2{0.f, -side};
}

// The state names come from MarketPanelUI's own functions, so the panel and this controller agree
// on them for each pair of next and horizontal.
engine::anim::AnimatorStateData slideState(bool in, bool next, bool horizontal) {
    auto state = in ? oneShotState(MarketPanelUI::animInState(next, horizontal), kSlideSeconds,
                                   "onFinishAnimIn", Fade::In)
                    : oneShotState(MarketPanelUI::animOutState(next, horizontal), kSlideSeconds,
                                   "onFinishAnimOut", Fade::Out);
    // The state holds a factory, not a PageSlide: each call makes a fresh one. The flag and the
    // direction are captured by value because the factory outlives this call.
    state.behaviours.push_back([in, d = slideDirection(next, horizontal)] {
        return std::make_unique<PageSlide>(in, d);
    });
    return state;
}

// Built on the first call and kept for the life of the program. Sharing it between pages works
// because it is const; what changes during play belongs to each page's Animator.
std::shared_ptr<const engine::anim::AnimatorController> slides() {
    static const auto controller = [] {
        std::vector<engine::anim::AnimatorStateData> states;
        // Two choices of direction, two axes and an out and in state for each pair give eight
        // slide states.
        for (bool next : {true, false})
            for (bool horizontal : {true, false}) {
                states.push_back(slideState(false, next, horizontal));
                states.push_back(slideState(true, next, horizontal));
            }
        return restAndStates("MarketPanel", std::move(states));
    }();
    return controller;
}

// The text starts empty; a caller that needs fixed words sets them afterwards.
engine::Text* label(const char* name, GameObject* parent, int size, Vector2 box, Vector2 at) {
    return popup_parts::label(name, parent, "", size, box, at);
}

template <class F>
void onClick(engine::Button* button, F f) {
    button->onClick.addListener(std::move(f));
}

// The parts every tile shares; the kind's own parts are added by its builder.
template <class Item, class Button = BuyButton>
Item* buildTile(GameObject& g) {
    // The rect transform has to exist before the tile can be placed and sized. The parts below are
    // then wired into the item's fields, through which the item and the other builders in this
    // table reach them.
    g.ensureRectTransform();
    UiFactory::place(g, {0.f, 0.f}, kTileSize);
    auto* item = g.addComponent<Item>();
    // The visible parts of the tile hang under this object, while the "new" mark and the
    // suggestion frame hang on the tile itself, so switching the content off does not touch those
    // two.
    GameObject* content = &UiFactory::image("Content", &g, kTile, kTileSize)->gameObject();
    UiFactory::stretch(*content);
    item->content = content;
    item->icon = UiFactory::image("Icon", content, kIcon, {220.f, 220.f});
    UiFactory::place(item->icon->gameObject(), {0.f, 120.f}, {220.f, 220.f});
    // Right of the info button, shrinking to fit a long name.
    item->nameText = label("Name", content, 28, {220.f, 44.f}, {30.f, 250.f});
    // The box spans x = -80 to 140 and the info button -140 to -90, which leaves 10 between them.
    // A long name shrinks from 28 to 16 instead of growing over the button.
    item->nameText->setResizeTextForBestFit(true);
    item->nameText->setResizeTextRange(16, 28);
    // From here down the boxes are stacked by hand: amount 5 to -45, description -45 to -135,
    // amount left -135 to -165, timer -170 to -200, buy button -205 to -275, with the tile's edge
    // at -280. A taller box has to push the ones below it.
    item->amountText = label("Amount", content, 34, {280.f, 50.f}, {0.f, -20.f});
    item->descriptionText = label("Description", content, 20, {280.f, 90.f}, {0.f, -90.f});
    item->amountLeftText = label("AmountLeft", content, 20, {280.f, 30.f}, {0.f, -150.f});
    GameObject* timerObject = UiFactory::object("Timer", content, {280.f, 30.f});
    UiFactory::place(*timerObject, {0.f, -185.f}, {280.f, 30.f});
    auto* timer = timerObject->addComponent<ItemBundleTimerUI>();
    timer->_timeText = label("Text", timerObject, 20, {280.f, 30.f}, {0.f, 0.f});
    item->itemTimerUI = timer;
    GameObject* bonusObject = &UiFactory::image("Bonus", content, kBonus, {140.f, 44.f})->gameObject();
    // On the icon's top corner, below the name (whose box ends at 228).
    UiFactory::place(*bonusObject, {90.f, 200.f}, {140.f, 44.f});
    auto* bonus = bonusObject->addComponent<MarketBonusItemUI>();
    bonus->text = label("Text", bonusObject, 22, {140.f, 44.f}, {0.f, 0.f});
    item->bonusItem = bonus;
    GameObject* buyObject = UiFactory::object("BuyButton", content, {240.f, 70.f});
    UiFactory::place(*buyObject, {0.f, -240.f}, {240.f, 70.f});
    // The Button parameter decides which buy button component the tile gets. A builder that asks
    // for a special kind may cast this field back to that kind.
    item->buyButton = makeBuyButton<Button>(*buyObject);
    engine::Button* info =
        popup_parts::button("Info", content, "i", kTabColour, {-115.f, 245.f}, {50.f, 50.f}, 30);
    // The listener holds a Ref and not the raw pointer, so a click that comes after the item is
    // gone finds null and does nothing. The other listeners in these builders do the same.
    onClick(info, [ref = engine::Ref<Item>(item)] {
        if (Item* i = ref.get())
            i->onClickInfo();
    });
    GameObject* mark = UiFactory::object("NewVfx", &g, kTileSize);
    UiFactory::stretch(*mark);
    auto* newVfx = mark->addComponent<MarketItemNewVfxUI>();
    newVfx->particles = UiFactory::object("Particles", mark, kTileSize);
    // Two parents at the same spot above the icon, one for use on the canvas and one off it. The
    // "NEW" label starts under the first.
    newVfx->textParentCanvas = UiFactory::object("OnCanvas", mark, {120.f, 40.f});
    UiFactory::place(*newVfx->textParentCanvas, {0.f, 300.f}, {120.f, 40.f});
    newVfx->textParentNoCanvas = UiFactory::object("OffCanvas", mark, {120.f, 40.f});
    UiFactory::place(*newVfx->textParentNoCanvas, {0.f, 300.f}, {120.f, 40.f});
    engine::Text* newText = label("New", newVfx->textParentCanvas.get(), 24, {120.f, 40.f}, {0.f, 0.f});
    newText->setText("NEW");
    newText->setColor(kNew);
    newVfx->newText = &newText->gameObject();
    // Starts hidden, as the suggestion frame below does, so a fresh tile shows neither until one
    // is switched on through the item's fields.
    mark->setActive(false);
    item->newVfx = newVfx;
    // The selection colour at alpha 0.35: the frame is added after the content and covers the
    // whole tile, so the tile has to stay readable through it.
    GameObject* suggestion = &UiFactory::image("Suggest", &g, {kSelected.r, kSelected.g, kSelected.b, 0.35f}, kTileSize)->gameObject();
    UiFactory::stretch(*suggestion, -8.f, -8.f, -8.f, -8.f);
    suggestion->setActive(false);
    item->suggestVFX = suggestion;
    return item;
}

void buildOfferItem(GameObject& g) {
    // A special offer has no headline amount: its tile shows none.
    auto* item = buildTile<MarketItemOfferUI>(g);
    item->amountText->gameObject().setActive(false);
    // Cleared as well as hidden, so that code going through the field cannot fill or show the
    // label again.
    item->amountText = nullptr;
}

// Pack offers tell the tutorial of the purchase and lead to the packs screen from their popup.
void buildPackItem(GameObject& g) {
    auto* item = buildTile<MarketItemPackUI, BuyButtonPack>(g);
    GameObject* content = item->content.get();
    // Shares its centre with the normal icon but is narrower, 160 against 220. It starts hidden
    // because the two would cover each other.
    item->iconPackSingle = UiFactory::image("IconPackSingle", content, kIcon, {160.f, 220.f});
    UiFactory::place(item->iconPackSingle->gameObject(), {0.f, 120.f}, {160.f, 220.f});
    item->iconPackSingle->gameObject().setActive(false);
}

// Emerald offers tell, after the first emerald purchase, that it unlocked free Core Packs.
void buildCurrencyItem(GameObject& g) {
    auto* item = buildTile<MarketItemCurrencyUI, BuyButtonFreeOffer>(g);
    // The cast holds because the line above built the tile with BuyButtonFreeOffer as its button
    // type. Changing that template argument means changing this line as well.
    static_cast<BuyButtonFreeOffer*>(item->buyButton.get())->iconPackFirstTimeName = kFirstPurchasePacks;
}

// Reuses the common tile and hides what does not fit an offer without a price. The sign-up button
// takes the exact place and size of the hidden buy button.
void buildSignUpItem(GameObject& g) {
    auto* item = buildTile<MarketItemSignUpOfferUI>(g);
    item->nameText->setText("Create your account");
    if (BuyButton* buy = item->buyButton.get())
        buy->gameObject().setActive(false);
    item->itemTimerUI->gameObject().setActive(false);
    engine::Button* signIn = UiFactory::button("SignIn", item->content.get(), "Sign up");
    UiFactory::place(signIn->gameObject(), {0.f, -240.f}, {240.f, 70.f});
    onClick(signIn, [ref = engine::Ref<MarketItemSignUpOfferUI>(item)] {
        if (auto* i = ref.get())
            i->onClickSignIn();
    });
}

// The builder table takes functions with a single GameObject parameter, so this fixes the second
// argument of buildChampionCell.
void buildMarketChampionCell(GameObject& g) { buildChampionCell(g, false); }

// A row of tiles in a horizontal scroll view; the tile template sits beside the container.
struct PageParts {
    // Plain pointers into the tree that buildPage has just made, handed back so that a page's
    // builder can add its own parts. They own nothing and are not kept after the builder returns.
    GameObject* page;
    engine::ScrollRect* scroll;
    GameObject* content;
};

template <class Page>
Page* buildPage(GameObject* panels, MarketTab tab, Vector2 area, const char* itemTemplate,
                PageParts& parts) {
    // The object's name is the link to the tab buttons: buildLayout() looks the page up by the
    // same marketTabName().
    GameObject* pageObject = UiFactory::object(marketTabName(tab), panels, area);
    UiFactory::stretch(*pageObject);
    pageObject->addComponent<engine::CanvasGroup>();
    auto* page = pageObject->addComponent<Page>();
    page->animator = pageObject->addComponent<engine::anim::Animator>(slides());
    engine::ScrollRect* scroll = UiFactory::scrollView("Scroll", pageObject, {area.x, kTileSize.y + 60.f});
    // On a normal page this gives 1300 - 80 = 1220 by 560 + 60 = 620, centred 60 below the middle.
    // The top edge is then at y = 250, which leaves room above for a selector or a banner.
    UiFactory::place(scroll->gameObject(), {0.f, -60.f}, {area.x - 80.f, kTileSize.y + 60.f});
    scroll->vertical = false;
    // The scroll view comes with its own background pictures. They are made transparent, here and
    // on the viewport, so that the screen's background shows behind the tiles.
    if (auto* image = scroll->gameObject().getComponent<engine::Image>())
        image->setColor(kClear);
    if (GameObject* viewport = scroll->viewport.get())
        if (auto* image = viewport->getComponent<engine::Image>())
            image->setColor(kClear);
    GameObject* content = scroll->content.get();
    auto* row = content->addComponent<engine::GridLayoutGroup>();
    row->cellSize = kTileSize;
    row->spacing = {kTileSpacing, 0.f};
    // One fixed row makes the grid grow sideways with each tile, which matches the scroll view
    // having its vertical axis switched off.
    row->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    row->constraintCount = 1;
    page->scroll = scroll;
    page->contentItems = content;
    // Only the name is stored, and it has to be one that is registered, such as "MarketOfferItem"
    // in the table at the end.
    page->itemTemplate = itemTemplate;
    parts = {pageObject, scroll, content};
    return page;
}

void buildOfferPage(GameObject* panels, Vector2 area) {
    PageParts parts{};
    auto* page = buildPage<MarketPanelOfferUI>(panels, MarketTab::MarketOffer, area,
                                               "MarketOfferItem", parts);
    // This page mixes two kinds of tile, so it carries a second template name next to the one
    // given to buildPage().
    page->signUpTemplate = "MarketSignUpItem";
    engine::Text* none = label("NoOffers", parts.page, 32, {800.f, 60.f}, {0.f, 0.f});
    none->setText("No offers right now");
    none->gameObject().setActive(false);
    page->noOffersSign = &none->gameObject();
    auto* arrows = parts.page->addComponent<ArrowsScrollUI>();
    arrows->_scrollRect = parts.scroll;
    arrows->_content = parts.content->getComponent<engine::GridLayoutGroup>();
    arrows->_view = &parts.scroll->gameObject();
    arrows->_button1 = UiFactory::button("ArrowLeft", parts.page, "<");
    // With a width of 1300 the arrows sit at x = -620 and 620, across the scroll's edges at -610
    // and 610, and at the same height as the scroll's centre.
    UiFactory::place(arrows->_button1->gameObject(), {-area.x / 2 + 30.f, -60.f}, {50.f, 90.f});
    arrows->_button2 = UiFactory::button("ArrowRight", parts.page, ">");
    UiFactory::place(arrows->_button2->gameObject(), {area.x / 2 - 30.f, -60.f}, {50.f, 90.f});
    page->arrowsScroll = arrows;
}

void buildPackPage(GameObject* panels, Vector2 area) {
    PageParts parts{};
    auto* page = buildPage<MarketPanelPackUI>(panels, MarketTab::MarketPack, area,
                                              "MarketPackItem", parts);
    GameObject* selectorObject = UiFactory::object("PackSelector", parts.page, {600.f, 120.f});
    // For a height of 860 this is y = 350, so the selector spans 290 to 410 and stays 40 above the
    // scroll's top edge at 250.
    UiFactory::place(*selectorObject, {0.f, area.y / 2 - 80.f}, {600.f, 120.f});
    auto* selector = selectorObject->addComponent<MarketPacksSelectUI>();
    // The selector and the page point at each other: this is one half of the link, and
    // page->packSelected below is the other.
    selector->panelPackUi = page;
    selector->content = UiFactory::object("Content", selectorObject, {400.f, 120.f});
    selector->packTemplate = "MarketPackShown";
    selector->arrowLeft = UiFactory::button("ArrowLeft", selectorObject, "<");
    UiFactory::place(selector->arrowLeft->gameObject(), {-270.f, 0.f}, {50.f, 90.f});
    selector->arrowRight = UiFactory::button("ArrowRight", selectorObject, ">");
    UiFactory::place(selector->arrowRight->gameObject(), {270.f, 0.f}, {50.f, 90.f});
    // Shown by the selector once it holds packs.
    selector->arrowLeft->gameObject().setActive(false);
    selector->arrowRight->gameObject().setActive(false);
    page->packSelected = selector;
    // The flight is made from its registered template while the page is being built, so the
    // templates must be registered before a market view is created. The result is used without a
    // null check.
    GameObject* effectObject = engine::Engine::current().instantiate("MarketPackFlight", parts.page);
    effectObject->setName("PurchaseEffect");
    effectObject->setActive(false);
    page->onPurchaseEffect = effectObject->getComponent<ProjectileParticleEffect>();
    // The page keeps the template's name beside the ready instance, so the two have to name the
    // same template.
    page->onPurchaseEffectTemplate = "MarketPackFlight";
}

// As large as the selector's content area, 400 by 120. The icon spans x = -190 to -110 and the
// text starts at -110, so a wider icon would run into the name.
void buildPackShown(GameObject& g) {
    g.ensureRectTransform();
    UiFactory::place(g, {0.f, 0.f}, {400.f, 120.f});
    GameObject* shownObject = &g;
    auto* shown = shownObject->addComponent<MarketPackSelectedUI>();
    shown->icon = UiFactory::image("Icon", shownObject, kIcon, {80.f, 110.f});
    UiFactory::place(shown->icon->gameObject(), {-150.f, 0.f}, {80.f, 110.f});
    shown->name = label("Name", shownObject, 30, {300.f, 50.f}, {40.f, 20.f});
    GameObject* line = UiFactory::object("Description", shownObject, {300.f, 40.f});
    UiFactory::place(*line, {40.f, -30.f}, {300.f, 40.f});
    auto* description = line->addComponent<DescriptionPackUI>();
    description->_description = label("Text", line, 20, {300.f, 40.f}, {0.f, 0.f});
    // A pack's card list takes two smaller lines before it is cut.
    description->_description->setResizeTextForBestFit(true);
    description->_description->setResizeTextRange(12, 20);
    shown->description = description;
}

void buildPackFlight(GameObject& g) {
    g.ensureRectTransform();
    UiFactory::place(g, {0.f, 0.f}, {60.f, 60.f});
    auto* effect = g.addComponent<ProjectileParticleEffect>();
    // The particles sit on a child, so the projectile can be moved without moving the effect's own
    // object.
    GameObject* projectile = UiFactory::object("Projectile", &g, {60.f, 60.f});
    effect->projectileEffect = projectile->addComponent<MultiParticleEffect>();
}

// The banner's two pictures from the asset set; blank ones keep their names and places until
// they arrive (and stay without an asset set).
void loadBannerIcons(MarketCurrencyOfferUI& banner) {
    // The blanks go into the list before any loading starts, so the list has its full length and
    // order from the beginning, whatever order the pictures arrive in. Each blank's name is also
    // the key it is loaded by.
    for (const char* name : {"currencies_promo", "currencies_promo2"})
        banner.icons.push_back(engine::Sprite::create(name, 128, 128));
    engine::AssetCatalog* catalog = engine::AssetCatalog::main();
    if (!catalog)
        return;
    // A load can finish after the banner is gone. The callback therefore keeps this Ref and an
    // index, and checks both before it touches the list.
    engine::Ref<MarketCurrencyOfferUI> owner(&banner);
    for (std::size_t i = 0; i < banner.icons.size(); ++i)
        catalog->loadAsset(banner.icons[i]->name, engine::AssetKind::Sprite,
                           [owner, i](engine::AssetHandle handle) {
                               MarketCurrencyOfferUI* b = owner.get();
                               auto loaded = handle.result<engine::SpriteAsset>();
                               if (!b || !loaded || i >= b->icons.size())
                                   return;
                               // Swaps the loaded sprite into its slot and keeps the old blank for
                               // the comparison below. If the banner shows picture 0 when picture
                               // 1 arrives, slot 1 changes but the image stays; if it shows blank
                               // 1, the image is replaced at once.
                               const auto blank = std::exchange(b->icons[i], loaded->sprite());
                               if (engine::Image* image = b->icon.get(); image && image->sprite() == blank)
                                   image->setSprite(b->icons[i]);
                           });
}

void buildCurrencyPage(GameObject* panels, Vector2 area) {
    PageParts parts{};
    auto* page = buildPage<MarketPanelCurrencyUI>(panels, MarketTab::MarketCurrency, area,
                                                  "MarketCurrencyItem", parts);
    GameObject* bannerObject = &UiFactory::image("Banner", parts.page, kTabColour, {area.x - 80.f, 130.f})->gameObject();
    // At a height of 860 the banner spans y = 285 to 415, above the scroll's top edge at 250.
    UiFactory::place(*bannerObject, {0.f, area.y / 2 - 80.f}, {area.x - 80.f, 130.f});
    auto* banner = bannerObject->addComponent<MarketCurrencyOfferUI>();
    banner->icon = UiFactory::image("Icon", bannerObject, Color::white(), {110.f, 110.f});
    UiFactory::place(banner->icon->gameObject(), {-area.x / 2 + 120.f, 0.f}, {110.f, 110.f});
    banner->text = label("Text", bannerObject, 30, {area.x - 400.f, 60.f}, {60.f, 0.f});
    // Comes after the icon is assigned, so that even a picture delivered at once finds the image
    // it may have to replace.
    loadBannerIcons(*banner);
    page->offerItem = banner;
}

void buildChampionPage(GameObject* panels, Vector2 area) {
    // Built without buildPage(), as it has a grid and a panel in place of a row of tiles. The
    // object still needs the tab's name for the tab buttons to find it.
    GameObject* pageObject = UiFactory::object(marketTabName(MarketTab::MarketChampion), panels, area);
    UiFactory::stretch(*pageObject);
    pageObject->addComponent<engine::CanvasGroup>();
    // The grid page is no market page: it slides by no animator of its own.
    pageObject->addComponent<MarketChampionPageUI>();
    auto* controller = pageObject->addComponent<MarketplaceChampionsController>();
    // With a width of 1300 the grid is 715 wide and spans x = -617.5 to 97.5, and the panel is 494
    // wide and spans 143 to 637. The factors 0.55, 0.2, 0.38 and 0.3 have to change together to
    // keep that gap.
    auto* grid = buildChampionGrid(pageObject, {area.x * 0.55f, area.y - 60.f}, {-area.x * 0.2f, 0.f}, 4,
                                   "MarketChampionCell");
    controller->championGrid = grid;
    auto* panel = buildChampionPanel(pageObject, "ChampionPanel", {area.x * 0.38f, area.y - 60.f},
                                     {area.x * 0.3f, 0.f});
    // The tab's own buy buttons take the panel's place for one.
    if (GameObject* own = panel->_buyButton.get())
        own->setActive(false);
    // Hiding the button is not enough: with the field empty, the panel has no button of its own
    // left to switch on again.
    panel->_buyButton = nullptr;
    GameObject* panelObject = &panel->gameObject();
    controller->championPanel = panel;
    for (int i = 0; i < 2; ++i) {
        GameObject* buy = UiFactory::object("BuyButton" + std::to_string(i), panelObject, {240.f, 70.f});
        // Index 0 is the left button and index 1 the right one, with 80 between them. On a page
        // 860 high both are centred at y = -340.
        UiFactory::place(*buy, {i == 0 ? -160.f : 160.f, -area.y / 2 + 90.f}, {240.f, 70.f});
        controller->buyButtons.emplace_back(makeBuyButton<BuyButtonChampion>(*buy));
    }
    // Lies at the same height as the two buy buttons and between them, so it overlaps both. It
    // starts hidden and takes their place for a champion that cannot be bought.
    engine::Text* blocked = label("Blocked", panelObject, 26, {area.x * 0.36f, 60.f}, {0.f, -area.y / 2 + 90.f});
    blocked->setText("Not for sale");
    blocked->gameObject().setActive(false);
    controller->blockedChampion = &blocked->gameObject();
}

// One layout: its tab bar (in a row on the wide layout, a column on the normal one) and the
// place that receives the shared pages.
MarketContentUI* buildLayout(GameObject& root, const char* name, bool wide, GameObject* panels) {
    // Called once per layout with the same panels object: each call makes its own bar and its own
    // empty place, but no pages.
    GameObject* layoutObject = UiFactory::object(name, &root);
    UiFactory::stretch(*layoutObject);
    auto* layout = layoutObject->addComponent<MarketContentUI>();
    GameObject* tabsObject = UiFactory::object("Tabs", layoutObject, {1800.f, kTabSize.y});
    auto* tabs = tabsObject->addComponent<MarketTabsUI>();
    if (wide) {
        UiFactory::place(*tabsObject, {0.f, 330.f}, {1800.f, kTabSize.y});
    } else {
        UiFactory::place(*tabsObject, {-680.f, 0.f}, {kTabSize.x, 600.f});
    }
    for (std::size_t i = 0; i < std::size(kShownTabs); ++i) {
        const MarketTab tab = kShownTabs[i];
        engine::Button* b = UiFactory::button(marketTabName(tab), tabsObject, kTabCaptions[i]);
        // Centres the row or column on its middle for odd and even counts alike. Five tabs give
        // offsets -2 to 2: x = -480 to 480 in steps of 240 when wide, y = 180 down to -180 in
        // steps of 90 when normal.
        const float offset = static_cast<float>(i) - (std::size(kShownTabs) - 1) / 2.f;
        UiFactory::place(b->gameObject(),
                         wide ? Vector2{offset * (kTabSize.x + 20.f), 0.f}
                              : Vector2{0.f, -offset * (kTabSize.y + 20.f)},
                         kTabSize);
        if (auto* image = b->gameObject().getComponent<engine::Image>())
            image->setColor(kTabColour);
        if (auto* caption = b->gameObject().getComponentInChildren<engine::Text>()) {
            caption->setColor(Color::white());
            caption->setFontSize(26);
        }
        engine::Image* mark = UiFactory::image("Selected", &b->gameObject(), kSelected, {kTabSize.x, 6.f});
        // A strip 6 high inside the button's lower edge, from y = -35 to -29. It starts hidden,
        // and the TabButton below gets it as its selected mark.
        UiFactory::place(mark->gameObject(), {0.f, -kTabSize.y / 2 + 3.f}, {kTabSize.x, 6.f});
        mark->gameObject().setActive(false);
        // Its own canvas (the selected tab draws on top) needs its own raycaster, or the
        // button takes no click once it has been selected.
        b->gameObject().addComponent<engine::Canvas>();
        b->gameObject().addComponent<engine::GraphicRaycaster>();
        auto* button = b->gameObject().addComponent<TabButton>();
        button->_selectedImage = mark;
        button->_tabs = tabs;
        // The page must already exist under its tab's name, since the result of find() is used
        // unchecked. That is why the view builds its pages before its layouts.
        button->_panel = panels->find(marketTabName(tab))->getComponent<TabPanelUI>();
        tabs->tabButtons.emplace_back(button);
    }
    GameObject* place = UiFactory::object("Content", layoutObject, wide ? kWidePages : kNormalPages);
    // Keeps the pages clear of the bar. Normal: the bar ends at x = -570 and the pages begin at
    // -520. Wide: the bar ends at y = 295 and the pages begin at 220.
    UiFactory::place(*place, wide ? Vector2{0.f, -130.f} : Vector2{130.f, -60.f},
                     wide ? kWidePages : kNormalPages);
    layout->contentPanels = place;
    layout->tabs = tabs;
    layout->panels = panels;
    // Both layouts leave here switched off, so neither bar shows until one of them is chosen.
    layoutObject->setActive(false);
    return layout;
}

void buildMarketView(GameObject& root) {
    // A full view under the header: its counters, its back button and the packs button the
    // first pack tile's purchase flies to.
    MenuController* menu = popup_parts::screenRoot(root, false);
    menu->showHeader = true;
    menu->showHeaderBackButton = true;
    menu->showLeftButtons = true;
    engine::Image* background = UiFactory::image("Background", &root, kBackground);
    UiFactory::stretch(background->gameObject());
    GameObject* panels = UiFactory::object("Panels", &root, kNormalPages);
    buildOfferPage(panels, kNormalPages);
    buildPackPage(panels, kNormalPages);
    buildChampionPage(panels, kNormalPages);
    // Built by the cosmetic templates, but given the same slide controller, so this page moves
    // like its neighbours.
    buildMarketCosmeticPage(panels, kNormalPages, slides());
    buildCurrencyPage(panels, kNormalPages);
    // Runs after the last page is added, so that no page starts out visible. The tab lookups that
    // follow therefore work on inactive pages.
    for (GameObject* page : panels->children())
        page->setActive(false);
    auto* normal = buildLayout(root, "Normal", false, panels);
    auto* wide = buildLayout(root, "Wide", true, panels);
    // Added last: its awake lays the screen out once every part exists.
    auto* controller = root.addComponent<MarketScreenController>();
    controller->contentRatioNormal = normal;
    controller->contentRatioWide = wide;
}

// Shared start of the two info popups: the root is set up first, with true where the market view
// passes false, and the returned panel is the parent for the popup's contents.
GameObject* popupPanel(GameObject& root, Vector2 size) {
    popup_parts::screenRoot(root, true);
    return popup_parts::panel(root, size);
}

void buildBundleInfoPopup(GameObject& root) {
    GameObject* panel = popupPanel(root, kPopupSize);
    auto* c = root.addComponent<BundleInfoController>();
    c->nameText = label("Name", panel, 36, {800.f, 50.f}, {0.f, 320.f});
    c->icon = UiFactory::image("Icon", panel, kIcon, {220.f, 220.f});
    UiFactory::place(c->icon->gameObject(), {-280.f, 150.f}, {220.f, 220.f});
    c->description = label("Description", panel, 24, {500.f, 100.f}, {130.f, 200.f});
    c->descriptionLong = label("DescriptionLong", panel, 22, {800.f, 160.f}, {0.f, -10.f});
    c->amountLeftText = label("AmountLeft", panel, 22, {400.f, 30.f}, {0.f, -130.f});
    GameObject* timerSection = UiFactory::object("TimerSection", panel, {400.f, 40.f});
    UiFactory::place(*timerSection, {0.f, -180.f}, {400.f, 40.f});
    auto* timer = timerSection->addComponent<ItemBundleTimerUI>();
    timer->_timeText = label("Text", timerSection, 22, {400.f, 40.f}, {0.f, 0.f});
    // The section and the timer component sit on the same object, so hiding the section takes the
    // countdown text with it.
    c->timerSection = timerSection;
    c->itemTimerUI = timer;
    GameObject* discount = &UiFactory::image("Discount", panel, kBonus, {140.f, 50.f})->gameObject();
    UiFactory::place(*discount, {-180.f, 260.f}, {140.f, 50.f});
    c->discountContainer = discount;
    c->discountText = label("Text", discount, 26, {140.f, 50.f}, {0.f, 0.f});
    GameObject* packs = UiFactory::object("Packs", panel, {800.f, 80.f});
    UiFactory::place(*packs, {0.f, -230.f}, {800.f, 80.f});
    packs->addComponent<engine::HorizontalLayoutGroup>();
    packs->setActive(false);
    // The container for the pack lines and the section around them are one object here, so
    // switching either field's object switches both.
    c->cointainerPack = packs;
    c->containerPacksSection = packs;
    c->packLineTemplate = "MarketPackLine";
    GameObject* buy = UiFactory::object("BuyButton", panel, {260.f, 70.f});
    UiFactory::place(*buy, {0.f, -310.f}, {260.f, 70.f});
    c->buyButton = makeBuyButton<BuyButton>(*buy);
    // The price shows here; the purchase goes through the calling tile's button.
    if (auto* click = buy->getComponent<engine::Button>())
        click->onClick.addListener([ref = engine::Ref<BundleInfoController>(c)] {
            if (auto* p = ref.get())
                p->onClickPurchase();
        });
    engine::Button* more = popup_parts::button("MoreInfo", panel, "More", kTabColour, {300.f, -310.f}, {180.f, 70.f});
    more->onClick.addListener([ref = engine::Ref<BundleInfoController>(c)] {
        if (auto* p = ref.get())
            p->onClickMoreInfo();
    });
    c->buttonMoreInfo = &more->gameObject();
    // The centre is 40 in from the panel's corner, at {410, 340}. With a size of 56 this leaves a
    // margin of 12 on both sides.
    engine::Button* close = popup_parts::button("Close", panel, "X", kBonus, {kPopupSize.x / 2 - 40.f, kPopupSize.y / 2 - 40.f}, {56.f, 56.f});
    close->onClick.addListener([ref = engine::Ref<BundleInfoController>(c)] {
        if (auto* p = ref.get())
            p->onClickClose();
    });
}

// One entry of the bundle popup's pack row. At 240 wide, three of them take 720 of the row's 800.
void buildPackLine(GameObject& g) {
    g.ensureRectTransform();
    UiFactory::place(g, {0.f, 0.f}, {240.f, 60.f});
    GameObject* lineObject = &g;
    auto* line = lineObject->addComponent<PackInfoUI>();
    line->_countText = label("Count", lineObject, 20, {120.f, 60.f}, {60.f, 0.f});
    line->_icon = UiFactory::image("Icon", lineObject, kIcon, {50.f, 60.f});
    UiFactory::place(line->_icon->gameObject(), {-80.f, 0.f}, {50.f, 60.f});
}

void buildSeasonsPackInfoPopup(GameObject& root) {
    GameObject* panel = popupPanel(root, kPopupSize);
    auto* c = root.addComponent<SeasonsPackInfoController>();
    GameObject* cards = UiFactory::object("Cards", panel, {840.f, 600.f});
    UiFactory::place(*cards, {0.f, -20.f}, {840.f, 600.f});
    auto* grid = cards->addComponent<engine::GridLayoutGroup>();
    // Four columns take 4 * 200 + 3 * 12 = 836 of the 840 width, and two rows take 2 * 280 + 12 =
    // 572 of the 600 height, so eight cards fit.
    grid->cellSize = {200.f, 280.f};  // a small book card
    grid->spacing = {12.f, 12.f};
    c->contentCards = cards;
    engine::Image* check = UiFactory::image("CheckTemplate", panel, kSelected, {40.f, 40.f});
    // A pattern for the check marks that lives inside the popup instead of among the registered
    // templates. It stays hidden itself.
    check->gameObject().setActive(false);
    c->checkTemplate = &check->gameObject();
    engine::Button* close = popup_parts::button("Close", panel, "X", kBonus, {kPopupSize.x / 2 - 40.f, kPopupSize.y / 2 - 40.f}, {56.f, 56.f});
    close->onClick.addListener([ref = engine::Ref<SeasonsPackInfoController>(c)] {
        if (auto* p = ref.get())
            p->onClickClose();
    });
}

// The names are matched as plain strings against those stored by the builders above, such as
// itemTemplate, packTemplate and packLineTemplate. The compiler does not notice a mismatch, so a
// rename has to be made in both places.
const TemplateBuilder kBuilders[] = {
    {"MarketOfferItem", buildOfferItem},     {"MarketPackItem", buildPackItem},
    {"MarketCurrencyItem", buildCurrencyItem}, {"MarketSignUpItem", buildSignUpItem},
    {"MarketChampionCell", buildMarketChampionCell}, {"Market View", buildMarketView},
    {"MarketPackShown", buildPackShown},     {"MarketPackFlight", buildPackFlight},
    {"MarketPackLine", buildPackLine},      {"BundleInfo Popup", buildBundleInfoPopup}, {"SeasonsPackInfo Popup", buildSeasonsPackInfoPopup},
};

}  // namespace

// Returns this table's names first, then the cosmetic ones, then the champion ones. The purchase
// popups are registered below but are not part of this list.
std::vector<std::string> marketScreenTemplateNames() {
    std::vector<std::string> names = templateNames(kBuilders);
    // The returned list lives until the loop ends and is not used again, so its strings can be
    // moved out instead of copied.
    for (std::string& name : cosmeticTemplateNames())
        names.push_back(std::move(name));
    for (std::string& name : championTemplateNames())
        names.push_back(std::move(name));
    return names;
}

// Has to run before a market view or one of the popups is created by name. It also registers the
// purchase popup, cosmetic and champion sets, so a caller needs just this one call for the four.
void registerMarketScreenTemplates() {
    registerPurchasePopupTemplates();
    registerTemplates(kBuilders);
    registerCosmeticTemplates();
    registerChampionTemplates();
}

}  // namespace qm
