/*
 * Runs the defeat popup and builds the templates of both result popups. On start the defeat popup
 * reads the session's first-loss flag, starts its sounds and picks one of two panels; the same
 * test later decides whether the exit suggests a champion. Victory and defeat share one body
 * builder, so title, champion frame and buttons are laid out once and the defeat adds its panels
 * and banners. Templates must be registered before a popup is instantiated, which
 * openResultPopupOver does itself.
 */
#include "battle/view/session/defeat_popup.h"

#include "battle/flow/battle_info.h"
#include "battle/flow/view/battle_effects_view.h"
#include "battle/flow/view/battle_view_layer.h"
#include "battle/rules/state/game_instance.h"
#include "battle/view/session/champion_frame_end_battle_ui.h"
#include "battle/view/session/exit_battle.h"
#include "battle/view/session/victory_popup.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/text/text_manager.h"
#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "shell/asset_manager.h"
#include "shell/audio_manager.h"
#include "shell/menu_controller.h"
#include "shell/popup_templates.h"

namespace qm {

void DefeatPopup::awake() {
    BattleResultPopup::awake();
    // The listener is held by the menu controller, so it keeps a Ref instead of a bare pointer and
    // checks both that the popup still exists and that it is not inert before it plays the state.
    if (MenuController* menu = menuController.get())
        menu->addFinishAnimInListener([ref = engine::Ref<DefeatPopup>(this)] {
            if (DefeatPopup* popup = ref.get(); popup && !popup->inert())
                if (auto* animator = popup->getComponent<engine::anim::Animator>())
                    animator->play("Defeat");
        });
}

void DefeatPopup::onStart() {
    const auto state = DataStore::session().GetData<GameInstance>();
    // Must be set before contentShown() is asked below, since suggestionApplies() reads it.
    // Without a GameInstance in the session the loss counts as not the first.
    _firstLose = state && state->firstCampaignLoss;
    if (AudioManager* audio = AudioManager::instance()) {
        audio->silenceMusic();
        audio->PlaySFXClip("ui_defeat_anim", SFXCategory::UI_GAME);
    }
    listenToNextStep([this] { checkRunWaitingClick(); });
    // The lambda captures nothing: a coroutine's captures live in the lambda object, which may be
    // gone when the task resumes. For the same reason the audio manager is looked up again after
    // the wait.
    startTask([]() -> engine::Task {
        co_await engine::seconds(LIGHTNING_DELAY);
        if (AudioManager* audio = AudioManager::instance()) {
            audio->PlaySFXClip("defeat_lightning", SFXCategory::UI_GAME);
            audio->startPlayLoopSFXSlowly(AMBIENCE, 1.f);
        }
    });
    // Exactly one panel ends up active, when both exist. The panels come from the template, so
    // each is checked before use.
    const bool content = contentShown();
    if (_panelContent)
        _panelContent->setActive(content);
    if (_panelEmpty)
        _panelEmpty->setActive(!content);
    if (!content) {
        if (engine::Image* left = _banerLeft.get())
            AssetManager::setSprite(_banerSpLeftNoReward, left, {}, true);
        if (engine::Image* right = _banerRight.get())
            AssetManager::setSprite(_banerSpRightNoReward, right, {}, true);
    }
}

// All four conditions must hold. With the tutorial finished, a campaign battle and _firstLose
// true, this is false, so the content panel shows and the exit leaves directly. With _firstLose
// false it is true and the empty panel shows.
bool DefeatPopup::suggestionApplies() const {
    return hooks().tutorialFinished() && !_firstLose && _battleInfo && _battleInfo->isCampaign();
}

// Not the plain opposite of suggestionApplies(): while the tutorial is unfinished both are false,
// so the empty panel shows although no champion is suggested.
bool DefeatPopup::contentShown() const {
    return hooks().tutorialFinished() && !suggestionApplies();
}

// The choice between the two exits is made when this is called, not when the returned function
// runs. Neither function captures the popup, so they do not depend on it being alive.
std::function<void()> DefeatPopup::onExitDialog() const {
    if (!suggestionApplies())
        return [] { ExitBattle::startExitBattle(); };
    return [] {
        // A true result means no exit starts here; false falls back to the plain exit.
        if (!hooks().suggestChampion())
            ExitBattle::startExitBattle();
    };
}

void DefeatPopup::onDestroy() {
    // The loop belongs to the audio manager and not to this object, so it would play on after the
    // popup without this call.
    if (AudioManager* audio = AudioManager::instance())
        audio->stopLoopSFX(AMBIENCE, 1.f);
    BattleResultPopup::onDestroy();
}

namespace {

const engine::Color kPrimary{60 / 255.f, 110 / 255.f, 200 / 255.f, 1.f};
const engine::Color kMarket{150 / 255.f, 105 / 255.f, 20 / 255.f, 1.f};
constexpr engine::Vector2 kBannerSize{220.f, 110.f};
constexpr const char* kBannerLeft = "defeat_banner_left";
constexpr const char* kBannerRight = "defeat_banner_right";

template <class Popup>
void buttons(engine::GameObject* body, Popup* popup) {
    using namespace popup_parts;
    // Takes the click as a pointer to a BattleResultPopup method, so one binder serves both popup
    // types. The Ref makes a click after the popup's end do nothing.
    const auto bind = [popup](engine::Button* b, void (BattleResultPopup::*click)()) {
        b->onClick.addListener([ref = engine::Ref<BattleResultPopup>(popup), click] {
            if (BattleResultPopup* p = ref.get())
                (p->*click)();
        });
    };
    bind(button("Continue", body, TextManager::getText("button_continue"), kPrimary, {0.f, -220.f}),
         &BattleResultPopup::onClickContinue);
    bind(button("Market", body, TextManager::getText("button_market"), kMarket, {-300.f, -220.f}),
         &BattleResultPopup::onClickMarket);
    bind(button("Upgrade", body, TextManager::getText("button_upgrade"), kMarket, {300.f, -220.f}),
         &BattleResultPopup::onClickUpgrade);
}

// The popup's root, its component and its coloured body with the title and the buttons.
template <class Popup>
engine::GameObject* resultBody(engine::GameObject& root, engine::Color colour, const char* titleKey,
                               Popup*& popup) {
    using namespace popup_parts;
    screenRoot(root, false);
    // `popup` is a reference to the caller's pointer: it is filled here, before the buttons bind
    // to it, and the caller goes on to set the fields of its own popup type.
    popup = root.addComponent<Popup>();
    engine::GameObject* body = panel(root, {1100.f, 620.f}, colour);
    label("Title", body, TextManager::getText(titleKey), 72, {1000.f, 120.f}, {0.f, 200.f});
    popup->_championFrame = ChampionFrameEndBattleUI::build(*body, -440.f, -40.f);
    buttons(body, popup);
    return body;
}

void victoryPopup(engine::GameObject& root) {
    VictoryPopup* popup = nullptr;
    resultBody(root, {0.16f, 0.3f, 0.2f, 0.95f}, "battle_victory_title", popup);
}

void defeatPopup(engine::GameObject& root) {
    DefeatPopup* popup = nullptr;
    engine::GameObject* body =
        resultBody(root, {0.32f, 0.12f, 0.12f, 0.95f}, "battle_defeat_title", popup);
    // Both panels are built here and left for onStart to choose between; the two fields must be
    // set or onStart skips them.
    popup->_panelContent = engine::UiFactory::object("PanelContent", body, {1000.f, 200.f});
    popup_parts::label("Text", popup->_panelContent.get(),
                       TextManager::getText("battle_defeat_text"), 30, {1000.f, 60.f}, {0.f, 0.f});
    popup->_panelEmpty = engine::UiFactory::object("PanelEmpty", body, {1000.f, 200.f});
    // The banners beside the title; their pictures change only for a defeat without content.
    for (const auto& [name, x] : {std::pair{"BannerLeft", -420.f}, std::pair{"BannerRight", 420.f}}) {
        engine::Image* banner = engine::UiFactory::image(name, body, engine::Color::white(),
                                                         kBannerSize);
        engine::UiFactory::place(banner->gameObject(), {x, 200.f}, kBannerSize);
        // The sign of x picks both the picture and the field: -420 gives the left banner and
        // _banerLeft, 420 the right one.
        AssetManager::setSprite(x < 0 ? kBannerLeft : kBannerRight, banner, {}, true);
        (x < 0 ? popup->_banerLeft : popup->_banerRight) = banner;
    }
}

// The view manager's black layer.
const engine::Color kDim{0.f, 0.f, 0.f, 0.6f};

}  // namespace

void registerResultPopupTemplates() {
    engine::Engine& engine = engine::Engine::current();
    engine.registerTemplate(VictoryPopup::TEMPLATE, victoryPopup);
    engine.registerTemplate(DefeatPopup::TEMPLATE, defeatPopup);
}

engine::GameObject* openResultPopupOver(engine::GameObject& parent, bool victory) {
    // A stand-alone popup gets a default BattleInfo, stored before the popup is made. A record
    // already in the session is kept as it is.
    if (!DataStore::session().GetData<BattleInfo>())
        DataStore::session().UpdateOrAddData(std::make_shared<BattleInfo>());
    registerResultPopupTemplates();
    engine::GameObject* popup = engine::Engine::current().instantiate(
        victory ? VictoryPopup::TEMPLATE : DefeatPopup::TEMPLATE, &parent);
    // Over every layer of the board, as the view manager's popups stand.
    if (popup) {
        auto* canvas = popup->getOrAddComponent<engine::Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = BattleViewLayer::BATTLE_POPUPS;
        // No view manager here to put its black layer under the popup: the popup's own, on the
        // popup's canvas, so that it dims the hands and every card over the field too.
        engine::Image* dim = engine::UiFactory::image("Black Layer", popup, kDim);
        engine::UiFactory::stretch(dim->gameObject());
        // The image was added after the popup's own children and would be drawn over them; as the
        // first sibling it lies behind the body.
        dim->transform().setSiblingIndex(0);
    }
    return popup;
}

}  // namespace qm
