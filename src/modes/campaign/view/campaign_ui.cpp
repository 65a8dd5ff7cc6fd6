#include "modes/campaign/view/campaign_ui.h"

#include "core/content/campaign.h"
#include "core/services/logger.h"
#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "modes/campaign/campaign_manager.h"
#include "modes/campaign/view/campaign_map_ui.h"
#include "modes/campaign/view/campaign_select_controller.h"
#include "modes/campaign/view/campaigns_maps_ui.h"
#include "modes/campaign/view/chapters_ui.h"
#include "modes/campaign/view/mission_brief_controller.h"
#include "shell/audio_manager.h"
#include "shell/define_views.h"
#include "shell/menu_manager.h"
#include "shell/platform_selectors.h"
#include "shell/view_data.h"
#include "ui/scroll/pinchable_scroll_rect.h"
#include "ui/tween_move_ui.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

void playAnim(engine::GameObject* object, const char* state) {
    if (!object)
        return;
    if (auto* animator = object->getComponent<engine::anim::Animator>()) {
        animator->setEnabled(true);
        animator->play(state);
    }
}

}  // namespace

// ---- centre button

void CampaignCenterButton::setImage() {
    CampaignsMapsUI* maps = _campaignMapUI.get();
    const auto campaign = maps ? maps->getCampaign() : CampaignManager::getCampaignSelected();
    engine::Image* image = _image ? _image.get() : getComponent<engine::Image>();
    if (!campaign || !image)
        return;
    campaign->setSpriteMapLogo([image](const std::string& sprite) {
        if (auto& set = UiHooks::current().setSprite)
            set(
                sprite, image,
                [](engine::Image* loaded) {
                    if (loaded)
                        loaded->setNativeSize();
                },
                true);
    });
}

void CampaignCenterButton::onClick() {
    if (CampaignsMapsUI* maps = _campaignMapUI.get())
        maps->scrollToSelectedPosition(1.f);
    if (auto& play = UiHooks::current().playSfx)
        play(kSound, "UI_GAME");
}

// ---- the screen

CampaignUI* CampaignUI::current() {
    ViewData* row = DefineViews::find(ViewType::MAIN);
    engine::GameObject* view = row ? row->getView() : nullptr;
    if (CampaignUI* screen = view ? view->getComponentInChildren<CampaignUI>(true) : nullptr)
        return screen;
    // The main menu calls in while it is being enabled, before its row holds it.
    return engine::Engine::current().findObjectOfType<CampaignUI>(true);
}

void CampaignUI::openMissionBrief(std::shared_ptr<Campaign> campaign,
                                  std::shared_ptr<Mission> mission) {
    MenuManager* menus = MenuManager::Instance();
    if (!menus)
        return;
    menus->goToDialog<MissionBriefController>(ViewType::MISSION_BRIEF,
                                              [campaign, mission](MissionBriefController* brief) {
                                                  if (brief)
                                                      brief->init(campaign, mission);
                                              });
}

void CampaignUI::startShowCampaign(bool anim) {
    if (PlatformUISelector* selector = _chaptersPlatformSelect.get())
        if (engine::GameObject* panel = selector->getUI())
            _chapters = panel->getComponentInChildren<ChaptersUI>(true);
    _showAnimIntro = anim && !showBriefSelected;
    if (CampaignShowAnim* show = _showAnim.get())
        show->showContent(anim);
    const auto campaign = CampaignManager::getCampaignSelected();
    showCurrentCampaign(true);
    startPendingBrief();
    startMusic();
    if (CampaignCenterButton* logo = _campaignLogo.get())
        logo->setImage();
    if (ChaptersUI* chapters = _chapters.get())
        chapters->init(campaign);
    if (CampaignCenterButton* centre = _centerButton.get())
        centre->setImage();
}

void CampaignUI::onEnable() {
    startPendingBrief();
}

// Back from the deck choice the main view shows the campaign before its objects are active: the
// request then waits for the screen to be enabled, since no task starts on an inactive object.
void CampaignUI::startPendingBrief() {
    if (!showBriefSelected || !gameObject().activeInHierarchy())
        return;
    showBriefSelected = false;
    _briefTask.stop();
    _briefTask = startTask([]() -> engine::Task {
        co_await engine::seconds(kBriefDelay);
        const auto selected = CampaignManager::getCampaignSelected();
        if (selected)
            openMissionBrief(selected, selected->selectedMission());
    });
}

void CampaignUI::startMusic() {
    _musicTask.stop();
    _musicTask = startTask([]() -> engine::Task {
        co_await engine::seconds(kMusicDelay);
        const auto campaign = CampaignManager::getCampaignSelected();
        if (!campaign || campaign->audio.empty())
            co_return;
        if (AudioManager* audio = AudioManager::instance())
            audio->CrossfadeCurrentMusic(campaign->audio, true);
    });
}

void CampaignUI::startShowTutorial() {
    if (CampaignShowAnim* show = _showAnim.get())
        show->showTutorialContent();
    if (CampaignsMapsUI* maps = _campaignsMaps.get())
        maps->init();
    startMusic();
}

void CampaignUI::startHideCampaign(bool) {
    stopAllTasks();
    if (CampaignShowAnim* show = _showAnim.get())
        show->hideContent();
}

void CampaignUI::showCurrentCampaign(bool selectCurrentMission) {
    CampaignsMapsUI* maps = _campaignsMaps.get();
    if (!maps)
        return;
    maps->init();
    maps->showCampaign(CampaignManager::getCampaignSelected(), _showAnimIntro,
                       selectCurrentMission);
}

