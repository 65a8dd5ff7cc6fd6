/*
 * Runs the main menu's side of the tutorial as a chain of steps picked by the stored checkpoint.
 * startedTutorial() prepares the menu and starts part 1 or part 2; part 1 goes on through the
 * crystal's click and the champion popup's callback to the mission reveal. Part 3 begins with a
 * notification and ends in onFocus(), with _state carrying the wait between them. The reveal
 * shares hiddenMarkers_ and revealing_ with onOutOfFocus(), which finishes its clean-up when the
 * task is stopped half-way.
 */
#include "tutorial/view/tutorial_main_menu_ui.h"

#include <algorithm>

#include "core/services/notification_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "market/buying/purchased_champion_controller.h"
#include "market/champions_manager.h"
#include "modes/campaign/campaign_manager.h"
#include "modes/campaign/view/campaign_map_ui.h"
#include "modes/campaign/view/campaign_ui.h"
#include "modes/campaign/view/mission_button.h"
#include "progression/view/glory/glory_path_button.h"
#include "shell/analytics_controller.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"
#include "shell/menus/intro_popups.h"
#include "shell/menus/main_menu_controller.h"
#include "shell/menus/menu_hooks.h"
#include "shell/startup/videos_manager.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_services.h"
#include "ui/back_button.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

const engine::Color kCrystal{0.55f, 0.85f, 1.f, 1.f};
constexpr engine::Vector2 kCrystalSize{120.f, 160.f};
constexpr engine::Vector2 kCrystalAt{0.f, 60.f};
// A zoom argument that keeps the map's zoom.
constexpr float kKeepZoom = -1.f;

void blockInput(bool block) {
    TutorialServices::current().setBlockInputLayer(block);
}

}  // namespace

TutorialMainMenuUI* TutorialMainMenuUI::of(MainMenuController& menu) {
    // A later call returns the same component, so a menu gets one crystal.
    if (auto* existing = menu.getComponent<TutorialMainMenuUI>())
        return existing;
    auto* ui = menu.gameObject().addComponent<TutorialMainMenuUI>();
    engine::Image* crystal =
        engine::UiFactory::image("TutorialCrystal", &menu.gameObject(), kCrystal, kCrystalSize);
    engine::UiFactory::place(crystal->gameObject(), kCrystalAt, kCrystalSize);
    crystal->gameObject().addComponent<engine::Button>();
    // Hidden until part1() shows it and binds its click.
    crystal->gameObject().setActive(false);
    ui->_shardsButton = &crystal->gameObject();
    return ui;
}

CampaignUI* TutorialMainMenuUI::campaign() {
    // Looked up again whenever the reference is empty, so a rebuilt campaign screen is picked up.
    // The result can still be null, and callers test for it.
    if (!_campaignUi)
        _campaignUi = CampaignUI::current();
    return _campaignUi.get();
}

engine::Vector3 TutorialMainMenuUI::crystalPosition() const {
    // The position is read from the transform even while the crystal is inactive, as it is after
    // its click; with no crystal the origin is used.
    const engine::GameObject* crystal = _shardsButton.get();
    return crystal ? crystal->transform().position() : engine::Vector3{};
}

void TutorialMainMenuUI::startedTutorial() {
    const CheckPoints stored = TutorialManager::getUserDataCheckpoint();
    // Only a repeated Start is skipped, so part 1 is not started twice; other checkpoints run
    // through again on each entry. currentCheckPoint begins as NoStarted, which lets the first
    // Start pass.
    if (stored == currentCheckPoint && stored == CheckPoints::Start)
        return;
    currentCheckPoint = stored;
    // Back on the menu from another screen: a step there that waits for the player's action (the
    // packs screen's at the back button) ends.
    if (const auto& action = UiHooks::current().onUIAction)
        action();
    CampaignManager::selectCampaign(CampaignManager::getTutorialCampaign(), false);
    _mainMenu = getComponent<MainMenuController>();
    _menuController = getComponent<MenuController>();
    if (MenuController* controller = _menuController.get(); controller && !focusRegistered_) {
        // The listener holds a Ref, not `this`, so it does nothing once this component is gone.
        // focusRegistered_ keeps it to one listener over repeated entries.
        engine::Ref<TutorialMainMenuUI> self(this);
        controller->addOnFocusListener([self] {
            if (TutorialMainMenuUI* ui = self.get())
                ui->onFocus();
        });
        focusRegistered_ = true;
    }
    MainMenuController* menu = _mainMenu.get();
    // At BuyPack and OpenPack the header is left as it is, neither hidden nor shown again.
    if (menu && stored != CheckPoints::BuyPack && stored != CheckPoints::OpenPack)
        menu->showHeaderButtons(false);
    BackButton::show(false);
    // A start-up straight into the menu (no view before it) finds the profile button showing.
    if (const auto& profile = MenuHooks::current().showProfileButton)
        profile(false);
    if (auto* buttons = getComponentInChildren<MainMenuButtons>(true)) {
        buttons->showButtons(false);
        // As the campaign mode hides them: the template's buttons answer to their animation.
        buttons->playAnimOut(true);
    }
    if (MenuController* controller = _menuController.get())
        controller->showHeaderBackButton = false;
    const int at = static_cast<int>(stored);
    // The test is on the numeric value, so a checkpoint numbered between these two also takes part
    // 2; their order in the enum matters.
    if (at >= static_cast<int>(CheckPoints::SecondBattle) &&
        at <= static_cast<int>(CheckPoints::FourthBattle)) {
        showPart2();
    } else if (stored == CheckPoints::Completed) {
        // Registered only at Completed, so the event has no effect here at earlier checkpoints.
        // listening_ prevents a second registration and tells onDestroy() whether there is one to
        // remove.
        if (NotificationManager* bus = NotificationManager::Instance(); bus && !listening_) {
            bus->addObserver(
                kFinishAnimEvent,
                NotificationCallback::bind<&TutorialMainMenuUI::onPlayFinishTutorialAnim>(this));
            listening_ = true;
        }
        showPart2();
    } else if (stored == CheckPoints::Start && gameObject().activeInHierarchy()) {
        startTask(part1());
    }
}

