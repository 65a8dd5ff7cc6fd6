/*
 * Builds the shell's standard popups as object trees in code and registers a builder for each
 * template name with the engine. A builder gets an empty root, usually passes it through
 * screenRoot for the fill, canvas group and controller, then hangs a background or panel, labels
 * and buttons under it. Where the screen's logic has fields for its parts, the builder stores them
 * there; other parts are found by object name, so names count as much as pointers. Texts left
 * empty here are filled in when the popup is shown. Animated screens share one controller whose
 * states fade the canvas group and send an event at their end.
 */
#include "shell/popup_templates.h"

#include <memory>

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"
#include "shell/error_controller.h"
#include "shell/generic_popup.h"
#include "shell/legal_notice_controller.h"
#include "shell/loading_icon_controller.h"
#include "shell/menu_controller.h"
#include "shell/message_controller.h"
#include "ui/click_buttons.h"

namespace qm {

namespace {

using engine::Color;
using engine::GameObject;
using engine::UiFactory;
using engine::Vector2;

// Fully transparent. The click-outside areas use it to cover the screen without being seen; the
// darkening behind a popup comes from the controller's showBlackLayer instead.
const Color kDim{0.f, 0.f, 0.f, 0.f};
const Color kPanel{50 / 255.f, 48 / 255.f, 60 / 255.f, 1.f};
const Color kPrimary{60 / 255.f, 110 / 255.f, 200 / 255.f, 1.f};
const Color kSecondary{120 / 255.f, 120 / 255.f, 130 / 255.f, 1.f};
const Color kDanger{190 / 255.f, 60 / 255.f, 50 / 255.f, 1.f};
const Color kLoading{40 / 255.f, 80 / 255.f, 90 / 255.f, 1.f};
const Color kWhite = Color::white();

// The popup panel: 900 x 480 at the centre, 1400 x 760 on a small screen.
constexpr Vector2 kPanelSize{900.f, 480.f};
// The small-screen panel has its own size, while its contents grow by a plain factor of 1.5. The
// button row then sits at -240 with a half height of 52.5, so it ends at -292.5, inside the lower
// edge at -380.
constexpr Vector2 kPanelSizeMobile{1400.f, 760.f};
constexpr Vector2 kButtonSize{260.f, 70.f};
// Positions count upwards from the parent's centre. A 70 high button at -160 reaches down to -195,
// which leaves 45 to the lower edge of the 480 high panel.
constexpr float kButtonRow = -160.f;  // below the panel's centre
// Distance between the centres of two buttons: 300 less the width of 260 leaves a gap of 40.
constexpr float kButtonSpacing = 300.f;

// Fades the screen's canvas group in or out as the state plays.
class AlphaFade final : public engine::anim::StateBehaviour {
  public:
    explicit AlphaFade(bool in) : in_(in) {}
    // Sets alpha straight from the state's progress: at 0.25 a fade in gives 0.25 and a fade out
    // 0.75. Progress is clamped to 0..1, so an update past the end cannot push alpha out of range.
    // The group is looked up on the animator's own object at each update, so the behaviour keeps
    // no pointer to a screen and does nothing on an object without a group.
    void onStateUpdate(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo& info,
                       int) override {
        if (auto* group = animator.gameObject().getComponent<engine::CanvasGroup>()) {
            const float t = static_cast<float>(std::min(1.0, std::max(0.0, info.normalizedTime)));
            group->alpha = in_ ? t : 1.f - t;
        }
    }