void CampaignUI::showMissionBriefDelayed(std::shared_ptr<Campaign> campaign,
                                         std::shared_ptr<Mission> mission, double time) {
    _briefTask.stop();
    _briefTask = startTask([campaign, mission, time]() -> engine::Task {
        co_await engine::seconds(time);
        MenuManager* menus = MenuManager::Instance();
        if (menus && !menus->hasPopups())
            openMissionBrief(campaign, mission);
    });
}

void CampaignUI::onClickSwitch() {
    if (MenuManager* menus = MenuManager::Instance())
        menus->goToDialog<CampaignSelectController>(ViewType::CAMPAIGN_SELECT,
                                                    [](CampaignSelectController* select) {
                                                        if (select)
                                                            select->init();
                                                    });
}

bool CampaignUI::selectMission(const std::shared_ptr<Mission>& mission, bool force) {
    CampaignsMapsUI* maps = _campaignsMaps.get();
    return maps && maps->selectMission(mission, force);
}

std::shared_ptr<Mission> CampaignUI::getSelectedMission() const {
    const CampaignsMapsUI* maps = _campaignsMaps.get();
    return maps ? maps->getSelectedMission() : nullptr;
}

CampaignMapUI* CampaignUI::getCurrentCampaignMap() const {
    const CampaignsMapsUI* maps = _campaignsMaps.get();
    return maps ? maps->getCurrentCampaignMap() : nullptr;
}

void CampaignUI::selectChapter(int pos) {
    if (CampaignMapUI* map = getCurrentCampaignMap())
        map->selectChapter(pos);
}

void CampaignUI::unSelectChapter() {
    if (CampaignMapUI* map = getCurrentCampaignMap())
        map->unSelectChapter();
}

void CampaignUI::addListenerOnClickMission(std::function<void(std::shared_ptr<Mission>)> callback) {
    if (CampaignMapUI* map = getCurrentCampaignMap())
        map->addListenerOnClickMission(std::move(callback));
}

void CampaignUI::selectDifficulty(int) {
    showCurrentCampaign(true);
}

void CampaignUI::setEnableMouseScroll(bool enable) {
    engine::GameObject* map = _map.get();
    if (auto* scroll = map ? map->getComponentInChildren<PinchableScrollRect>(true) : nullptr)
        scroll->enableMouseScroll(enable);
}

void CampaignUI::zoomToLocation(engine::Vector3 loc, float time, float zoom) {
    if (CampaignsMapsUI* maps = _campaignsMaps.get())
        maps->scrollToPosition(loc, time, zoom);
}

void CampaignUI::startTransitionExit() {
    ChaptersUI* chapters = _chapters.get();
    if (!chapters)
        return;
    for (auto* canvas : chapters->gameObject().getComponentsInChildren<engine::Canvas>(true))
        canvas->setSortingLayerName("Views");
}

// ---- entrance

engine::GameObject* CampaignShowAnim::chapterPanel() const {
    const PlatformUISelector* selector = _chaptersPlatformSelect.get();
    return selector ? selector->getUI() : nullptr;
}

void CampaignShowAnim::showContent(bool anim) {
    _showContentTask.stop();
    engine::GameObject* panel = chapterPanel();
    if (engine::GameObject* button = _switch.get())
        button->setActive(true);
    if (!anim) {
        for (engine::GameObject* o : {_content.get(), _logo.get(), _mark.get(), panel})
            if (o)
                o->setActive(true);
        if (auto* move = panel ? panel->getComponent<TweenMoveInOutUI>() : nullptr)
            move->setStartLocation();
        return;
    }
    _showContentTask = startTask([this]() -> engine::Task {
        if (engine::GameObject* logo = _logo.get())
            logo->setActive(false);
        if (engine::GameObject* content = _content.get())
            content->setActive(true);
        co_await engine::endOfFrame();
        if (engine::GameObject* mark = _mark.get()) {
            mark->setActive(true);
            playAnim(mark, "MarkAnimIn");
        }
        co_await engine::nextFrame();
        co_await engine::endOfFrame();
        if (engine::GameObject* panel = chapterPanel()) {
            panel->setActive(true);
            if (auto* move = panel->getComponent<TweenMoveInOutUI>())
                move->moveIn();
        }
        co_await engine::seconds(kLogoDelay);
        if (engine::GameObject* logo = _logo.get()) {
            logo->setActive(true);
            playAnim(logo, "LogoAnimIn");
        }
    });
}

void CampaignShowAnim::hideContent() {
    _showContentTask.stop();
    playAnim(_mark.get(), "MarkAnimOut");
    playAnim(_logo.get(), "LogoAnimOut");
    if (engine::GameObject* panel = chapterPanel()) {
        if (auto* move = panel->getComponent<TweenMoveInOutUI>())
            move->moveOut();
        if (auto* animator = panel->getComponentInChildren<engine::anim::Animator>(true))
            animator->setEnabled(false);
    }
    if (CampaignsMapsUI* maps = _campaignMapsUI.get())
        maps->hideCurrentCampaign();
    // The normal menu shows its own backdrop: the campaign's layer goes once it is left.
    if (engine::GameObject* content = _content.get())
        content->setActive(false);
}

void CampaignShowAnim::showTutorialContent() {
    if (engine::GameObject* content = _content.get())
        content->setActive(true);
    if (engine::GameObject* mark = _mark.get())
        mark->setActive(true);
    for (engine::GameObject* o : {_logo.get(), chapterPanel(), _switch.get()})
        if (o)
            o->setActive(false);
}

}  // namespace qm
