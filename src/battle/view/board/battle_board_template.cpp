/*
 * Assembles the board's hands, piles, attack path, attack button and discard widget from game
 * objects and components in code. Each builder creates children under an object the caller
 * supplies, stores pointers to them in the fields of a main component, and returns that component
 * for the caller to wire further. Animators take their controllers from BoardClips, so object and
 * clip table are tied by controller name. What draws over what is settled by canvases with their
 * own sorting order and, inside one canvas, by the order in which siblings are created. Effects,
 * highlights and the card back template start inactive.
 */
#include "battle/view/board/battle_board_template.h"

#include <string>

#include "battle/flow/view/battle_view_layer.h"
#include "battle/view/battle_drop_zone.h"
#include "battle/view/board/battle_attack_button.h"
#include "battle/view/board/battle_attack_manager.h"
#include "battle/view/board/battle_board_clips.h"
#include "battle/view/board/battle_card_back.h"
#include "battle/view/board/battle_card_discard.h"
#include "battle/view/board/card_pile.h"
#include "battle/view/board/player_hand.h"
#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "ui/abilities_zoom_controller.h"
#include "ui/battle_effect.h"
#include "ui/tooltip_core.h"
#include "ui/tooltip_templates.h"
#include "ui/zoom_view_templates.h"

namespace qm {

namespace {

using engine::Color;
using engine::GameObject;
using engine::UiFactory;
using engine::Vector2;

constexpr Color kHandSlot{0.20f, 0.22f, 0.30f, 0.6f};
// The player's cards draw their pictures below their cell's canvas, so the cell itself stays
// clear rather than veil them.
constexpr Color kClear{0.f, 0.f, 0.f, 0.f};
constexpr Color kAvailable{0.95f, 0.85f, 0.35f, 0.55f};
constexpr Color kCardBack{0.45f, 0.12f, 0.16f, 1.f};
constexpr Color kCardBackFlat{0.38f, 0.10f, 0.14f, 1.f};
constexpr Color kDeckHolder{0.26f, 0.18f, 0.10f, 1.f};
// The void's colours are partly transparent because its effect images are stacked on the same
// centre and would otherwise hide one another.
constexpr Color kVoid{0.45f, 0.20f, 0.70f, 0.6f};
constexpr Color kVoidShadow{0.15f, 0.05f, 0.25f, 0.5f};
constexpr Color kDiscardFx{1.f, 0.85f, 0.5f, 0.5f};
constexpr Color kHighlight{1.f, 0.9f, 0.3f, 0.6f};

// BoardClips::controller() gives null for a name without rows, so pass one of the BoardClips
// constants. The controller is shared between objects, while the Animator added here belongs to
// this object alone.
engine::anim::Animator* animatorOf(GameObject& object, std::string_view controller) {
    return object.addComponent<engine::anim::Animator>(BoardClips::controller(controller));
}

// For helper objects that must live under a hand row. Without ignoreLayout the row's layout group
// would line them up as if they were hand cells and push the cards aside.
GameObject* ignoredByLayout(const std::string& name, GameObject& parent, Vector2 size) {
    GameObject* o = UiFactory::object(name, &parent, size);
    o->addComponent<engine::LayoutElement>()->ignoreLayout = true;
    return o;
}

// The row's cell: a layout cell with its own canvas, holding the slot (the drop zone the card
// sits in) with its highlight.
template <class Slot>
Slot* buildSlotTemplate(GameObject& hand, bool isPlayer) {
    // The cell is 150 wide but the card zone centred in it is 200, so the zone sticks out by 25 on
    // each side and the zones of two touching cells overlap by 50.
    GameObject* cell = UiFactory::object("HandSlot", &hand, {BattleBoardTemplate::HAND_CELL_WIDTH,
                                                            BattleBoardTemplate::HAND_CARD_SIZE.y});
    auto* element = cell->addComponent<engine::LayoutElement>();
    element->preferredWidthValue = BattleBoardTemplate::HAND_CELL_WIDTH;
    element->preferredHeightValue = BattleBoardTemplate::HAND_CARD_SIZE.y;
    // A canvas per cell lets a card be sorted apart from the rest of its row. The drop zone below
    // is given the same layer value; change the two together.
    auto* canvas = cell->addComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = isPlayer ? BattleViewLayer::PLAYER_HAND_1 : BattleViewLayer::FIELD;
    cell->addComponent<HandSlotContainer>();
    engine::Image* image = UiFactory::image("Slot", cell, isPlayer ? kClear : kHandSlot,
                                            BattleBoardTemplate::HAND_CARD_SIZE);
    UiFactory::place(image->gameObject(), {0.f, 0.f}, BattleBoardTemplate::HAND_CARD_SIZE);
    // Neither the slot's image nor its highlight takes the pointer, so they do not block what lies
    // beneath them.
    image->raycastTarget = false;
    auto* zone = image->gameObject().addComponent<BattleDropZone>();
    zone->DropType = ZoneType::HandSlot;
    zone->layer = isPlayer ? BattleViewLayer::PLAYER_HAND_1 : BattleViewLayer::FIELD;
    engine::Image* highlight = UiFactory::image("Highlight", &image->gameObject(), kAvailable,
                                                BattleBoardTemplate::HAND_CARD_SIZE);
    highlight->raycastTarget = false;
    // Hidden until something activates it through zone->highlight.
    highlight->gameObject().setActive(false);
    zone->highlight = &highlight->gameObject();
    // The slot component sits on the image's object, not on the cell. Callers that need the whole
    // cell go up one parent from it.
    return image->gameObject().addComponent<Slot>();
}

// Shared by both sides; `Hand` must be a component with a `visibleSpace` field. Forced expansion
// is off so that the cells keep their own width and gather in the middle instead of spreading over
// the row.
template <class Hand>
Hand* buildHandRow(GameObject& parent, Vector2 position, Vector2 size) {
    GameObject* object = UiFactory::object("Hand", &parent, size);
    UiFactory::place(*object, position, size);
    auto* row = object->addComponent<engine::HorizontalLayoutGroup>();
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    row->childControlHeight = false;
    auto* hand = object->addComponent<Hand>();
    hand->visibleSpace = object;
    return hand;
}

// Returns the effect with its object inactive, so whoever plays it has to activate the object
// first.
BattleEffect* effect(const std::string& name, GameObject& parent, Color color, Vector2 size) {
    engine::Image* image = UiFactory::image(name, &parent, color, size);
    image->raycastTarget = false;
    auto* fx = image->gameObject().addComponent<BattleEffect>();
    image->gameObject().setActive(false);
    return fx;
}

}  // namespace

// Get-or-add makes this repeatable: a second call changes the order of the existing canvas instead
// of adding another. The raycaster goes with the canvas, since objects moved onto a canvas of
// their own need one there to keep receiving the pointer.
void BattleBoardTemplate::sortOn(GameObject& object, int order) {
    auto* canvas = object.getOrAddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = order;
    object.getOrAddComponent<engine::GraphicRaycaster>();
}

// Builds the row first, then the reference point and zoom parents inside it, then the slot that
// points to all three, and last the two panels that stand beside the row under `parent`. Needs a
// current Engine for the ability panel.
PlayerHand* BattleBoardTemplate::buildPlayerHand(GameObject& parent, Vector2 position,
                                                 Vector2 size) {
    auto* hand = buildHandRow<PlayerHand>(parent, position, size);
    GameObject& object = hand->gameObject();
    hand->handZoomTransform = &object;
    // The zoomed card rises to this point; the hand raises it further at set-up.
    GameObject* ref = ignoredByLayout("ZoomInRef", object, {10.f, 10.f});
    UiFactory::place(*ref, {0.f, 140.f}, {10.f, 10.f});
    hand->zoomInRef = ref;
    // Both zoom parents are stretched over the whole hand, so a card moved from one to the other
    // changes its draw order and not its frame of reference. This one sorts above the drag panel;
    // ZoomOutParent uses the lower hand order for a card on its way back.
    GameObject* zoomIn = ignoredByLayout("ZoomInParent", object, size);
    UiFactory::stretch(*zoomIn);
    sortOn(*zoomIn, BattleViewLayer::ABOVE_DRAG_PANEL);
    GameObject* zoomOut = ignoredByLayout("ZoomOutParent", object, size);
    UiFactory::stretch(*zoomOut);
    sortOn(*zoomOut, BattleViewLayer::HAND_ZOOM_OUT);
    auto* slot = buildSlotTemplate<PlayerHandSlot>(object, true);
    slot->zoomInRef = ref;
    slot->zoomInParent = zoomIn;
    slot->zoomOutParent = zoomOut;
    // The template is the cell, the slot's parent, so that the layout element and the canvas
    // belong to it along with the slot.
    hand->slotTemplate = &slot->transform().parent()->gameObject();
    // The panel over the hand area takes the hand's place and size at its start.
    GameObject* zoomContent = UiFactory::object("HandZoomContent", &parent, {10.f, 10.f});
    // Made a sibling of the hand, not a child, so the row's layout does not treat it as a cell. It
    // only keeps a pointer to the hand's object, whose rectangle it follows.
    zoomContent->addComponent<PlayerHandZoomContent>()->handRectTransform = &object;

    // The ability zoom's own panel: its columns of boxes, their cache and its fades.
    engine::Engine& engine = engine::Engine::current();
    // The check keeps a template that is already registered from being registered again when
    // another hand is built.
    if (!engine.hasTemplate(kAbilitiesZoomTemplate))
        registerZoomViewTemplates();
    GameObject* details = engine.instantiate(kAbilitiesZoomTemplate, &parent);
    // Without the panel the hand is still returned with its slots and zoom parents wired; only
    // abilitiesZoomController is left unassigned.
    if (!details)
        return hand;
    details->setName("AbilityDetails");
    // Shares the hand's position but has a fixed size of its own, independent of `size`.
    UiFactory::place(*details, position, {300.f, 200.f});
    // Over the zoomed card it stands beside (made after the hand, it draws after its zoom parent).
    sortOn(*details, BattleViewLayer::ABOVE_DRAG_PANEL);
    hand->abilitiesZoomController = details->getComponent<AbilitiesZoomController>();
    return hand;
}

// Has no zoom parents, reference point or ability panel. Its cells sort on the FIELD layer and
// show the slot colour, where the player's are clear.
OpponentHand* BattleBoardTemplate::buildOpponentHand(GameObject& parent, Vector2 position,
                                                     Vector2 size) {
    auto* hand = buildHandRow<OpponentHand>(parent, position, size);
    auto* slot = buildSlotTemplate<OpponentHandSlot>(hand->gameObject(), false);
    hand->slotTemplate = &slot->transform().parent()->gameObject();
    return hand;
}

// Adds its components to an object that already exists, so call it once per pile. Children are
// made from back to front: deck holder, void, the container for card backs, then the inactive
// template.
CardPile* BattleBoardTemplate::buildCardPile(GameObject& pile, bool isPlayer) {
    auto* cardPile = pile.addComponent<CardPile>();
    cardPile->rectTransform = &pile;
    cardPile->tooltip = pile.addComponent<TooltipCore>();
    const Vector2 size = CARD_BACK_SIZE;

    GameObject* holderObject = UiFactory::object("DeckHolder", &pile, size);
    UiFactory::place(*holderObject, {0.f, 0.f}, size);
    auto* holder = holderObject->addComponent<BattleCardPileDeckHolder>();
    holder->animator = animatorOf(*holderObject, BoardClips::DECK_HOLDER);
    // 12 larger than the card back in both directions, 82 by 108 against 70 by 96, which leaves a
    // rim of 6 on each side.
    engine::Image* frame = UiFactory::image("Frame", holderObject, kDeckHolder,
                                            {size.x + 12.f, size.y + 12.f});
    frame->raycastTarget = false;
    cardPile->cardHolder = holder;

    GameObject* voidObject = UiFactory::object("Void", &pile, size);
    UiFactory::place(*voidObject, {0.f, 0.f}, size);
    auto* pileVoid = voidObject->addComponent<BattleCardPileVoid>();
    pileVoid->animator = animatorOf(*voidObject, BoardClips::PILE_VOID);
    // The four effects are concentric and scale with the card back: 112 by 153.6 for the opening,
    // 84 by 115.2 for the lasting glow, 70 by 96 for its shadow and 56 by 76.8 for the draw.
    pileVoid->openEffect = effect("VoidOpenFX", *voidObject, kVoid, {size.x * 1.6f, size.y * 1.6f});
    pileVoid->persistentEffect = effect("VoidFX", *voidObject, kVoid, {size.x * 1.2f, size.y * 1.2f});
    pileVoid->persistentShadowEffect =
        effect("VoidShadowFX", *voidObject, kVoidShadow, {size.x, size.y});
    pileVoid->voidDrawWithDeckEffect =
        effect("VoidDrawFX", *voidObject, kVoid, {size.x * 0.8f, size.y * 0.8f});
    // The deck holder refers to the void's shadow, so this link can be made only once both exist.
    // The object itself stays a child of the void.
    holder->voidShadow = &pileVoid->persistentShadowEffect->gameObject();
    cardPile->pileVoid = pileVoid;

    GameObject* container = UiFactory::object("CardBacks", &pile, size);
    UiFactory::place(*container, {0.f, 0.f}, size);
    cardPile->cardBackContainer = container;

    GameObject* back = UiFactory::object("CardBackTemplate", &pile, size);
    UiFactory::place(*back, {0.f, 0.f}, size);
    back->addComponent<BattleCardBack>()->isPlayer = isPlayer;
    // No field is set here, unlike for the holder and the void; the animator is simply a component
    // of the template's object.
    animatorOf(*back, BoardClips::CARD_BACK);
    engine::Image* image = UiFactory::image("Image", back, kCardBack, size);
    image->raycastTarget = false;
    engine::Image* flat = UiFactory::image("ImageFlat", back, kCardBackFlat, size);
    flat->raycastTarget = false;
    // The flat image has the same size as the normal one and is made after it, so when active it
    // covers it. It starts active for the opponent's cards and hidden for the player's.
    flat->gameObject().setActive(!isPlayer);
    // Takes the full hand card size, 200 by 280, so a card placed in it is much larger than the 70
    // by 96 back around it.
    GameObject* cardParent = UiFactory::object("CardParent", back, HAND_CARD_SIZE);
    UiFactory::place(*cardParent, {0.f, 0.f}, HAND_CARD_SIZE);
    // Inactive, so the template itself does not appear as a card on the pile.
    back->setActive(false);
    cardPile->cardBackTemplate = back;
    // The count stays readable above the card backs.
    for (GameObject* child : pile.children())
        if (child->name() == "PileSize")
            child->setAsLastSibling();
    return cardPile;
}

// The two references are children of the manager, so the path between them moves and turns with
// it.
BattleAttackManager* BattleBoardTemplate::buildAttackManager(GameObject& root) {
    GameObject* object = UiFactory::object("AttackManager", &root, {10.f, 10.f});
    UiFactory::place(*object, {0.f, 0.f}, {10.f, 10.f});
    auto* manager = object->addComponent<BattleAttackManager>();
    GameObject* refObject = UiFactory::object("AttackerReference", object, {10.f, 10.f});
    UiFactory::place(*refObject, {0.f, 0.f}, {10.f, 10.f});
    auto* ref = refObject->addComponent<BattleAttackerReference>();
    ref->animator = animatorOf(*refObject, BoardClips::ATTACKER_REFERENCE);
    GameObject* target = UiFactory::object("TargetReference", object, {10.f, 10.f});
    // Straight up from the attacker reference, which stays at the origin; the distance must match
    // the one the attack clips are laid out for.
    UiFactory::place(*target, {0.f, ATTACK_PATH_LENGTH}, {10.f, 10.f});
    manager->attackerReference = ref;
    manager->targetReference = target;
    return manager;
}

// `attack` must already be in its final place and size: its rectangle is read once here, and a
// later move would not carry the glow or the end-turn button along.
BattleAttackButton* BattleBoardTemplate::buildAttackButton(GameObject& controls,
                                                           engine::Button& attack,
                                                           engine::Button& endTurn) {
    auto* widget = controls.addComponent<BattleAttackButton>();
    widget->attackButton = &attack;
    widget->endTurnButton = &endTurn;
    // The glow rims the button by 8 on each side, within the control column's margin.
    engine::Image* glow = UiFactory::image("AttackHighlight", &controls, kHighlight, {236.f, 86.f});
    glow->raycastTarget = false;
    // Adding 16 to each dimension gives 8 per side: a button of 220 by 70 gets a glow of 236 by
    // 86, the same size the image is created with and keeps when the button has no rectangle.
    if (const engine::RectTransform* rect = attack.gameObject().rectTransform())
        UiFactory::place(glow->gameObject(), rect->anchoredPosition(),
                         {rect->sizeDelta().x + 16.f, rect->sizeDelta().y + 16.f});
    // Taking over the attack button's index puts the glow just before it among the siblings, so it
    // draws behind the button and only its rim shows.
    glow->gameObject().setSiblingIndex(attack.gameObject().siblingIndex());
    glow->gameObject().setActive(false);
    widget->highlight = &glow->gameObject();
    // Both buttons share one place: only one of them shows at a time.
    if (const engine::RectTransform* rect = attack.gameObject().rectTransform())
        endTurn.gameObject().ensureRectTransform().setAnchoredPosition(rect->anchoredPosition());
    // The attack button's own active state is left as the caller set it.
    endTurn.gameObject().setActive(false);
    return widget;
}

// Works on the object it is given, so a direct caller and the registered template get the same
// widget. The object is resized to a hand card whatever size it had. The effect is created after
// the two containers and so draws over the card.
BattleCardDiscard* BattleBoardTemplate::buildCardDiscard(GameObject& widget) {
    GameObject* object = &widget;
    object->ensureRectTransform().setSizeDelta(HAND_CARD_SIZE);
    auto* discard = object->addComponent<BattleCardDiscard>();
    discard->animator = animatorOf(*object, BoardClips::DISCARD);
    GameObject* container = UiFactory::object("CardContainer", object, HAND_CARD_SIZE);
    UiFactory::place(*container, {0.f, 0.f}, HAND_CARD_SIZE);
    discard->cardContainer = container;
    GameObject* vfx = UiFactory::object("VfxContainer", object, HAND_CARD_SIZE);
    UiFactory::place(*vfx, {0.f, 0.f}, HAND_CARD_SIZE);
    discard->vfxContainer = vfx;
    discard->discardFX = effect("DiscardFX", *object, kDiscardFx, HAND_CARD_SIZE);
    return discard;
}

// Each registration is guarded by hasTemplate, so calling this again leaves existing templates in
// place. Needs a current Engine.
void BattleBoardTemplate::registerTemplates() {
    engine::Engine& engine = engine::Engine::current();
    // The piles' tooltips need their panel wherever the screen runs without the start-up.
    if (!engine.hasTemplate(ToolTipCoreManager::kTemplate))
        registerTooltipTemplates();
    // The template's name is spelled like BoardClips::DISCARD, but the two are separate keys: this
    // one finds a template in the engine, the other a controller in the clip table.
    if (!engine.hasTemplate(DISCARD_TEMPLATE))
        engine.registerTemplate(std::string(DISCARD_TEMPLATE),
                                [](GameObject& root) { buildCardDiscard(root); });
}

}  // namespace qm