engine::Task TutorialMainMenuUI::part1() {
    if (AnalyticsController* analytics = AnalyticsController::current())
        analytics->sendTutorialStep01b();
    TutorialServices::current().selectTutorialDeck();
    if (engine::GameObject* crystal = _shardsButton.get()) {
        crystal->setActive(true);
        if (auto* button = crystal->getComponent<engine::Button>()) {
            engine::Ref<TutorialMainMenuUI> self(this);
            // Old listeners go first, so running part 1 again does not make one click open the
            // popup twice.
            button->onClick.removeAllListeners();
            button->onClick.addListener([self] {
                if (TutorialMainMenuUI* ui = self.get())
                    ui->onClickShards();
            });
        }
    }
    if (GloryPathButton* glory = GloryPathButton::instance.get())
        glory->show(false);
    // Both waits come before the zoom, which would otherwise play behind the loading popup or a
    // video. The conditions are read afresh after each frame.
    while (MenuManager::Instance() &&
           MenuManager::Instance()->getTopPopupType() == ViewType::LOADING)
        co_await engine::endOfFrame();
    while (VideosManager::isShowingVideo() || VideosManager::hasToShowIntroVideo())
        co_await engine::endOfFrame();
    if (CampaignUI* map = campaign()) {
        map->zoomToLocation(crystalPosition(), static_cast<float>(kMoveToCrystalSeconds),
                            kKeepZoom);
        map->startShowTutorial();
    }
}

// Opens the champion popup and hands it the next step as a callback: the reveal starts from there,
// not from the click itself.
void TutorialMainMenuUI::onClickShards() {
    auto champion = ChampionsManager::getChampion(kChampionId);
    engine::Ref<TutorialMainMenuUI> self(this);
    AddedItemController::open<PurchasedChampionController>(
        [champion, self](PurchasedChampionController& popup) {
            popup.init(champion, [self] {
                if (TutorialMainMenuUI* ui = self.get())
                    ui->startShowingMissionsFirstTime();
            });
        },
        ViewType::PURCHASED_CHAMPION);
    // Hiding the crystal at once stops a second click from opening another popup.
    if (engine::GameObject* crystal = _shardsButton.get())
        crystal->setActive(false);
}

void TutorialMainMenuUI::startShowingMissionsFirstTime() {
    // The block is lifted in one of three places: the early return below, the end of
    // revealMissions(), or onOutOfFocus() during a reveal.
    blockInput(true);
    CampaignUI* map = campaign();
    if (map) {
        map->showCurrentCampaign(false);
        // A duration of 0 puts the map at the crystal at once, as the starting point for the moves
        // between missions.
        map->zoomToLocation(crystalPosition(), 0.f, kKeepZoom);
    }
    // The reveal is not started on an inactive object, so nothing later would lift the block; it
    // is lifted here.
    if (!gameObject().activeInHierarchy()) {
        blockInput(false);
        return;
    }
    startTask(revealMissions());
}

engine::Task TutorialMainMenuUI::revealMissions() {
    CampaignUI* map = campaign();
    CampaignMapUI* missions = map ? map->getCurrentCampaignMap() : nullptr;
    std::vector<MissionButton*> buttons =
        missions ? missions->getMissionButtons() : std::vector<MissionButton*>{};
    // Reversed so that the last listed mission comes first: 1001 to 1004 are visited as 1004,
    // 1003, 1002, 1001.
    std::reverse(buttons.begin(), buttons.end());
    hiddenMarkers_.clear();
    for (MissionButton* button : buttons) {
        button->gameObject().setActive(false);
        // Kept as Refs because a marker may be destroyed during a pause; the loop reads each one
        // again after waiting.
        hiddenMarkers_.emplace_back(button);
    }
    // Set before the first pause, so that a loss of focus from then on knows there are markers and
    // input to restore.
    revealing_ = true;
    for (std::size_t i = 0; i < hiddenMarkers_.size(); ++i) {
        MissionButton* button = hiddenMarkers_[i].get();
        if (!button)
            continue;
        if (CampaignUI* screen = campaign())
            screen->zoomToLocation(button->transform().position(),
                                   static_cast<float>(kMoveToMissionSeconds), kMissionZoom);
        // The pause (0.8 s) is shorter than the move (1 s), so a marker appears while the map is
        // still travelling, and four markers take 3.2 s.
        co_await engine::seconds(kMissionPauseSeconds);
        button = hiddenMarkers_[i].get();
        if (!button)
            continue;
        button->gameObject().setActive(true);
        if (!_missionVFX.empty())
            if (engine::GameObject* effect =
                    engine::Engine::current().instantiate(_missionVFX, &button->gameObject())) {
                effect->setActive(true);
                _listMissionVFX.emplace_back(effect);
            }
        if (auto& sound = UiHooks::current().playSfx)
            sound(kMarkerSound, "");
    }
    // Cleared along with the block, so a later loss of focus does not release the input a second
    // time.
    revealing_ = false;
    blockInput(false);
    // After the reversal back() is the first listed mission, the one the player should find
    // selected.
    if (missions && !buttons.empty() && hiddenMarkers_.back())
        missions->selectMission(hiddenMarkers_.back().get(), true, true);
    hiddenMarkers_.clear();
}

