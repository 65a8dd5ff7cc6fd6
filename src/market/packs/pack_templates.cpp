/*
 * Builds the object trees of the pack screens in code and registers each builder with the engine
 * under a template name. A builder creates the objects, adds the components and fills in their
 * fields, so the screen classes find their parts ready when a template is instantiated. Names tie
 * the pieces together: the popup and the list hold the template names of their children, and the
 * animators are driven by state, trigger and event names that must match on both sides. The
 * animator controllers are built at first use and then shared by the instances.
 */
#include "market/packs/pack_templates.h"

#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/message.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "market/packs/card_back_refs.h"
#include "market/packs/next_pack_button.h"
#include "market/packs/open_pack_animation.h"
#include "market/packs/open_pack_popup.h"
#include "market/packs/pack_card_break_ui.h"
#include "market/packs/pack_drag.h"
#include "market/packs/pack_selected_ui.h"
#include "market/packs/pack_ui.h"
#include "market/packs/packs_controller.h"
#include "market/packs/packs_ui.h"
#include "shell/input_open_pack.h"
#include "shell/menu_controller.h"
#include "shell/popup_templates.h"
#include "ui/card_back_movable_content.h"
#include "ui/multi_particle_effect.h"

namespace qm {

namespace {

using engine::Color;
using engine::GameObject;
using engine::UiFactory;
using engine::Vector2;
namespace anim = engine::anim;

// Channels are written as 0 to 255 over 255.f; 38 / 255.f gives about 0.149, while an integer
// division would give 0.
const Color kDim{0.02f, 0.02f, 0.06f, 0.86f};
const Color kBackFace{38 / 255.f, 52 / 255.f, 110 / 255.f, 1.f};
const Color kBackRim{200 / 255.f, 170 / 255.f, 90 / 255.f, 1.f};
const Color kPanel{50 / 255.f, 48 / 255.f, 60 / 255.f, 1.f};
const Color kArea{70 / 255.f, 60 / 255.f, 40 / 255.f, 1.f};
const Color kPackColor{150 / 255.f, 60 / 255.f, 40 / 255.f, 1.f};
const Color kPrimary{60 / 255.f, 110 / 255.f, 200 / 255.f, 1.f};
const Color kEssence{120 / 255.f, 220 / 255.f, 240 / 255.f, 1.f};

// Taken from CardBackRefs so that the built size and the preferred size cannot drift apart.
constexpr Vector2 kCardBackSize{CardBackRefs::kPreferredWidth, CardBackRefs::kPreferredHeight};
constexpr Vector2 kEssencePlate{260.f, 52.f};
constexpr float kCardSpacing = 24.f;
// With a spacing of 24, five cards side by side leave (1800 - 4 * 24) / 5 = 340.8 units of width
// for each.
constexpr Vector2 kCardsArea{1800.f, 520.f};
constexpr Vector2 kEntrySize{220.f, 300.f};
// The width fits three entries exactly with the grid's spacing of 20: 3 * 220 + 2 * 20 = 700. A
// wider entry or gap would leave room for two.
constexpr Vector2 kListSize{700.f, 900.f};
constexpr Vector2 kAreaSize{800.f, 800.f};

// Each name is both a key in the card back's effect lists and a part of a template name, so a
// change here reaches buildCardBack and packTemplateNames together.
const char* const kRarityNames[] = {"Common", "Basic", "Rare", "Epic", "Legendary"};

// The flip of a back, its two moments sent on to the movable content.
class CardBackTurnEvents final : public engine::Component, public anim::MessageReceiver {
  public:
    CardBackTurnEvents() = default;
    CardBackTurnEvents(const CardBackTurnEvents&) = default;
    bool receiveMessage(std::string_view name, const anim::MessageArg&) override {
        // Looked up on this same object, which is why buildCardBack adds the animator, the movable
        // content and this receiver to one object.
        auto* content = getComponent<CardBackMovableContent>();
        if (!content)
            return false;
        if (name == "onAnimatorTurnShowFX")
            content->onAnimatorTurnShowFX();
        else if (name == "onAnimatorTurnFinish")
            content->onAnimatorTurnFinish();
        else
            return false;
        // True reports the message as handled; an unknown name or a missing content gives false.
        return true;
    }
};

// The trigger "turn" leads from Idle to Turn, which sends its events at 0.2 s and 0.4 s and then
// passes to Turned by itself. No transition leaves Turned, so a further trigger does not flip the
// back again.
std::shared_ptr<const anim::AnimatorController> turnController() {
    static const auto controller = [] {
        auto c = std::make_shared<anim::AnimatorController>();
        c->name = "CardBackTurn";
        c->parameters.push_back({.name = "turn", .type = anim::ParameterType::Trigger});
        anim::AnimatorLayerData layer;
        layer.states.push_back({.name = "Idle", .length = 1.0, .loop = true});
        layer.states.push_back(
            {.name = "Turn",
             .length = kCardTurnSeconds,
             .events = {{.time = kCardTurnSeconds / 2, .function = "onAnimatorTurnShowFX"},
                        {.time = kCardTurnSeconds, .function = "onAnimatorTurnFinish"}}});
        layer.states.push_back({.name = "Turned", .length = 1.0, .loop = true});
        layer.transitions.push_back(
            {.from = "Idle", .to = "Turn", .conditions = {{.parameter = "turn"}}});
        // An exit time of 1.0 is the full length of Turn, so the finish event at its end belongs
        // to the state before the change.
        layer.transitions.push_back(
            {.from = "Turn", .to = "Turned", .hasExitTime = true, .exitTime = 1.0});
        c->layers.push_back(std::move(layer));
        return c;
    }();
    return controller;
}

std::shared_ptr<const anim::AnimatorController> breakController() {
    static const auto controller =
        restAndStates("AutoBreak", {oneShotState("autobreak", 0.5, "", Fade::None)});
    return controller;
}

// The two parts are separate states because the second has to wait for the reply. When the reply
// arrives during part 1, the two together take about 1.0 + 0.6 = 1.6 seconds; a later reply
// lengthens the gap between them.
std::shared_ptr<const anim::AnimatorController> openingController() {
    static const auto controller = restAndStates(
        "OpenPack",
        {oneShotState("OpenPack_opening", kOpeningPart1Seconds, "onFinishPart1", Fade::None),
         oneShotState("OpenPack_open", kOpeningPart2Seconds, "onFinishPart2", Fade::None)});
    return controller;
}

// PackUI::zoomIn and zoomOut play these states by name, so a renamed state has to be renamed there
// too.
std::shared_ptr<const anim::AnimatorController> entryController() {
    static const auto controller =
        restAndStates("PackEntry", {oneShotState("PackOnBarSelected", 0.15, "", Fade::None),
                                    oneShotState("PackOnBarUnselected", 0.15, "", Fade::None)});
    return controller;
}

// The space after "PackCardBack" matters: registerPackTemplates tells effects from the card back
// itself by it. "Rare Turn" becomes "PackCardBack Rare Turn".
std::string effectTemplate(const std::string& name) {
    return "PackCardBack " + name;
}

void buildEffect(GameObject& g) {
    // Negative insets let the effect reach 12 units beyond its parent on each side.
    UiFactory::stretch(g, -12.f, -12.f, -12.f, -12.f);
    g.addComponent<MultiParticleEffect>();
}

// The root keeps the pointer area and the button, while the parts that flip sit under Content. The
// animator and its receiver are therefore on Content, and the root's hit area is no part of the
// turn.
void buildCardBack(GameObject& g) {
    UiFactory::place(g, {0.f, 0.f}, kCardBackSize);
    auto* refs = g.addComponent<CardBackRefs>();
    auto* area = g.addComponent<engine::Image>();
    area->setColor({1.f, 1.f, 1.f, 0.f});  // takes the pointer over the whole card
    refs->buttonAreaImage = area;
    auto* button = g.addComponent<engine::Button>();
    refs->button = button;

    auto* content = UiFactory::object("Content", &g, kCardBackSize);
    refs->movableContentObject = content;
    auto* movable = content->addComponent<CardBackMovableContent>();
    content->addComponent<anim::Animator>(turnController());
    content->addComponent<CardBackTurnEvents>();
    refs->movableContent = movable;

    auto* rim = UiFactory::image("Rim", content, kBackRim);
    UiFactory::stretch(rim->gameObject());
    refs->turnAroundParent = &rim->gameObject();
    auto* container = UiFactory::object("Card", content, kCardBackSize);
    // The empty holder for the card; the break part gets the same object below as its
    // _contentCard.
    refs->cardContainer = container;
    auto* face = UiFactory::image("Back", content, kBackFace);
    // The inset of 10 leaves the rim visible as a border around the face.
    UiFactory::stretch(face->gameObject(), 10.f, 10.f, 10.f, 10.f);
    refs->cardBack = face;

    auto* breakObject = UiFactory::object("Break", content, kCardBackSize);
    auto* part = breakObject->addComponent<PackCardBreakUI>();
    part->_animator = breakObject->addComponent<anim::Animator>(breakController());
    part->_contentCard = container;
    auto* plate = UiFactory::image("Essence", breakObject, kDim);
    auto* shown = &plate->gameObject();
    // On the strip of the back below the card, so the card's text and stats stay readable.
    UiFactory::place(*shown, {0.f, 2.f + kEssencePlate.y / 2.f - kCardBackSize.y / 2.f},
                     kEssencePlate);
    part->_content = shown;
    part->_image = UiFactory::image("Icon", shown, kEssence);
    UiFactory::place(part->_image->gameObject(), {-100.f, 0.f}, {44.f, 44.f});
    part->_countText = UiFactory::text("Count", shown, "", 26);
    part->_countText->setColor(kEssence);
    UiFactory::place(part->_countText->gameObject(), {30.f, 0.f}, {200.f, 48.f});
    // The plate starts hidden, and _content above is the object to switch on when it is wanted.
    shown->setActive(false);
    refs->packCardBreak = part;

    // The mouse-over effect shares the click list under its own key, which gives six click entries
    // and five turn entries. The lists hold template names, so the effects are not created here.
    refs->_onClickVFX.push_back(
        {CardBackRefs::kMouseOverFx, effectTemplate(CardBackRefs::kMouseOverFx)});
    for (const char* rarity : kRarityNames) {
        refs->_onClickVFX.push_back({rarity, effectTemplate(rarity)});
        refs->_onTurnVFX.push_back({rarity, effectTemplate(std::string(rarity) + " Turn")});
    }
}

void buildOpenPackPopup(GameObject& g) {
    UiFactory::stretch(g);
    // The view manager knows a popup by its controller: it hands it to the opener's completion.
    g.addComponent<MenuController>()->playAnim = false;
    auto* popup = g.addComponent<OpenPackPopup>();
    popup->canvasGroup = g.addComponent<engine::CanvasGroup>();
    // Must equal the name under which registerPackTemplates registers buildCardBack.
    popup->cardBackTemplate = "PackCardBack";

    auto* background = UiFactory::image("Background", &g, kDim);
    UiFactory::stretch(background->gameObject());
    background->gameObject().addComponent<InputOpenPack>();
    auto* click = background->gameObject().addComponent<engine::Button>();
    // The raw pointer holds because the button sits below the popup's own object and goes with it.
    click->onClick.addListener([popup] { popup->onClickBackground(); });

    // Builds both card rows with the same place and size, so changing from one to the other does
    // not move the cards' area.
    auto makeRow = [&g](const char* name) {
        auto* row = UiFactory::object(name, &g, kCardsArea);
        UiFactory::place(*row, {0.f, 40.f}, kCardsArea);
        auto* layout = row->addComponent<engine::HorizontalLayoutGroup>();
        layout->spacing = kCardSpacing;
        layout->childAlignment = engine::TextAnchor::MiddleCenter;
        // The row sets its children's sizes but does not stretch them, so a few cards stay
        // together in the middle and do not spread over the 1800 units.
        layout->childForceExpandWidth = false;
        layout->childForceExpandHeight = false;
        layout->childControlWidth = true;
        layout->childControlHeight = true;
        return row;
    };
    popup->scrollContent = makeRow("Cards");
    auto* single = makeRow("OneCard");
    // Both rows cover the same area, so just one of them starts active.
    single->setActive(false);
    popup->scrollContentOneCard = single;
    // The tutorial's anchor over the cards holds nothing of its own: lifting the row itself would
    // draw its backs over the two cards the step lifts out of it.
    auto* anchor = UiFactory::object("CardsAnchor", &g, kCardsArea);
    // Position and size repeat those of the rows in makeRow; if the rows move, the anchor has to
    // move with them.
    UiFactory::place(*anchor, {0.f, 40.f}, kCardsArea);
    popup->tutorialAnchor = anchor;

    auto* holder = UiFactory::object("PackAnimation", &g, {400.f, 400.f});
    popup->packAnimationParent = holder;

    auto* loading = UiFactory::text("Loading", &g, "...", 48);
    UiFactory::place(loading->gameObject(), {0.f, 340.f}, {300.f, 80.f});
    // Starts hidden; the popup receives the object and not the text, since it is the object that
    // is switched.
    loading->gameObject().setActive(false);
    popup->embeddedLoading = &loading->gameObject();

    auto* next = UiFactory::button("NextPack", &g, "Next pack");
    UiFactory::place(next->gameObject(), {700.f, -440.f}, {300.f, 90.f});
    auto* nextButton = next->gameObject().addComponent<NextPackButton>();
    nextButton->button = next;
    // The button has its own canvas group, apart from the popup's, so it can be faded or blocked
    // without touching the cards.
    nextButton->canvasGroup = next->gameObject().addComponent<engine::CanvasGroup>();
    auto* count = UiFactory::text("Count", &next->gameObject(), "", 28);
    UiFactory::place(count->gameObject(), {120.f, 30.f}, {60.f, 40.f});
    nextButton->_textCount = count;
    popup->_nextPackButton = nextButton;
}

// Builds one list entry without its pack: PackUI::init later supplies the definition, the count
// and the list, and hides the name.
void buildEntry(GameObject& g) {
    UiFactory::place(g, {0.f, 0.f}, kEntrySize);
    auto* entry = g.addComponent<PackUI>();
    auto* hit = g.addComponent<engine::Image>();
    // Transparent, yet it gives the pointer the whole entry as a target and not just the icon.
    hit->setColor({1.f, 1.f, 1.f, 0.f});
    entry->animator = g.addComponent<anim::Animator>(entryController());
    auto* icon = UiFactory::image("Icon", &g, kPackColor);
    UiFactory::place(icon->gameObject(), {0.f, 20.f}, {180.f, 240.f});
    entry->_icon = icon;
    auto* count = UiFactory::text("Count", &g, "0", 32);
    count->setColor(Color::white());
    UiFactory::place(count->gameObject(), {80.f, 120.f}, {60.f, 50.f});
    entry->_countText = count;
    auto* name = UiFactory::object("Name", &g, {220.f, 40.f});
    UiFactory::place(*name, {0.f, -130.f}, {220.f, 40.f});
    entry->_namePackText = UiFactory::text("Text", name, "", 22);
    entry->_namePackText->setColor(Color::white());
    entry->_nameContainer = name;
    auto* drag = g.addComponent<PackDrag>();
    // The drag shows the entry's own icon; PackDrop::GetDropSprite hands out this image too.
    drag->_image = icon;
}

// Puts the list and the opening area under one controller. The links run both ways: the list and
// the area know the controller, and it knows them through _packs and _packSelected.
void buildPacksView(GameObject& g) {
    UiFactory::stretch(g);
    // The view manager opens and closes a full view through its MenuController.
    auto* menu = g.addComponent<MenuController>();
    menu->showHeader = true;
    menu->showHeaderBackButton = true;
    auto* controller = g.addComponent<PacksController>();
    // This is the group that PackSelectedUI::enableInput switches, so it has to sit on the view's
    // root to cover the list as well as the area.
    controller->canvasGroup = g.addComponent<engine::CanvasGroup>();
    auto* background = UiFactory::image("Background", &g, kPanel);
    UiFactory::stretch(background->gameObject());

    auto* listObject = UiFactory::object("Packs", &g, kListSize);
    // Measured from the centre, the list spans -870 to -170 and the opening area 20 to 820, so the
    // two do not overlap.
    UiFactory::place(*listObject, {-520.f, 0.f}, kListSize);
    auto* list = listObject->addComponent<PacksUI>();
    list->_packController = controller;
    list->entryTemplate = "PackEntry";
    auto* content = UiFactory::object("Content", listObject, kListSize);
    auto* grid = content->addComponent<engine::GridLayoutGroup>();
    grid->cellSize = kEntrySize;
    grid->spacing = {20.f, 20.f};
    list->_content = content;
    auto* buy = UiFactory::button("BuyPacks", listObject, "Buy packs");
    UiFactory::place(buy->gameObject(), {0.f, 0.f}, {300.f, 90.f});
    list->_buyPackButton = buy;
    auto* block = UiFactory::image("BlockInput", listObject, {0.f, 0.f, 0.f, 0.f});
    UiFactory::stretch(block->gameObject());
    // The blocker covers just the list and starts inactive; the layer that covers the whole view
    // is built further down.
    block->gameObject().setActive(false);
    list->_blockInput = &block->gameObject();
    controller->_packs = list;

    auto* areaObject = UiFactory::object("OpenArea", &g, kAreaSize);
    UiFactory::place(*areaObject, {420.f, 0.f}, kAreaSize);
    auto* areaImage = areaObject->addComponent<engine::Image>();
    areaImage->setColor(kArea);
    // PackDrop finds the opening area with getComponent, so both have to be on this object.
    auto* area = areaObject->addComponent<PackSelectedUI>();
    auto* drop = areaObject->addComponent<PackDrop>();
    drop->containerImage = areaImage;
    // One image serves both roles. receivingImage must be set, because PackDrop::onDrop ignores a
    // drop without it.
    drop->receivingImage = areaImage;
    area->packController = controller;
    auto* selectedIcon = UiFactory::image("Selected", areaObject, kPackColor);
    UiFactory::place(selectedIcon->gameObject(), {0.f, 0.f}, {240.f, 320.f});
    area->_icon = selectedIcon;
    auto* animObject = UiFactory::object("Opening", areaObject, kAreaSize);
    auto* opening = animObject->addComponent<OpenPackAnimation>();
    opening->animator = animObject->addComponent<anim::Animator>(openingController());
    auto* packHolder = UiFactory::object("Pack", animObject, {300.f, 400.f});
    opening->packImage = UiFactory::image("Image", packHolder, kPackColor);
    UiFactory::stretch(opening->packImage->gameObject());
    area->_packOpenAnim = opening;
    auto* blockLayer = UiFactory::image("BlockLayer", &g, {0.f, 0.f, 0.f, 0.f});
    UiFactory::stretch(blockLayer->gameObject());
    // Inactive at first, since an active layer means blocked input; PackSelectedUI::enableInput
    // turns it on for the length of an opening.
    blockLayer->gameObject().setActive(false);
    area->_blockLayer = &blockLayer->gameObject();
    controller->_packSelected = area;

    // Added after the list and the area as a sibling of both. An entry whose last pack is being
    // dragged is moved here, out of the grid.
    auto* dragLayer = UiFactory::object("DragLayer", &g, {1920.f, 1080.f});
    UiFactory::stretch(*dragLayer);
    list->_dragLayer = dragLayer;
}

}  // namespace

// Gives 15 names: four screens and parts, the mouse-over effect, and a click and a turn effect for
// each of the five rarities.
std::vector<std::string> packTemplateNames() {
    std::vector<std::string> names = {"Packs View", "Open Pack Popup", "PackEntry", "PackCardBack",
                                      effectTemplate(CardBackRefs::kMouseOverFx)};
    for (const char* rarity : kRarityNames) {
        names.push_back(effectTemplate(rarity));
        names.push_back(effectTemplate(std::string(rarity) + " Turn"));
    }
    return names;
}

void registerPackTemplates() {
    auto& engine = engine::Engine::current();
    engine.registerTemplate("Packs View", buildPacksView);
    engine.registerTemplate("Open Pack Popup", buildOpenPackPopup);
    engine.registerTemplate("PackEntry", buildEntry);
    engine.registerTemplate("PackCardBack", buildCardBack);
    // The effects share one builder and differ by name. "PackCardBack Rare" passes the test, but
    // "PackCardBack" has no space after it and keeps buildCardBack; a test without the space would
    // replace it with buildEffect.
    for (const auto& name : packTemplateNames())
        if (name.starts_with("PackCardBack "))
            engine.registerTemplate(name, buildEffect);
}

}  // namespace qm
