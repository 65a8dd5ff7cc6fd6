// The craft zoom's template "CardCraftZoom Popup" (1920 x 1080). Stable names: "Card",
// "CardBack", "Amount", "Icon", "Description", "DescriptionCraft", "Essence/Total",
// "Panels/Content/Craft/Button", "Panels/Content/Break/Button", "Panels/Content/Blocked".
// Animator states of the popup: "CardCraftZoomInAnim", "CardCraftZoomOutAnim", "StartCraft"
// (the panels' 3 s), "FinishCraft"; of the second card: "secondCardReveal", "secondCardHide".
#include "collection/view/collection_templates.h"
#include "collection/view/craft/card_craft_zoom.h"
#include "collection/view/craft/card_description_zoom_ui.h"
#include "collection/view/craft/craft_ui.h"
#include "collection/view/craft/crafting_controller.h"
#include "core/text/text_manager.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "shell/menu_controller.h"
#include "shell/popup_templates.h"
#include "ui/tooltip_core.h"

namespace qm {

namespace {

using engine::Color;
using engine::GameObject;
using engine::UiFactory;
using engine::Vector2;
using template_parts::button;
using template_parts::label;

// Used for the card holder, the second card's holder and its picture, so the two cards have the
// same size.
constexpr Vector2 kCardBox{420.f, 588.f};
// Two of these and the row's spacing of 30 take 420 + 30 + 420 = 870, which fits the 880 wide row.
// Widening one means widening the row.
constexpr Vector2 kPanelBox{420.f, 150.f};
constexpr Color kDim{0.f, 0.f, 0.f, 0.72f};
// Colours both the bold words in the descriptions and the particle burst.
constexpr Color kLink{1.f, 0.8f, 0.2f, 1.f};
constexpr Color kCardBackColour{0.3f, 0.22f, 0.16f, 1.f};

// Built on the first call and shared by every popup after that. The state names must match the
// strings CardCraftZoom plays; the same animator is also handed to the crafting controller.
std::shared_ptr<const engine::anim::AnimatorController> zoomAnimations() {
    static const auto controller = restAndStates(
        "CardCraftZoom", {oneShotState("CardCraftZoomInAnim", 0.25, "", Fade::In),
                          oneShotState("CardCraftZoomOutAnim", 0.05, "", Fade::Out),
                          oneShotState("StartCraft", 3.0, "", Fade::None),
                          oneShotState("FinishCraft", 0.5, "", Fade::None)});
    return controller;
}

// The hide state's 0.5 s matches kHideBackDelay, after which CardCraftZoom deactivates the object.
// Change them together: a shorter delay would cut the animation off.
std::shared_ptr<const engine::anim::AnimatorController> secondCardAnimations() {
    static const auto controller = restAndStates(
        "SecondCard", {oneShotState("secondCardReveal", 0.3, "", Fade::None),
                       oneShotState("secondCardHide", 0.5, "", Fade::None)});
    return controller;
}

// A badge: its picture left of its caption.
template <class Badge>
Badge* badge(const char* name, GameObject* parent, Vector2 at) {
    // Badge can be any component with image and nameText references. Offsets are from the centre:
    // the picture spans -92 to -52 and the caption -48 to 92, inside the half width of 95.
    GameObject* object = UiFactory::object(name, parent, {190.f, 44.f});
    UiFactory::place(*object, at, {190.f, 44.f});
    auto* made = object->addComponent<Badge>();
    auto* picture = UiFactory::image("Image", object, Color::white());
    UiFactory::place(picture->gameObject(), {-72.f, 0.f}, {40.f, 40.f});
    made->image = engine::Ref<engine::Image>(picture);
    made->nameText =
        engine::Ref<engine::Text>(label("Text", object, "", 20, {22.f, 0.f}, {140.f, 44.f}));
    return made;
}

// Everything is placed from the panel's height, so one function serves both layouts. At 640 the
// name sits at 286, the badges at 234 and the icons at -296, with a 450 high scroll area running
// from -255 to 195. At 420 the scroll area shrinks to 230, and the gaps to the badges above and
// the icons below stay the same.
CardDescriptionZoomUI* description(const char* name, GameObject* parent, Vector2 at, float height) {
    auto* back = UiFactory::image(name, parent, template_parts::kPanel);
    UiFactory::place(back->gameObject(), at, {520.f, height});
    GameObject* root = &back->gameObject();
    auto* panel = root->addComponent<CardDescriptionZoomUI>();
    panel->colorBoldText = kLink;
    panel->nameCardText = engine::Ref<engine::Text>(
        label("Name", root, "", 32, {0.f, height / 2 - 34.f}, {500.f, 50.f}));
    panel->rarityIconUI =
        engine::Ref<RarityIconUI>(badge<RarityIconUI>("Rarity", root, {-120.f, height / 2 - 86.f}));
    panel->realmIconUI =
        engine::Ref<RealmIconUI>(badge<RealmIconUI>("Realm", root, {120.f, height / 2 - 86.f}));
    GameObject* icons = UiFactory::object("Icons", root, {500.f, 40.f});
    UiFactory::place(*icons, {0.f, -height / 2 + 24.f}, {500.f, 40.f});
    panel->cardIcons = engine::Ref<GameObject>(icons);

    // Created before the scroll view and given the same rectangle, so it lies behind the text. It
    // starts hidden and takes no pointer input.
    auto* scrollBack = UiFactory::image("ScrollBackground", root, Color{0.f, 0.f, 0.f, 0.3f});
    UiFactory::place(scrollBack->gameObject(), {0.f, -30.f}, {480.f, height - 190.f});
    scrollBack->raycastTarget = false;
    scrollBack->gameObject().setActive(false);
    panel->background = engine::Ref<engine::Image>(scrollBack);
    auto* scroll = template_parts::verticalScroll("Scroll", root, {0.f, 0.f, 0.f, 0.f});
    UiFactory::place(scroll->gameObject(), {0.f, -30.f}, {480.f, height - 190.f});
    panel->scrollRect = engine::Ref<engine::ScrollRect>(scroll);
    // The path has to match the names verticalScroll gives its children, because the column and
    // the text are built on the object found here.
    GameObject* content = scroll->gameObject().find("Viewport/Content");
    auto* plain = content->addComponent<engine::Image>();
    plain->setColor({1.f, 1.f, 1.f, 0.06f});
    auto* column = content->addComponent<engine::VerticalLayoutGroup>();
    column->spacing = 8.f;
    // The column sets each child's height from its preferred size without stretching it, and the
    // fitter below makes the content as tall as the sum. That height is what gives the scroll view
    // something to scroll.
    column->childControlHeight = true;
    column->childForceExpandHeight = false;
    content->addComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    panel->descriptionsContainer = engine::Ref<GameObject>(content);
    auto* templ = UiFactory::text("DescriptionText", content, "", 24, {460.f, 40.f});
    templ->setColor(template_parts::kInk);
    templ->setHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    templ->raycastTarget = false;
    // Kept inactive, so this empty text takes no row in the column.
    templ->gameObject().setActive(false);
    panel->descriptionText = engine::Ref<engine::Text>(templ);
    // Starts hidden, as do both layouts until CardCraftZoom::init picks one for the card.
    root->setActive(false);
    return panel;
}

// One panel: its cost, its button, the waiting indicator, the input blocker and the burst.
template <class Panel>
Panel* panel(const char* name, GameObject* parent, const std::string& caption, Color colour) {
    auto* back = UiFactory::image(name, parent, template_parts::kRow, kPanelBox);
    // The row holding the panels does not control widths, so the size set here is the one that
    // counts.
    back->rectTransform().setSizeDelta(kPanelBox);
    GameObject* root = &back->gameObject();
    // Panel can be any component with the cost, button, loading, blocker and effect members
    // assigned below; both the craft and the break panel are made this way.
    auto* made = root->addComponent<Panel>();
    made->_essenceGivesText = engine::Ref<engine::Text>(
        label("Cost", root, "", 30, {0.f, 40.f}, {300.f, 50.f}));
    made->_button = engine::Ref<engine::Button>(
        button("Button", root, caption, colour, {0.f, -30.f}, {300.f, 64.f}));
    // Centred at 170, it reaches 200 and so stays inside the panel's half width of 210, at the
    // right end of the button.
    auto* loading = label("Loading", root, "...", 36, {170.f, -30.f}, {60.f, 60.f});
    loading->gameObject().setActive(false);
    made->_loading = engine::Ref<GameObject>(&loading->gameObject());
    // Fully transparent and stretched over the panel. Being added after the button it lies on top
    // of it, so it must stay inactive while the button is to be clicked.
    auto* blocker = UiFactory::image("InputBlocker", root, Color{0.f, 0.f, 0.f, 0.f});
    UiFactory::stretch(blocker->gameObject());
    blocker->gameObject().setActive(false);
    made->_inputBlocker = engine::Ref<GameObject>(&blocker->gameObject());
    GameObject* fx = UiFactory::object("Fx", root);
    auto* burst = fx->addComponent<engine::anim::ParticleSystem>();
    // With looping and play on awake both off, the effect runs only when something starts it, once
    // per start.
    burst->main.loop = false;
    burst->main.playOnAwake = false;
    burst->main.duration = 1.0;
    burst->main.startLifetime = engine::anim::MinMax{0.8f};
    burst->main.startSpeed = engine::anim::MinMax{220.f};
    burst->main.startSize = engine::anim::MinMax{14.f};
    burst->main.startColor = kLink;
    // No steady emission: all 40 particles come from the single burst at time 0. They live 0.8 s,
    // inside the 1.0 s duration, and at speed 220 travel about 176 units.
    burst->emission.rateOverTime = 0.f;
    burst->emission.bursts = {{.time = 0.0, .count = 40}};
    // A fixed seed with automatic seeding off makes the burst look the same on each run.
    burst->randomSeed = 7;
    burst->useAutoRandomSeed = false;
    fx->setActive(false);
    made->_fx = engine::Ref<engine::anim::ParticleSystem>(burst);
    return made;
}

// Children are drawn in the order they are created, so the order of these blocks matters: the
// second card comes before the main card and therefore lies behind it.
void buildZoom(GameObject& root) {
    MenuController* menu = popup_parts::screenRoot(root, false);
    menu->showBlackLayer = false;
    auto* dim = root.addComponent<engine::Image>();
    dim->setColor(kDim);
    // Sits on the root, where CardCraftZoom looks for it with getComponent when it plays the
    // opening and closing states.
    auto* animator = root.addComponent<engine::anim::Animator>(zoomAnimations());
    auto* zoom = root.addComponent<CardCraftZoom>();

    GameObject* backHolder = UiFactory::object("CardBack", &root, kCardBox);
    UiFactory::place(*backHolder, {-360.f, 70.f}, kCardBox);
    auto* back = UiFactory::image("Back", backHolder, kCardBackColour);
    // The holder shares the main card's position, and only the picture is shifted, by 36 across
    // and 24 up. That leaves a strip visible past the right and top edges of the front card.
    UiFactory::place(back->gameObject(), {36.f, 24.f}, kCardBox);
    back->raycastTarget = false;
    zoom->_cardBack = engine::Ref<GameObject>(backHolder);
    zoom->_cardBackAnim = engine::Ref<engine::anim::Animator>(
        backHolder->addComponent<engine::anim::Animator>(secondCardAnimations()));
    // Agrees with _showingBack, which starts as false.
    backHolder->setActive(false);
    GameObject* card = UiFactory::object("Card", &root, kCardBox);
    UiFactory::place(*card, {-360.f, 70.f}, kCardBox);
    zoom->_cardContainer = engine::Ref<GameObject>(card);

    GameObject* amountObject = UiFactory::object("Amount", &root, {90.f, 60.f});
    // The card's lower edge is at 70 - 294 = -224 and this box begins at -270 + 30 = -240, so the
    // count sits 16 below the card.
    UiFactory::place(*amountObject, {-360.f, -270.f}, {90.f, 60.f});
    auto* amount = amountObject->addComponent<CardAmountUI>();
    amount->text = engine::Ref<engine::Text>(
        label("Text", amountObject, "", 34, {0.f, 0.f}, {90.f, 60.f}));
    zoom->_cardAmountUI = engine::Ref<CardAmountUI>(amount);
    auto* icon = UiFactory::image("Icon", &root, Color::white());
    UiFactory::place(icon->gameObject(), {-120.f, 330.f}, {64.f, 64.f});
    auto* place = icon->gameObject().addComponent<CardIconPlaceUI>();
    place->image = engine::Ref<engine::Image>(icon);
    // While a tooltip is showing, CardCraftZoom::onTap ignores taps, so dismissing it does not
    // close the popup as well.
    icon->gameObject().addComponent<TooltipCore>();
    icon->gameObject().setActive(false);
    zoom->_cardIcon = engine::Ref<CardIconPlaceUI>(place);

    zoom->_descriptionUI = engine::Ref<CardDescriptionZoomUI>(
        description("Description", &root, {340.f, 40.f}, 640.f));
    // Shorter and higher than the plain layout to make room for the panels: its lower edge is at
    // 200 - 210 = -10, while the panels begin at -250 + 85 = -165.
    zoom->_descriptionCraftUI = engine::Ref<CardDescriptionZoomUI>(
        description("DescriptionCraft", &root, {340.f, 200.f}, 420.f));

    auto* essence = UiFactory::image("Essence", &root, template_parts::kPanel);
    UiFactory::place(essence->gameObject(), {760.f, 470.f}, {260.f, 60.f});
    zoom->_essence = engine::Ref<GameObject>(&essence->gameObject());
    // A child of the essence box, so switching that box off for a card that cannot be crafted or
    // broken hides the number too.
    zoom->_essenceTotal = engine::Ref<engine::Text>(
        label("Total", &essence->gameObject(), "", 30, {0.f, 0.f}, {240.f, 60.f}));

    GameObject* panels = UiFactory::object("Panels", &root, {880.f, 170.f});
    UiFactory::place(*panels, {340.f, -250.f}, {880.f, 170.f});
    auto* controller = panels->addComponent<CraftingController>();
    // The controller and CardCraftZoom drive this one animator between them, which is why the
    // craft states and the opening and closing states belong to a single controller asset.
    controller->_animator = engine::Ref<engine::anim::Animator>(animator);
    zoom->_craftingController = engine::Ref<CraftingController>(controller);
    GameObject* content = UiFactory::object("Content", panels, {880.f, 170.f});
    UiFactory::stretch(*content);
    auto* row = content->addComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 30.f;
    // Widths are neither controlled nor stretched, so the panels keep their own 420 and stay
    // centred as a group, also when just one of them is active.
    row->childControlWidth = false;
    row->childForceExpandWidth = false;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    // Lives in the same row as the panels and is as large as one of them, so it can stand in a
    // panel's place. It starts inactive and takes no space until shown.
    auto* blocked = label("Blocked", content, "", 24, {0.f, 0.f}, {420.f, 150.f});
    blocked->setHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    blocked->gameObject().setActive(false);
    controller->_blockedCraft = engine::Ref<GameObject>(&blocked->gameObject());
    controller->_blockedCraftText = engine::Ref<engine::Text>(blocked);
    // The captions are looked up while the popup is being built and passed on as plain text, so a
    // popup that already exists keeps the wording it was built with.
    auto* craft = panel<CraftSectionUI>("Craft", content, TextManager::getText("button_craft"),
                                        template_parts::kButton);
    auto* breaking = panel<BreakSectionUI>("Break", content, TextManager::getText("button_break"),
                                           template_parts::kDanger);
    // The casts give both pointers one common type, which the braced list needs for the loop to
    // compile. Each panel gets the zoom it belongs to.
    for (CraftUI* p : {static_cast<CraftUI*>(craft), static_cast<CraftUI*>(breaking)})
        p->_craftZoom = zoom;
    controller->_craftUI = engine::Ref<CraftSectionUI>(craft);
    controller->_breakUI = engine::Ref<BreakSectionUI>(breaking);
    engine::Ref<CraftSectionUI> heldCraft(craft);
    // The listener holds a reference that is checked on each click instead of a raw pointer, so a
    // click after the panel is gone does nothing.
    craft->_button->onClick.addListener([heldCraft] {
        if (CraftSectionUI* p = heldCraft.get())
            p->onClickCraft();
    });
    engine::Ref<BreakSectionUI> heldBreak(breaking);
    breaking->_button->onClick.addListener([heldBreak] {
        if (BreakSectionUI* p = heldBreak.get())
            p->onClickBreak();
    });
    // Added once the row is complete; it gets both the outer object and the row inside it.
    auto* adjust = panels->addComponent<CraftPanelAdjust>();
    adjust->_craftPanel = engine::Ref<GameObject>(panels);
    adjust->_content = engine::Ref<GameObject>(content);
}

}  // namespace

void registerCardCraftZoomTemplates() {
    // Only registers the builder under this name, so it has to run before the popup is first asked
    // for. The name must match the one used to open it.
    engine::Engine::current().registerTemplate("CardCraftZoom Popup", buildZoom);
}

}  // namespace qm