void TutorialMainMenuUI::setPart2() {
    // The menu's content stays hidden in tutorial mode: the map shows in its tutorial form, as
    // in part 1, or a later entry (after a battle, at start-up) finds it hidden.
    if (CampaignUI* map = campaign()) {
        map->startShowTutorial();
        map->showCurrentCampaign(true);
    }
    if (GloryPathButton* glory = GloryPathButton::instance.get())
        glory->show(false);
}

void TutorialMainMenuUI::showPart2() {
    CampaignUI* map = campaign();
    // Waiting needs a task, and so an active menu object; if the menu is inactive too, part 2 is
    // applied at once.
    if (map && !map->gameObject().activeInHierarchy() && gameObject().activeInHierarchy()) {
        startTask(part2WhenMapActive());
        return;
    }
    setPart2();
}

engine::Task TutorialMainMenuUI::part2WhenMapActive() {
    // Gives up after 30 frames, or at once without a map; setPart2() runs in each case.
    for (int frame = 0; frame < kPart2WaitFrames; ++frame) {
        CampaignUI* map = campaign();
        if (!map || map->gameObject().activeInHierarchy())
            break;
        co_await engine::nextFrame();
    }
    setPart2();
}

void TutorialMainMenuUI::onPlayFinishTutorialAnim() {
    setPart3();
}

void TutorialMainMenuUI::setPart3() {
    CampaignManager::selectFirstCampaign();
    if (CampaignUI* map = campaign())
        map->showCurrentCampaign(true);
    // Intro popups stop opening on focus by themselves while onFocus() asks for them one at a
    // time; finishPart3() turns this back on.
    IntroPopups::setEnableOnFocus(false);
    _state = State::WaitingPart3;
    // Marked before the post, so that the unlock is already recorded when the event is handled.
    if (auto selected = CampaignManager::getCampaignSelected())
        CampaignManager::setCampaignJustUnlocked(*selected);
    TutorialServices::current().post("CHECK_SHOW_UNLOCK_CAMPAIGN_ANIM");
}

void TutorialMainMenuUI::onFocus() {
    // Makes the ending happen once: a focus before setPart3() or after finishPart3() does nothing.
    if (_state != State::WaitingPart3)
        return;
    // A popup was due, so the state stays WaitingPart3 and the next focus asks again.
    if (IntroPopups::checkShowNextPopup(true))
        return;
    finishPart3();
}

void TutorialMainMenuUI::finishPart3() {
    if (MainMenuController* menu = _mainMenu.get())
        menu->showNormalMode(true);
    CampaignManager::selectFirstCampaign();
    MainMenuController::setModeToStart(MainMenuController::Mode::Normal);
    TutorialServices::current().post("FINISH_FIRST_PART_TUTORIAL");
    _state = State::Idle;
    IntroPopups::setEnableOnFocus(true);
}

void TutorialMainMenuUI::onOutOfFocus() {
    // Stopping the tasks also cuts off revealMissions() before its own closing steps, which is why
    // they are partly repeated below.
    stopAllTasks();
    for (const auto& effect : _listMissionVFX)
        if (engine::GameObject* o = effect.get())
            o->setActive(false);
    // A popup that opens by itself mid-reveal would otherwise leave the input blocked and the
    // rest of the markers hidden.
    if (revealing_) {
        revealing_ = false;
        for (const auto& marker : hiddenMarkers_)
            if (MissionButton* button = marker.get())
                button->gameObject().setActive(true);
        hiddenMarkers_.clear();
        blockInput(false);
    }
}

void TutorialMainMenuUI::onDestroy() {
    if (!listening_)
        return;
    // The observer is bound to a raw `this`, so it has to be removed before the component goes;
    // the same method and object are bound again to identify it.
    listening_ = false;
    if (NotificationManager* bus = NotificationManager::Instance())
        bus->removeObserver(
            kFinishAnimEvent,
            NotificationCallback::bind<&TutorialMainMenuUI::onPlayFinishTutorialAnim>(this));
}

}  // namespace qm
