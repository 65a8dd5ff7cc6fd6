// The deck editor's parts: its title with the name input, the drop zone over the bar, the
// cosmetic bars, the deck information popup ("CollectionDeckInfo"), the row zoom
// ("CollectionDeckCardZoom"), the deck details dialog ("ChampionDeck Popup" and, for narrow
// screens, "ChampionDeck Popup 4-3") and its small card
// ("ChampionDeckCard").
#include "collection/view/collection_templates.h"
#include "collection/view/collection_view_hooks.h"
#include "collection/view/deck_editor/card_deck_rollover.h"
#include "collection/view/deck_editor/champion_controller.h"
#include "collection/view/deck_editor/deck_info_controller.h"
#include "collection/view/deck_editor/edit_deck_cosmetic_ui.h"
#include "collection/view/deck_editor/edit_deck_drop.h"
#include "collection/view/deck_editor/edit_deck_title_ui.h"
#include "collection/view/edit_deck_ui.h"
#include "collection/view/mana_curve_ui.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "shell/menu_controller.h"
#include "ui/anim_fade_ui.h"
#include "ui/helpers/reload_dialog_on_ratio_change.h"

namespace qm {

using namespace template_parts;

namespace {

using engine::Color;
using engine::GameObject;
using engine::UiFactory;
using engine::Vector2;

// At alpha 0.35 the drop zone tints the bar while the rows under it stay readable.
constexpr Color kDrop{0.3f, 0.6f, 0.35f, 0.35f};
constexpr Color kBar{0.35f, 0.7f, 0.95f, 1.f};
constexpr int kManaBars = 8;  // the last for 7 and more
constexpr Vector2 kCurveSize{340.f, 150.f};
// A 5:7 card, the same proportions as the 300 by 420 zoom. The dialog's grid uses it as its cell
// size, so changing it changes how many cards fit in a row.
constexpr Vector2 kSmallCard{120.f, 168.f};
// The menus' header keeps its Back button over the bar's top left corner (120 wide, from 10):
// the editor's name starts right of it.
constexpr float kHeaderBackInset = 100.f;

// The name (and its input) fill the title left of the edit button, from `leftInset` on.
template <class Title>
Title* titleWidget(GameObject* parent, Vector2 at, float width, float leftInset = 0.f) {
    // Works for a class that offers the members used below, among them `onClickChampionView` and
    // `startEdit`: the editor and the popup pass EditDeckTitleUI, the details dialog its own
    // subclass.
    GameObject* root = UiFactory::object("Title", parent);
    UiFactory::place(*root, at, {width, 50.f});
    auto* title = root->addComponent<Title>();
    // Worked through for the popup, 380 wide with no inset: the name runs from -185 to 130, so it
    // is 315 wide and centred on -27.5. The 60 kept free at the right holds the edit button, whose
    // 50 units end 3 short of the edge.
    const float nameLeft = -width / 2 + 5.f + leftInset, nameRight = width / 2 - 60.f;
    const Vector2 nameAt{(nameLeft + nameRight) / 2, 0.f};
    const float nameWidth = nameRight - nameLeft;
    auto* shown = label("Name", root, "", 30, nameAt, {nameWidth, 50.f});
    // The name is typed by the player, so markup in it has to show as plain characters instead of
    // restyling the title.
    shown->setSupportRichText(false);
    // Wrapping and truncating hold the text inside its box, which gives the best fit below a limit
    // to shrink against.
    shown->setHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    shown->setVerticalOverflow(engine::VerticalWrapMode::Truncate);
    // A long deck name shrinks (to two lines if need be) rather than losing its last words.
    shown->setResizeTextForBestFit(true);
    shown->setResizeTextRange(16, 30);
    // Despite its name, this is the label that shows the deck's name, not a placeholder inside the
    // input field.
    title->_placeholderText = engine::Ref<engine::Text>(shown);
    // The name itself opens the deck information.
    auto* open = root->addComponent<engine::Image>();
    // Invisible, it gives the button an area to be clicked across the whole title. The edit button
    // and the input are children added later, so they lie above it and keep their own clicks.
    open->setColor({0.f, 0.f, 0.f, 0.f});
    auto* openButton = root->addComponent<engine::Button>();
    // The listeners hold a Ref and look it up at each click instead of keeping the raw pointer, so
    // a click without a live title does nothing.
    engine::Ref<Title> held(title);
    openButton->onClick.addListener([held] {
        if (Title* t = held.get())
            t->onClickChampionView();
    });
    auto* edit = button("Edit", root, "...", kRow, {width / 2 - 28.f, 0.f}, {50.f, 40.f});
    edit->onClick.addListener([held] {
        if (Title* t = held.get())
            t->startEdit();
    });
    title->_editButton = engine::Ref<GameObject>(&edit->gameObject());
    // Takes the same centre and width as the shown name, so the text stays in place when editing
    // starts.
    auto* input = UiFactory::inputField("Input", root, "");
    UiFactory::place(input->gameObject(), nameAt, {nameWidth, 46.f});
    if (auto* image = input->gameObject().getComponent<engine::Image>())
        image->setColor(kRow);
    if (engine::Text* typed = input->textComponent.get()) {
        typed->setFontSize(26);
        typed->setColor(kInk);
    }
    // The title starts out showing the name, with the input hidden.
    input->gameObject().setActive(false);
    title->_inputTitle = engine::Ref<engine::InputField>(input);
    return title;
}

// Builds one child of "Bars" for each mana cost, in rising order. The curve gets just that parent,
// so the order of the children is what ties a bar to its cost: the child at index 2 is the bar for
// mana 2.
ManaCurveUI* manaCurve(GameObject* parent, Vector2 at) {
    GameObject* root = UiFactory::object("ManaCurve", parent);
    UiFactory::place(*root, at, kCurveSize);
    auto* curve = root->addComponent<ManaCurveUI>();
    GameObject* bars = UiFactory::object("Bars", root);
    UiFactory::stretch(*bars);
    auto* row = bars->addComponent<engine::HorizontalLayoutGroup>();
    // Seven gaps of 6 leave 298 of the 340 width, or 37.25 for each of the eight bars, just enough
    // for the labels of 36.
    row->spacing = 6.f;
    row->childForceExpandWidth = true;
    for (int i = 0; i < kManaBars; ++i) {
        GameObject* bar = UiFactory::object("Bar" + std::to_string(i), bars);
        auto* mana = bar->addComponent<ManaBarUI>();
        auto* track = UiFactory::image("Track", bar, kRow);
        // The insets of 30 and 26 keep the track clear of the 24 high labels at the bar's top and
        // bottom.
        UiFactory::stretch(track->gameObject(), 6.f, 30.f, 6.f, 26.f);
        auto* fill = UiFactory::image("Fill", &track->gameObject(), kBar);
        // The fill covers the whole track and its fill amount decides how much of it is drawn, so
        // 0.5 reaches half way up. It starts at 0 and the curve looks empty until it is given a
        // deck.
        UiFactory::stretch(fill->gameObject());
        fill->setType(engine::Image::Type::Filled);
        fill->setFillMethod(engine::Image::FillMethod::Vertical);
        fill->setFillAmount(0.f);
        mana->_fillImage = engine::Ref<engine::Image>(fill);
        auto* count = UiFactory::text("Count", bar, "0", 18, {36.f, 24.f});
        count->setAlignment(engine::TextAnchor::MiddleCenter);
        count->setColor(kInk);
        auto& countRect = count->rectTransform();
        // Anchored to the top edge and moved down by 12, half its height, the count sits flush
        // with the bar's top whatever the bar's height. The cost below mirrors this at the bottom
        // edge.
        countRect.setAnchorMin({0.5f, 1.f});
        countRect.setAnchorMax({0.5f, 1.f});
        countRect.setAnchoredPosition({0.f, -12.f});
        mana->_text = engine::Ref<engine::Text>(count);
        // The last bar, at index 7, reads "7+"; the others show their plain index.
        auto* cost = UiFactory::text("Mana", bar, i + 1 == kManaBars ? std::to_string(i) + "+"
                                                                    : std::to_string(i),
                                     18, {36.f, 24.f});
        cost->setAlignment(engine::TextAnchor::MiddleCenter);
        cost->setColor(kGold);
        auto& costRect = cost->rectTransform();
        costRect.setAnchorMin({0.5f, 0.f});
        costRect.setAnchorMax({0.5f, 0.f});
        costRect.setAnchoredPosition({0.f, 12.f});
    }
    curve->_manaBars = engine::Ref<GameObject>(bars);
    return curve;
}

// The information popup: curve, champion, title and three buttons; it fades in when shown and
// out before its actions run.
void buildDeckInfo(GameObject& root) {
    // From top to bottom within 380 to -380: the title around 340, the champion from 300 to 30,
    // the curve from 15 to -135, then the buttons. A part that grows has to push the ones below it
    // down.
    root.ensureRectTransform().setSizeDelta({400.f, 760.f});
    auto* panel = root.addComponent<engine::Image>();
    panel->setColor(kPanel);
    root.addComponent<engine::CanvasGroup>();
    root.addComponent<AnimFadeInUI>()->time = 0.15f;
    auto* fadeOut = root.addComponent<AnimFadeOutUI>();
    fadeOut->time = 0.15f;
    // The popup has to be disabled at the end of the fade, since DeckInfoController runs the
    // clicked button's action from `onDisable`.
    fadeOut->_disableOnFinish = true;
    auto* info = root.addComponent<DeckInfoController>();
    info->_deckTitle = engine::Ref<EditDeckTitleUI>(
        titleWidget<EditDeckTitleUI>(&root, {0.f, 340.f}, 380.f));
    GameObject* champion = UiFactory::object(kChampionAbilitiesHolder, &root);
    UiFactory::place(*champion, {0.f, 165.f}, {360.f, 270.f});
    label("Name", champion, "", 24, {0.f, 0.f}, {360.f, 40.f});
    info->_abilities = engine::Ref<GameObject>(champion);
    info->_manaCurve = engine::Ref<ManaCurveUI>(manaCurve(&root, {0.f, -60.f}));
    engine::Ref<DeckInfoController> held(info);
    // One row for each button, with the method it calls as a member pointer, so that a single loop
    // builds and wires them all.
    struct Action {
        const char* name;
        const char* key;
        void (DeckInfoController::*run)();
        Color colour;
    };
    // The buttons are centred on -190, -248 and -306. At 48 high and 58 apart they leave gaps of
    // 10, and the last ends at -330, 50 above the panel's edge.
    float y = -190.f;
    for (const Action& a : {Action{"Rename", "deck_info_rename", &DeckInfoController::onClickEditName, kButton},
                            Action{"Details", "deck_info_details", &DeckInfoController::onClickExpand, kButton},
                            Action{"Delete", "deck_info_delete", &DeckInfoController::onClickDelete, kDanger}}) {
        auto* b = button(a.name, &root, text(a.key), a.colour, {0.f, y}, {340.f, 48.f});
        // `run` is copied out of the row because the table is a temporary that is gone once the
        // loop ends, long before a click.
        b->onClick.addListener([held, run = a.run] {
            if (DeckInfoController* popup = held.get())
                (popup->*run)();
        });
        y -= 58.f;
    }
    // Built hidden. No action is pending yet, so disabling it here sets nothing off.
    root.setActive(false);
}

// Gives the zoom its size and its component; no picture is built here.
void buildDeckCardZoom(GameObject& root) {
    root.ensureRectTransform().setSizeDelta({300.f, 420.f});
    root.addComponent<ZoomCardOnDeck>();
}

// The card's picture goes into "Card", while the badge is a sibling on top of it. ChampionDeckUI
// asks for this template by the name in its `_prefCards`.
void buildChampionDeckCard(GameObject& root) {
    root.ensureRectTransform().setSizeDelta(kSmallCard);
    auto* card = root.addComponent<ChampionViewCard>();
    GameObject* content = UiFactory::object("Card", &root);
    UiFactory::place(*content, {0.f, 0.f}, kSmallCard);
    // Only the content is scaled, so the badge and its number keep their full size.
    content->transform().setLocalScale({0.55f, 0.55f, 1.f});
    card->_contentCard = engine::Ref<GameObject>(content);
    // Centred on (-46, 70) and 34 wide, the badge juts out 3 units past the card's top left
    // corner.
    auto* badge = UiFactory::image("ManaBadge", &root, kButton, {34.f, 34.f});
    UiFactory::place(badge->gameObject(), {-kSmallCard.x / 2 + 14.f, kSmallCard.y / 2 - 14.f},
                     {34.f, 34.f});
    // The badge is decoration and must not catch the pointer in place of the card.
    badge->raycastTarget = false;
    card->_manaText = engine::Ref<engine::Text>(
        label("Mana", &badge->gameObject(), "", 20, {0.f, 0.f}, {34.f, 34.f}));
}

// The details dialog: the cards in a grid, the curve, the champion panel and the name input.
void buildChampionDeckPopup(GameObject& root) {
    root.ensureRectTransform();
    // The root fills the screen so that the dim image, stretched over it, does too. That image is
    // added before the panel and therefore lies behind it.
    UiFactory::stretch(root);
    auto* menu = root.addComponent<MenuController>();
    (void)menu;
    auto* dim = UiFactory::image("Dim", &root, {0.f, 0.f, 0.f, 0.6f});
    UiFactory::stretch(dim->gameObject());
    auto* panel = UiFactory::image("Panel", &root, kPanel);
    UiFactory::place(panel->gameObject(), {0.f, 0.f}, {1500.f, 900.f});
    GameObject* body = &panel->gameObject();
    // The dialog is rebuilt when the ratio crosses 1.7: going from 1.9 to 1.4 does so, going from
    // 1.9 to 1.75 does not.
    root.addComponent<ReloadDialogOnRatioChange>()->_ratioForReload = 1.7f;
    auto* dialog = root.addComponent<ChampionController>();
    dialog->_inputName = engine::Ref<ChampionDeckNameInput>(
        titleWidget<ChampionDeckNameInput>(body, {-200.f, 400.f}, 600.f));
    GameObject* cards = UiFactory::object("Cards", body);
    // The grid spans -720 to 320 across and the champion column starts at 330, so widening either
    // one makes them overlap. Eight columns take 8 * 120 + 7 * 8 = 1016 of the 1040.
    UiFactory::place(*cards, {-200.f, -40.f}, {1040.f, 780.f});
    auto* grid = cards->addComponent<engine::GridLayoutGroup>();
    grid->cellSize = kSmallCard;
    grid->spacing = {8.f, 8.f};
    auto* deckCards = cards->addComponent<ChampionDeckUI>();
    // The cards' parent is the object that carries the grid, so added cards are laid out without
    // being given positions.
    deckCards->_content = engine::Ref<GameObject>(cards);
    dialog->_championDeckUI = engine::Ref<ChampionDeckUI>(deckCards);
    GameObject* champion = UiFactory::object("Champion", body);
    UiFactory::place(*champion, {530.f, 100.f}, {400.f, 560.f});
    label("Name", champion, "", 28, {0.f, 0.f}, {400.f, 40.f});
    dialog->_championPanel = engine::Ref<GameObject>(champion);
    dialog->_manaCurve = engine::Ref<ManaCurveUI>(manaCurve(body, {530.f, -300.f}));
    engine::Ref<ChampionController> held(dialog);
    auto* close = button("Close", body, "X", kDanger, {720.f, 420.f}, {50.f, 50.f});
    close->onClick.addListener([held] {
        if (ChampionController* d = held.get())
            d->onClickClose();
    });
}

}  // namespace

namespace template_parts {

// Fills in the editor's references to its title, cosmetic bars and drop zone. The zone is created
// last so that it covers the rest. For a width of 480 the title is 440 wide and its name runs from
// -115 to 160.
void deckEditorParts(EditDeckUI& editor, GameObject& root, float width) {
    // The title keeps the bar's top edge, however tall the screen makes the bar.
    editor._title = engine::Ref<EditDeckTitleUI>(
        titleWidget<EditDeckTitleUI>(&root, {}, width - 40.f, kHeaderBackInset));
    UiFactory::pin(editor._title->gameObject(), {0.5f, 1.f}, {0.f, -40.f});
    // The bars are stored in this order, and each carries its type. A type missing from this list,
    // such as a badge, has no bar.
    for (Cosmetic::type type : {Cosmetic::type::CardBack, Cosmetic::type::Skin}) {
        GameObject* object = UiFactory::object(std::string(enumName(type)) + "Bar", &root);
        UiFactory::stretch(*object, 10.f, 90.f, 10.f, 120.f);
        // Skins need the derived class; the card back uses the base class as it is.
        EditDeckCosmeticUI* bar = type == Cosmetic::type::Skin
                                      ? object->addComponent<EditDeckSkinUI>()
                                      : object->addComponent<EditDeckCosmeticUI>();
        bar->type = type;
        GameObject* container = UiFactory::object("Container", object);
        UiFactory::stretch(*container);
        auto* item = UiFactory::image("Item", container, Color::white(), {300.f, 420.f});
        // The picture lets the pointer through to what lies around it.
        item->raycastTarget = false;
        label("Hint", container, text("deck_cosmetic_hint"), 22, {0.f, -300.f},
              {width - 60.f, 60.f});
        bar->_item = engine::Ref<GameObject>(&item->gameObject());
        bar->_container = engine::Ref<GameObject>(container);
        // Just the container is hidden. The bar's own object stays active, so its component
        // remains available while nothing is shown.
        container->setActive(false);
        editor._cosmeticBars.emplace_back(bar);
    }
    // Over everything of the bar, shown only while a card or cosmetic is dragged.
    auto* zone = UiFactory::image("Drop", &root, kDrop);
    UiFactory::stretch(zone->gameObject());
    auto* drop = zone->gameObject().addComponent<EditDeckDrop>();
    // Zone and editor refer to each other: the drop has to reach the editor, and the editor has to
    // show and hide the zone.
    drop->_editDeckUI = engine::Ref<EditDeckUI>(&editor);
    editor._dropZone = engine::Ref<EditDeckDrop>(drop);
    label("Text", &zone->gameObject(), text("deck_drop_here"), 30, {0.f, 0.f},
          {width - 40.f, 60.f});
    // Left active, the zone would cover the rows and the title even when nothing is being dragged.
    zone->gameObject().setActive(false);
}

}  // namespace template_parts

// Maps each name to the function that fills a fresh root object. The names are the strings other
// code asks for, so renaming one here means changing it there as well.
void registerDeckEditorTemplates() {
    engine::Engine& engine = engine::Engine::current();
    engine.registerTemplate("CollectionDeckInfo", buildDeckInfo);
    engine.registerTemplate("CollectionDeckCardZoom", buildDeckCardZoom);
    engine.registerTemplate("ChampionDeck Popup", buildChampionDeckPopup);
    // Screens narrower than 1.7 : 1 ask for this name; the dialog fits them as it is.
    engine.registerTemplate("ChampionDeck Popup 4-3", buildChampionDeckPopup);
    engine.registerTemplate("ChampionDeckCard", buildChampionDeckCard);
}

}  // namespace qm
