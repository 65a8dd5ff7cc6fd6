/*
 * Builds the menus' screens in code: the main menu, the header bar and the settings, credits,
 * review and notification-permission popups. A table pairs each template name with a builder,
 * which receives a root object, adds the controller components to it, lays out the child objects,
 * and stores them in the controllers' fields. Clicks are wired to controller methods through
 * engine::Ref, so the behaviour stays in the controllers and this code holds structure and wiring.
 * The main menu builder also calls the optional MenuHooks while it runs, so these have to be set
 * before the view is built.
 */
#include "shell/menus/menu_templates.h"

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"
#include "shell/menu_controller.h"
#include "shell/message_controller.h"
#include "shell/menus/button_notification.h"
#include "shell/menus/header_controller.h"
#include "shell/menus/header_item_ui.h"
#include "shell/menus/main_menu_controller.h"
#include "shell/menus/menu_hooks.h"
#include "shell/menus/push_notification_manager.h"
#include "shell/menus/review_us_controller.h"
#include "shell/menus/settings_controller.h"
#include "shell/platform_selectors.h"
#include "shell/popup_templates.h"
#include "shell/resolution_select.h"
#include "ui/anim_fade_ui.h"
#include "ui/anim_number.h"
#include "ui/back_button.h"
#include "ui/check_slide_ui.h"
#include "ui/tutorial/tutorial_widget_ui.h"

