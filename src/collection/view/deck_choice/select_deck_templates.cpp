// The deck choice before a battle: "Select Deck View" (1920 x 1080) and its grid item
// "SelectDeckItem". Stable names: "RealmFilter/Order", "Grid/Viewport/Content", "Play", "Edit",
// "Sort", "ChampionPanel", "SelectedDeck", "IncompleteTip", "EmptyDecks", "Title".
#include "collection/view/collection_templates.h"
#include "collection/view/edit_decks_ui.h"
#include "collection/view/deck_choice/select_deck_controller.h"
#include "collection/view/deck_choice/select_deck_grid_ui.h"
#include "core/text/text_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "shell/menu_controller.h"
#include "ui/rank_frame_ui.h"
#include "ui/scroll/scroll_rect_select.h"
#include "ui/toggle_group_custom.h"

namespace qm {

namespace {

using engine::Color;
using engine::GameObject;
using engine::UiFactory;
using engine::Vector2;
using template_parts::button;
using template_parts::label;

// Also the cell size of the grid. With 20 between cells, four columns take 4 * 260 + 3 * 20 = 1100
// of the 1180 width, and a fifth would need 1380.
constexpr Vector2 kItemSize{260.f, 300.f};
constexpr float kGridWidth = 1180.f;
constexpr float kGridHeight = 720.f;
// Each string serves as a toggle's object name and as its caption, and onRealmFilterSelected
// compares the name with the champion's realms, so the spelling must match the card data. The
// filter row's width and start position are written for seven entries.
constexpr const char* kRealms[] = {"Order", "Chaos", "Nature", "Myth", "Light", "Shadow", "Neutral"};

// Builds the item's parts and hands their references to SelectDeckItemUI; the name text stays
// empty until its init fills it in.
void buildItem(GameObject& item) {
    item.ensureRectTransform().setSizeDelta(kItemSize);
    auto* background = item.addComponent<engine::Image>();
    background->setColor(template_parts::kRow);
    auto* press = item.addComponent<engine::Button>();
    press->targetGraphic = engine::Ref<engine::Graphic>(background);
    auto* deck = item.addComponent<SelectDeckItemUI>();

    auto* selected = UiFactory::image("Selected", &item, template_parts::kGold);
    // The negative insets let the gold reach 6 units past the item on each side, which is the part
    // the plate leaves visible.
    UiFactory::stretch(selected->gameObject(), -6.f, -6.f, -6.f, -6.f);
    selected->raycastTarget = false;
    // Sibling order is draw order here: the gold goes to 0 and the plate to 1, so the portrait and
    // name added later lie on top of both.
    selected->gameObject().setSiblingIndex(0);
    selected->gameObject().setActive(false);
    deck->_selectEfectNormal = engine::Ref<GameObject>(&selected->gameObject());
    // The gold is drawn over the item's own background: a plate over it leaves the gold a frame,
    // dark enough for a name in white or in the warning red.
    auto* plate = UiFactory::image("Plate", &item, Color{0.15f, 0.14f, 0.2f, 1.f});
    UiFactory::stretch(plate->gameObject());
    plate->raycastTarget = false;
    plate->gameObject().setSiblingIndex(1);
    auto* avatar = UiFactory::image("Avatar", &item, Color::white());
    UiFactory::place(avatar->gameObject(), {0.f, 30.f}, {220.f, 200.f});
    avatar->raycastTarget = false;
    deck->_avatar = engine::Ref<engine::Image>(avatar);
    deck->_text = engine::Ref<engine::Text>(
        label("Name", &item, "", 22, {0.f, -110.f}, {240.f, 50.f}));
    auto* cross = label("Cross", &item, "X", 60, {90.f, 110.f}, {60.f, 60.f});
    cross->setColor(template_parts::kDanger);
    cross->gameObject().setActive(false);
    deck->_cross = engine::Ref<GameObject>(&cross->gameObject());
    auto* frame = UiFactory::object("RankFrame", &item, kItemSize);
    UiFactory::stretch(*frame);
    deck->_rankFrameIUI = engine::Ref<RankFrameUI>(frame->addComponent<RankFrameUI>());
    // Off until SelectDeckItemUI::init switches it by its showRankFrame argument.
    frame->setActive(false);
    GameObject* vfx = UiFactory::object("SelectVfx", &item);
    vfx->setActive(false);
    deck->_vfxSelect = engine::Ref<GameObject>(vfx);
}

void buildView(GameObject& root) {
    root.ensureRectTransform();
    UiFactory::stretch(root);
    auto* menu = root.addComponent<MenuController>();
    menu->showHeader = true;
    menu->showHeaderBackButton = true;
    auto* backdrop = UiFactory::image("Background", &root, template_parts::kScreen);
    UiFactory::stretch(backdrop->gameObject());
    auto* controller = root.addComponent<SelectDeckController>();

    auto* title = label("Title", &root, TextManager::getText("select_deck_title"), 40,
                        {0.f, 400.f}, {900.f, 60.f});
    controller->_screenTitle = engine::Ref<engine::Text>(title);

    // The extra 70 makes room for the toggles and the sort button above the scroll area. The
    // scroll area, centred at -35 and 720 high, ends at 325, and the 56 high toggle row centred at
    // 370 begins at 342.
    GameObject* gridRoot = UiFactory::object("Decks", &root, {kGridWidth, kGridHeight + 70.f});
    UiFactory::place(*gridRoot, {-300.f, -60.f}, {kGridWidth, kGridHeight + 70.f});
    auto* grid = gridRoot->addComponent<SelectDeckGridUI>();
    controller->_selectDeckGrid = engine::Ref<SelectDeckGridUI>(grid);
    grid->itemTemplate = "SelectDeckItem";

    GameObject* filter = UiFactory::object("RealmFilter", gridRoot, {7.f * 90.f, 56.f});
    // Lines up the row's left edge with the grid's: the centre is -590 + 315 = -275 and half the
    // row's width is 315, so it starts at -590.
    UiFactory::place(*filter, {-kGridWidth / 2 + 7.f * 45.f, kGridHeight / 2 + 10.f},
                     {7.f * 90.f, 56.f});
    auto* group = filter->addComponent<ToggleGroupCustom>();
    // Several realms can be on together, and none as well; onRealmFilterSelected takes an empty
    // set as no filter.
    group->setAllowSwitchOff(true);
    group->allowMultipleSelection = true;
    grid->realmFilterToggleGroup = engine::Ref<ToggleGroupCustom>(group);
    // Centres run from -270 to 270 in steps of 90; at 84 wide, neighbours are 6 apart.
    float x = -3.f * 90.f;
    for (const char* realm : kRealms) {
        auto* back = UiFactory::image(realm, filter, template_parts::kRow);
        UiFactory::place(back->gameObject(), {x, 0.f}, {84.f, 50.f});
        x += 90.f;
        auto* mark = UiFactory::image("On", &back->gameObject(), template_parts::kGold);
        UiFactory::stretch(mark->gameObject(), 4.f, 4.f, 4.f, 4.f);
        mark->raycastTarget = false;
        // Created after the mark, so the caption is drawn over the gold.
        label("Text", &back->gameObject(), realm, 16, {0.f, 0.f}, {84.f, 50.f});
        auto* toggle = back->gameObject().addComponent<ToggleCustom>();
        toggle->toggleTransition = ToggleCustom::ToggleTransition::None;
        toggle->graphic = engine::Ref<engine::Graphic>(mark);
        toggle->setGroup(group);
        mark->crossFadeAlpha(0.f, 0.f, true);  // every realm starts off
        // The listener holds a Ref and checks it, so a toggle that changes after the grid is gone
        // does nothing. The new value is ignored because the filter reads the whole group again.
        engine::Ref<SelectDeckGridUI> held(grid);
        toggle->onValueChanged.addListener([held](bool) {
            if (SelectDeckGridUI* g = held.get())
                g->onRealmFilterSelected();
        });
    }

    auto* sorter = template_parts::sortButton(gridRoot, {kGridWidth / 2 - 40.f, kGridHeight / 2 + 10.f});
    engine::Ref<SelectDeckGridUI> heldGrid(grid);
    sorter->_onClick = [heldGrid] {
        if (SelectDeckGridUI* g = heldGrid.get())
            g->onClickSort();
    };

    auto* scroll = template_parts::verticalScroll("Grid", gridRoot, template_parts::kPanel);
    UiFactory::place(scroll->gameObject(), {0.f, -35.f}, {kGridWidth, kGridHeight});
    // The content is used right away, so this path must match the children that verticalScroll
    // makes.
    GameObject* content = scroll->gameObject().find("Viewport/Content");
    content->rectTransform()->setSizeDelta({0.f, kGridHeight});
    auto* cells = content->addComponent<engine::GridLayoutGroup>();
    cells->cellSize = kItemSize;
    cells->spacing = {20.f, 20.f};
    cells->childAlignment = engine::TextAnchor::UpperCenter;
    grid->_content = engine::Ref<GameObject>(content);
    // Sits below the grid's object, where scrollToSelected looks for it among the children.
    scroll->gameObject().addComponent<ScrollRectSelect>();
    auto* empty = label("EmptyDecks", gridRoot, TextManager::getText("select_deck_empty"), 30,
                        {0.f, 0.f}, {800.f, 80.f});
    empty->gameObject().setActive(false);
    controller->_textEmptyDeck = engine::Ref<GameObject>(&empty->gameObject());

    // The right column spans x 360 to 880, clear of the deck area, which ends at -300 + 590 = 290.
    auto* panel = UiFactory::image("ChampionPanel", &root, template_parts::kPanel);
    UiFactory::place(panel->gameObject(), {620.f, 90.f}, {520.f, 520.f});
    controller->_championPanel = engine::Ref<GameObject>(&panel->gameObject());
    controller->_textSelectedDeck = engine::Ref<engine::Text>(
        label("SelectedDeck", &root, "", 30, {620.f, -210.f}, {520.f, 50.f}));
    auto* tip = label("IncompleteTip", &root, TextManager::getText("select_deck_incomplete"), 22,
                      {620.f, -260.f}, {520.f, 44.f});
    tip->setColor(template_parts::kDanger);
    controller->_incompleteDeckTip = engine::Ref<GameObject>(&tip->gameObject());

    auto* play = button("Play", &root, TextManager::getText("button_play"), template_parts::kButton,
                        {620.f, -330.f}, {360.f, 70.f});
    controller->_startBattleButton = engine::Ref<engine::Button>(play);
    // Play and Edit share this Ref: both listeners copy it and do nothing once the controller is
    // gone.
    engine::Ref<SelectDeckController> held(controller);
    play->onClick.addListener([held] {
        if (SelectDeckController* c = held.get())
            c->onClickSelectChampion();
    });
    auto* edit = button("Edit", &root, "", template_parts::kRow, {620.f, -420.f}, {360.f, 56.f});
    controller->_editButton = engine::Ref<GameObject>(&edit->gameObject());
    // The caption is looked up as a child named Text; _editText stays empty if there is none.
    if (auto* caption = edit->gameObject().find("Text"))
        controller->_editText = engine::Ref<engine::Text>(caption->getComponent<engine::Text>());
    edit->onClick.addListener([held] {
        if (SelectDeckController* c = held.get())
            c->onClickEdit();
    });
}

}  // namespace

// The item's name must equal the grid's itemTemplate, because addDeck instantiates by it and skips
// the deck when it gets no item.
void registerSelectDeckTemplates() {
    engine::Engine& engine = engine::Engine::current();
    engine.registerTemplate("Select Deck View", buildView);
    engine.registerTemplate("SelectDeckItem", buildItem);
}

}  // namespace qm
