/*
 * Runs a campaign map from laying out its buttons to the popups and the unlock animation that
 * follow a battle. show() starts a task, and control then moves on through callbacks: a popup
 * calls the next step when it finishes, and a step with nothing to show calls it directly. The
 * steps share _lastPlayedMission and _hasJustUnlockedCampaign, which are read from the campaign
 * once at the start. The unlock animation goes on as a chain of tasks, each starting the next, and
 * whichever ends the chain has to free the input. Buttons are kept as engine::Ref, so code that
 * resumes after a wait fetches them again and checks for null.
 */
#include "modes/campaign/view/campaign_map_ui.h"

#include <algorithm>

#include "core/content/campaign.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "modes/campaign/campaign_manager.h"
#include "modes/campaign/view/campaign_complete_controller.h"
#include "modes/campaign/view/campaign_ui.h"
#include "modes/campaign/view/campaigns_maps_ui.h"
#include "modes/campaign/view/mission_button.h"
#include "modes/campaign/view/missile_vfx.h"
#include "modes/campaign/view/mission_button_sign.h"
#include "modes/campaign/view/mission_complete_controller.h"
#include "modes/modes_hooks.h"
#include "progression/quest_manager.h"
#include "shell/factory_popups.h"
#include "shell/game_platform.h"
#include "shell/menu_manager.h"
#include "shell/menus/intro_popups.h"
#include "shell/menus/push_notification_manager.h"
#include "ui/back_button.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {
constexpr const char* kTag = "CampaignMapUI";
}

// Both axes use the step taken from the width, so the grid stays square whatever the height. On a
// 2700 by 1500 container the step is 20, and the position 67, 40 gives 1340 - 1350 = -10 and 800 -
// 750 = 50.
engine::Vector2 CampaignMapUI::layoutPosition(engine::Vector2 iconPosition, engine::Vector2 size) {
    const float step = size.x / static_cast<float>(SIZE_GRID);
    return {iconPosition.x * step - size.x / 2.f, iconPosition.y * step - size.y / 2.f};
}

void CampaignMapUI::init(CampaignsMapsUI* maps) {
    // The first call wins: a later call with another maps view is ignored and _maps keeps the
    // first one.
    if (_init)
        return;
    _init = true;
    _maps = maps;
}

// The previous campaign is kept for the comparison that decides on a rebuild. _difficulty starts
// at -1, a value a shown campaign is not expected to have, so the first show builds the buttons.
// The two flags must be stored before the sequence starts, because its last steps read them.
void CampaignMapUI::show(std::shared_ptr<Campaign> campaign, bool aShowAnimIntro,
                         bool autoSelectMission) {
    const std::shared_ptr<Campaign> previous = _campaign;
    _selectedMission = nullptr;
    _campaign = std::move(campaign);
    _autoSelectCurrentMission = autoSelectMission;
    gameObject().setActive(true);
    const int difficulty = _campaign ? _campaign->getSelectedDifficultyPos() : 0;
    if (_campaign != previous || difficulty != _difficulty)
        buildButtons();
    _showAnimIntro = aShowAnimIntro;
    _difficulty = difficulty;
    checkShowMissionComplete();
}

void CampaignMapUI::hide() {
    gameObject().setActive(false);
}

