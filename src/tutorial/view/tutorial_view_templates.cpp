/*
 * Builds the object trees for the tutorial's screens, boxes and tooltips in code and registers
 * them by name. A builder receives an empty root, hangs children and components on it, and hands
 * the controller on that root direct references to the parts it needs. One table pairs names with
 * builders; registration and the name list both read it. The step view finds the other pieces
 * through template names stored in its controller, so those strings must stay equal to the table's
 * keys.
 */
#include "tutorial/view/tutorial_view_templates.h"

#include <array>

#include "battle/view/info/chat_bubble_ui.h"
#include "battle/view/info/chat_templates.h"
#include "core/text/text_manager.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "shell/menu_controller.h"
#include "shell/popup_templates.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/view/are_you_new_controller.h"
#include "tutorial/view/tutorial_hint_controller.h"
#include "tutorial/view/tutorial_step_controller.h"
#include "tutorial/view/tutorial_widget_craft.h"
#include "ui/tooltip_core.h"
#include "ui/tutorial/tutorial_widget_crafting.h"

namespace qm {

namespace {

using engine::Color;
using engine::GameObject;
using engine::UiFactory;

// Serves both as the table key and as the step view's textBoxTemplate, which keeps the two in
// step.
constexpr const char* kTextBox = "TutorialTextBox";
const Color kBlackLayer{0.f, 0.f, 0.f, 0.72f};
const Color kBoxColour{0.98f, 0.95f, 0.86f, 1.f};
const Color kBoxText{0.12f, 0.1f, 0.08f, 1.f};
const Color kArrowColour{1.f, 0.82f, 0.2f, 1.f};
const Color kFrameColour{1.f, 0.82f, 0.2f, 0.35f};
constexpr const char* kWelcomeView = "Welcome View";
constexpr const char* kHintView = "Tutorial Hint View";
constexpr engine::Vector2 kHintPanel{900.f, 360.f};
constexpr engine::Vector2 kHintText{820.f, 260.f};
constexpr engine::Vector2 kWelcomeButton{520.f, 100.f};
const Color kWelcomeBackground{0.1f, 0.12f, 0.2f, 1.f};
const Color kSignInColour{0.2f, 0.45f, 0.75f, 1.f};
const Color kGuestColour{0.25f, 0.55f, 0.3f, 1.f};
const Color kSettingsColour{0.35f, 0.35f, 0.4f, 1.f};

// Ties a template name to the string member of TutorialStepController that must hold it, so
// registering a tooltip and telling the controller about it come from the same row.
struct CustomTooltip {
    const char* name;
    std::string TutorialStepController::*field;
};
constexpr std::array<CustomTooltip, 8> kCustomTooltips{{
    {"TutorialPowerHealthTooltip", &TutorialStepController::powerHealthTooltip},
    {"TutorialUnopposedMinionTooltip", &TutorialStepController::unopposedMinionTooltip},
    {"TutorialEmptyLaneTooltip", &TutorialStepController::emptyLaneTooltip},
    {"TutorialMajusCardsTooltip", &TutorialStepController::majusCardsTooltip},
    {"TutorialRealmsTooltip", &TutorialStepController::realmsTooltip},
    {"TutorialQuestRestTooltip", &TutorialStepController::questRestTooltip},
    {"TutorialCollectionCrafting", &TutorialStepController::collectionCrafting},
    {"TutorialCollectionDragCards", &TutorialStepController::collectionDragCards},
}};

// The children are made from back to front: the dim, the dismiss button, the container for a
// step's content, and the arrow.
void buildStepView(GameObject& root) {
    root.ensureRectTransform();
    UiFactory::stretch(root);
    auto* canvas = root.addComponent<engine::Canvas>();
    // The view sorts on the tutorial's own layer instead of taking its place from the canvas it is
    // put under.
    canvas->overrideSorting = true;
    canvas->setSortingLayerName(TutorialManager::kSortingLayer);
    root.addComponent<engine::GraphicRaycaster>();
    auto* group = root.addComponent<engine::CanvasGroup>();
    engine::Image* black = UiFactory::image("BlackBackground", &root, kBlackLayer);
    UiFactory::stretch(black->gameObject());
    // Only a dim: what a step lets the player touch is the step's own blocking, not the picture.
    black->raycastTarget = false;
    // Alpha 0 makes the cover invisible, yet its raycastTarget is left alone, unlike the dim's,
    // because this image is the surface on which the button is clicked.
    engine::Image* cover = UiFactory::image("DismissButton", &root, Color{0.f, 0.f, 0.f, 0.f});
    UiFactory::stretch(cover->gameObject());
    auto* dismiss = cover->gameObject().addComponent<engine::Button>();
    GameObject* container = UiFactory::object("Container", &root);
    UiFactory::stretch(*container);
    engine::Image* arrow =
        UiFactory::image("Arrow", &root, kArrowColour, TutorialViewSizes::kArrow);
    arrow->raycastTarget = false;
    // The arrow has no target yet, so it stays hidden until it is switched on through
    // arrowTransform.
    arrow->gameObject().setActive(false);

    auto* view = root.addComponent<TutorialStepController>();
    view->container = container;
    view->canvas = canvas;
    view->canvasGroup = group;
    view->arrowTransform = &arrow->gameObject();
    view->dismissButton = dismiss;
    view->blackBackground = &black->gameObject();
    view->textBoxTemplate = kTextBox;
    view->chatBubbleTemplate = ChatBubbleUI::TEMPLATE;
    // Writes through the member pointer: the row of "TutorialRealmsTooltip", for example, sets
    // view->realmsTooltip to that same name.
    for (const CustomTooltip& custom : kCustomTooltips)
        view->*custom.field = custom.name;
    root.setActive(false);
}

// A box of fixed size with an empty text; _text and _background give the tooltip component access
// to both. Neither takes clicks, so the box does not block what lies under it.
void buildTextBox(GameObject& root) {
    root.ensureRectTransform();
    UiFactory::place(root, {0.f, 0.f}, TutorialViewSizes::kTextBox);
    root.addComponent<engine::Canvas>();
    engine::Image* background =
        UiFactory::image("Background", &root, kBoxColour, TutorialViewSizes::kTextBox);
    background->raycastTarget = false;
    // The text area is the box less 32 by 24, so 420 by 140 leaves 388 by 116 and the words keep
    // clear of the edge.
    engine::Text* text = UiFactory::text("Text", &background->gameObject(), "", 26,
                                         TutorialViewSizes::kTextBox - engine::Vector2{32.f, 24.f});
    text->setColor(kBoxText);
    text->setAlignment(engine::TextAnchor::MiddleCenter);
    text->raycastTarget = false;
    auto* box = root.addComponent<TooltipCoreTutorialUI>();
    box->_text = text;
    box->_background = background;
    root.setActive(false);
}

// Takes a text key, not a finished label. The key is looked up when the builder runs, so the label
// has the language in force at that moment.
engine::Button* welcomeButton(const char* name, GameObject& root, const char* textKey,
                              engine::Color colour, engine::Vector2 at) {
    engine::Button* button =
        popup_parts::button(name, &root, TextManager::getText(textKey), colour, at, kWelcomeButton);
    return button;
}

void buildWelcomeView(GameObject& root) {
    MenuController* controller = popup_parts::screenRoot(root, false);
    // The view brings its own opaque background over the full screen, so the layer that darkens
    // what is behind a popup is not needed.
    controller->showBlackLayer = false;
    engine::Image* back = UiFactory::image("Background", &root, kWelcomeBackground);
    UiFactory::stretch(back->gameObject());
    popup_parts::label("Title", &root, TextManager::getText("welcome_title"), 64, {1200.f, 120.f},
                       {0.f, 220.f});
    // The two buttons sit 130 apart and are 100 high, which leaves a gap of 30 between them.
    engine::Button* signIn = welcomeButton("SignInButton", root, AreYouNewController::kSignInText,
                                           kSignInColour, {0.f, 40.f});
    engine::Button* guest = welcomeButton("GuestButton", root, "welcome_button_play_as_guest",
                                          kGuestColour, {0.f, -90.f});
    // Bottom right: the header's band covers the top edge.
    engine::Button* settings = popup_parts::button("SettingsButton", &root, "Settings",
                                                   kSettingsColour, {800.f, -460.f}, {220.f, 70.f});
    // Added after the screen's controller, so it clears the key map that controller made.
    auto* welcome = root.addComponent<AreYouNewController>();
    // The guest button is switched off two lines below; this reference is the controller's handle
    // on it for showing it again.
    welcome->_buttonPlayAsGuest = &guest->gameObject();
    // The label is a child made by the button helper, so it is searched for below the button
    // rather than on it.
    welcome->_textButtonLogin = signIn->gameObject().getComponentInChildren<engine::Text>();
    guest->gameObject().setActive(false);
    // The listeners hold a plain pointer to the controller. That relies on the buttons being
    // children of the object that carries it, so that they go when it goes.
    signIn->onClick.addListener([welcome] { welcome->onClickSignIn(); });
    guest->onClick.addListener([welcome] { welcome->onClickGuest(); });
    settings->onClick.addListener([welcome] { welcome->onClickSettings(); });
}

// A popup with one panel whose text block is filled page by page; clicking the panel calls next()
// on the controller.
void buildHintView(GameObject& root) {
    MenuController* controller = popup_parts::screenRoot(root, false);
    controller->showBlackLayer = true;
    GameObject* panel = popup_parts::panel(root, kHintPanel, kBoxColour);
    panel->setName("Panel");
    GameObject* text = UiFactory::object("Text", panel, kHintText);
    UiFactory::place(*text, {0.f, 20.f}, kHintText);
    auto* group = text->addComponent<engine::VerticalLayoutGroup>();
    // The group centres its children but leaves their widths as they are.
    group->childControlWidth = false;
    group->childAlignment = engine::TextAnchor::MiddleCenter;
    auto* block = text->addComponent<IconText>();
    engine::Image* mark = UiFactory::image("NextIcon", panel, kArrowColour, {36.f, 36.f});
    // Counted from the panel's centre this is {410, -140}. The mark of 36 by 36 then ends 22 short
    // of the right and bottom edges, and its top at -122 stays below the text area, which ends at
    // -110.
    UiFactory::place(mark->gameObject(), {kHintPanel.x / 2.f - 40.f, -kHintPanel.y / 2.f + 40.f},
                     {36.f, 36.f});
    // The mark is only a picture; a click on it belongs to the panel's button.
    mark->raycastTarget = false;
    // The whole panel turns the page.
    auto* next = panel->addComponent<engine::Button>();
    auto* hint = root.addComponent<TutorialHintController>();
    hint->iconText = block;
    hint->nextIconRow = &mark->gameObject();
    next->onClick.addListener([hint] { hint->next(); });
}

template <std::size_t I>
void buildCustomTooltip(GameObject& root) {
    root.ensureRectTransform();
    UiFactory::place(root, {0.f, 0.f}, TutorialViewSizes::kCustomTooltip);
    engine::Image* frame =
        UiFactory::image("Frame", &root, kFrameColour, TutorialViewSizes::kCustomTooltip);
    frame->raycastTarget = false;
    engine::Text* text =
        UiFactory::text("Text", &frame->gameObject(), "", 24, TutorialViewSizes::kCustomTooltip);
    text->setAlignment(engine::TextAnchor::MiddleCenter);
    text->raycastTarget = false;
}

// The crafting lesson's card three times, as the collection shows it before, while and after it
// is crafted: a row on wide screens, a column on narrow ones, the text below.
void buildCraftingIllustration(GameObject& root) {
    using State = TutorialWidgetCraft::state;
    // The order of the lesson: first row slot or top of the column is the unowned card, the last
    // one the owned card.
    constexpr std::array<State, 3> kStates{State::notOwned, State::craft, State::normal};
    constexpr float kStep = 170.f;
    // Made by buildCustomTooltip, which must therefore have run on this root before; without a
    // frame the cards hang on the root itself.
    GameObject* frame = root.find("Frame");
    auto* crafting = root.addComponent<TutorialWidgetCrafting>();
    const auto layout = [&](const char* name, bool row) {
        GameObject* cards = UiFactory::object(name, frame ? frame : &root);
        UiFactory::place(*cards, {0.f, row ? 170.f : 330.f}, {0.f, 0.f});
        for (std::size_t i = 0; i < kStates.size(); ++i) {
            // Centres three slots on their parent: i = 0, 1, 2 gives -170, 0 and 170.
            const float offset = (static_cast<float>(i) - 1.f) * kStep;
            GameObject* slot = UiFactory::object("Card " + std::to_string(i), cards);
            // The column negates the offset so that the first card is on top, and packs closer:
            // 136, 0 and -136.
            UiFactory::place(*slot, row ? engine::Vector2{offset, 0.f} : engine::Vector2{0.f, -offset * 0.8f},
                             {0.f, 0.f});
            auto* craft = slot->addComponent<TutorialWidgetCraft>();
            // The slot is both the holder of the component and the parent of its card.
            // TutorialWidgetCraft reads the container and the state in awake, so a copy must carry
            // both before it wakes.
            craft->_cardContainer = slot;
            craft->_state = kStates[i];
        }
        return cards;
    };
    // Both layouts are always built; TutorialWidgetCrafting gets the two and shows the one that
    // suits the screen.
    crafting->_cards = layout("Cards", true);
    crafting->_cards43 = layout("Cards43", false);
}

// The frame has to come first, since the illustration is hung into it. The name is compared as
// text, which holds for I = 6 alone.
template <std::size_t I>
void buildCustomTooltipWithExtras(GameObject& root) {
    buildCustomTooltip<I>(root);
    if (std::string_view(kCustomTooltips[I].name) == "TutorialCollectionCrafting")
        buildCraftingIllustration(root);
}

// The 4 counts the fixed entries written out below; with the eight tooltips the table has 12.
// Raise it with any new fixed entry: too small does not compile, too large leaves an empty entry
// at the end.
template <std::size_t... I>
std::array<TemplateBuilder, sizeof...(I) + 4> builders(std::index_sequence<I...>) {
    return {{{TutorialManager::kStepViewTemplate, buildStepView},
             {kTextBox, buildTextBox},
             {kWelcomeView, buildWelcomeView},
             {kHintView, buildHintView},
             {kCustomTooltips[I].name, buildCustomTooltipWithExtras<I>}...}};
}

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const auto& allBuilders() {
    static const auto table = builders(std::make_index_sequence<kCustomTooltips.size()>());
    return table;
}

}  // namespace

// The step view names the chat bubble's template, so the chat templates are registered along with
// the tutorial's.
void registerTutorialViewTemplates() {
    registerChatTemplates();
    registerTemplates(allBuilders());
}

// Lists this table's names; those of the chat templates registered alongside are not among them.
std::vector<std::string> tutorialViewTemplateNames() {
    return templateNames(allBuilders());
}

}  // namespace qm
