/*
 * Shows the boss of a newly unlocked campaign, and opens the campaign choice when notified. A
 * pending action decides whether a boss is due: both the direct check and the bus event lead to
 * check, which waits with input blocked and then creates the boss from a template. Clicking the
 * boss fades it out and marks the action done, so later checks find nothing to show. The campaign
 * choice runs on its own notification, with its own wait.
 */
#include "modes/campaign/view/unlock_campaign_anim.h"

#include <algorithm>
#include <cctype>

#include "core/content/campaign.h"
#include "core/services/logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/task.h"
#include "engine/ui/image.h"
#include "modes/campaign/campaign_manager.h"
#include "modes/campaign/view/campaign_select_controller.h"
#include "modes/campaign/view/map_ui.h"
#include "shell/menu_manager.h"
#include "shell/menus/pending_actions_manager.h"
#include "ui/anim_fade_ui.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {
constexpr const char* kTag = "UnlockCampaignAnim";

void setBlockInput(bool on) {
    if (MenuManager* menus = MenuManager::Instance())
        menus->setBlockInputLayer(on);
}
}  // namespace

// Makes the suffix shared by the sprite, text and effect names: a campaign called "Old Mill" gives
// "old_mill". Renaming a campaign therefore changes which assets and texts are looked up.
std::string UnlockCampaignBossUI::keyOf(const Campaign& campaign) {
    std::string key = campaign.name;
    std::replace(key.begin(), key.end(), ' ', '_');
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

void UnlockCampaignBossUI::init(std::shared_ptr<Campaign> campaign, std::function<void()> onDone) {
    // Stored before the null check, so a click still reports back when there is no campaign to
    // show.
    _onDone = std::move(onDone);
    if (!campaign)
        return;
    const std::string key = keyOf(*campaign);
    if (engine::Image* image = _image.get())
        if (auto& set = UiHooks::current().setSprite)
            set("campaign_unlock_" + key, image, {}, true);
    if (BossBubbleUI* bubble = _bubble.get())
        bubble->setText("campaign_unlock_bubble_" + key);
    // The effect may arrive after this call has returned, so the callback keeps its own copy of
    // the key. A failed load is only logged; picture and bubble do not depend on it.
    if (auto& make = UiHooks::current().instantiateAsync)
        make("campaign_unlock_vfx_" + key, _containerVFX.get(), [key](engine::GameObject* made) {
            if (!made)
                Logger::error(kTag, "Can't load campaign_unlock_vfx_{0}", key);
        });
}

void UnlockCampaignBossUI::onClick() {
    // Keeps further clicks from restarting the fade.
    if (!_leaving) {
        _leaving = true;
        AnimFadeOutUI* fade = getComponent<AnimFadeOutUI>();
        // Only a fade added here gets this duration and the destroy flag; one that the template
        // brings keeps its own settings.
        if (!fade) {
            fade = gameObject().addComponent<AnimFadeOutUI>();
            fade->time = kFadeOut;
            fade->_destroyOnFinish = true;
        }
        fade->startFadeOut();
    }
    if (_onDone)
        _onDone();
}

// The flag is set only once the bus exists, so a call made too early changes nothing and can be
// repeated. The callbacks are kept as members because removing the observers needs them again.
void UnlockCampaignAnim::init() {
    if (_init)
        return;
    NotificationManager* bus = NotificationManager::Instance();
    if (!bus)
        return;
    _init = true;
    _selectListener = NotificationCallback::bind<&UnlockCampaignAnim::showSelectCampaign>(this);
    bus->addObserver(NotificationManager::SHOW_SELECT_CAMPAIGN_UNLOCKED, _selectListener);
    _checkListener =
        NotificationCallback::bind<&UnlockCampaignAnim::showUnlockCampaignEvent>(this);
    bus->addObserver(NotificationManager::CHECK_SHOW_UNLOCK_CAMPAIGN_ANIM, _checkListener);
}

void UnlockCampaignAnim::checkShowAnims() {
    init();
    check(kCheckWait);
}

void UnlockCampaignAnim::showUnlockCampaignEvent(const std::any&) {
    check(kEventCheckWait);
}

// Two guards keep a second boss away: _bossDue covers the wait and _currentBoss the time after it.
// An event that arrives during the wait is therefore dropped.
void UnlockCampaignAnim::check(float wait) {
    if (_bossDue || _currentBoss ||
        !PendingActionsManager::hasPendingAction(PendingAction::UnlockCampaignShowBoss))
        return;
    _bossDue = true;
    startTask([this, wait]() -> engine::Task {
        setBlockInput(true);
        co_await engine::seconds(wait);
        setBlockInput(false);
        // Cleared once the wait is over; from here a boss on screen is what holds back further
        // checks.
        _bossDue = false;
        startCompleteCampaignAnim();
    });
}

void UnlockCampaignAnim::startCompleteCampaignAnim() {
    startShowBossDialog();
}

void UnlockCampaignAnim::startShowBossDialog() {
    // Must come before the id is read: without an id the selected campaign is used, and that must
    // not be the tutorial.
    if (const auto selected = CampaignManager::getCampaignSelected();
        selected && selected->isTutorialCampaign())
        CampaignManager::selectFirstCampaign();
    const std::string id =
        PendingActionsManager::getActionData(PendingAction::UnlockCampaignShowBoss, std::string());
    _campaignUnlock = id.empty() ? CampaignManager::getCampaignSelected()
                                 : CampaignManager::getCampaignById(id);
    // An id that matches no campaign would fail the same way on each check, so the action is
    // marked done instead of staying pending.
    if (!_campaignUnlock) {
        Logger::error(kTag, "startShowBossDialog: no campaign {0}", id);
        doneShowBossDialog();
        return;
    }
    const std::string& name =
        _campaignUnlock->name == kLeftHandCampaign ? _bossTemplateLeft : _bossTemplateRight;
    engine::GameObject* made =
        engine::Engine::current().instantiate(name, _container ? _container.get() : &gameObject());
    UnlockCampaignBossUI* boss = made ? made->getComponent<UnlockCampaignBossUI>() : nullptr;
    if (!boss) {
        Logger::error(kTag, "startShowBossDialog: the template {0} makes no boss", name);
        // The object exists even though it lacks the boss component, so it is destroyed rather
        // than left in the scene.
        if (made)
            engine::Object::destroy(made);
        return;
    }
    made->setActive(true);
    _currentBoss = boss;
    // The boss keeps this callback, so it holds a Ref and checks it on each call instead of
    // relying on this component still being there.
    boss->init(_campaignUnlock, [self = engine::Ref<UnlockCampaignAnim>(this)] {
        if (UnlockCampaignAnim* anim = self.get())
            anim->doneShowBossDialog();
    });
}

void UnlockCampaignAnim::doneShowBossDialog() {
    PendingActionsManager::donePendingAction(PendingAction::UnlockCampaignShowBoss);
}

void UnlockCampaignAnim::showSelectCampaign(const std::any&) {
    // The task captures nothing, so it does not depend on this component during the wait; the menu
    // manager is looked up again afterwards for the same reason.
    startTask([]() -> engine::Task {
        setBlockInput(true);
        co_await engine::seconds(kSelectWait);
        setBlockInput(false);
        if (MenuManager* menus = MenuManager::Instance())
            menus->goToDialog<CampaignSelectController>(ViewType::CAMPAIGN_SELECT,
                                                        [](CampaignSelectController* select) {
                                                            if (select)
                                                                select->init();
                                                        });
    });
}

void UnlockCampaignAnim::onDestroy() {
    // Observers exist only if init succeeded, hence the flag in the condition.
    if (NotificationManager* bus = NotificationManager::Instance(); bus && _init) {
        bus->removeObserver(NotificationManager::SHOW_SELECT_CAMPAIGN_UNLOCKED, _selectListener);
        bus->removeObserver(NotificationManager::CHECK_SHOW_UNLOCK_CAMPAIGN_ANIM, _checkListener);
    }
    // Clears the shared pointer only if it still names this object, so a newer instance stays
    // registered.
    if (_current.get() == this)
        _current = nullptr;
}

}  // namespace qm