namespace qm {

namespace {

using engine::Color;
using engine::GameObject;
using engine::UiFactory;
using engine::Vector2;
using namespace popup_parts;

// Button colours by role: primary for the main actions, secondary for the lesser ones, danger for
// quitting and for the settings' close button. kSection is the dark box behind grouped parts, the
// counters and the suggestion strip.
const Color kPrimary{60 / 255.f, 110 / 255.f, 200 / 255.f, 1.f};
const Color kSecondary{120 / 255.f, 120 / 255.f, 130 / 255.f, 1.f};
const Color kDanger{190 / 255.f, 60 / 255.f, 50 / 255.f, 1.f};
const Color kSection{70 / 255.f, 66 / 255.f, 84 / 255.f, 1.f};

// The settings panel: 1400 x 900, three columns (sound and speed, screen and notifications,
// account).
constexpr Vector2 kSettingsSize{1400.f, 900.f};
constexpr Vector2 kSmallButton{220.f, 56.f};
// Distance from the middle of the panel to the middle of a side column. The sections are 420 wide,
// so neighbouring columns are 20 apart, and the outer edges lie at 440 + 210 = 650, inside the
// panel's half width of 700.
constexpr float kColumn = 440.f;

// Wires a click to a component's method that takes no arguments. The listener keeps a Ref instead
// of the bare pointer and asks it at every click, so a button that outlives its component does
// nothing instead of calling into a destroyed object.
template <class C, class F>
void onClick(engine::Button* button, C* component, F method) {
    button->onClick.addListener([ref = engine::Ref<C>(component), method] {
        if (C* c = ref.get())
            (c->*method)();
    });
}

engine::Slider* slider(const std::string& name, GameObject* parent, Vector2 at) {
    engine::Slider* s = UiFactory::slider(name, parent);
    UiFactory::place(s->gameObject(), at, {320.f, 30.f});
    return s;
}

engine::Toggle* toggle(const std::string& name, GameObject* parent, const std::string& caption,
                       Vector2 at) {
    engine::Toggle* t = UiFactory::toggle(name, parent, caption);
    UiFactory::place(t->gameObject(), at, {180.f, 40.f});
    // The caption is recoloured because the toggles stand on dark sections. A toggle without a
    // "Label" child or without a Text on it keeps the factory's look.
    if (GameObject* text = t->gameObject().find("Label"))
        if (auto* label = text->getComponent<engine::Text>())
            label->setColor(Color::white());
    return t;
}

// Returns the box's object so that the caller can parent its parts to it; their places are then
// offsets from the middle of the section, with y upwards.
GameObject* section(const std::string& name, GameObject* parent, Vector2 at, Vector2 size) {
    engine::Image* back = UiFactory::image(name, parent, kSection, size);
    UiFactory::place(back->gameObject(), at, size);
    return &back->gameObject();
}

// Fills the left column. Sound reaches from y 0 to 360 and Speed from -350 to -50, which leaves 50
// between them. The sliders and toggles are stored in the settings controller without a starting
// value being set here.
void soundAndSpeed(SettingsController& settings, GameObject* body) {
    GameObject* sound = section("Sound", body, {-kColumn, 180.f}, {420.f, 360.f});
    label("Title", sound, "Sound", 32, {400.f, 50.f}, {0.f, 140.f});
    label("MusicLabel", sound, "Music", 24, {200.f, 40.f}, {0.f, 80.f});
    settings.musicSlider = slider("Music", sound, {-30.f, 40.f});
    // The slider is 320 wide around -30 and ends at 130, exactly where this 80 wide button around
    // 170 begins; the button in turn ends at the section's edge, 210. Widening either one makes
    // them overlap.
    onClick(button("MuteMusic", sound, "Mute", kSecondary, {170.f, 40.f}, {80.f, 40.f}, 20),
            &settings, &SettingsController::clickMuteMusic);
    label("SfxLabel", sound, "Effects", 24, {200.f, 40.f}, {0.f, -20.f});
    settings.sfxSlider = slider("Effects", sound, {-30.f, -60.f});
    onClick(button("MuteEffects", sound, "Mute", kSecondary, {170.f, -60.f}, {80.f, 40.f}, 20),
            &settings, &SettingsController::clickMuteSFX);

    GameObject* speed = section("Speed", body, {-kColumn, -200.f}, {420.f, 300.f});
    label("Title", speed, "Battle speed", 32, {400.f, 50.f}, {0.f, 110.f});
    // The shared group makes the three speeds one choice instead of three independent switches.
    auto* group = speed->addComponent<engine::ToggleGroup>();
    settings.Speed_1x = toggle("Speed1x", speed, "1x", {0.f, 40.f});
    settings.Speed_2x = toggle("Speed2x", speed, "2x", {0.f, -20.f});
    settings.Speed_4x = toggle("Speed4x", speed, "4x", {0.f, -80.f});
    for (engine::Toggle* t :
         {settings.Speed_1x.get(), settings.Speed_2x.get(), settings.Speed_4x.get()})
        t->setGroup(group);
}

void screenAndNotifications(SettingsController& settings, GameObject* body) {
    GameObject* screen = section("Screen", body, {0.f, 180.f}, {420.f, 360.f});
    label("Title", screen, "Screen", 32, {400.f, 50.f}, {0.f, 140.f});
    auto* group = screen->addComponent<engine::ToggleGroup>();
    settings.fullscreenT = toggle("FullScreen", screen, "Full screen", {0.f, 40.f});
    settings.winmodeT = toggle("Window", screen, "Window", {0.f, -20.f});
    settings.fullscreenT->setGroup(group);
    settings.winmodeT->setGroup(group);
    label("ResolutionLabel", screen, "Resolution", 24, {400.f, 40.f}, {0.f, -80.f});
    engine::Dropdown* sizes = UiFactory::dropdown("Resolution", screen, {});
    UiFactory::place(sizes->gameObject(), {0.f, -130.f}, {260.f, 44.f});
    sizes->gameObject().addComponent<ResolutionSelect>();
    settings._panelScreen = screen;
    // Top has the same place and size as Screen and, as the later sibling, covers it while both
    // are active. Neither is switched off here; the controller gets both objects, so it can choose
    // between them.
    GameObject* top = section("Top", body, {0.f, 180.f}, {420.f, 360.f});
    label("Title", top, "Quillmoor", 32, {400.f, 50.f}, {0.f, 0.f});
    settings._panelTop = top;

    GameObject* panel = section("Notifications", body, {0.f, -200.f}, {420.f, 300.f});
    label("Title", panel, "Notifications", 32, {400.f, 50.f}, {0.f, 110.f});
    // The component sits on the body, not on the panel it holds, so switching the panel off does
    // not switch off the component with it.
    auto* notifications = body->addComponent<NotificationsSettingsUI>();
    notifications->notificationsPanel = panel;
    engine::Button* allow =
        button("Allow", panel, "On / off", kPrimary, {0.f, 50.f}, {200.f, 44.f}, 22);
    engine::Slider* knob = slider("Knob", &allow->gameObject(), {0.f, -30.f});
    auto* slide = allow->gameObject().addComponent<CheckSlideUI>();
    slide->_slider = knob;
    notifications->slideAllowNotifications = slide;
    notifications->togglerNewQuests = toggle("Quests", panel, "Quests", {0.f, -10.f});
    notifications->toggleNewContent = toggle("NewContent", panel, "New content", {0.f, -60.f});
    notifications->toggleArena = toggle("Arena", panel, "Arena", {0.f, -110.f});
}

void account(SettingsController& settings, GameObject* body) {
    GameObject* panel = section("Account", body, {kColumn, 0.f}, {420.f, 740.f});
    label("Title", panel, "Account", 32, {400.f, 50.f}, {0.f, 320.f});
    settings._userText = label("User", panel, "", 26, {400.f, 40.f}, {0.f, 260.f});
    settings._emailText = label("Email", panel, "", 22, {400.f, 40.f}, {0.f, 215.f});
    engine::InputField* id = UiFactory::inputField("UserId", panel, "");
    UiFactory::place(id->gameObject(), {0.f, 165.f}, {380.f, 40.f});
    // The id is shown in an input field but cannot be edited there.
    id->interactable = false;
    settings.userId = id;
    // One account button. The slot is the SettingsController field that keeps the button and click
    // is the method it calls, so the loop below can build, store and wire all rows alike.
    struct Row {
        const char* name;
        const char* caption;
        Color colour;
        engine::Ref<engine::Button> SettingsController::*slot;
        void (SettingsController::*click)();
    };
    const Row rows[] = {
        {"SignIn", "Sign in", kPrimary, &SettingsController::signInButton,
         &SettingsController::onClickSignIn},
        {"SignUp", "Sign up", kPrimary, &SettingsController::signUpButton,
         &SettingsController::onClickSignUp},
        {"ChangePassword", "Password", kSecondary, &SettingsController::changePasswordButton,
         &SettingsController::onClickChangePassword},
        {"SignOut", "Sign out", kSecondary, &SettingsController::signOutButton,
         &SettingsController::onClickSignOut},
        {"Quit", "Quit", kDanger, &SettingsController::quitButton,
         &SettingsController::onClickQuit},
    };
    // Rows go down in steps of 72; with buttons 56 high that leaves gaps of 16. The five rows land
    // at 90, 18, -54, -126 and -198, and y is then -270 for Credits. One more row would push
    // Credits to -342, where its lower edge just meets the section's at -370.
    float y = 90.f;
    for (const Row& row : rows) {
        engine::Button* b =
            button(row.name, panel, row.caption, row.colour, {0.f, y}, kSmallButton, 24);
        settings.*row.slot = b;
        onClick(b, &settings, row.click);
        y -= 72.f;
    }
    // Stands outside the table because no settings field keeps this button; it takes the y that
    // the loop left behind.
    onClick(button("Credits", panel, "Credits", kSecondary, {0.f, y}, kSmallButton, 24), &settings,
            &SettingsController::onClickCredits);
}

// The body must exist before the three column builders run, since they parent their sections to
// it. They also write straight into the settings component, which is why that is added and given
// its menu controller first.
void settingsPopup(GameObject& root) {
    MenuController* controller = screenRoot(root, true);
    auto* settings = root.addComponent<SettingsController>();
    settings->type = SettingsType::MENU;
    settings->menuController = controller;
    GameObject* body = panel(root, kSettingsSize);
    label("Title", body, "Settings", 44, {800.f, 70.f}, {0.f, kSettingsSize.y / 2 - 50.f});
    soundAndSpeed(*settings, body);
    screenAndNotifications(*settings, body);
    account(*settings, body);
    // Placed from the panel's corner: the centre is at (660, 410), so the 56 wide button stays 12
    // inside the top and right edges. It follows kSettingsSize if that changes.
    engine::Button* close =
        button("Close", body, "X", kDanger,
               {kSettingsSize.x / 2 - 40.f, kSettingsSize.y / 2 - 40.f}, {56.f, 56.f});
    // Two steps in a fixed order: the settings' own onClickClose, then the exit of the menu. The
    // menu controller is read from the settings at click time, so if it is null only the exit is
    // skipped.
    close->onClick.addListener([ref = engine::Ref<SettingsController>(settings)] {
        if (SettingsController* s = ref.get()) {
            s->onClickClose();
            if (s->menuController)
                s->menuController->onExit({});
        }
    });
}

void creditsPopup(GameObject& root) {
    MenuController* controller = screenRoot(root, true);
    root.addComponent<CreditsController>();
    GameObject* body = panel(root, {1000.f, 700.f});
    label("Title", body, "Credits", 44, {900.f, 70.f}, {0.f, 290.f});
    label("Text", body, "Quillmoor\nMade by the Quillmoor team", 30, {900.f, 400.f}, {0.f, 0.f});
    // Leaving needs nothing from CreditsController, so the click goes directly to the menu
    // controller that screenRoot returned.
    button("Close", body, "Close", kSecondary, {0.f, -280.f})
        ->onClick.addListener([ref = engine::Ref<MenuController>(controller)] {
            if (MenuController* c = ref.get())
                c->onExit({});
        });
}

// There is no separate close button: the three answers are the popup's own buttons, and all go to
// ReviewUsController. The result of screenRoot is therefore not kept here.
void reviewUsPopup(GameObject& root) {
    screenRoot(root, true);
    auto* review = root.addComponent<ReviewUsController>();
    GameObject* body = panel(root, {1000.f, 560.f});
    label("Title", body, "Enjoying Quillmoor?", 44, {900.f, 70.f}, {0.f, 200.f});
    label("Message", body, "Tell others what you think in the store.", 30, {900.f, 160.f},
          {0.f, 60.f});
    onClick(button("Review", body, "Review", kPrimary, {-300.f, -180.f}), review,
            &ReviewUsController::onClickReview);
    onClick(button("Later", body, "Later", kSecondary, {0.f, -180.f}), review,
            &ReviewUsController::onClickLater);
    onClick(button("NoThanks", body, "No thanks", kSecondary, {300.f, -180.f}), review,
            &ReviewUsController::onClickNoThanks);
}

// Like the review popup, it offers only its answers. A refusal goes to the controller just as a
// consent does, so both can be acted on.
void notificationPermissionPopup(GameObject& root) {
    screenRoot(root, true);
    auto* permission = root.addComponent<NotificationPermissionController>();
    GameObject* body = panel(root, {900.f, 480.f});
    label("Title", body, "Notifications", 44, {800.f, 70.f}, {0.f, 160.f});
    label("Message", body, "Allow Quillmoor to tell you about new quests?", 30, {800.f, 160.f},
          {0.f, 20.f});
    onClick(button("Accept", body, "Allow", kPrimary, {-160.f, -160.f}), permission,
            &NotificationPermissionController::onClickAccept);
    onClick(button("Cancel", body, "Not now", kSecondary, {160.f, -160.f}), permission,
            &NotificationPermissionController::onClickCancel);
}

// ---- the main menu: a map backdrop, the five buttons bottom right (a bigger block on small
// screens), and the suggestion strip at the bottom.
const Color kMap{70 / 255.f, 60 / 255.f, 120 / 255.f, 1.f};
const Color kBadge{230 / 255.f, 60 / 255.f, 50 / 255.f, 1.f};
const Color kTimer{240 / 255.f, 180 / 255.f, 40 / 255.f, 1.f};

// The burst a landing icon plays on its counter: sparks for a moment, then nothing is drawn.
GameObject* landingBurst(GameObject& content, Vector2 at, float scale) {
    // Hung under the counter's content, so it is hidden together with it.
    GameObject* fx = UiFactory::object("Burst", &content);
    UiFactory::place(*fx, at, {28.f * scale, 28.f * scale});
    auto* burst = fx->addComponent<engine::anim::ParticleSystem>();
    // Plays once per start and not by itself on waking. The sparks live 0.4 seconds, within the
    // 0.5 of the burst, and fly 120 * scale * 0.4 units: 48 in the standalone header and about 62
    // in the mobile one.
    burst->main.loop = false;
    burst->main.playOnAwake = false;
    burst->main.duration = 0.5;
    burst->main.startLifetime = engine::anim::MinMax{0.4f};
    burst->main.startSpeed = engine::anim::MinMax{120.f * scale};
    burst->main.startSize = engine::anim::MinMax{8.f * scale};
    burst->main.startColor = Color::white();
    // With no steady rate, the 16 particles at time zero are all that is emitted.
    burst->emission.rateOverTime = 0.f;
    burst->emission.bursts = {{.time = 0.0, .count = 16}};
    // A fixed seed gives the same spray each time, which keeps the picture repeatable.
    burst->randomSeed = 11;
    burst->useAutoRandomSeed = false;
    // Starts inactive; whoever plays the burst has to switch the object on first.
    fx->setActive(false);
    return fx;
}

// Creates the mark switched off, so a button shows nothing until the component that gets the
// returned object turns it on. The size is a fixed 28 and does not grow with the layout's scale.
GameObject* badge(const std::string& name, GameObject* button, Color colour, Vector2 at) {
    engine::Image* b = UiFactory::image(name, button, colour, {28.f, 28.f});
    UiFactory::place(b->gameObject(), at, {28.f, 28.f});
    b->gameObject().setActive(false);
    return &b->gameObject();
}

// One button block: market, combat, collection, campaign, settings in a column, with their
// badges; its animator plays "ButtonsIn", "ButtonsOut" and "HideButtons".
GameObject* buttonBlock(const std::string& name, GameObject* parent, float scale,
                        MainMenuButtons* buttons) {
    const Vector2 size{300.f * scale, 460.f * scale};
    GameObject* block = UiFactory::object(name, parent, size);
    // Subtracting half the width keeps the right edge at 760 for any scale. At 1 the block is 300
    // wide, centred on 610; at 1.4 it is 420 wide, centred on 550. It therefore grows to the left
    // and not off the screen.
    UiFactory::place(*block, {760.f - size.x / 2, -200.f}, size);
    // Gives the block one common alpha, so that a fade takes buttons and badges together.
    block->addComponent<engine::CanvasGroup>();
    // ButtonsOut and HideButtons both fade out; the first takes 0.3 seconds to be seen, the second
    // 0.01, which is practically at once. The state names are what callers play, so they have to
    // stay as they are.
    block->addComponent<engine::anim::Animator>(
        restAndStates("MainMenuButtons", {oneShotState("ButtonsIn", 0.3, "", Fade::In),
                                          oneShotState("ButtonsOut", 0.3, "", Fade::Out),
                                          oneShotState("HideButtons", 0.01, "", Fade::Out)}));
    const Vector2 buttonSize{260.f * scale, 70.f * scale};
    // The cast drops the fraction: at 1.4 the size is 39.2 and becomes 39.
    const int fontSize = static_cast<int>(28 * scale);
    // Centre of a row, counted from the top of the block. At scale 1 the half height is 230, so
    // rows 0 to 4 sit at 185, 95, 5, -85 and -175; buttons 70 high then have gaps of 20. A sixth
    // row would need a taller block.
    auto at = [&](int row) { return Vector2{0.f, size.y / 2 - (45.f + 90.f * row) * scale}; };
    engine::Button* market =
        button("Market", block, "Market", kPrimary, at(0), buttonSize, fontSize);
    // oClickMarket takes an argument, which the onClick helper cannot pass, so this listener is
    // written out with the same Ref check.
    market->onClick.addListener([ref = engine::Ref<MainMenuButtons>(buttons)] {
        if (MainMenuButtons* b = ref.get())
            b->oClickMarket("");
    });
    auto* shop = market->gameObject().addComponent<ButtonShopNotification>();
    shop->container = badge("Badge", &market->gameObject(), kBadge,
                            {buttonSize.x / 2 - 10.f, buttonSize.y / 2 - 10.f});
    // Shares its corner with the badge and, being the later child, covers it if both are on. The
    // shop component holds the two separately.
    shop->notificationTimer = badge("Timer", &market->gameObject(), kTimer,
                                    {buttonSize.x / 2 - 10.f, buttonSize.y / 2 - 10.f});
    engine::Button* combat =
        button("Combat", block, "Combat", kPrimary, at(1), buttonSize, fontSize);
    onClick(combat, buttons, &MainMenuButtons::onClickCombat);
    auto* arena = combat->gameObject().addComponent<ButtonNotification>();
    arena->idHint = "arena";
    arena->container = badge("Badge", &combat->gameObject(), kBadge,
                             {buttonSize.x / 2 - 10.f, buttonSize.y / 2 - 10.f});
    // The hook is optional. It runs for each block, so twice per main menu, with a button of 260 x
    // 70 the first time and 364 x 98 the second; parts it adds have to suit both.
    if (auto& place = MenuHooks::current().placeArenaButton)
        place(combat->gameObject());
    engine::Button* collection =
        button("Collection", block, "Collection", kPrimary, at(2), buttonSize, fontSize);
    onClick(collection, buttons, &MainMenuButtons::onClickCollection);
    auto* pending = collection->gameObject().addComponent<NotificationIconUI>();
    pending->icon = badge("Badge", &collection->gameObject(), kBadge,
                          {buttonSize.x / 2 - 10.f, buttonSize.y / 2 - 10.f});
    // This badge depends on a pending action, not on a hint id like those of Combat and Campaign.
    pending->notifications = {PendingAction::Collection};
    engine::Button* campaign =
        button("Campaign", block, "Campaign", kPrimary, at(3), buttonSize, fontSize);
    onClick(campaign, buttons, &MainMenuButtons::onClickCampaign);
    auto* campaignBadge = campaign->gameObject().addComponent<ButtonNotification>();
    campaignBadge->idHint = "campaign";
    campaignBadge->container = badge("Badge", &campaign->gameObject(), kBadge,
                                     {buttonSize.x / 2 - 10.f, buttonSize.y / 2 - 10.f});
    // Called after the badge is attached, so the hook receives a finished button; like the arena
    // hook it may be empty and runs once per block.
    if (const auto& place = MenuHooks::current().placeCampaignButtonParts)
        place(campaign->gameObject());
    onClick(button("Settings", block, "Settings", kSecondary, at(4), buttonSize, fontSize), buttons,
            &MainMenuButtons::onClickSettings);
    return block;
}

void mainMenuView(GameObject& root) {
    MenuController* controller = screenRoot(root, false);
    // The view fills the screen with its own map, so it asks for no black layer behind it, but it
    // does want the header and the left buttons.
    controller->showBlackLayer = false;
    controller->showHeader = true;
    controller->showLeftButtons = true;
    controller->onMobileBackSentToBack = true;
    auto* main = root.addComponent<MainMenuController>();
    main->_mainMenuController = controller;

    // Created first so that it is drawn behind everything else in the view.
    engine::Image* map = UiFactory::image("Map", &root, kMap);
    UiFactory::stretch(map->gameObject());
    map->gameObject().addComponent<MainMenuMap>();
    label("MapTitle", &map->gameObject(), "Quillmoor", 64, {900.f, 100.f}, {-300.f, 200.f});
    // Runs between the map and the content: what the hook appends to the root is drawn over the
    // map and under the buttons.
    if (const auto& place = MenuHooks::current().placeCampaignScreen)
        place(root);

    GameObject* content = UiFactory::object("Content", &root, {1920.f, 1080.f});
    UiFactory::stretch(*content);
    main->_content = content;
    // The selector first: it switches both blocks off when it wakes, the buttons then take one.
    auto* selector = content->addComponent<PlatformUISelector>();
    // One component serves both blocks, so a click does the same whichever layout is showing.
    auto* buttons = content->addComponent<MainMenuButtons>();
    selector->_standaloneUI = buttonBlock("Buttons", content, 1.f, buttons);
    selector->_mobileUI = buttonBlock("Buttons Mobile", content, 1.4f, buttons);
    buttons->_contentSelector = selector;
    GameObject* hide = UiFactory::object("ButtonsToHide", content, {400.f, 80.f});
    UiFactory::place(*hide, {760.f, 440.f}, {400.f, 80.f});
    buttons->_buttonsToHide = hide;

    engine::Image* strip = UiFactory::image("Suggestion", content, kSection, {900.f, 60.f});
    UiFactory::place(strip->gameObject(), {-200.f, -480.f}, {900.f, 60.f});
    // Sits on the content and not on the strip, because the strip is switched off below and would
    // take the component with it.
    auto* scroll = content->addComponent<ScrollNotificationUI>();
    scroll->content = &strip->gameObject();
    scroll->text = label("Text", &strip->gameObject(), "", 26, {880.f, 56.f}, {0.f, 0.f});
    // The button goes on the strip's own object, which makes its whole area clickable and not just
    // the text.
    auto* stripButton = strip->gameObject().addComponent<engine::Button>();
    onClick(stripButton, scroll, &ScrollNotificationUI::onClick);
    strip->gameObject().setActive(false);
}

// ---- the header: counters and right buttons along the top, the left buttons in their own
// block; the mobile layout is taller with bigger parts.
void counter(HeaderController& header, GameObject* parent, GUIMonetizationType type,
             const std::string& name, Color colour, float x, float scale) {
    // The components go on the outer object and all that is visible goes under "Content". Hiding
    // the content thus leaves the counter's components on an active object.
    const Vector2 size{200.f * scale, 56.f * scale};
    GameObject& object = *UiFactory::object(name, parent, size);
    UiFactory::place(object, {x, 0.f}, size);
    // The box is part of what the item hides: a header hidden for a view leaves no empty box.
    GameObject* content = &UiFactory::image("Content", &object, kSection, size)->gameObject();
    UiFactory::stretch(*content);
    engine::Image* icon = UiFactory::image("Icon", content, colour, {40.f * scale, 40.f * scale});
    // Measured from the left edge: at scale 1 the icon's centre is at -100 + 28 = -72 and it ends
    // at -52, clear of the amount, whose box starts at 24 - 65 = -41.
    UiFactory::place(icon->gameObject(), {-size.x / 2 + 28.f * scale, 0.f},
                     {40.f * scale, 40.f * scale});
    auto* amounts = object.addComponent<HeaderCurrencyCounter>();
    amounts->type = type;
    amounts->icon = icon;
    amounts->amountText = label("Amount", content, "0", static_cast<int>(26 * scale),
                                {130.f * scale, 50.f * scale}, {24.f * scale, 0.f});
    auto* numbers = object.addComponent<AnimNumber>();
    // The animation and the counter share one Text, so an animated change appears in the same
    // place as a plain one.
    numbers->_text = amounts->amountText;
    auto* item = object.addComponent<HeaderItemUI>();
    item->content = content;
    item->flyTo = &icon->gameObject();
    item->monetizationController = amounts;
    item->numberAnimation = numbers;
    // Same place as the icon, which is also the flyTo target, so the sparks appear where a flying
    // icon lands.
    item->vfxIncrease = landingBurst(*content, {-size.x / 2 + 28.f * scale, 0.f}, scale);
    // The order of the calls is the order of this list, and headerLayout relies on it to find the
    // emeralds.
    header.monetizationUI.emplace_back(amounts);
}

HeaderController* headerLayout(GameObject* root, const std::string& name, float scale) {
    const float height = 90.f * scale;
    // Along the top edge, as wide as the screen: the counters keep the middle, the right
    // buttons the right edge.
    GameObject* bar = UiFactory::object(name, root, {1920.f, height});
    // The anchors span the whole top edge, so a width delta of 0 means exactly the parent's width.
    // With the pivot in the middle, moving down by half the height puts the bar's top on the
    // screen's edge: -45 at scale 1, -58.5 at 1.3.
    engine::RectTransform& barRect = *bar->rectTransform();
    barRect.setAnchorMin({0.f, 1.f});
    barRect.setAnchorMax({1.f, 1.f});
    barRect.setSizeDelta({0.f, height});
    barRect.setAnchoredPosition({0.f, -height / 2});
    auto* header = bar->addComponent<HeaderController>();
    engine::Image* back = UiFactory::image(
        "Background", bar, {30 / 255.f, 28 / 255.f, 40 / 255.f, 0.9f}, {1920.f, height});
    UiFactory::stretch(back->gameObject());
    header->background = &back->gameObject();
    GameObject* main = UiFactory::object("MainContent", bar, {1920.f, height});
    UiFactory::stretch(*main);
    // Added before the fade component, so that the group is already there when that one arrives.
    main->addComponent<engine::CanvasGroup>();
    header->fadeOutMainContent = main->addComponent<AnimFadeOutUI>();
    header->mainContent = main;
    // The counters end, the emeralds' "+" included, before the right buttons begin.
    counter(*header, main, GUIMonetizationType::GOLD, "Gold", {0.95f, 0.78f, 0.2f, 1.f},
            -420.f * scale, scale);
    counter(*header, main, GUIMonetizationType::ESSENCE, "Essence", {0.5f, 0.8f, 0.95f, 1.f},
            -200.f * scale, scale);
    counter(*header, main, GUIMonetizationType::SHARDS, "Shards", {0.7f, 0.5f, 0.9f, 1.f},
            20.f * scale, scale);
    // Must stay the last counter, since the "+" is hung on monetizationUI.back(). The tight case
    // is scale 1.3 on a bar 1920 wide: the "+" ends at (240 + 120 + 22) * 1.3 = 496.6 and the News
    // button begins at 505.
    counter(*header, main, GUIMonetizationType::EMERALDS, "Emeralds", {0.3f, 0.8f, 0.4f, 1.f},
            240.f * scale, scale);
    // Beside the emeralds' amount, hidden with it.
    GameObject* emeralds =
        header->monetizationUI.back()->gameObject().getComponent<HeaderItemUI>()->content.get();
    engine::Button* add = button("AddEmeralds", emeralds, "+", kPrimary, {120.f * scale, 0.f},
                                 {44.f * scale, 44.f * scale}, 28);
    onClick(add, header, &HeaderController::onClickAddEmeralds);

    GameObject* right = UiFactory::object("RightContent", bar, {360.f * scale, height});
    UiFactory::place(*right, {}, {360.f * scale, height});
    // place sets the size, then pin moves the anchor to the middle of the right edge; the offset
    // of half the width makes the block end flush with the screen at any bar width.
    UiFactory::pin(*right, {1.f, 0.5f}, {-180.f * scale, 0.f});
    header->rightContent = right;
    const Vector2 small{100.f * scale, 56.f * scale};
    engine::Button* news =
        button("News", right, "News", kSecondary, {-120.f * scale, 0.f}, small, 22);
    header->newsButton = &news->gameObject();
    // Kept on the bar, as is the friends component, so that hiding the button does not switch off
    // the component that looks after it.
    auto* newsUi = bar->addComponent<HeaderNewsUI>();
    newsUi->newsButton = &news->gameObject();
    newsUi->newsNotificationGO =
        badge("Badge", &news->gameObject(), kBadge, {small.x / 2 - 8.f, small.y / 2 - 8.f});
    onClick(news, newsUi, &HeaderNewsUI::onClickNews);
    header->newsHeaderUI = newsUi;
    engine::Button* friends =
        button("Friends", right, "Friends", kSecondary, {0.f, 0.f}, small, 22);
    header->friendsButton = &friends->gameObject();
    auto* friendsUi = bar->addComponent<HeaderFriendsUI>();
    friendsUi->friendButton = &friends->gameObject();
    GameObject* lines = UiFactory::object("FriendsOnline", bar, {600.f, 200.f});
    UiFactory::place(*lines, {}, {600.f, 200.f});
    // Hangs below the bar, flush right. At scale 1 its top is at -160 + 100 = -60 from the bar's
    // middle, 15 under the bar's lower edge at -45.
    UiFactory::pin(*lines, {1.f, 0.5f}, {-300.f, -160.f * scale});
    friendsUi->friendsOnlineContainer = lines;
    engine::Text* line = label("FriendLine", lines, "", 24, {600.f, 40.f}, {0.f, 0.f});
    // This line is only a pattern for HeaderFriendsUI, so the empty original must not show.
    line->gameObject().setActive(false);
    friendsUi->onlineFriendTemplate = &line->gameObject();
    onClick(friends, friendsUi, &HeaderFriendsUI::onClickOnButton);
    header->headerFriends = friendsUi;
    header->settingsButton =
        button("Settings", right, "Settings", kSecondary, {120.f * scale, 0.f}, small, 22);
    onClick(header->settingsButton.get(), header, &HeaderController::onClickSettings);
    // The small buttons' captions keep a margin to their edges, shrinking when a word is long.
    for (engine::Button* b : {news, friends, header->settingsButton.get()})
        if (engine::Text* caption = MessageController::labelOf(b)) {
            UiFactory::stretch(caption->gameObject(), 8.f * scale, 0.f, 8.f * scale, 0.f);
            caption->setResizeTextForBestFit(true);
            // The upper limit is the caption's own size, so best fit can shrink the text down to
            // 14 but never enlarge it.
            caption->setResizeTextRange(14, caption->fontSize());
        }
    header->layerNameOnBackgroundMode = "Default";
    // Within one layer, -1 is drawn before order 0 and so lies beneath it.
    header->layerOrderOnBackgroundMode = -1;
    return header;
}

HeaderButtonsLeft* leftLayout(GameObject* root, const std::string& name, float scale) {
    const float height = 70.f * scale;
    GameObject* block = UiFactory::object(name, root, {600.f * scale, 90.f * scale});
    // Under the header bar, at the screen's left edge.
    UiFactory::place(*block, {}, {600.f * scale, 90.f * scale});
    // Pinned to the top left corner. The x offset is half the width, so the block starts at the
    // screen's edge. At scale 1 it spans -90 to -180 in y and touches the bar, which is 90 high;
    // since both scale alike, this also holds at 1.3.
    UiFactory::pin(*block, {0.f, 1.f}, {300.f * scale, -135.f * scale});
    auto* left = block->addComponent<HeaderButtonsLeft>();
    // Each part: a holder at its place, its visible button as "Content".
    auto part = [&](const std::string& partName, const std::string& caption, Color colour, float x,
                    float width) {
        // The holder stays active and keeps the place while its content is shown or hidden;
        // components that do the hiding belong on the holder.
        GameObject* holder = UiFactory::object(partName, block, {width * scale, height});
        UiFactory::place(*holder, {x * scale, 0.f}, {width * scale, height});
        engine::Button* b =
            button("Content", holder, caption, colour, {0.f, 0.f}, {width * scale, height}, 22);
        return std::pair{holder, &b->gameObject()};
    };
    auto [back, backContent] = part("Back", "Back", kSecondary, -230.f, 120.f);
    auto* backButton = back->addComponent<BackButton>();
    backButton->_content = backContent;
    // part returns objects and not the button, so the button is looked up again here before the
    // click is wired to BackButton.
    if (auto* click = backContent->getComponent<engine::Button>())
        click->onClick.addListener([ref = engine::Ref<BackButton>(backButton)] {
            if (BackButton* button = ref.get())
                button->onClickButton();
        });
    // The tag goes on the visible content, so the tutorial refers to what the player sees and
    // clicks, not to the holder.
    TutorialWidgetUI::tag(*backContent, TutorialWidget::BACK_BUTTON);
    left->back = back;
    // The parts' object names are what scripts click; the captions are the player's words.
    struct Named {
        engine::Ref<GameObject> HeaderButtonsLeft::*slot;
        const char* partName;
        const char* caption;
    };
    // The slot does double duty: it says which field receives the holder, and it tells the two
    // parts apart for their place and for the tutorial tag, which only Packs gets. A third entry
    // would fall into the 80 branch and land on Packs.
    for (auto [slot, partName, caption] : {Named{&HeaderButtonsLeft::gloryPath, "GloryPath", "Glory Path"},
                                           Named{&HeaderButtonsLeft::packButton, "Packs", "Packs"}}) {
        auto [holder, content] = part(partName, caption, kPrimary,
                                      slot == &HeaderButtonsLeft::gloryPath ? -80.f : 80.f, 140.f);
        auto* item = holder->addComponent<HeaderItemUI>();
        item->content = content;
        item->flyTo = content;
        if (slot == &HeaderButtonsLeft::packButton)
            TutorialWidgetUI::tag(*content, TutorialWidget::PACKS_BUTTON);
        left->*slot = holder;
    }
    // No item component is added to this part, so only its holder is kept.
    left->profileButton = part("Profile", "Profile", kSecondary, 230.f, 140.f).first;
    return left;
}

// Both layouts under one canvas drawn by HeaderCanvas; HeadersInstanceUI keeps the one in use.
void headerTemplate(GameObject& root) {
    // Has to come first: stretching works on the RectTransform, which a plain root may lack.
    root.ensureRectTransform();
    UiFactory::stretch(root);
    // Drawn in the menus' canvas order: above the views, below the popups (MenuServices places it).
    // A canvas of its own takes clicks only through a raycaster of its own.
    root.addComponent<engine::Canvas>();
    root.addComponent<engine::GraphicRaycaster>();
    root.addComponent<HeaderCanvas>();
    auto* instance = root.addComponent<HeadersInstanceUI>();
    // Each layout is complete in itself, so a header holds two HeaderControllers and two
    // HeaderButtonsLeft. Code that wants the one in use has to go through HeadersInstanceUI; a
    // search by type could find the other.
    instance->headerStandalone = headerLayout(&root, "Header Standalone", 1.f);
    instance->headerMobile = headerLayout(&root, "Header Mobile", 1.3f);
    instance->leftStandalone = leftLayout(&root, "Left Standalone", 1.f);
    instance->leftMobile = leftLayout(&root, "Left Mobile", 1.3f);
}

// The single list behind both functions below. The names are the keys by which the templates are
// asked for, so renaming one means changing its users as well.
const TemplateBuilder kTemplates[] = {
    {"Main Menu View", mainMenuView},
    {"Header", headerTemplate},
    {"Settings Menu Popup", settingsPopup},
    {"Credits Popup", creditsPopup},
    {"ReviewUs Popup", reviewUsPopup},
    {"NotificationPermission Popup", notificationPermissionPopup},
};

}  // namespace

// Has to run before the first of these templates is requested.
void registerMenuTemplates() {
    registerTemplates(kTemplates);
}

// Reads the same table as the registration, so the two cannot drift apart.
std::vector<std::string> menuTemplateNames() {
    return templateNames(kTemplates);
}

}  // namespace qm
