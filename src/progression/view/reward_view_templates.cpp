/*
 * Builds the object trees of the reward views in code and registers each builder with the engine
 * under its template name. The view_parts helpers make the basic pieces, itemView assembles what
 * all item views share, and the popup builders put a controller on the root and wire its fields to
 * the parts they create. Templates refer to each other by name, as the reward row does for its
 * items, so registerRewardViewTemplates has to run before a view that needs them is opened. Many
 * parts start inactive and wait for their controller to show them.
 */
#include "progression/view/reward_view_templates.h"

#include "progression/view/view_template_parts.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "progression/view/reward_box.h"
#include "progression/view/reward_cards_box.h"
#include "progression/view/reward_fly_to_header.h"
#include "progression/view/reward_item_controller.h"
#include "progression/view/reward_item_ui.h"
#include "progression/view/rewards_fly_anim_controller.h"
#include "progression/view/rewards_loader_ui.h"
#include "shell/menu_controller.h"
#include "ui/card_back_counter_ref.h"
#include "ui/multi_particle_effect.h"

namespace qm {

namespace view_parts {

using engine::Color;
using engine::GameObject;
using engine::UiFactory;
using engine::Vector2;

void setShown(GameObject* object, bool shown) {
    if (object)
        object->setActive(shown);
}

// Has a name but no texture. RewardItemUI::setIcon recognises that and loads the art through the
// asset manager.
std::shared_ptr<engine::Sprite> namedSprite(const char* name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    return sprite;
}

// Starts with empty text; the controller or view that owns the label fills it in.
engine::Text* label(const std::string& name, GameObject* parent, int size, Vector2 box,
                    Vector2 at) {
    engine::Text* t = UiFactory::text(name, parent, "", size, box);
    UiFactory::place(t->gameObject(), at, box);
    t->setAlignment(engine::TextAnchor::MiddleCenter);
    t->setColor(Color::white());
    return t;
}

engine::Image* picture(const std::string& name, GameObject* parent, Color colour, Vector2 size,
                       Vector2 at) {
    engine::Image* image = UiFactory::image(name, parent, colour, size);
    UiFactory::place(image->gameObject(), at, size);
    return image;
}

// Common root of the popups: it fills its parent, opens without an animation and asks for the
// black layer behind it. The rect transform has to exist before the root can be stretched.
MenuController* screen(GameObject& root) {
    root.ensureRectTransform();
    UiFactory::stretch(root);
    root.addComponent<engine::CanvasGroup>();
    auto* controller = root.addComponent<MenuController>();
    controller->playAnim = false;
    controller->showBlackLayer = true;
    return controller;
}

// The loader is given template names, not objects, for its three kinds of entry. With `layout` a
// layout group spaces and centres the entries; the fly dialog passes false, so no group there sets
// the positions of items that are meant to move.
RewardsLoaderUI* rewardsRow(GameObject* parent, Vector2 at, bool layout) {
    GameObject* row = UiFactory::object("Rewards", parent, {1000.f, kRewardRowHeight});
    UiFactory::place(*row, at, {1000.f, kRewardRowHeight});
    if (layout) {
        auto* group = row->addComponent<engine::HorizontalLayoutGroup>();
        group->spacing = kRewardRowSpacing;
        group->childAlignment = engine::TextAnchor::MiddleCenter;
    }
    auto* loader = row->addComponent<RewardsLoaderUI>();
    loader->rewardItemTemplate = kRewardItemTemplate;
    loader->_rewardCardsTemplate = kRewardCardsBoxTemplate;
    loader->_cosmeticTemplate = kRewardCosmeticTemplate;
    return loader;
}

}  // namespace view_parts

namespace {

using namespace view_parts;
using engine::Color;
using engine::GameObject;
using engine::UiFactory;
using engine::Vector2;

const Color kGlow{1.f, 0.9f, 0.5f, 0.15f};
const Color kBox{0.55f, 0.36f, 0.2f, 1.f};
const Color kCircle{0.25f, 0.45f, 0.9f, 1.f};

constexpr Vector2 kItemSize{170.f, 200.f};
constexpr Vector2 kIconSize{110.f, 110.f};
constexpr float kItemSpacing = 24.f;
constexpr Vector2 kDialogPanel{1100.f, 720.f};
constexpr float kSlotY = 60.f;
constexpr float kSlotSpacing = 220.f;
constexpr int kSlotCount = 4;
constexpr Vector2 kBottomSlot{0.f, -220.f};
constexpr Vector2 kFlyOrigin{0.f, -420.f};
constexpr Vector2 kStripEntry{120.f, 140.f};
constexpr float kCardScale = 0.55f;

// The currency sprites an amount item picks from by name; their art comes from the catalogue.
const char* const kCurrencySprites[] = {"gold_big", "emeralds_big", "shards_big",
                                        "craftingessence_big", "glory_big"};

// The effects are found by these names through RewardItemUI::effect, so renaming one here makes
// that lookup return null. Each starts inactive and is 1.4 times the icon size, 110 * 1.4 = 154
// units.
GameObject* effects(GameObject& root, std::initializer_list<const char*> names) {
    GameObject* holder = UiFactory::object("Effects", &root, kItemSize);
    for (const char* name : names)
        picture(name, holder, kGlow, kIconSize * 1.4f, {0.f, 20.f})->gameObject().setActive(false);
    return holder;
}

// An item view's common parts: icon, text and the effects.
template <class View>
View* itemView(GameObject& root) {
    // View has to be RewardItemUI or derive from it, since its fields are filled below. `_icons`
    // stays empty, so getIcon falls back to the default icon in views built here.
    root.ensureRectTransform();
    root.rectTransform()->setSizeDelta(kItemSize);
    GameObject* content = UiFactory::object("Content", &root, kItemSize);
    engine::Image* icon = picture("Icon", content, Color::white(), kIconSize, {0.f, 20.f});
    engine::Text* text = label("Text", content, 30, {kItemSize.x, 44.f}, {0.f, -70.f});
    // "RewardClaimFX" must equal RewardItemUI::kClaimVFXName, the name playClaimVFX looks for by
    // default.
    GameObject* fx = effects(root, {"RewardClaimFX", "newRewardClaim_Source",
                                    "newRewardClaim_Projectile", "MovingFX", "LoopFX",
                                    "DismissFX"});
    auto* view = root.addComponent<View>();
    view->_content = content;
    view->_icon = icon;
    view->_text = text;
    view->_effects = fx;
    for (const char* name : kCurrencySprites)
        view->_iconsSprites.push_back(namedSprite(name));
    return view;
}

// The fly dialog's arrival of an item view.
void arrival(GameObject& root, const RewardItemUI& view) {
    // Copies the view's references, so it has to run after itemView has set them. Both components
    // then work on the same icon, text and effects.
    auto* move = root.addComponent<MoveRewardUI>();
    move->_icon = view._icon;
    move->_text = view._text;
    move->_effects = view._effects;
}

void rewardItem(GameObject& root) {
    RewardItemUI* view = itemView<RewardItemUI>(root);
    // Makes elixirs show a name instead of a bare amount, as setName describes.
    view->useCompleteNameConsumable = true;
    // Among the item views built here only this one can fly to the header. It shares the effects
    // holder with the view.
    auto* flight = root.addComponent<RewardFlyToHeader>();
    flight->_effects = view->_effects;
    flight->_hideOnFly = true;
    arrival(root, *view);
}

void rewardCosmetic(GameObject& root) {
    RewardCosmeticUI* view = itemView<RewardCosmeticUI>(root);
    // The button sits on the default icon, which stays active because this template lists no
    // dedicated images; a hidden icon could not be clicked.
    auto* button = view->_icon->gameObject().addComponent<engine::Button>();
    // The listener keeps a Ref and looks the view up at click time, instead of holding a raw
    // pointer that could outlive it.
    button->onClick.addListener([ref = engine::Ref<RewardCosmeticUI>(view)] {
        if (auto* v = ref.get())
            v->onClickZoom();
    });
    arrival(root, *view);
}

void cardFrame(GameObject& root) {
    root.ensureRectTransform();
    root.rectTransform()->setSizeDelta({200.f, 280.f});
    auto* counter = root.addComponent<CardBackCounterRef>();
    // Same size as the card container but shifted by 8 units right and down, so its edge shows
    // beside the card like a second one underneath.
    engine::Image* back = picture("Back", &root, kBox, {190.f, 270.f}, {8.f, -8.f});
    GameObject* container = UiFactory::object("Card", &root, {190.f, 270.f});
    counter->_back = &back->gameObject();
    counter->_cardContainer = container;
    counter->_countText = label("Count", &root, 28, {80.f, 40.f}, {0.f, -160.f});
}

// Serves both the full-screen popup and the small list beside a cards box. As a popup the root
// fills its parent; otherwise it gets a fixed size above its parent's centre.
RewardCardsController* cardsList(GameObject& root, bool popup) {
    root.ensureRectTransform();
    if (popup)
        UiFactory::stretch(root);
    else
        UiFactory::place(root, {0.f, 260.f}, {700.f, 320.f});
    engine::Image* black = picture("BlackBackground", &root, kDim, {700.f, 320.f}, {0.f, 0.f});
    GameObject* cards = UiFactory::object("Cards", &root, {700.f, 300.f});
    UiFactory::place(*cards, {0.f, 0.f}, {700.f, 300.f});
    auto* row = cards->addComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 12.f;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    auto* list = root.addComponent<RewardCardsController>();
    list->_contentCards = cards;
    list->_blackBackground = &black->gameObject();
    // The frames for the cards are made from this template by name, so cardFrame has to be
    // registered under it.
    list->_rewardTemplate = kRewardCardFrameTemplate;
    list->_group = root.addComponent<engine::CanvasGroup>();
    return list;
}

void cardsBox(GameObject& root) {
    RewardItemCardsBoxUI* box = itemView<RewardItemCardsBoxUI>(root);
    box->_icon->setColor(kBox);
    // The box takes the pointer for its roll-over.
    root.addComponent<engine::Image>()->setColor({0.f, 0.f, 0.f, 0.f});
    GameObject* count = UiFactory::object("CountCards", &root, {60.f, 40.f});
    UiFactory::place(*count, {60.f, 70.f}, {60.f, 40.f});
    box->_countCards = count;
    box->_countCardsText = label("Text", count, 26, {60.f, 40.f}, {0.f, 0.f});
    // Hidden until the box has a count to show.
    count->setActive(false);
    GameObject* container = UiFactory::object("ContainerCard", &root, kItemSize);
    // A book card is taller than an item; it shows at the item's height.
    container->transform().setLocalScale({kCardScale, kCardScale, 1.f});
    box->_containerCard = container;
    GameObject* rollOver = UiFactory::object("RollOver", &root, {700.f, 320.f});
    // At y 260 with a height of 320, the list's lower edge is at 260 - 160 = 100, which is the
    // upper edge of a 200-unit item. It therefore opens above the box without covering it.
    RewardCardsController* list = cardsList(*rollOver, false);
    // Hidden until the roll-over component shows it; the list is already complete by then.
    rollOver->setActive(false);
    auto* roll = root.addComponent<RewardBoxRollOverUI>();
    roll->_rollover = list;
    box->_rollOver = roll;
    arrival(root, *box);
}

void rewardItemPopup(GameObject& root) {
    screen(root);
    auto* dialog = root.addComponent<RewardItemController>();
    // Tests click this object by its name, "ClickToClose", so the name is part of the contract. It
    // is created without a size because the stretch below sets it.
    engine::Image* outside = picture("ClickToClose", &root, kDim, {}, {});
    UiFactory::stretch(outside->gameObject());
    // One listener is shared by the area around the panel and the panel itself, so a click on
    // either closes the dialog.
    auto close = [ref = engine::Ref<RewardItemController>(dialog)] {
        if (auto* d = ref.get())
            d->close();
    };
    outside->gameObject().addComponent<engine::Button>()->onClick.addListener(close);
    engine::Image* panel = picture("Panel", &root, kPanel, kDialogPanel, {0.f, 0.f});
    panel->gameObject().addComponent<engine::Button>()->onClick.addListener(close);
    GameObject* body = &panel->gameObject();
    dialog->_title = label("Title", body, 44, {kDialogPanel.x - 80.f, 70.f}, {0.f, 300.f});
    dialog->_textDescription =
        label("Body", body, 28, {kDialogPanel.x - 120.f, 110.f}, {0.f, 200.f});
    dialog->_itemImage = &picture("ItemImage", body, Color::white(), kIconSize, {0.f, 0.f})
                              ->gameObject();
    RewardsLoaderUI* loader = rewardsRow(body, {0.f, -20.f}, true);
    // The row and the button below start hidden, so a dialog that has not been filled shows
    // neither.
    loader->gameObject().setActive(false);
    dialog->_rewardItem = loader;
    engine::Button* button = UiFactory::button("Button", body, "");
    UiFactory::place(button->gameObject(), {0.f, -290.f}, {320.f, 64.f});
    // The button has its own listener, which leads to the pack opener, unlike the panel it lies
    // on.
    button->onClick.addListener([ref = engine::Ref<RewardItemController>(dialog)] {
        if (auto* d = ref.get())
            d->onClickGoToPackOpenerScreen();
    });
    dialog->_button = &button->gameObject();
    dialog->_buttonText = button->gameObject().getComponentInChildren<engine::Text>(true);
    button->gameObject().setActive(false);
}

void rewardsFlyAnimPopup(GameObject& root) {
    screen(root);
    auto* dialog = root.addComponent<RewardsFlyAnimController>();
    engine::Image* dim = picture("Dim", &root, kDim, {}, {});
    UiFactory::stretch(dim->gameObject());
    // Shared by the dimmed background and the OK button, so both go through onClickDismiss.
    auto dismiss = [ref = engine::Ref<RewardsFlyAnimController>(dialog)] {
        if (auto* d = ref.get())
            d->onClickDismiss();
    };
    dim->gameObject().addComponent<engine::Button>()->onClick.addListener(dismiss);
    dialog->_dismissButtonTop = &dim->gameObject();
    GameObject* slots = UiFactory::object("Slots", &root, {1200.f, 600.f});
    for (int i = 0; i < kSlotCount; ++i) {
        GameObject* slot = UiFactory::object("Slot " + std::to_string(i), slots, kItemSize);
        // Centres the row on x 0. With four slots i - 1.5 gives -330, -110, 110 and 330. The float
        // divisor matters: with an integer division the offset would be 1 and the row would run
        // from -220 to 440.
        UiFactory::place(*slot, {(i - (kSlotCount - 1) / 2.f) * kSlotSpacing, kSlotY}, kItemSize);
        // Stored from left to right, so an index in the list is also a position in the row.
        dialog->_rewardsPosToGo.emplace_back(slot);
    }
    GameObject* bottom = UiFactory::object("Bottom", slots, kItemSize);
    UiFactory::place(*bottom, kBottomSlot, kItemSize);
    dialog->_bottomRewardPos = bottom;
    GameObject* centre = UiFactory::object("Center", slots, kItemSize);
    // Shares the height of the slot row but sits at its middle, between the second and third slot.
    UiFactory::place(*centre, {0.f, kSlotY}, kItemSize);
    dialog->_centerRewardPos = centre;
    GameObject* origin = UiFactory::object("Origin", &root, kItemSize);
    UiFactory::place(*origin, kFlyOrigin, kItemSize);
    dialog->_rewardsLoader = rewardsRow(&root, kFlyOrigin, false);
    engine::Button* button = UiFactory::button("DismissButton", &root, "OK");
    UiFactory::place(button->gameObject(), {0.f, -430.f}, {260.f, 64.f});
    button->onClick.addListener(dismiss);
    dialog->_dismissButtonBottom = &button->gameObject();
    // Only the button starts hidden; the background can already take a click that dismisses.
    button->gameObject().setActive(false);
}

void rollOverRewardCardsPopup(GameObject& root) {
    screen(root);
    cardsList(root, true);
}

void rewardBoxEntry(GameObject& root) {
    root.ensureRectTransform();
    root.rectTransform()->setSizeDelta(kStripEntry);
    auto* refs = root.addComponent<RewardRefs>();
    // The background is an image on the root itself, while the circle, picture and text are
    // children of it.
    refs->background = root.addComponent<engine::Image>();
    refs->background->setColor(kCircle);
    refs->whiteCircle = picture("WhiteCircle", &root, Color::white(), {110.f, 110.f}, {0.f, 10.f});
    // Shares the circle's centre and is 90 units wide against 110, which leaves a ring of 10 units
    // around the picture.
    refs->image = picture("Image", &root, Color::white(), {90.f, 90.f}, {0.f, 10.f});
    refs->text = label("Text", &root, 26, {kStripEntry.x, 36.f}, {0.f, -55.f});
    refs->canvas = root.addComponent<engine::Canvas>();
    GameObject* effect = UiFactory::object("VictoryEffect", &root, kStripEntry);
    refs->victoryEffect = effect->addComponent<MultiParticleEffect>();
}

void rewardBox(GameObject& root) {
    root.ensureRectTransform();
    // Six entries fill the width exactly: 6 * 120 + 5 * 16 = 800.
    root.rectTransform()->setSizeDelta({800.f, kStripEntry.y});
    auto* row = root.addComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 16.f;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    auto* box = root.addComponent<RewardBox>();
    // The entry's template name; rewardBoxEntry is registered under the same constant in the table
    // below.
    box->rewardInstance = kRewardBoxEntryTemplate;
    box->goldSprite = namedSprite("gold_big");
    box->craftingEssence = namedSprite("craftingessence_big");
    box->shards = namedSprite("shards_big");
    box->emeralds = namedSprite("emeralds_big");
}

// The builder is a plain function pointer, so it can't carry state; what it needs comes from the
// root it is given and the constants above.
struct Entry {
    const char* name;
    void (*build)(GameObject&);
};

// The single list behind both functions below, so a template added here is registered and reported
// together. The names have to differ, as they are the keys the engine finds the builders by.
const Entry kTemplates[] = {
    {kRewardItemTemplate, rewardItem},
    {kRewardCosmeticTemplate, rewardCosmetic},
    {kRewardCardsBoxTemplate, cardsBox},
    {kRewardCardFrameTemplate, cardFrame},
    {kRewardItemPopup, rewardItemPopup},
    {kRewardsFlyAnimPopup, rewardsFlyAnimPopup},
    {kRollOverRewardCardsPopup, rollOverRewardCardsPopup},
    {kRewardBoxTemplate, rewardBox},
    {kRewardBoxEntryTemplate, rewardBoxEntry},
};

}  // namespace

// Registers with the engine that is current at the time of the call, so one has to exist. It hands
// over the builders and creates no objects itself.
void registerRewardViewTemplates() {
    auto& engine = engine::Engine::current();
    for (const Entry& e : kTemplates)
        engine.registerTemplate(e.name, e.build);
}

// Returns copies of the names in table order, without needing an engine.
std::vector<std::string> rewardViewTemplateNames() {
    std::vector<std::string> names;
    for (const Entry& e : kTemplates)
        names.emplace_back(e.name);
    return names;
}

}  // namespace qm
