/*
 * Builds the battle screen's object tree in code and registers it as a template that the engine
 * can instantiate by name. The root's components are linked first, then both sides, the shared
 * equipment panel, the controls and the layers are added, and lastly the input, side log, chat and
 * effects that rely on them. BattleViewReferences is the shared state: each builder stores its
 * parts there and later steps read them, so the order of the steps matters. Siblings made later
 * draw over earlier ones unless they have their own sorting.
 */
#include "battle/view/battle_screen_template.h"

#include <string>
#include <vector>

#include "battle/flow/view/battle_view_layer.h"
#include "battle/view/battle_draggable.h"
#include "battle/view/battle_drop_zone.h"
#include "battle/view/drop_zone_animator.h"
#include "battle/view/battle_hud_widgets.h"
#include "battle/view/battle_screen.h"
#include "battle/view/effects/battle_effect_templates.h"
#include "battle/view/effects/battle_effects_setup.h"
#include "battle/view/battle_view_cards.h"
#include "battle/view/battle_view_references.h"
#include "battle/view/battle_view_slots.h"
#include "battle/view/battle_view_user_references.h"
#include "battle/view/board/battle_attack_button.h"
#include "battle/view/board/battle_attack_manager.h"
#include "battle/view/board/battle_board_clips.h"
#include "battle/view/board/battle_board_template.h"
#include "battle/view/board/card_pile.h"
#include "battle/view/board/player_hand.h"
#include "battle/view/board/battle_equipment_use.h"
#include "battle/view/info/ability_tooltip_core.h"
#include "battle/view/info/battle_view_chat.h"
#include "battle/view/info/card_status_dump.h"
#include "battle/view/info/chat_templates.h"
#include "battle/view/info/side_log_controller.h"
#include "battle/view/info/side_log_templates.h"
#include "battle/view/input/battle_arrow_pointer.h"
#include "battle/view/input/battle_input_manager.h"
#include "battle/view/select/battle_selector_templates.h"
#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "shell/menu_controller.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "shell/asset_manager.h"
#include "engine/ui/ui_factory.h"
#include "ui/card_factory.h"
#include "ui/card_view_templates.h"
#include "ui/value_lerp.h"
#include "ui/tutorial/tutorial_widget_ui.h"