// Replaces all buttons with new ones for the current campaign. Pointers to the old buttons must
// not be kept across this call.
void CampaignMapUI::buildButtons() {
    ++_builds;
    // The sign may hang under a button (showSign moves it there), so it is taken back to the map
    // first; otherwise it would be destroyed together with that button.
    if (MissionButtonSign* sign = _sign.get())
        sign->gameObject().setParent(&gameObject(), false);
    _missionButtons.clear();
    engine::GameObject* container = _buttonsContainer.get();
    if (!container || !_campaign) {
        Logger::error(kTag, "buildButtons: no buttons container or campaign");
        return;
    }
    for (engine::GameObject* child : container->children()) {
        // Deactivated before the destroy, so an old button does not show beside the new ones even
        // if the object lives a little longer.
        child->setActive(false);
        engine::Object::destroy(child);
    }
    // The new buttons receive their mission, position and name under an inactive container and
    // appear together when it is activated at the end.
    container->setActive(false);
    std::vector<std::shared_ptr<Mission>> sorted;
    for (const auto& mission : _campaign->missions)
        if (mission)
            sorted.push_back(mission);
    // The id order is the order of play for the rest of the class: the previous button and the
    // last button are found by their place in this list.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->id < b->id; });
    const engine::RectTransform* rect = container->rectTransform();
    // Without a rect the size is zero, so the step is zero and every button lands on the
    // container's centre.
    const engine::Vector2 size = rect ? rect->rect().size() : engine::Vector2{};
    int k = 0;
    for (const auto& mission : sorted) {
        // k counts missions, not buttons, so a failed template leaves a gap and does not shift the
        // others. If the second of three fails, the names are mission1 and mission3 and the
        // positions 0 and 2.
        ++k;
        const std::string& name =
            mission->isBoss() ? _missionButtonBossTemplate : _missionButtonTemplate;
        engine::GameObject* object = engine::Engine::current().instantiate(name, container);
        MissionButton* button = object ? object->getComponent<MissionButton>() : nullptr;
        if (!button) {
            Logger::error(kTag, "buildButtons: the template {0} makes no mission button", name);
            if (object)
                engine::Object::destroy(object);
            continue;
        }
        _missionButtons.emplace_back(button);
        object->setActive(true);
        button->init(mission, k - 1, this);
        const engine::Vector2 at = layoutPosition({static_cast<float>(mission->iconPosition.x),
                                                   static_cast<float>(mission->iconPosition.y)},
                                                  size);
        object->transform().setLocalPosition({at.x, at.y, 0.f});
        object->setName("mission" + std::to_string(k));
    }
    container->setActive(true);
}

// The result tells a repeat from a new selection, which is how onclickMission knows the second
// tap. A null button and a new selection both give false. With force, a repeat runs the whole
// selection again and also gives false.
bool CampaignMapUI::selectMission(MissionButton* button, bool doAnim, bool force) {
    if (!button)
        return false;
    // Called before the check for a repeat, so that the listener hears repeated selections too.
    if (_onSelectedMission)
        _onSelectedMission(button->getMission());
    if (_selectedMission.get() == button && !force)
        return true;
    unSelectMission();
    _selectedMission = button;
    if (MissionButtonSign* sign = _sign.get())
        button->showSign(*sign);
    // The scroll comes after _selectedMission is set, since it goes to the selected position.
    // Without animation its time is 0, which makes it a jump.
    if (CampaignsMapsUI* maps = _maps.get())
        maps->scrollToSelectedPosition(doAnim ? CampaignsMapsUI::kSelectScrollSeconds : 0.f);
    return false;
}

bool CampaignMapUI::selectMission(const std::shared_ptr<Mission>& mission, bool playAudio,
                                  bool force) {
    // A null mission finds no button and ends in the error line below with an empty id.
    MissionButton* button = getMissionButton(mission.get());
    if (!button) {
        Logger::error(kTag, "selectMission: no button for the mission {0}",
                      mission ? std::to_string(mission->id) : std::string());
        return false;
    }
    if (playAudio)
        button->playAudioSelected();
    return selectMission(button, true, force);
}

// The first tap on a button only selects it and ends at the first return. A second tap finds it
// selected and opens the brief, unless the mission is locked.
bool CampaignMapUI::onclickMission(MissionButton* button) {
    if (!selectMission(button, true, false))
        return false;
    if (button->isLocked())
        return false;
    CampaignUI::openMissionBrief(_campaign, button->getMission());
    return true;
}

void CampaignMapUI::unSelectMission() {
    // Only the reference is dropped; the sign stays on its button until another one shows it.
    _selectedMission = nullptr;
}

void CampaignMapUI::selectCurrentMission(bool showAnimIntro) {
    if (!_campaign)
        return;
    const auto mission = _campaign->getCurrentSelectedMission();
    MissionButton* button = getMissionButton(mission.get());
    if (!button) {
        Logger::error(kTag, "selectCurrentMission: no button for the current mission");
        return;
    }
    // showAnimIntro decides between a timed scroll and a jump to the button.
    selectMission(button, showAnimIntro, false);
}

void CampaignMapUI::jumpTo(MissionButton* button) {
    CampaignsMapsUI* maps = _maps.get();
    if (maps && button)
        maps->scrollToPosition(button->transform().position() + maps->OFFSET_MISSION_SELECT, 0.f,
                               CampaignsMapsUI::ZOOM_ON_MISSION);
}

