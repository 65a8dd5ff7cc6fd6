/*
 * Builds the object trees of the battle's prompts in code and registers the builders as engine
 * templates. A builder puts the controller component on the root, adds the UI objects below it and
 * writes references to them into the controller's fields, which is how the controller reaches its
 * parts. popupRoot comes first in both popups, since it makes the content object that the rest is
 * attached to. The canvases noted on the selector along the way are the ones setBattleViewLayer
 * later sorts.
 */
#include "battle/view/select/battle_selector_templates.h"

#include <string>

#include "battle/flow/view/battle_view_layer.h"
#include "battle/view/battle_screen.h"
#include "battle/view/select/battle_card_selector_controller.h"
#include "battle/view/select/battle_selector_dump.h"
#include "battle/view/select/battle_target_selector_view.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "ui/click_buttons.h"
#include "ui/multi_particle_effect.h"

namespace qm {

namespace {

using engine::Color;
using engine::GameObject;
using engine::UiFactory;
using engine::Vector2;

constexpr Vector2 kItemSize{330.f, 470.f};
constexpr Vector2 kBackItemSize{170.f, 240.f};
constexpr Color kShade{0.f, 0.f, 0.f, 0.72f};
constexpr Color kCross{0.92f, 0.18f, 0.15f, 0.85f};
constexpr Color kCaption{0.96f, 0.94f, 0.88f, 1.f};
constexpr Color kHighlight{1.f, 0.85f, 0.35f, 0.9f};

// A shaded background with its own canvas, so that it can sort below the selector's layer.
void shade(GameObject& parent, BattleSelectorBase& selector) {
    engine::Image* background = UiFactory::image("BlackBackground", &parent, kShade);
    UiFactory::stretch(background->gameObject());
    selector.blackBackground = background;
    selector.blackBackgroundCanvas = background->gameObject().addComponent<engine::Canvas>();
}

// The popup's root canvas and the faded part under it; what must stay while the popup is
// hidden (the card selector's show buttons) goes beside the faded part.
GameObject& popupRoot(GameObject& root, BattleSelectorBase& selector) {
    root.ensureRectTransform();
    UiFactory::stretch(root);
    selector.canvas = root.addComponent<engine::Canvas>();
    GameObject* content = UiFactory::object("Content", &root, {1920.f, 1080.f});
    UiFactory::stretch(*content);
    selector.canvasGroup = content->addComponent<engine::CanvasGroup>();
    return *content;
}

ButtonWithHighlight* highlightButton(const std::string& name, GameObject& parent,
                                     const std::string& label, Vector2 position,
                                     std::function<void()> onClick) {
    engine::Button* button = UiFactory::button(name, &parent, label);
    UiFactory::place(button->gameObject(), position, {240.f, 64.f});
    button->onClick.addListener(std::move(onClick));
    auto* widget = button->gameObject().addComponent<ButtonWithHighlight>();
    widget->_button = button;
    engine::Image* glow = UiFactory::image("Highlight", &button->gameObject(), kHighlight,
                                           {248.f, 6.f});
    // The button is 64 high, so its lower edge lies 32 below its centre. The bar, 6 high and
    // centred at -34, spans -31 to -37 and so straddles that edge; at 248 wide it juts out 4 on
    // both sides.
    UiFactory::place(glow->gameObject(), {0.f, -34.f}, {248.f, 6.f});
    // The bar reaches past the button, so it takes no clicks itself.
    glow->raycastTarget = false;
    widget->_highlight = glow;
    return widget;
}

// A holder of card views on a canvas of its own (see BattleSelectorBase::cardCanvases), taking
// clicks when `clickable`.
void cardCanvas(GameObject& object, BattleSelectorBase& selector, bool clickable) {
    // Joining this list is what makes setBattleViewLayer sort the canvas level with the
    // background.
    selector.cardCanvases.emplace_back(object.addComponent<engine::Canvas>());
    if (clickable)
        object.addComponent<engine::GraphicRaycaster>();
}

engine::HorizontalLayoutGroup* row(const std::string& name, GameObject& parent, Vector2 position,
                                   Vector2 size, float spacing, BattleSelectorBase& selector) {
    GameObject* object = UiFactory::object(name, &parent, size);
    UiFactory::place(*object, position, size);
    cardCanvas(*object, selector, true);
    auto* layout = object->addComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = spacing;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    // The layout only positions its children: with control and forced expansion both off, items
    // keep the size set in buildItem and the gap stays at `spacing` instead of growing to fill the
    // row.
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    return layout;
}

// Serves both item templates; everything but the cross's thickness and angles is derived from
// `size`, so the small card-back item needs no builder of its own.
void buildItem(GameObject& root, Vector2 size) {
    root.ensureRectTransform().setSizeDelta(size);
    auto* item = root.addComponent<BattleCardSelectorItem>();
    item->canvasGroup = root.addComponent<engine::CanvasGroup>();
    // The click area under the card.
    engine::Image* area = root.addComponent<engine::Image>();
    // Alpha 0 hides the image, yet it remains a raycast target, so the whole item can be clicked
    // and not just the drawn card.
    area->setColor(Color{1.f, 1.f, 1.f, 0.f});
    auto* button = root.addComponent<engine::Button>();
    // The listener holds a Ref and looks the item up at the click, so a click that arrives after
    // the item is gone does nothing.
    engine::Ref<BattleCardSelectorItem> ref(item);
    button->onClick.addListener([ref] {
        if (BattleCardSelectorItem* i = ref.get())
            i->onClick();
    });
    GameObject* holder = UiFactory::object("CardParent", &root, size);
    UiFactory::stretch(*holder);
    // A board card is 200 x 280: the selector shows it larger.
    const float enlarge = size.x / 200.f * 0.9f;
    // For the 330 wide item the scale is 330 / 200 * 0.9 = 1.485, which shows the card at 297 x
    // 415.8 within 330 x 470. For the 170 wide one it is 0.765, giving 153 x 214.2 within 170 x
    // 240.
    holder->transform().setLocalScale({enlarge, enlarge, 1.f});
    item->cardParent = holder;
    engine::Image* cross = UiFactory::image("Cross", &root, kCross, {size.x * 0.8f, 24.f});
    UiFactory::place(cross->gameObject(), {0.f, 0.f}, {size.x * 0.9f, 24.f});
    cross->gameObject().transform().setLocalRotationZ(-35.f);
    cross->raycastTarget = false;
    engine::Image* stroke = UiFactory::image("Stroke", &cross->gameObject(), kCross,
                                             {size.x * 0.9f, 24.f});
    // The stroke is a child of the cross, which is already turned by -35 degrees, so a local 70
    // leaves it at +35 and the two bars form an X.
    stroke->gameObject().transform().setLocalRotationZ(70.f);
    stroke->raycastTarget = false;
    // Over the card's art.
    auto* crossCanvas = cross->gameObject().addComponent<engine::Canvas>();
    crossCanvas->overrideSorting = true;
    // This canvas is not among the selector's cardCanvases, so its order is fixed and does not
    // follow setBattleViewLayer.
    crossCanvas->sortingOrder = BattleViewLayer::PLAYER_MULLIGANS_VFX;
    auto* effect = cross->gameObject().addComponent<MultiParticleEffect>();
    effect->persistent = true;
    item->crossEffect = effect;
    // A new item starts without its cross. The stroke is a child of it and is hidden along with
    // it.
    cross->gameObject().setActive(false);
}

void buildCardsSelector(GameObject& root) {
    auto* selector = root.addComponent<BattleCardSelectorController>();
    GameObject& content = popupRoot(root, *selector);
    // The shade has to be the first child of the content. The background and the card canvases get
    // the same sorting order, where the later one in the tree is drawn on top, so a shade added
    // after the rows would cover the cards.
    shade(content, *selector);
    // Its own canvases take the clicks, so the board behind gets none.
    root.addComponent<engine::GraphicRaycaster>();
    // The background sits on its own canvas, so it gets a raycaster of its own besides the one on
    // the root.
    selector->blackBackground->gameObject().addComponent<engine::GraphicRaycaster>();
    engine::Ref<BattleCardSelectorController> ref(selector);
    // Turns a member function of the controller into a click listener. The listener copies the
    // Ref, not a bare pointer, so a click after the controller's end is dropped.
    const auto call = [ref](void (BattleCardSelectorController::*op)()) {
        return [ref, op] {
            if (BattleCardSelectorController* s = ref.get())
                (s->*op)();
        };
    };
    // At this spacing four items take 4 * 330 + 3 * 40 = 1440 of the 1700 width, while five would
    // take 1810. The layout itself is handed to the selector as well as its object.
    engine::HorizontalLayoutGroup* items =
        row("Items", content, {0.f, 60.f}, {1700.f, 560.f}, 40.f, *selector);
    selector->gridTransform = &items->gameObject();
    selector->gridLayout = items;
    // Items are not built here. The selector gets a template name, which must be one registered in
    // registerBattleSelectorTemplates.
    selector->itemTemplate = kCardsSelectorItemTemplate;
    engine::HorizontalLayoutGroup* backs =
        row("OpponentItems", content, {0.f, 300.f}, {900.f, 260.f}, 20.f, *selector);
    selector->opponentMulligansGridTransform = &backs->gameObject();
    selector->opponentMulliganItemTemplate = kOpponentMulliganItemTemplate;

    engine::Text* caption = UiFactory::text("Caption", &content, "", 30, {700.f, 44.f});
    UiFactory::place(caption->gameObject(), {0.f, -290.f}, {700.f, 44.f});
    caption->setColor(kCaption);
    caption->setAlignment(engine::TextAnchor::MiddleCenter);
    selector->textAboveHideButton = caption;
    selector->confirmButton = highlightButton("ConfirmButton", content, "Confirm", {0.f, -380.f},
                                              call(&BattleCardSelectorController::onClickConfirm));
    selector->hideButton = highlightButton("HideButton", content, "Hide", {700.f, -380.f},
                                           call(&BattleCardSelectorController::onClickShowHide));
    // Shown while the selector is hidden, outside its faded part: a click anywhere, or on the
    // button, shows it again.
    engine::Image* full = UiFactory::image("ShowFullScreen", &root, Color{0.f, 0.f, 0.f, 0.f});
    UiFactory::stretch(full->gameObject());
    engine::Button* fullButton = full->gameObject().addComponent<engine::Button>();
    fullButton->onClick.addListener(call(&BattleCardSelectorController::onClickShowHide));
    selector->hideButtonFullScreen = &full->gameObject();
    // Left active, this invisible button would stretch over the shown popup and could turn clicks
    // on it into show/hide calls.
    full->gameObject().setActive(false);
    // Added after the full-screen button, so it lies over it. It has the same position as the hide
    // button, which keeps the toggle in one place on the screen, and all three controls call the
    // same handler.
    selector->showButton = highlightButton("ShowButton", root, "Show", {700.f, -380.f},
                                           call(&BattleCardSelectorController::onClickShowHide));
}

void buildTargetSelector(GameObject& root) {
    auto* selector = root.addComponent<BattleTargetSelectorView>();
    GameObject& content = popupRoot(root, *selector);
    shade(content, *selector);
    // Nothing in this popup takes clicks: the shade is no raycast target and the card holder gets
    // no raycaster. The target is found from the pointer position, through OnClickPosition.
    selector->blackBackground->raycastTarget = false;
    GameObject* holder = UiFactory::object("CardParent", &content, {1920.f, 1080.f});
    // The holder covers the whole popup, so a card view lifted from anywhere on the board lies
    // within it.
    UiFactory::stretch(*holder);
    cardCanvas(*holder, *selector, false);
    selector->cardParent = holder;
    engine::Text* text = UiFactory::text("AbilityText", &content, "", 30, {1000.f, 90.f});
    UiFactory::place(text->gameObject(), {0.f, 470.f}, {1000.f, 90.f});
    text->setColor(kCaption);
    text->setAlignment(engine::TextAnchor::MiddleCenter);
    selector->text = text;
}

}  // namespace

void registerBattleSelectorTemplates() {
    // The templates go to the engine that is current at this call, so it must be set up
    // beforehand, and the registration must precede the first use of a template name.
    engine::Engine& engine = engine::Engine::current();
    engine.registerTemplate(kCardsSelectorItemTemplate,
                            [](GameObject& root) { buildItem(root, kItemSize); });
    engine.registerTemplate(kOpponentMulliganItemTemplate,
                            [](GameObject& root) { buildItem(root, kBackItemSize); });
    engine.registerTemplate(BattleScreen::CARDS_SELECTOR_TEMPLATE, buildCardsSelector);
    engine.registerTemplate(BattleScreen::TARGET_SELECTOR_TEMPLATE, buildTargetSelector);
    registerSelectorDumpFields();
}

}  // namespace qm