namespace qm {

namespace {

using engine::Color;
using engine::GameObject;
using engine::UiFactory;
using engine::Vector2;

// Layout of the 1920 x 1080 board, centre-based. A small battle card is 200 x 280.
constexpr Vector2 kCardSize{BattleFieldLayout::kSlotWidth, 280.f};
constexpr int kFieldSlots = BattleFieldLayout::kSlots;  // the champion's and six allies'
constexpr float kSlotPitch = BattleFieldLayout::kSlotPitch;
constexpr float kSlotsSpan = BattleFieldLayout::kSlotsSpan;
constexpr float kControlX = BattleFieldLayout::kControlX;
constexpr float kControlWidth = BattleFieldLayout::kControlWidth;
// Sets the width of the hand's area, 8 times the pitch of 150, or 1200: centred at 60 it runs from
// -540 to 660.
constexpr int kHandSlots = 8;
// Each side gets this many widgets, whether or not the battle fills them; the row's width and the
// equipment panel's place are derived from it.
constexpr int kAbilityWidgets = 4;
constexpr float kHandPitch = 150.f;
// The field row lies between the HUD column (its right edge at -730) and the control column
// (its left edge at 780), a little clear of both.
constexpr float kRowX = 60.f;
// Added on both sides for the row's width below and taken off again in fitFieldSlots; the two uses
// must agree or the slots would be scaled wrongly.
constexpr float kRowMargin = BattleFieldLayout::kRowMargin;
constexpr float kRowWidth = kSlotsSpan + 2.f * kRowMargin;
// With cards 280 high, the opponent's row covers 50 to 330 and the player's -260 to 20, which
// leaves 30 between them.
constexpr float kOpponentRowY = 190.f;
constexpr float kPlayerRowY = -120.f;
// The player's hand covers -540 to -260 and so ends where the field cards begin. The opponent's
// covers 330 to 610, of which the top 70 lie beyond the screen's edge at 540.
constexpr float kPlayerHandY = -400.f;
constexpr float kOpponentHandY = 470.f;
constexpr float kHudX = -840.f;
constexpr float kAbilitySize = 80.f;
// The equipment panel (420 x 240) under blood ability i: just right of the ability row and
// clear of the side's hand (above the player's, below the opponent's), beside the HUD.
constexpr Vector2 kEquipmentPanelSize{420.f, 240.f};
// The HUD reaches 150 from the row's centre and an ability widget 40 from its own, so 200 leaves
// 10 between them.
constexpr float kAbilityRowOffset = 200.f;  // from the side's field row
// Returns an offset from the widget's centre, not a place on the screen. For the player's widget 0
// it is (530, 185) and for widget 3 (260, 185); the difference of 270 is three pitches, so the
// panel lands on one spot whichever ability is shown. The opponent's y is -185.
engine::Vector3 equipmentPanelPlace(int i, bool isPlayer) {
    // The 10 repeats the spacing of the layout group in buildSide; if one changes, the other must
    // too.
    const float pitch = kAbilitySize + 10.f;
    // From the widget's centre to the end of the row: 4 * 90 - 40 = 320 for widget 0 and 50 for
    // widget 3.
    const float toRowEnd = (kAbilityWidgets - i) * pitch - kAbilitySize / 2.f;
    // Half a hand card, a gap of 5 and half the panel: 140 + 5 + 120 = 265 between the hand's
    // centre and the panel's.
    const float clear = kCardSize.y / 2.f + 5.f + kEquipmentPanelSize.y / 2.f;
    // The panel's height on the screen is worked out from the hand, then the ability row's height
    // is subtracted to make it relative. For the player that is -135 - (-320) = 185.
    const float y = isPlayer ? kPlayerHandY + clear - (kPlayerRowY - kAbilityRowOffset)
                             : kOpponentHandY - clear - (kOpponentRowY + kAbilityRowOffset);
    return {toRowEnd + kEquipmentPanelSize.x / 2.f, y, 0.f};
}

constexpr Color kBoard{0.16f, 0.20f, 0.14f, 1.f};
constexpr Color kRow{0.24f, 0.28f, 0.20f, 0.85f};
constexpr Color kSlot{0.32f, 0.36f, 0.28f, 0.9f};
constexpr Color kAvailable{0.95f, 0.85f, 0.35f, 0.55f};
constexpr Color kPanel{0.10f, 0.10f, 0.12f, 0.85f};
constexpr Color kMana{0.35f, 0.6f, 1.f, 1.f};
constexpr Color kBlood{0.9f, 0.25f, 0.25f, 1.f};
constexpr Color kLabel{0.96f, 0.94f, 0.88f, 1.f};
constexpr Color kFlyingGlow{0.62f, 0.84f, 1.f, 0.6f};

// Makes a coloured image that is also a drop zone. The image itself takes the pointer; the
// highlight on top is no raycast target, so it cannot steal a press or a drop, and it starts
// inactive until the zone is to be shown as available.
BattleDropZone* dropZone(const std::string& name, GameObject* parent, Vector2 position,
                         Vector2 size, Color color, ZoneType type, int layer) {
    engine::Image* image = UiFactory::image(name, parent, color, size);
    UiFactory::place(image->gameObject(), position, size);
    auto* zone = image->gameObject().addComponent<BattleDropZone>();
    zone->DropType = type;
    zone->layer = layer;
    engine::Image* highlight = UiFactory::image("Highlight", &image->gameObject(), kAvailable, size);
    highlight->raycastTarget = false;
    highlight->gameObject().setActive(false);
    zone->highlight = &highlight->gameObject();
    return zone;
}

// A flying ally hovers over a pale sky glow a little larger than its slot (within half the gap
// between slots), drawn behind it.
void addFlyingLook(BattleDropZone& zone) {
    // The gap is split between both sides, so the glow is one slot pitch wide and the glows of two
    // neighbours meet without overlapping.
    GameObject& object = zone.gameObject();
    const float gap = kSlotPitch - kCardSize.x;
    const Vector2 size{kCardSize.x + gap, kCardSize.y + gap};
    engine::Image* glow = UiFactory::image("Flying", &object, kFlyingGlow, size);
    UiFactory::place(glow->gameObject(), {0.f, 0.f}, size);
    glow->raycastTarget = false;
    // Moves the glow before the highlight that dropZone added earlier, so the highlight stays
    // visible over it.
    glow->gameObject().transform().setSiblingIndex(0);
    object.addComponent<engine::anim::Animator>(BoardClips::controller(BoardClips::DROP_ZONE));
    // The animator component gets the glow before the glow is switched off, and the zone gets the
    // animator last, once it is complete.
    auto* animator = object.addComponent<DropZoneAnimator>();
    animator->look = &glow->gameObject();
    glow->gameObject().setActive(false);
    zone.animator = animator;
}

// The box is 260 wide and 1.4 times the font size high, for example 56 for size 40. Callers in
// narrower places set a smaller size afterwards, as the HUD does.
engine::Text* label(const std::string& name, GameObject* parent, Vector2 position, int fontSize,
                    Color color, const std::string& value = "") {
    engine::Text* text = UiFactory::text(name, parent, value, fontSize, {260.f, 1.4f * fontSize});
    UiFactory::place(text->gameObject(), position, {260.f, 1.4f * fontSize});
    text->setColor(color);
    text->setAlignment(engine::TextAnchor::MiddleCenter);
    return text;
}

// The HUD's counts stand right of the set's symbol of what they count.
constexpr float kHudIconX = -62.f;
// In a panel that reaches 110 to each side, the icon starts at -86 and the count's box ends at
// 103, so both stay inside.
constexpr float kHudIconSize = 48.f;
constexpr float kHudCountX = 28.f;
constexpr float kHudCountWidth = 150.f;

// The icon shares its y with the count beside it and ignores the pointer.
void hudIcon(const std::string& name, GameObject* hud, const char* sprite, float y) {
    engine::Image* icon = UiFactory::image(name, hud, Color::white(), {kHudIconSize, kHudIconSize});
    UiFactory::place(icon->gameObject(), {kHudIconX, y}, {kHudIconSize, kHudIconSize});
    icon->raycastTarget = false;
    AssetManager::setSprite(sprite, icon, {}, true);
}

// Builds one player's half: the field row, the hand, the HUD with its pile, and the abilities. The
// two halves have the same structure and differ in their heights, zone types and tutorial tags, in
// the kind of hand, and in that only the player's abilities can be dragged. The row is also
// appended to the caller's containers, so the order of the calls is the order of that list.
BattleViewUserReferences* buildSide(GameObject& root, bool isPlayer,
                                    std::vector<engine::Ref<GameObject>>& containers) {
    const std::string sideName = isPlayer ? "Player" : "Opponent";
    GameObject* sideObject = UiFactory::object(sideName, &root, {1920.f, 1080.f});
    UiFactory::stretch(*sideObject);
    auto* side = sideObject->addComponent<BattleViewUserReferences>();
    side->userType = isPlayer ? BattleViewUserReferencesUserType::PLAYER
                              : BattleViewUserReferencesUserType::OPPONENT;

    const float rowY = isPlayer ? kPlayerRowY : kOpponentRowY;
    engine::Image* row = UiFactory::image("Slots", sideObject, kRow, {kRowWidth, kCardSize.y + 20});
    UiFactory::place(row->gameObject(), {kRowX, rowY}, {kRowWidth, kCardSize.y + 20});
    side->slotsRow = &row->gameObject();
    containers.push_back(&row->gameObject());
    // The index carries meaning: slot 0 is the champion's, gets the tutorial tag and has no flying
    // look. The zones enter side->slots in the same order.
    for (int i = 0; i < kFieldSlots; ++i) {
        BattleDropZone* zone =
            dropZone("Slot" + std::to_string(i), &row->gameObject(), {0.f, 0.f}, kCardSize, kSlot,
                     isPlayer ? ZoneType::PlayerSlot : ZoneType::EnemySlot, BattleViewLayer::FIELD);
        if (i > 0)
            addFlyingLook(*zone);
        zone->championSlot = i == 0;
        if (i == 0)
            TutorialWidgetUI::tag(zone->gameObject(), isPlayer ? TutorialWidget::PLAYER_CHAMPION
                                                               : TutorialWidget::ENEMY_CHAMPION);
        side->slots.push_back(zone);
    }
    // Runs only after the loop, because the places depend on how many slots the row has; until
    // then they all lie at its centre.
    fitFieldSlots(row->gameObject());

    // Only one of the two hand fields is filled for a side, so code that handles both sides must
    // expect the other to be null.
    const Vector2 handSize{kHandPitch * kHandSlots, kCardSize.y};
    const Vector2 handPlace{60.f, isPlayer ? kPlayerHandY : kOpponentHandY};
    if (isPlayer)
        side->playerHand = BattleBoardTemplate::buildPlayerHand(*sideObject, handPlace, handSize);
    else
        side->opponentHand = BattleBoardTemplate::buildOpponentHand(*sideObject, handPlace, handSize);

    // The HUD column at the left edge, beside the side's row.
    engine::Image* hud = UiFactory::image("Hud", sideObject, kPanel, {220.f, 300.f});
    UiFactory::place(hud->gameObject(), {kHudX, rowY}, {220.f, 300.f});
    GameObject* hudObject = &hud->gameObject();
    side->nameText = label("Name", hudObject, {0.f, 120.f}, 18, kLabel);
    // Narrower than the label's default of 260, which would stick out of the 220 wide panel.
    side->nameText->gameObject().ensureRectTransform().setSizeDelta({210.f, 26.f});
    auto* mana = hudObject->addComponent<BattleManaUI>();
    mana->manaText = label("Mana", hudObject, {kHudCountX, 60.f}, 40, kMana, "0/0");
    mana->manaText->gameObject().ensureRectTransform().setSizeDelta({kHudCountWidth, 56.f});
    hudIcon("ManaIcon", hudObject, "mana", 60.f);
    side->manaSupply = mana;
    if (isPlayer)
        TutorialWidgetUI::tag(mana->manaText->gameObject(), TutorialWidget::PLAYER_MANA);
    side->bloodSupply = label("Blood", hudObject, {kHudCountX, 0.f}, 44, kBlood, "0");
    side->bloodSupply->gameObject().ensureRectTransform().setSizeDelta({kHudCountWidth, 62.f});
    hudIcon("BloodIcon", hudObject, "blood", 0.f);
    engine::Image* pile = UiFactory::image("Pile", hudObject, {0.3f, 0.22f, 0.14f, 1.f}, {90.f, 110.f});
    UiFactory::place(pile->gameObject(), {0.f, -85.f}, {90.f, 110.f});
    side->pile = &pile->gameObject();
    TutorialWidgetUI::tag(pile->gameObject(),
                          isPlayer ? TutorialWidget::PLAYER_DECK : TutorialWidget::ENEMY_DECK);
    side->pileSize = label("PileSize", &pile->gameObject(), {0.f, 0.f}, 32, kLabel, "0");
    side->cardPile = BattleBoardTemplate::buildCardPile(pile->gameObject(), isPlayer);

    // The ability row sits beside the HUD, clear of the hand.
    const Vector2 rowSize{kAbilityWidgets * (kAbilitySize + 10.f), kAbilitySize};
    GameObject* abilities = UiFactory::object("Abilities", sideObject, rowSize);
    // The centre is -840 + 180 - 100 = -760, so the row runs from -940 to -580 and ends 40 before
    // the hand's area. Its y is -320 for the player and 390 for the opponent.
    UiFactory::place(*abilities, {kHudX + rowSize.x / 2.f - 100.f, rowY + (isPlayer ? -kAbilityRowOffset : kAbilityRowOffset)},
                     rowSize);
    side->abilitiesCanvasGroup = abilities->addComponent<engine::CanvasGroup>();
    TutorialWidgetUI::tag(*abilities, isPlayer ? TutorialWidget::PLAYER_BLOOD_ABILITY
                                               : TutorialWidget::ENEMY_BLOOD_ABILITY);
    auto* group = abilities->addComponent<engine::HorizontalLayoutGroup>();
    group->spacing = 10.f;
    // Without forced expansion the widgets keep their preferred 80 by 80 and are not spread over
    // the row.
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    for (int i = 0; i < kAbilityWidgets; ++i) {
        // The position passed here does not matter, since the layout group places the widgets.
        BattleDropZone* zone = dropZone("Ability" + std::to_string(i), abilities, {0.f, 0.f},
                                        {kAbilitySize, kAbilitySize}, kBlood,
                                        ZoneType::AbilitySlot, BattleViewLayer::FIELD_ICONS);
        GameObject& widgetObject = zone->gameObject();
        auto* element = widgetObject.addComponent<engine::LayoutElement>();
        element->preferredWidthValue = kAbilitySize;
        element->preferredHeightValue = kAbilitySize;
        auto* widget = widgetObject.addComponent<BattleBloodAbility>();
        // This is the image dropZone created on the same object, so the icon and the drop area are
        // one.
        widget->icon = widgetObject.getComponent<engine::Image>();
        widget->cost = label("Cost", &widgetObject, {0.f, -kAbilitySize / 2.f - 14.f}, 24, kLabel);
        widget->dropZone = zone;
        // The opponent's widgets keep a null draggable, which buildInput allows for.
        if (isPlayer) {
            auto* draggable = widgetObject.addComponent<DraggableEquipment>();
            draggable->bloodAbilityObject = widget;
            draggable->dragScale = {1.5f, 1.5f, 1.5f};
            draggable->setZone(zone);
            widget->draggable = draggable;
        }
        side->abilities.push_back(widget);
    }
    return side;
}

// The corner buttons in the board's dark colours, not the factory's white.
constexpr Color kSurrender{0.62f, 0.2f, 0.16f, 1.f};
constexpr Color kCornerButton{0.28f, 0.3f, 0.36f, 1.f};

// Relies on the factory's caption child being called Text; a button without an image or caption
// simply keeps that part unchanged.
void themeCornerButton(engine::Button& button, Color colour) {
    if (auto* image = button.gameObject().getComponent<engine::Image>())
        image->setColor(colour);
    if (GameObject* caption = button.gameObject().find("Text"))
        if (auto* text = caption->getComponent<engine::Text>()) {
            text->setColor(kLabel);
            text->setFontSize(24);
        }
}

// The input takes every press that reaches the screen's root; the arrow is drawn above the
// dragged cards.
void buildInput(GameObject& root, BattleScreen& screen, BattleViewReferences& refs) {
    GameObject* arrowObject = UiFactory::object("ArrowPointer", refs.AboveDragPanel.get(), {10.f, 10.f});
    auto* arrow = arrowObject->addComponent<BattleArrowPointer>();
    auto* arrowFader = arrowObject->addComponent<CanvasGroupFader>();
    arrowFader->overrideCanvasGroup(arrowObject->addComponent<engine::CanvasGroup>());
    arrow->_canvasGroupFader = arrowFader;
    engine::Image* shaft = UiFactory::image("Shaft", arrowObject, {1.f, 0.9f, 0.5f, 0.9f}, {10.f, 18.f});
    // The shaft and the target mark lie under the pointer while it aims; if they took raycasts
    // they would cover the zones beneath.
    shaft->raycastTarget = false;
    arrow->shaft = &shaft->gameObject();
    engine::Image* mark = UiFactory::image("TargetMark", arrowObject, {1.f, 0.35f, 0.2f, 0.9f}, {60.f, 60.f});
    mark->raycastTarget = false;
    arrow->targetMark = &mark->gameObject();
    auto* input = root.addComponent<BattleInputManager>();
    input->battleView = &screen;
    input->arrowPointer = arrow;
    // Called once the fader, shaft and mark are assigned, so that the arrow starts complete and
    // hidden.
    arrow->setupAndHide();
    refs.inputManager = input;
    if (BattleViewUserReferences* player = refs.player.get()) {
        input->playerHand = player->playerHand;
        if (player->abilitiesCanvasGroup)
            input->bloodAbilitiesArea = &player->abilitiesCanvasGroup->gameObject();
        // An empty widget, or one whose draggable is missing or of another type, gives null here
        // and is skipped. That leaves the player's equipment, which shares the screen's card
        // fader.
        for (const auto& widget : player->abilities)
            if (auto* equipment = widget ? dynamic_cast<DraggableEquipment*>(widget->draggable.get())
                                         : nullptr)
                equipment->fader = refs.cardFader;
    }
    if (BattleViewUserReferences* opponent = refs.opponent.get(); opponent && opponent->abilitiesCanvasGroup)
        input->enemyBloodAbilitiesArea = &opponent->abilitiesCanvasGroup->gameObject();
}

// Fills an empty root. Steps that read refs must follow the ones that write it: the sides before
// the tooltips, the layers before the input, and the input before the side log.
void buildScreen(GameObject& root) {
    root.ensureRectTransform();
    UiFactory::stretch(root);
    // The view manager's handle on the battle view: no header, no global background.
    root.addComponent<MenuController>();
    auto* screen = root.addComponent<BattleScreen>();
    auto* refs = root.addComponent<BattleViewReferences>();
    auto* cards = root.addComponent<BattleViewCards>();
    auto* slots = root.addComponent<BattleViewSlots>();
    // The components are linked in both directions before any part is built, so the builders that
    // receive them find the links in place.
    screen->refs = refs;
    screen->cards = cards;
    screen->slots = slots;
    refs->battleScreen = screen;
    refs->cards = cards;
    refs->slots = slots;
    cards->refs = refs;
    cards->slots = slots;
    slots->refs = refs;

    engine::Image* background = UiFactory::image("Background", &root, kBoard);
    UiFactory::stretch(background->gameObject());
    refs->background = &background->gameObject();
    GameObject* center = UiFactory::object("FieldSlotsCenter", &root, {10.f, 10.f});
    // Halfway between the rows: (-120 + 190) / 2 = 35.
    UiFactory::place(*center, {kRowX, (kPlayerRowY + kOpponentRowY) / 2.f}, {10.f, 10.f});
    refs->fieldSlotsCenter = center;

    // The opponent comes first, so its row is the first slot container and the player's objects
    // draw over its own.
    refs->opponent = buildSide(root, false, refs->slotContainers);
    refs->player = buildSide(root, true, refs->slotContainers);
    if (BattleViewUserReferences* p = refs->player.get())
        if (GameObject* abilities = p->abilitiesCanvasGroup ? &p->abilitiesCanvasGroup->gameObject()
                                                            : nullptr)
            refs->playerAbilitiesLayoutGroup =
                abilities->getComponent<engine::HorizontalLayoutGroup>();
    // One equipment panel for the whole board: one tooltip shows at a time.
    AbilityTooltipCoreUI* equipmentPanel = buildEquipmentTooltip(root);
    // Its own sorting, so that under the hover it draws over the field's and hands' card views.
    BattleBoardTemplate::sortOn(equipmentPanel->gameObject(), BattleViewLayer::ABOVE_DRAG_PANEL);
    refs->equipmentAbilityTooltipCoreUI = equipmentPanel;
    // The equipment uses of the other side play on it too.
    auto* equipmentUse = root.addComponent<BattleEquipmentUse>();
    equipmentUse->panel = equipmentPanel;
    // Gives each ability its own tooltip component, while the panel and the equipment use are
    // shared. What differs is panelPlace, worked out from the widget's index and side, so the
    // index must match the widget's position in the row.
    for (BattleViewUserReferences* side : {refs->player.get(), refs->opponent.get()}) {
        if (!side)
            continue;
        const bool isPlayer = side == refs->player.get();
        for (std::size_t i = 0; i < side->abilities.size(); ++i) {
            BattleBloodAbility* widget = side->abilities[i].get();
            if (!widget)
                continue;
            auto* core = widget->gameObject().addComponent<BattleBloodAbilityTooltip>();
            core->panelPlace = equipmentPanelPlace(static_cast<int>(i), isPlayer);
            core->tooltipUI = equipmentPanel;
            core->equipmentUse = equipmentUse;
            // Both fields point to the same component, so a change to one has to be made to the
            // other.
            widget->tooltipCore = core;
            widget->tooltip = core;
        }
    }

    // The control column at the right edge, clear of the field rows' last slots.
    GameObject* controls = UiFactory::object("Controls", &root, {kControlWidth, 500.f});
    // The column's centre is at y 30, and the places of the buttons below are relative to it: the
    // attack button at 60 ends up at 90 on the screen.
    UiFactory::place(*controls, {kControlX, 30.f}, {kControlWidth, 500.f});
    refs->notAboveTutorial = controls;
    engine::Button* attack = UiFactory::button("AttackButton", controls, "Attack");
    UiFactory::place(attack->gameObject(), {0.f, 60.f}, {kControlWidth, 70.f});
    // The listeners in this column keep a plain pointer to the screen; that holds because the
    // buttons are descendants of the object that carries it.
    attack->onClick.addListener([screen] { screen->OnClickAttackButton(); });
    refs->attackButton = attack;
    TutorialWidgetUI::tag(attack->gameObject(), TutorialWidget::ATTACK_BUTTON);
    engine::Button* endTurn = UiFactory::button("EndTurnButton", controls, "End turn");
    UiFactory::place(endTurn->gameObject(), {0.f, -30.f}, {kControlWidth, 70.f});
    endTurn->onClick.addListener([screen] { screen->OnClickEndTurnButton(); });
    refs->endTurnButton = endTurn;
    // Takes both buttons, so it comes after they exist; the resulting widget is started later
    // through refs->components.
    refs->attackButtonWidget = BattleBoardTemplate::buildAttackButton(*controls, *attack, *endTurn);
    engine::Toggle* autoplay = UiFactory::toggle("Autoplay", controls, "Autoplay");
    UiFactory::place(autoplay->gameObject(), {0.f, -120.f}, {kControlWidth, 40.f});
    if (GameObject* caption = autoplay->gameObject().find("Label"))
        caption->getComponent<engine::Text>()->setColor(kLabel);
    autoplay->onValueChanged.addListener([screen](bool on) { screen->AutoPlayButtonCallback(on); });
    refs->Autoplay = autoplay;
    engine::Button* surrender = UiFactory::button("SurrenderButton", controls, "Surrender");
    UiFactory::place(surrender->gameObject(), {0.f, 200.f}, {kControlWidth, 50.f});
    surrender->onClick.addListener([screen] { screen->onClickSurrender(); });
    refs->surrenderButton = surrender;
    engine::Button* settings = UiFactory::button("SettingsButton", controls, "Settings");
    UiFactory::place(settings->gameObject(), {0.f, 140.f}, {kControlWidth, 50.f});
    themeCornerButton(*surrender, kSurrender);
    themeCornerButton(*settings, kCornerButton);
    refs->settingsButton = settings;
    refs->movingObjects = {&surrender->gameObject(), &settings->gameObject()};
    engine::Text* timer = label("TurnTimer", controls, {0.f, -200.f}, 30, kLabel);
    refs->turnTimer = &timer->gameObject();

    // Makes a full-screen child of the root. The order of the calls below is the drawing order for
    // layers without their own sorting, so moving a line changes what covers what.
    const auto layer = [&root](const std::string& name) {
        GameObject* o = UiFactory::object(name, &root, {1920.f, 1080.f});
        UiFactory::stretch(*o);
        return o;
    };
    refs->fieldZoomContainer = layer("FieldZoomContainer");
    refs->cardFader = layer("CardFader");
    refs->DragPanel = layer("DragPanel");
    // What it holds without a canvas of its own (the arrow, the equipment use) draws on its
    // order. The drag panel has none: a champion's opaque back would hide its picture there.
    refs->AboveDragPanel = layer("AboveDragPanel");
    BattleBoardTemplate::sortOn(*refs->AboveDragPanel, BattleViewLayer::ABOVE_DRAG_PANEL);
    // The equipment use was added before these layers existed, so it gets them only now.
    equipmentUse->aboveDragPanel = refs->AboveDragPanel.get();
    equipmentUse->dragPanel = refs->DragPanel.get();
    refs->playerMulligansContainer = layer("PlayerMulligans");
    refs->opponentMulligansContainer = layer("OpponentMulligans");
    refs->overlayCanvas = layer("OverlayCanvas");
    refs->aboveTutorial = layer("AboveTutorial");
    BattleAttackManager* attackManager = BattleBoardTemplate::buildAttackManager(root);
    attackManager->cards = cards;
    refs->attackManager = attackManager;
    BattleBoardTemplate::registerTemplates();
    registerBattleSelectorTemplates();
    cards->consumedCardContainer = layer("ConsumedCards");
    // An inactive parent hides whatever is put under it, so consumed cards leave the view without
    // being destroyed.
    cards->consumedCardContainer->setActive(false);
    // The first point at which the sides, the fader and the panel for the arrow are all present.
    buildInput(root, *screen, *refs);

    // The move log at the left edge, the emotes over the board.
    registerSideLogTemplates();
    // Both sets of templates are instantiated by name below and must be registered before that.
    registerChatTemplates();
    if (GameObject* sideLog = engine::Engine::current().instantiate(kSideLogTemplate, &root)) {
        // At the right edge, below the buttons.
        UiFactory::place(*sideLog, {880.f, -280.f}, {110.f, 400.f});
        if (auto* log = sideLog->getComponent<SideLogController>()) {
            log->init(true);
            // The input manager is already in refs, because buildInput ran above; the log is
            // handed to it so that the input can reach it.
            if (refs->inputManager)
                refs->inputManager->sideLog = log;
        }
    }
    // Stays null if the template gives no object or no chat component; the wiring and the
    // component list below then leave the chat out.
    BattleViewChat* chat = nullptr;
    if (GameObject* chatObject = engine::Engine::current().instantiate(kBattleViewChatTemplate, &root))
        chat = chatObject->getComponent<BattleViewChat>();
    if (chat) {
        // The chat's callbacks hold checked references rather than plain pointers: once the slots
        // are gone, the champion's slot reads as null.
        engine::Ref<BattleViewSlots> slotsRef(slots);
        chat->championSlot = [slotsRef](bool isPlayer) -> GameObject* {
            const BattleViewSlots* s = slotsRef.get();
            return s ? s->getChampionSlotTransform(isPlayer) : nullptr;
        };
        engine::Ref<BattleScreen> screenRef(screen);
        chat->isLocalBattle = [screenRef] {
            const BattleScreen* s = screenRef.get();
            // A screen that no longer exists counts as local, as does one without a remote battle.
            return !s || !s->remoteBattle;
        };
    }

    // The order in which the screen initialises and starts them.
    refs->components = {refs, slots, cards, refs->attackButtonWidget.get()};
    if (chat)
        refs->components.push_back(chat);
    // Comes at the end so that the effects receive references that are already filled.
    buildBattleEffects(root, *refs);
}

}  // namespace

// Centres the row's slots and shrinks them if the row is too narrow. With seven slots the middle
// is 3, so slot 0 lies three pitches to the left, slot 3 at 0 and slot 6 three to the right.
// Places and scales are set afresh and not adjusted, so calling it again after the row has been
// resized is fine.
void fitFieldSlots(GameObject& row) {
    std::vector<GameObject*> slots;
    // Only children with a drop zone count, and their order among the children decides their place
    // from left to right.
    for (GameObject* child : row.children())
        if (child->getComponent<BattleDropZone>())
            slots.push_back(child);
    // Reads sizeDelta as the row's width, which holds for a row of fixed size and not for one
    // stretched by its anchors.
    const float width = row.ensureRectTransform().sizeDelta().x - 2.f * kRowMargin;
    // Slots are never enlarged. If three quarters of the span is free, the scale is 0.75; a wider
    // row, or one whose width is zero or less after the margins, keeps 1.
    const float scale = width > 0.f && width < kSlotsSpan ? width / kSlotsSpan : 1.f;
    const float middle = (static_cast<float>(slots.size()) - 1.f) / 2.f;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        engine::RectTransform& rect = slots[i]->ensureRectTransform();
        // The pitch is scaled together with the slots, so the gaps shrink in proportion and the
        // slots do not overlap.
        rect.setAnchoredPosition({(static_cast<float>(i) - middle) * kSlotPitch * scale, 0.f});
        slots[i]->transform().setLocalScale({scale, scale, 1.f});
    }
}

// Has to run before the screen is instantiated by name. The tree itself is built at each
// instantiation, while the dump fields and the effect templates are registered right here.
void registerBattleScreenTemplate() {
    engine::Engine::current().registerTemplate(BattleScreen::TEMPLATE, [](GameObject& root) {
        // Card views need the one factory; the start-up normally builds it.
        if (!CardFactory::instance()) {
            // Checked when a screen is built and not when the template is registered, so a factory
            // made in between is used and no second one appears. The card view templates go in
            // before the factory is instantiated by name.
            registerCardViewTemplates();
            engine::Engine::current().instantiate("CardFactory");
        }
        buildScreen(root);
    });
    registerCardStatusDumpFields();
    // Content preloads ability effects by address before any battle screen is built.
    registerBattleEffectTemplates(engine::Engine::current());
}

}  // namespace qm