void CampaignMapUI::checkShowMissionComplete() {
    startTask([this]() -> engine::Task {
        if (auto& autotesting = ModesHooks::current().autotesting; autotesting && autotesting())
            co_return;
        // The sequence waits for the loading screen to go, so that its popups and its jump do not
        // run behind it.
        while (FactoryPopups::showingLoadingGame())
            co_await engine::nextFrame();
        if (!_campaign)
            co_return;
        // Sets the scene for the unlock animation: the view jumps to the mission before the new
        // one, and the new button is drawn locked although its mission is open already. The
        // missile's arrival shows it unlocked.
        if (const auto unlocked = _campaign->getNewUnlockedMission()) {
            if (MissionButton* button = getMissionButton(unlocked.get())) {
                jumpTo(getPreviousMissionButton(button));
                _campaign->setSelectedMission(unlocked);
                button->setState(MissionButton::State::Locked);
            }
        }
        // Both values are copied before the record is cleared below, as the later steps work from
        // the members. Clearing the last played mission keeps its popup from coming again at the
        // next show.
        _lastPlayedMission = _campaign->getLastPlayedMission();
        _hasJustUnlockedCampaign = _campaign->hasJustCompleted();
        if (const auto selected = CampaignManager::getCampaignSelected())
            selected->setLastPlayedMission(nullptr, false);
        const std::string text =
            _lastPlayedMission
                ? _lastPlayedMission->getCompleteText(_campaign->getSelectedDifficultyPos())
                : std::string();
        // Without a last played mission the text is empty, so the first test ends the expression
        // before the pointer is dereferenced. A lost battle is skipped, and so is another win of
        // the last mission when the campaign was not completed just now.
        const bool skip = text.empty() || !_campaign->hasWonMission(*_lastPlayedMission) ||
                          (_lastPlayedMission == _campaign->getLastMission() &&
                           !_hasJustUnlockedCampaign);
        if (skip) {
            co_await engine::nextFrame();
            finishShowMissionComplete();
            co_return;
        }
        co_await engine::seconds(0.2);
        MenuManager* menus = MenuManager::Instance();
        if (!menus)
            co_return;
        const auto mission = _lastPlayedMission;
        const int difficulty = _campaign->getSelectedDifficultyPos();
        // The popup can outlive the map. Its callback goes through a Ref and does nothing once the
        // map is destroyed.
        engine::Ref<CampaignMapUI> self(this);
        menus->goToDialog<MissionCompleteController>(
            ViewType::MISSION_COMPLETE, [self, mission, difficulty](MissionCompleteController* c) {
                if (c)
                    c->init(mission, difficulty, [self] {
                        if (CampaignMapUI* map = self.get())
                            map->finishShowMissionComplete();
                    });
            });
    });
}

void CampaignMapUI::finishShowMissionComplete() {
    checkShowCompleteCampaign();
}

void CampaignMapUI::checkShowCompleteCampaign() {
    MenuManager* menus = MenuManager::Instance();
    // The flag is only read here. onFinishShowingMissionComplete still needs it to announce the
    // completion, and resets it there.
    if (!_hasJustUnlockedCampaign || !menus) {
        onFinishCompleteCampaign();
        return;
    }
    engine::Ref<CampaignMapUI> self(this);
    const auto campaign = _campaign;
    menus->goToDialog<CampaignCompleteController>(
        ViewType::CAMPAIGN_COMPLETE, [self, campaign](CampaignCompleteController* c) {
            if (c)
                c->init(campaign, [self] {
                    if (CampaignMapUI* map = self.get())
                        map->onFinishCompleteCampaign();
                });
        });
}

void CampaignMapUI::onFinishCompleteCampaign() {
    onFinishShowingMissionComplete();
}

void CampaignMapUI::onFinishShowingMissionComplete() {
    // A tutorial hook that returns true takes over: no mission is selected and no completion is
    // announced.
    if (auto& tutorial = ModesHooks::current().onFinishCompleteMissionDialog;
        tutorial && tutorial())
        return;
    if (_autoSelectCurrentMission)
        setOnCurrentMission();
    if (!_hasJustUnlockedCampaign || !_campaign)
        return;
    // Reset before the notifications, so one completion is announced once.
    _hasJustUnlockedCampaign = false;
    if (_campaign->isTutorialCampaign()) {
        NotificationManager::post(NotificationManager::PLAY_ANIM_MAIN_MENU_FINISH_TUTORIAL);
        return;
    }
    // The difficulty is recorded before the notification is posted, so whoever reacts to it can
    // already read the record.
    CampaignManager::setCampaignJustUnlockedDifficulty(*_campaign,
                                                       _campaign->getSelectedDifficultyPos());
    NotificationManager::post(NotificationManager::SHOW_SELECT_CAMPAIGN_UNLOCKED);
}