  private:
    bool in_;
};

std::shared_ptr<const engine::anim::AnimatorController> screenAnimations() {
    // Made on the first call and then shared, read-only, by every animated screen. The two event
    // names are sent as plain strings, so renaming a receiving method without changing them here
    // goes unnoticed by the compiler.
    static const auto controller = restAndStates(
        "Screen", {oneShotState("AnimIn", kAnimSeconds, "finishAnimStart", Fade::In),
                   oneShotState("AnimOut", kAnimSeconds, "finishAnimExit", Fade::Out)});
    return controller;
}

// The battle loading screen's own fade in: no end event, its controller does not animate.
std::shared_ptr<const engine::anim::AnimatorController> fadeInAnimation() {
    static const auto controller =
        restAndStates("FadeIn", {oneShotState("AnimIn", kAnimSeconds, "", Fade::In)});
    return controller;
}

}  // namespace

// The end event is placed at `seconds`, the very end of the state: with 0.2 it fires when the fade
// is complete. An empty name adds no event, and then nothing tells the screen that the state has
// finished.
engine::anim::AnimatorStateData oneShotState(std::string name, double seconds,
                                             std::string endEvent, Fade fade) {
    engine::anim::AnimatorStateData state{.name = std::move(name), .length = seconds};
    if (!endEvent.empty())
        state.events.push_back({.time = seconds, .function = std::move(endEvent)});
    // The state stores a factory, not a behaviour: every call makes a fresh AlphaFade, and the
    // lambda carries just the direction.
    if (fade != Fade::None)
        state.behaviours.push_back(
            [in = fade == Fade::In] { return std::make_unique<AlphaFade>(in); });
    return state;
}

// Puts all states in one layer, "Idle" first and the given ones after it in their order. Nothing
// else here marks "Idle" as the state to start in, so keep it in front. It has no behaviour, so
// resting in it leaves alpha as the last fade set it. The screens' controller ends up with Idle,
// AnimIn and AnimOut.
std::shared_ptr<const engine::anim::AnimatorController> restAndStates(
    std::string name, std::vector<engine::anim::AnimatorStateData> states) {
    auto c = std::make_shared<engine::anim::AnimatorController>();
    c->name = std::move(name);
    engine::anim::AnimatorLayerData layer;
    layer.states.push_back({.name = "Idle", .length = 1.0, .loop = true});
    for (auto& state : states)
        layer.states.push_back(std::move(state));
    c->layers.push_back(std::move(layer));
    return c;
}

namespace popup_parts {

// The root: fills the parent, a canvas group, the controller (and its animations).
MenuController* screenRoot(GameObject& root, bool animated) {
    // Comes before the stretch, which works on the rectangle of the root.
    root.ensureRectTransform();
    UiFactory::stretch(root);
    root.addComponent<engine::CanvasGroup>();
    if (animated)
        root.addComponent<engine::anim::Animator>(screenAnimations());
    auto* controller = root.addComponent<MenuController>();
    // Must agree with the Animator added above: a controller told to animate without one would
    // have no "AnimIn" or "AnimOut" to play.
    controller->playAnim = animated;
    // The default for a popup over a visible screen. Builders that bring an opaque background of
    // their own switch it off again after this call.
    controller->showBlackLayer = true;
    return controller;
}

// `box` is given both when the text is made and when it is placed, so its size does not depend on
// the position step. `at` is the centre of the box, measured from the parent's centre.
engine::Text* label(const std::string& name, GameObject* parent, const std::string& text,
                    int size, Vector2 box, Vector2 at) {
    engine::Text* t = UiFactory::text(name, parent, text, size, box);
    UiFactory::place(t->gameObject(), at, box);
    t->setAlignment(engine::TextAnchor::MiddleCenter);
    t->setColor(kWhite);
    return t;
}

// The factory makes the button with its caption; this colours and places it. The image and the
// caption are each checked first, so a button lacking one of them keeps its other settings. The
// caption is found through MessageController::labelOf, the same lookup that loadingIconPopup uses
// for its retry button.
engine::Button* button(const std::string& name, GameObject* parent, const std::string& caption,
                       Color colour, Vector2 at, Vector2 size, int fontSize) {
    engine::Button* b = UiFactory::button(name, parent, caption);
    UiFactory::place(b->gameObject(), at, size);
    if (auto* image = b->gameObject().getComponent<engine::Image>())
        image->setColor(colour);
    if (auto* text = MessageController::labelOf(b)) {
        text->setFontSize(fontSize);
        text->setColor(kWhite);
    }
    return b;
}

// The object is named "Panel" whatever the popup. resourcesPopup finds it under that name, and
// paths such as "Panel/Title" start with it, so a root should get one panel.
GameObject* panel(GameObject& root, Vector2 size, Color colour) {
    engine::Image* p = UiFactory::image("Panel", &root, colour, size);
    UiFactory::place(p->gameObject(), {0.f, 0.f}, size);
    return &p->gameObject();
}

}  // namespace popup_parts

namespace {

using namespace popup_parts;

// The message and yes-or-no popups: click-outside area, panel, title, message, close cross,
// `buttons` option buttons.
void messagePopup(GameObject& root, int buttons, bool mobile) {
    // Builds from back to front: the click area first, then the panel with its contents. `buttons`
    // must be 1 or 2, because the colour and caption tables below have two entries.
    MenuController* controller = screenRoot(root, true);
    auto* message = root.addComponent<MessageController>();
    message->menuController = controller;
    engine::Image* outside = UiFactory::image("ClickToClose", &root, kDim);
    UiFactory::stretch(outside->gameObject());
    auto* outsideButton = outside->gameObject().addComponent<engine::Button>();
    // The listener holds an engine reference instead of the raw pointer, so a click that comes
    // after the controller is gone finds null and does nothing.
    outsideButton->onClick.addListener([ref = engine::Ref<MessageController>(message)] {
        if (auto* m = ref.get())
            m->onClickBackground();
    });
    // Starts inactive, so a click beside the panel does nothing until the area is switched on. The
    // close cross below starts the same way.
    outside->gameObject().setActive(false);
    message->exitOnClickObject = &outside->gameObject();

    // The panel size comes from its own constant and `scale` applies to the margins, fonts and
    // parts. The title's centre is thus 240 - 60 = 180 on the normal panel and 380 - 90 = 290 on
    // the small-screen one; the message box is 480 - 260 = 220 or 760 - 390 = 370 high.
    const Vector2 size = mobile ? kPanelSizeMobile : kPanelSize;
    const float scale = mobile ? 1.5f : 1.f;
    GameObject* body = panel(root, size);
    message->Title = label("Title", body, "", static_cast<int>(40 * scale),
                           {size.x - 80.f, 70.f * scale}, {0.f, size.y / 2 - 60.f * scale});
    message->Message = label("Message", body, "", static_cast<int>(30 * scale),
                             {size.x - 100.f, size.y - 260.f * scale}, {0.f, 20.f * scale});
    // Its centre lies 40 in from the top and right edges, at (410, 200) on the normal panel; being
    // 56 wide, it keeps 12 clear of both.
    engine::Button* cross = button("Close", body, "X", kDanger,
                                   {size.x / 2 - 40.f * scale, size.y / 2 - 40.f * scale},
                                   {56.f * scale, 56.f * scale});
    cross->gameObject().setActive(false);
    message->crossButton = cross;
    // The same object as crossButton, held once as the button and once as the object to switch on
    // and off.
    message->_closeButton = &cross->gameObject();

    GameObject* row = UiFactory::object("Buttons", body, {size.x, kButtonSize.y * scale});
    UiFactory::place(*row, {0.f, kButtonRow * scale}, {size.x, kButtonSize.y * scale});
    const Color colours[2] = {kPrimary, kSecondary};
    const char* captions[2] = {"OK", "Cancel"};
    for (int i = 0; i < buttons; ++i) {
        // A single button is centred. Two stand at -150 and 150, or -225 and 225 at scale 1.5.
        // Index 0, on the left in the primary colour, is the confirming one, and callers rely on
        // that order in OptionsButton.
        const float x = buttons == 1 ? 0.f : (i == 0 ? -kButtonSpacing / 2 : kButtonSpacing / 2) * scale;
        message->OptionsButton.push_back(button("Button " + std::to_string(i), row, captions[i],
                                                colours[i], {x, 0.f},
                                                {kButtonSize.x * scale, kButtonSize.y * scale},
                                                static_cast<int>(28 * scale)));
    }
}

void loadingPopup(GameObject& root) {
    MenuController* controller = screenRoot(root, false);
    // The opaque background below already covers the screen, so no dimming layer is wanted.
    controller->showBlackLayer = false;
    controller->enableKeyInput = false;
    // It covers a change of view and is removed by its owner once the new view is in place.
    controller->removeOnTransitions = false;
    root.addComponent<LoadingPopController>();
    engine::Image* back = UiFactory::image("Background", &root, kLoading);
    UiFactory::stretch(back->gameObject());
    label("Title", &root, "Loading", 64, {800.f, 120.f}, {0.f, 0.f});
}

void loadingIconPopup(GameObject& root) {
    MenuController* controller = screenRoot(root, false);
    controller->showBlackLayer = true;
    controller->enableKeyInput = false;
    auto* icon = root.addComponent<LoadingIconController>();
    GameObject* body = panel(root, {640.f, 300.f});
    engine::Image* spinner = UiFactory::image("Icon", body, kPrimary, {80.f, 80.f});
    UiFactory::place(spinner->gameObject(), {0.f, 60.f}, {80.f, 80.f});
    // The icon's logic writes into these labels while the popup is open, so the builder leaves
    // them empty.
    icon->TitleText = label("Title", body, "", 30, {600.f, 50.f}, {0.f, -20.f});
    icon->loadingText = label("LoadingText", body, "", 24, {600.f, 40.f}, {0.f, -60.f});
    engine::Button* retry = button("Retry", body, "Retry", kPrimary, {0.f, -110.f});
    icon->retryButton = retry;
    // Kept beside the button because the retry caption changes at run time, for example to
    // "Cancel".
    icon->textButton = MessageController::labelOf(retry);
}

void loadingBattlePopup(GameObject& root) {
    MenuController* controller = screenRoot(root, false);
    controller->showBlackLayer = false;
    controller->enableKeyInput = false;
    controller->removeOnTransitions = false;
    // Added here and not through screenRoot, so playAnim stays false. These states have no
    // "AnimOut" and send no event, so nothing may wait for this fade to report its end.
    root.addComponent<engine::anim::Animator>(fadeInAnimation());
    auto* loading = root.addComponent<LoadingController>();
    engine::Image* back = UiFactory::image("Background", &root, kLoading);
    UiFactory::stretch(back->gameObject());
    // Unseen until the champion's art arrives (which makes it opaque): never a white box.
    engine::Image* art = UiFactory::image("CardArt", &root, engine::withAlpha(kWhite, 0.f), {420.f, 560.f});
    UiFactory::place(art->gameObject(), {-400.f, 0.f}, {420.f, 560.f});
    // The art covers -610 to -190 across and the texts -150 to 750, which leaves 40 between them.
    loading->cardArt = art;
    loading->title = label("Title", &root, "", 56, {900.f, 90.f}, {300.f, 120.f});
    loading->description = label("Description", &root, "", 30, {900.f, 300.f}, {300.f, -100.f});
}

void connectivityPopup(GameObject& root) {
    MenuController* controller = screenRoot(root, true);
    controller->enableKeyInput = false;
    auto* generic = root.addComponent<GenericPopup>();
    generic->menuController = controller;
    GameObject* body = panel(root, kPanelSize);
    // The logic gets no pointers to these labels or to the button: they are reached by path, such
    // as "Panel/Title". The title stands where messagePopup puts it on the normal panel.
    label("Title", body, "", 40, {820.f, 70.f}, {0.f, 180.f});
    label("Message", body, "", 30, {820.f, 220.f}, {0.f, 20.f});
    button("TryAgain", body, "Try again", kPrimary, {0.f, kButtonRow})->gameObject().setActive(false);
}

void maintenancePopup(GameObject& root) {
    MenuController* controller = screenRoot(root, false);
    controller->showBlackLayer = false;
    controller->enableKeyInput = false;
    engine::Image* back = UiFactory::image("Background", &root, kPanel);
    UiFactory::stretch(back->gameObject());
    // Hangs directly under the root, since this view has no panel: the paths are "Title" and
    // "Message", without "Panel/".
    label("Title", &root, "", 56, {1400.f, 100.f}, {0.f, 150.f});
    label("Message", &root, "", 34, {1400.f, 300.f}, {0.f, -60.f});
}

// Does without screenRoot, so it has no MenuController, canvas group or fade. With no controller
// to ask for the black layer, it brings its own dimming image at 60 % black.
void errorPopup(GameObject& root) {
    root.ensureRectTransform();
    UiFactory::stretch(root);
    engine::Image* dim = UiFactory::image("Dim", &root, {0.f, 0.f, 0.f, 0.6f});
    UiFactory::stretch(dim->gameObject());
    GameObject* body = panel(root, {1000.f, 640.f});
    auto* error = root.addComponent<ErrorController>();
    error->title = label("Title", body, "", 40, {920.f, 70.f}, {0.f, 260.f});
    error->message = label("Message", body, "", 30, {920.f, 160.f}, {0.f, 140.f});
    engine::Toggle* toggle = UiFactory::toggle("Details", body, "Details");
    UiFactory::place(toggle->gameObject(), {-360.f, 40.f}, {200.f, 30.f});
    if (GameObject* caption = toggle->gameObject().find("Label"))
        if (auto* text = caption->getComponent<engine::Text>()) {
            text->setColor(kWhite);
            text->setFontSize(22);
        }
    error->detailsToggle = toggle;
    GameObject* details = UiFactory::object("DetailsContent", body, {920.f, 200.f});
    // The details cover 10 down to -190. That fits between the toggle, which ends at 25, and the
    // two buttons, whose upper edge is at -225.
    UiFactory::place(*details, {0.f, -90.f}, {920.f, 200.f});
    error->detailsContent = details;
    error->textDetails = label("Text", details, "", 18, {900.f, 160.f}, {0.f, 20.f});
    error->buttonCopyToClipboard =
        button("Copy", details, "Copy", kSecondary, {360.f, -80.f}, {160.f, 44.f});
    // Matches a toggle that is off; switching the toggle on shows the text and the copy button
    // together, as both are children of this object.
    details->setActive(false);
    error->button1 = button("Button1", body, "", kPrimary, {-160.f, -260.f});
    error->button2 = button("Button2", body, "", kSecondary, {160.f, -260.f});
    // The popup is built hidden and waits to be activated; the other builders leave their roots
    // active.
    root.setActive(false);
}

// The yes-or-no popup with a cost line above its buttons (hidden until showCost).
void resourcesPopup(GameObject& root, bool mobile) {
    // Extends the finished two-button popup, so it depends on messagePopup having added the
    // MessageController and a child named "Panel".
    messagePopup(root, 2, mobile);
    auto* message = root.getComponent<MessageController>();
    GameObject* body = root.find("Panel");
    const float scale = mobile ? 1.5f : 1.f;
    GameObject* line = UiFactory::object("Cost", body, {400.f * scale, 50.f * scale});
    // The line covers -55 to -105 and ends 20 above the buttons, whose upper edge is at -125.
    UiFactory::place(*line, {0.f, -80.f * scale}, {400.f * scale, 50.f * scale});
    engine::Image* coin = UiFactory::image("Coin", line, {0.95f, 0.78f, 0.2f, 1.f},
                                           {40.f * scale, 40.f * scale});
    UiFactory::place(coin->gameObject(), {-60.f * scale, 0.f}, {40.f * scale, 40.f * scale});
    message->cost = label("Amount", line, "", static_cast<int>(30 * scale),
                          {200.f * scale, 50.f * scale}, {40.f * scale, 0.f});
    // goldCost is the whole line with its coin, to show or hide; cost is just the amount's text.
    message->goldCost = line;
    line->setActive(false);
}

// The legal notice, a full view: the notice, links to the terms of service and the privacy
// policy, and the accept button that closes it.
void legalNoticePopup(GameObject& root) {
    MenuController* controller = screenRoot(root, false);
    controller->showBlackLayer = false;
    auto* legal = root.addComponent<LegalNoticeController>();
    engine::Image* back = UiFactory::image("Background", &root, kPanel);
    UiFactory::stretch(back->gameObject());
    label("Title", &root, "Before you play", 56, {1400.f, 100.f}, {0.f, 380.f});
    GameObject* content = UiFactory::object("Content", &root, {1300.f, 240.f});
    UiFactory::place(*content, {0.f, 210.f}, {1300.f, 240.f});
    legal->contentContainer = content;
    label("Text", content,
          "Playing Quillmoor means accepting its terms of service and its privacy policy. "
          "Both stay at hand in the settings.",
          34, {1300.f, 240.f}, {0.f, 0.f});
    // Connects a button to a method of the notice's controller. The raw pointer is used just while
    // building; the stored listener keeps an engine reference and skips the call once the
    // controller is gone.
    const auto bind = [legal](engine::Button* b, void (LegalNoticeController::*method)()) {
        b->onClick.addListener([ref = engine::Ref<LegalNoticeController>(legal), method] {
            if (LegalNoticeController* c = ref.get())
                (c->*method)();
        });
    };
    bind(button("TermsOfService", &root, "Terms of service", kSecondary, {-300.f, -60.f},
                {360.f, 70.f}),
         &LegalNoticeController::onClickTos);
    bind(button("PrivacyPolicy", &root, "Privacy policy", kSecondary, {300.f, -60.f},
                {360.f, 70.f}),
         &LegalNoticeController::onClickPP);
    bind(button("Accept", &root, "Accept", kPrimary, {0.f, -220.f}),
         &LegalNoticeController::onClick);
}

// The card zoom: a modal layer over the dimmed screen that the zoom factory puts the card on;
// a click beside the card closes it.
void cardZoomPopup(GameObject& root) {
    MenuController* controller = screenRoot(root, false);
    controller->showBlackLayer = true;
    // Active from the start, unlike the area in messagePopup, and its click is handled by a
    // component of its own instead of a button listener.
    engine::Image* outside = UiFactory::image("ClickToClose", &root, kDim);
    UiFactory::stretch(outside->gameObject());
    outside->gameObject().addComponent<ExitPopupOnClick>();
}

// The normal and small-screen variants share a builder and differ in the flag passed. The lambdas
// capture nothing, which lets them convert to the plain function pointer in TemplateBuilder. A
// name here must equal the one in the asset catalogue, or the screen is not found when it is
// opened.
const TemplateBuilder kTemplates[] = {
    {"Message Popup", [](GameObject& g) { messagePopup(g, 1, false); }},
    {"Message Popup Mobile", [](GameObject& g) { messagePopup(g, 1, true); }},
    {"DynamicYesOrNo Popup", [](GameObject& g) { messagePopup(g, 2, false); }},
    {"DynamicYesOrNo Popup Mobile", [](GameObject& g) { messagePopup(g, 2, true); }},
    {"DynamicYesOrNo Resources Popup", [](GameObject& g) { resourcesPopup(g, false); }},
    {"DynamicYesOrNo Resources Popup Mobile", [](GameObject& g) { resourcesPopup(g, true); }},
    {"Loading Popup", loadingPopup},
    {"Loading Icon Popup", loadingIconPopup},
    {"Loading Battle Popup", loadingBattlePopup},
    {"Connectivity Popup", connectivityPopup},
    {"Maintenance Popup", maintenancePopup},
    {"Error Popup", errorPopup},
    {"LegalNotice Popup", legalNoticePopup},
    {"Card Zoom Popup", cardZoomPopup},
};

}  // namespace

// The builders go to the engine that is current at the time of the call, so one must exist by
// then.
void registerTemplates(std::span<const TemplateBuilder> entries) {
    auto& engine = engine::Engine::current();
    for (const TemplateBuilder& e : entries)
        engine.registerTemplate(e.name, e.build);
}

// Keeps the table's order and copies the names, so the result does not depend on the table; an
// empty table gives an empty list.
std::vector<std::string> templateNames(std::span<const TemplateBuilder> entries) {
    std::vector<std::string> names;
    for (const TemplateBuilder& e : entries)
        names.emplace_back(e.name);
    return names;
}

void registerPopupTemplates() { registerTemplates(kTemplates); }

std::vector<std::string> popupTemplateNames() { return templateNames(kTemplates); }

}  // namespace qm
