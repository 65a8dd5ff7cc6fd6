/*
 * Builds the in-battle settings panel and handles the choices that differ from the general
 * settings: visual effects and emotes. setup() shows the stored preferences on the toggles and
 * then listens for changes. Switching effects off is saved at once, while switching them on starts
 * a task that shows a loading popup, preloads the battle's effects and saves the preference after
 * that. A saved effects change is announced through NotificationManager; emotes are just stored.
 * buildPanel, registered as the template, creates the widgets and fills the fields that setup()
 * reads.
 */
#include "battle/view/session/battle_settings_controller.h"

#include <memory>

#include "battle/view/battle_screen.h"
#include "battle/view/session/battle_template_loader.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/services/user_preferences.h"
#include "core/text/text_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"
#include "shell/factory_popups.h"
#include "shell/menu_controller.h"
#include "shell/menus/menu_hooks.h"
#include "shell/popup_templates.h"
#include "shell/preload_templates.h"

namespace qm {

namespace {

// The handler is a template argument, so one helper serves the four toggles. The listener holds a
// Ref and does nothing once the panel has gone; a toggle missing from the layout is skipped.
template <auto Method>
void attach(engine::Toggle* toggle, BattleSettingsController* owner) {
    if (!toggle)
        return;
    toggle->onValueChanged.addListener(
        [ref = engine::Ref<BattleSettingsController>(owner)](bool on) {
            if (BattleSettingsController* c = ref.get())
                (c->*Method)(on);
        });
}

// Sets the pair without notifying, so showing a stored value does not trigger the handlers that
// save it. The chosen toggle goes on before the other goes off: for value false, `off` is switched
// on first and `on` is switched off second.
void switchPair(engine::Toggle* on, engine::Toggle* off, bool value) {
    if (engine::Toggle* t = value ? on : off)
        t->setIsOnWithoutNotify(true);
    if (engine::Toggle* t = value ? off : on)
        t->setIsOnWithoutNotify(false);
}

bool inTutorial() {
    // The hook may be empty, in which case this counts as not being in the tutorial.
    const auto& first = MenuHooks::current().isFirstTutorial;
    return first && first();
}

}  // namespace

void BattleSettingsController::setup() {
    switchPair(battleVfxOnToggle.get(), battleVfxOffToggle.get(),
               UserPreferences::GetVFXEnabledPreference() == 1);
    attach<&BattleSettingsController::toggleVfxOn>(battleVfxOnToggle.get(), this);
    attach<&BattleSettingsController::toggleVfxOff>(battleVfxOffToggle.get(), this);
    // In the tutorial emotes cannot be chosen: both toggles are shown off and disabled, no
    // handlers are attached, and the stored preference stays as it was.
    if (inTutorial()) {
        for (engine::Toggle* t : {emotesOnToggle.get(), emotesOffToggle.get()})
            if (t) {
                // Taken out of the group before being switched off, so that the group has no say
                // in leaving the pair with neither one on.
                t->setGroup(nullptr);
                t->setIsOnWithoutNotify(false);
                t->interactable = false;
            }
        return;
    }
    switchPair(emotesOnToggle.get(), emotesOffToggle.get(),
               UserPreferences::GetEmotesEnabledPreference() == 1);
    attach<&BattleSettingsController::toggleEmotesOn>(emotesOnToggle.get(), this);
    attach<&BattleSettingsController::toggleEmotesOff>(emotesOffToggle.get(), this);
}

void BattleSettingsController::toggleVfxOn(bool enabled) {
    // Switching a pair reports twice, true for one toggle and false for the other. Acting on true
    // alone gives one action per switch, and changes that arrive while the panel closes are
    // ignored.
    if (closing || !enabled)
        return;
    enableVFX();
}

void BattleSettingsController::toggleVfxOff(bool enabled) {
    if (closing || !enabled)
        return;
    // Nothing has to be loaded to turn effects off, so this skips the task and saves directly.
    updateVFXSetting(false);
}

void BattleSettingsController::enableVFX() {
    BattleScreen* screen = BattleScreen::find();
    if (!screen) {
        Logger::warn("BattleSettingsController", "enableVFX: no battle screen");
        return;
    }
    // The task runs on this controller, so it can use `this`. The screen is passed as a Ref
    // because it may go during the waits.
    startTask([this, ref = engine::Ref<BattleScreen>(screen)]() -> engine::Task {
        return enableVFXRoutine(ref);
    });
}

// The Ref is taken by value so that the coroutine keeps its own copy across the waits; a reference
// parameter could dangle after the first one.
engine::Task BattleSettingsController::enableVFXRoutine(engine::Ref<BattleScreen> battleView) {
    FactoryPopups::showTopmostLoading(TextManager::getText("loading_dialog"), {});
    co_await engine::seconds(VFX_WAIT);
    // Looked up after the wait and not before it, since the battle may have ended meanwhile.
    // Leaving early hides the loading popup and does not touch the preference.
    BattleScreen* screen = battleView.get();
    PreloadTemplates* preloader = PreloadTemplates::instance();
    if (!screen || !screen->gameInstance || !preloader) {
        Logger::warn("BattleSettingsController", "enableVFXRoutine");
        FactoryPopups::hideTopmostLoading();
        co_return;
    }
    // The assets have to be queued before preloading begins, or this run would not include them.
    BattleTemplateLoader::addVFXAssetsToPreload(*screen->gameInstance);
    // Shared: the preload may end after the panel (and this task) went.
    auto done = std::make_shared<bool>(false);
    preloader->beginPreloading([done] { *done = true; });
    co_await engine::until([done] { return *done; });
    FactoryPopups::hideTopmostLoading();
    // Saved after the preload has finished, so whoever reacts to the notification finds the
    // effects loaded.
    updateVFXSetting(true);
}

void BattleSettingsController::updateVFXSetting(bool value) {
    // Stored before the post, so an observer that reads the preference while handling it gets the
    // new value.
    UserPreferences::SetVFXEnabledPreference(value ? 1 : 0);
    NotificationManager::post(BattleScreen::VFX_SETTINGS_CHANGED);
}

void BattleSettingsController::toggleEmotesOn(bool enabled) {
    if (closing || !enabled)
        return;
    // Unlike effects, emotes need no preload and post no notification.
    UserPreferences::SetEmotesEnabledPreference(1);
}

void BattleSettingsController::toggleEmotesOff(bool enabled) {
    if (closing || !enabled)
        return;
    UserPreferences::SetEmotesEnabledPreference(0);
}

namespace {

// Channels are given out of 255 and scaled to the range 0 to 1; the float divisor matters, as 60 /
// 255 in integers would be 0.
const engine::Color kPrimary{60 / 255.f, 110 / 255.f, 200 / 255.f, 1.f};
const engine::Color kDanger{190 / 255.f, 60 / 255.f, 50 / 255.f, 1.f};

engine::Toggle* toggle(const std::string& name, engine::GameObject* parent,
                       const std::string& caption, engine::Vector2 at, engine::ToggleGroup* group) {
    engine::Toggle* t = engine::UiFactory::toggle(name, parent, caption);
    engine::UiFactory::place(t->gameObject(), at, {180.f, 40.f});
    if (engine::GameObject* text = t->gameObject().find("Label"))
        if (auto* label = text->getComponent<engine::Text>())
            label->setColor(engine::Color::white());
    t->setGroup(group);
    return t;
}

// Takes pointers to methods of SettingsController as well as the derived class, since they can be
// called through a BattleSettingsController pointer.
template <class F>
void onClick(engine::Button* button, BattleSettingsController* owner, F method) {
    button->onClick.addListener([ref = engine::Ref<BattleSettingsController>(owner), method] {
        if (BattleSettingsController* c = ref.get())
            (c->*method)();
    });
}

// The offsets fit an origin at the panel's centre: the title at 330 with a height of 60 reaches
// 360, inside the half height of 380.
void buildPanel(engine::GameObject& root) {
    using namespace popup_parts;
    using engine::UiFactory;
    MenuController* menu = screenRoot(root, false);
    auto* settings = root.addComponent<BattleSettingsController>();
    settings->type = SettingsType::BATTLE;
    settings->menuController = menu;
    engine::GameObject* body = panel(root, {1000.f, 760.f});
    label("Title", body, TextManager::getText("settings_title"), 40, {900.f, 60.f}, {0.f, 330.f});

    label("MusicLabel", body, "Music", 26, {300.f, 40.f}, {-250.f, 240.f});
    settings->musicSlider = UiFactory::slider("Music", body);
    UiFactory::place(settings->musicSlider->gameObject(), {150.f, 240.f}, {360.f, 30.f});
    label("SfxLabel", body, "Effects", 26, {300.f, 40.f}, {-250.f, 180.f});
    settings->sfxSlider = UiFactory::slider("Sfx", body);
    UiFactory::place(settings->sfxSlider->gameObject(), {150.f, 180.f}, {360.f, 30.f});

    engine::GameObject* speed = UiFactory::object("Speed", body, {900.f, 60.f});
    UiFactory::place(*speed, {0.f, 100.f}, {900.f, 60.f});
    // Each row of toggles has a group of its own, so a choice of speed does not affect the effects
    // or emotes rows. The toggles are children of the row and are placed relative to it.
    auto* speedGroup = speed->addComponent<engine::ToggleGroup>();
    label("SpeedLabel", speed, "Speed", 26, {200.f, 40.f}, {-350.f, 0.f});
    settings->Speed_1x = toggle("Speed1x", speed, "1x", {-120.f, 0.f}, speedGroup);
    settings->Speed_2x = toggle("Speed2x", speed, "2x", {80.f, 0.f}, speedGroup);
    settings->Speed_4x = toggle("Speed4x", speed, "4x", {280.f, 0.f}, speedGroup);

    engine::GameObject* vfx = UiFactory::object("Vfx", body, {900.f, 60.f});
    UiFactory::place(*vfx, {0.f, 20.f}, {900.f, 60.f});
    auto* vfxGroup = vfx->addComponent<engine::ToggleGroup>();
    label("VfxLabel", vfx, "Visual effects", 26, {260.f, 40.f}, {-320.f, 0.f});
    // Created without a stored value; setup() later decides which of the two is on.
    settings->battleVfxOnToggle = toggle("VfxOn", vfx, "On", {-40.f, 0.f}, vfxGroup);
    settings->battleVfxOffToggle = toggle("VfxOff", vfx, "Off", {160.f, 0.f}, vfxGroup);

    engine::GameObject* emotes = UiFactory::object("Emotes", body, {900.f, 60.f});
    UiFactory::place(*emotes, {0.f, -60.f}, {900.f, 60.f});
    auto* emotesGroup = emotes->addComponent<engine::ToggleGroup>();
    label("EmotesLabel", emotes, "Emotes", 26, {260.f, 40.f}, {-320.f, 0.f});
    settings->emotesOnToggle = toggle("EmotesOn", emotes, "On", {-40.f, 0.f}, emotesGroup);
    settings->emotesOffToggle = toggle("EmotesOff", emotes, "Off", {160.f, 0.f}, emotesGroup);

    settings->surrenderButton = button("Surrender", body, "Surrender", kDanger, {-180.f, -260.f});
    onClick(settings->surrenderButton.get(), settings, &SettingsController::onClickSurrender);
    // The close button is not kept in a field, as nothing here needs it again after its listener
    // is added.
    onClick(button("Close", body, "Close", kPrimary, {180.f, -260.f}), settings,
            &SettingsController::onClickClose);
}

}  // namespace

// Registers the builder alone; the panel is built when the template is instantiated, so this has
// to run before the settings are opened.
void BattleSettingsController::registerTemplate() {
    engine::Engine::current().registerTemplate(TEMPLATE, buildPanel);
}

}  // namespace qm