void CampaignMapUI::setOnCurrentMission() {
    if (MissionButtonSign* sign = _sign.get())
        sign->gameObject().setActive(false);
    if (!_campaign)
        return;
    const auto unlocked = _campaign->getNewUnlockedMission();
    if (!unlocked) {
        selectCurrentMission(_showAnimIntro);
        return;
    }
    // The stop has to come before the start, or the unlock animation would be stopped with the
    // other tasks. When no popup was shown, this call comes from within the show task itself.
    stopAllTasks();
    playAnimUnlockedMission(unlocked);
}

void CampaignMapUI::playAnimUnlockedMission(std::shared_ptr<Mission> unlockedMission) {
    startTask(playAnimUnlockedMissionRoutine(std::move(unlockedMission)));
}

// Timeline from the start: at 0.5 s the pending unlock is cleared, at 1.0 s the missile is shot,
// at 1.2 s the scroll begins, at 2.0 s the button opens and at 2.5 s the scroll ends. Frame times
// add a little to each step.
engine::Task CampaignMapUI::playAnimUnlockedMissionRoutine(std::shared_ptr<Mission> unlocked) {
    BackButton::show(false);
    if (MenuManager* menus = MenuManager::Instance())
        menus->setBlockInputLayer(true);
    _campaign->setSelectedMission(unlocked);
    MissionButton* fresh = getMissionButton(unlocked.get());
    if (!fresh) {
        Logger::error(kTag, "playAnimUnlockedMission: no button for the mission {0}",
                      std::to_string(unlocked->id));
        // With no button there is nothing to animate. The pending unlock is cleared, so the next
        // show does not run into the same error, and the input blocked above is freed.
        _campaign->clearNewUnlockedMission();
        blockInput(false);
        co_return;
    }
    fresh->setState(MissionButton::State::Locked);
    MissionButton* old = getPreviousMissionButton(fresh);
    jumpTo(old);
    blockInput(true);
    // The buttons can be destroyed during the waits, for instance by a rebuild, so only Refs are
    // carried across them.
    engine::Ref<MissionButton> freshRef(fresh), oldRef(old);
    co_await engine::seconds(0.5);
    for (const auto& ref : {oldRef, freshRef})
        if (MissionButton* b = ref.get())
            b->unSelectChapter();
    // Until this line the mission counts as newly unlocked, so a sequence that ends earlier leaves
    // the unlock pending for a later show.
    _campaign->clearNewUnlockedMission();
    co_await engine::seconds(0.5);
    if (auto& play = UiHooks::current().playSfx)
        play("ui_mission_completed", "UI_GAME");
    if (ShotMissileVFX* missile = gameObject().getComponent<ShotMissileVFX>()) {
        MissionButton* from = oldRef.get();
        MissionButton* to = freshRef.get();
        missile->shotMissile(from ? &from->gameObject() : nullptr,
                             to ? &to->gameObject() : nullptr, _timeAnimUnlockLevelMissile);
    }
    // Runs as its own task beside the scroll, because the missile lands after 1 s while the scroll
    // is still under way.
    startTask(waitFinishAnimUnlockMission(freshRef, _timeAnimUnlockLevelMissile, unlocked));
    co_await engine::seconds(0.2);
    CampaignsMapsUI* maps = _maps.get();
    if (MissionButton* to = freshRef.get(); maps && to)
        maps->scrollToPosition(to->transform().position() + maps->OFFSET_MISSION_SELECT,
                               _timeAnimUnlockLevelScroll, CampaignsMapsUI::ZOOM_ON_MISSION);
    // The listener is told here because the end of the animation sets the selection directly,
    // without selectMission.
    if (_onSelectedMission)
        _onSelectedMission(unlocked);
}

engine::Task CampaignMapUI::waitFinishAnimUnlockMission(engine::Ref<MissionButton> button,
                                                        float time,
                                                        std::shared_ptr<Mission> mission) {
    co_await engine::seconds(time);
    // If the button is gone, only the drawing is left out. The chain must still go on, since its
    // later tasks free the input.
    if (MissionButton* b = button.get()) {
        b->setState(MissionButton::State::UnLocked);
        unSelectMission();
        // Set directly: selectMission would tell the listener a second time and start another
        // scroll over the running one.
        _selectedMission = b;
        if (MissionButtonSign* sign = _sign.get())
            b->showSign(*sign);
    }
    startTask(checkShowUnlockedQuestArena(std::move(mission)));
}

engine::Task CampaignMapUI::checkShowUnlockedQuestArena(std::shared_ptr<Mission> missionUnlocked) {
    // Only a first win can lead to the quests popup. When it opens, the chain ends here, without
    // the permission and intro popups.
    const bool firstWin = _lastPlayedMission && !_lastPlayedMission->isReplayed;
    if (firstWin && _campaign && missionUnlocked &&
        QuestManager::isMissionUnlocksQuests(*_campaign, *missionUnlocked)) {
        co_await engine::seconds(1.0);
        // Freed before the dialog opens, as the player has to be able to answer it.
        blockInput(false);
        QuestManager::setJustUnlocked();
        if (MenuManager* menus = MenuManager::Instance())
            menus->goToDialog(ViewType::QUEST_ARENA_UNLOCKED);
        co_return;
    }
    startTask(checkShowNotificationPermissions(std::move(missionUnlocked)));
}

engine::Task CampaignMapUI::checkShowNotificationPermissions(std::shared_ptr<Mission> mission) {
    const auto previous = _campaign && mission ? _campaign->getPrevMission(mission.get()) : nullptr;
    // The mission tested is the newly opened one, so number 19 is reached by winning the one
    // before it, and that must not be a replay. No previous mission counts as not replayed.
    if (GamePlatform::isMobileDevice() && _campaign && mission &&
        _campaign->getMissionIdNumber(mission.get()) == 19 && !(previous && previous->isReplayed) &&
        !PushNotificationManager::hasPermission()) {
        co_await engine::seconds(1.0);
        blockInput(false);
        if (MenuManager* menus = MenuManager::Instance())
            menus->goToDialog(ViewType::NOTIFICATION_PERMISSION);
        IntroPopups::setCurrentDialogCheckOnFocus(true);
        co_return;
    }
    // The usual end of the chain: the input is free before the intro popups are checked half a
    // second later.
    blockInput(false);
    co_await engine::seconds(0.5);
    IntroPopups::checkShowNextPopup(true);
}

// _inputBlocked remembers the state for onDisable and onDestroy. During the first tutorial the
// back button is left as it is, so freeing the input does not bring it back there.
void CampaignMapUI::blockInput(bool block) {
    _inputBlocked = block;
    if (MenuManager* menus = MenuManager::Instance())
        menus->setBlockInputLayer(block);
    if (auto& first = ModesHooks::current().isOnFirstTutorial; first && first())
        return;
    BackButton::show(!block);
}

// A map hidden in the middle of the animation cannot count on its tasks to free the input, so it
// is done here.
void CampaignMapUI::onDisable() {
    if (_inputBlocked)
        blockInput(false);
}

void CampaignMapUI::onDestroy() {
    // Does nothing when onDisable has freed the input already, as that resets the flag.
    if (_inputBlocked)
        blockInput(false);
}

// Compares mission objects, not ids, so a mission from another campaign object is not found even
// with an equal id.
MissionButton* CampaignMapUI::getMissionButton(const Mission* mission) const {
    if (!mission)
        return nullptr;
    for (const auto& ref : _missionButtons)
        if (MissionButton* button = ref.get(); button && button->getMission().get() == mission)
            return button;
    return nullptr;
}

MissionButton* CampaignMapUI::getPreviousMissionButton(const MissionButton* button) const {
    for (std::size_t i = 0; i < _missionButtons.size(); ++i)
        if (_missionButtons[i].get() == button)
            return _missionButtons[i == 0 ? 0 : i - 1].get();
    return nullptr;
}

bool CampaignMapUI::isLastMissionButton(const MissionButton* button) const {
    return button && !_missionButtons.empty() && _missionButtons.back().get() == button;
}

std::shared_ptr<Mission> CampaignMapUI::getSelectedMission() const {
    const MissionButton* button = _selectedMission.get();
    return button ? button->getMission() : nullptr;
}

// Leaves out destroyed buttons, so an index in the result can differ from the button's position in
// the map.
std::vector<MissionButton*> CampaignMapUI::getMissionButtons() const {
    std::vector<MissionButton*> out;
    for (const auto& ref : _missionButtons)
        if (MissionButton* button = ref.get())
            out.push_back(button);
    return out;
}

void CampaignMapUI::selectChapter(int pos) {
    for (MissionButton* button : getMissionButtons())
        button->selectChapter(pos);
}

void CampaignMapUI::unSelectChapter() {
    for (MissionButton* button : getMissionButtons())
        button->unSelectChapter();
}

void CampaignMapUI::zoomOut() {
    if (CampaignsMapsUI* maps = _maps.get())
        maps->zoomOut();
}

}  // namespace qm
