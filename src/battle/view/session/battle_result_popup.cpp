/*
 * Carries an end-of-battle popup from its opening to its exit. start() looks up the battle and
 * launches waitForResult(), which polls ExitBattle and passes the record to
 * endBattleResponseReceived(). Button presses take a second path: each is stored as an action, and
 * checkRunWaitingClick() runs it once canContinue() agrees. Both paths meet in
 * _gameOverNotification, whose presence is the base class's whole condition for leaving.
 * Subclasses put their own steps in between and are moved on by NEXT_BATTLE_RESULT_STEP, and
 * startExit() ends the popup through the menu controller.
 */
#include "battle/view/session/battle_result_popup.h"

#include <utility>

#include "battle/flow/battle_info.h"
#include "battle/flow/battle_settings.h"
#include "battle/rules/state/game_over_notification.h"
#include "battle/view/session/battle_session.h"
#include "battle/view/session/champion_frame_end_battle_ui.h"
#include "battle/view/session/exit_battle.h"
#include "core/content/campaign.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/services/notification_listener_behaviour.h"
#include "core/services/notification_manager.h"
#include "core/text/text_manager.h"
#include "core/user/user.h"
#include "engine/input.h"
#include "net/error_action.h"
#include "net/error_manager.h"
#include "shell/factory_popups.h"
#include "shell/menu_controller.h"

namespace qm {

namespace {

constexpr const char* LOG = "BattleResultPopup";

// Fills in the complete table, so no hook is ever left empty. A false from a bool hook that would
// open or play something tells the caller that nothing was started and nothing will report back;
// playAnimLevel's default also drops its onFinish. The four hooks marked kDefaultIsReal do their
// work on campaign or user data.
void defaultHooks(BattleResultPopup::Hooks& h) {
    HookDefaults asDefaults;
    h.playAnimLevel = [](const BattleInfo&, std::function<void()>) {
        Logger::warn(LOG, "playAnimLevel: no level bar");
        return false;
    };
    h.stopAnimLevel = [] {};
    h.dressVictory = [](engine::GameObject&, const GameOverNotification*) {};
    h.ascend = [](const BattleInfo&, const GameOverNotification&) { return false; };
    h.showRewardDialog = [](const Reward&, const std::string&, const std::string&) {
        Logger::warn(LOG, "showRewardDialog: no reward dialog");
        return false;
    };
    h.showQuestProgress = [](const GameOverNotification&) {
        Logger::warn(LOG, "showQuestProgress: no quest manager");
    };
    h.suggestChampion = [] {
        Logger::warn(LOG, "suggestChampion: no champion suggestion");
        return false;
    };
    // The battle's own campaign stands for the selected one.
    h.setLastPlayedMission = [](const BattleInfo& info) {
        // start() also calls this for tutorial battles, so neither a campaign nor a mission is
        // taken for granted.
        if (info.campaign && info.mission)
            info.campaign->setLastPlayedMission(info.mission, info.isReplaying);
    };
    h.setLastPlayedMission.keep(kDefaultIsReal);
    h.onWonSelectedMission = [](const BattleInfo& info) {
        if (info.campaign)
            info.campaign->onWonSelectedMission();
    };
    h.onWonSelectedMission.keep(kDefaultIsReal);
    h.isLastMission = [](const BattleInfo& info) {
        return info.campaign && info.campaign->iSelectedLastMission();
    };
    h.isLastMission.keep(kDefaultIsReal);
    h.tutorialFinished = [] {
        const auto user = DataStore::session().GetData<User>();
        // A missing user becomes 0 and so takes the same way as a user at checkpoint 0.
        const int checkpoint = user ? user->tutorialCheckpoint : 0;
        return checkpoint == 0 || checkpoint > 6;
    };
    h.tutorialFinished.keep(kDefaultIsReal);
}

}  // namespace

// One table serves all the popups. It is built on the first call, and because a reference is
// returned, assigning to a member changes it for every later caller.
BattleResultPopup::Hooks& BattleResultPopup::hooks() {
    static Hooks hooks = [] {
        Hooks h;
        defaultHooks(h);
        return h;
    }();
    return hooks;
}

// Overwrites the members in place, so references to the table obtained earlier stay valid.
void BattleResultPopup::restoreDefaults() {
    defaultHooks(hooks());
}

void BattleResultPopup::awake() {
    // A controller that is already set wins over the one on this object. The result may still be
    // null, which start() and startExit() both check for.
    if (!menuController)
        menuController = getComponent<MenuController>();
}

void BattleResultPopup::start() {
    if (BattleSettings::autotesting()) {
        // Returning here skips the key listeners, onStart() and the wait for the result. The flag
        // then makes checkRunWaitingClick() ignore whatever a button stores.
        inert_ = true;
        return;
    }
    _battleInfo = BattleInfo::getActive();
    if (MenuController* menu = menuController.get())
        for (const engine::KeyCode key : {engine::KeyCode::Escape, engine::KeyCode::Return})
            menu->addKeyListener(key,
                                 [ref = engine::Ref<BattleResultPopup>(this)](engine::KeyCode) {
                                     if (BattleResultPopup* popup = ref.get())
                                         popup->onClickContinue();
                                 });
    if (!_battleInfo)
        // Without it the steps that need the battle are skipped; the result is still awaited,
        // so the popup never hangs.
        Logger::error(LOG, "Error empty battle");
    else if (_battleInfo->isCampaign() || _battleInfo->isTutorial())
        BattleSession::guarded(LOG, "setLastPlayedMission",
                               [&] { hooks().setLastPlayedMission(*_battleInfo); });
    if (_battleInfo)
        if (ChampionFrameEndBattleUI* frame = _championFrame.get())
            frame->loadChampion(_battleInfo->userChampion, _battleInfo->deck);
    // Subclasses set themselves up here, with the battle and frame ready and before the wait
    // begins, because a record that is already present is delivered without waiting a frame.
    onStart();
    startTask([this]() -> engine::Task { return waitForResult(); });
}

// The loop has no time limit of its own. resultTimeout() only reports the delay, which is why a
// late record still gets through.
engine::Task BattleResultPopup::waitForResult() {
    while (!ExitBattle::gameOverNotification())
        co_await engine::endOfFrame();
    endBattleResponseReceived(ExitBattle::gameOverNotification());
}

void BattleResultPopup::onDestroy() {}

void BattleResultPopup::listenToNextStep(std::function<void()> onStep) {
    // Removed with the popup.
    NotificationListenerBehaviour::addTo(*this).addObserver(
        NEXT_BATTLE_RESULT_STEP, NotificationCallback([ref = engine::Ref<BattleResultPopup>(this),
                                                       step = std::move(onStep)](const std::any&) {
            // The step may use the popup that registered it, so it runs only while that popup
            // exists. An empty step is ignored.
            if (ref.get() && step)
                step();
        }));
}

void BattleResultPopup::endBattleResponseReceived(
    std::shared_ptr<GameOverNotification> notification) {
    // Stored before the subclass is told, so that hasServerNotification() is already true inside
    // onBattleResponseReceived(). A running timeout is not stopped; it wakes, finds the record and
    // ends quietly.
    _gameOverNotification = std::move(notification);
    onBattleResponseReceived();
    FactoryPopups::hideTopmostLoading();
}

void BattleResultPopup::onClickContinue() {
    _waitingClickAction = [this] { doContinue(); };
    checkRunWaitingClick();
}

void BattleResultPopup::onClickMarket() {
    _waitingClickAction = [this] { doGoToMarket(); };
    checkRunWaitingClick();
}

void BattleResultPopup::onClickUpgrade() {
    _waitingClickAction = [this] { doGoToUpgrade(); };
    checkRunWaitingClick();
}

void BattleResultPopup::doGoToMarket() {
    // Set before startExit(), which without a menu controller starts leaving the battle within the
    // same call.
    ExitBattle::dialog = ViewType::MARKET_PACK;
    startExit();
}

void BattleResultPopup::doGoToUpgrade() {
    ExitBattle::dialog = ViewType::COLLECTION;
    startExit();
}

void BattleResultPopup::checkRunWaitingClick() {
    if (inert_ || !_waitingClickAction)
        return;
    if (canContinue()) {
        // The member is emptied before the action runs, so one press runs once, and the action can
        // store a new one without destroying itself.
        auto action = std::exchange(_waitingClickAction, nullptr);
        action();
        return;
    }
    // With the record in but canContinue() still false, the press stays stored and no loading icon
    // appears. The flag keeps a second press from adding another icon or timer: pressed at 0 s and
    // 4 s, the timeout still falls at 10 s.
    if (hasServerNotification() || waitingShown_)
        return;
    waitingShown_ = true;
    FactoryPopups::showTopmostLoading(TextManager::getText("loading_finishing_battle"), {});
    timeout_ = startTask([this]() -> engine::Task { return resultTimeout(); });
}

engine::Task BattleResultPopup::resultTimeout() {
    co_await engine::seconds(RESULT_TIMEOUT);
    // Cleared first, so a press after the error can show the icon again and start a new wait. The
    // stored action is kept.
    waitingShown_ = false;
    if (hasServerNotification())
        co_return;
    FactoryPopups::hideTopmostLoading();
    ErrorManager::showErrorPopup(TextManager::getText("error_title"),
                                 TextManager::getText("service_error_unexpected",
                                                      FormatArgs{FormatArg("ERR_SERVICE_TIMEOUT")}),
                                 "", std::make_shared<ErrorActionContinue>(), false);
}

// True means the quest step has begun and the caller must wait for NEXT_BATTLE_RESULT_STEP. False,
// for a missing record, a missing list or an empty one, means no such post will come from here.
bool BattleResultPopup::checkShowQuest() {
    if (!_gameOverNotification || !_gameOverNotification->questProgress ||
        _gameOverNotification->questProgress->empty())
        return false;
    BattleSession::guarded(LOG, "showQuestProgress",
                           [&] { hooks().showQuestProgress(*_gameOverNotification); });
    // The post comes from a timer and not from the hook, so the sequence moves on even with the
    // default hook, which only logs.
    startTask([]() -> engine::Task {
        co_await engine::seconds(QUEST_STEP_DELAY);
        NotificationManager::post(NEXT_BATTLE_RESULT_STEP);
    });
    return true;
}

void BattleResultPopup::startExit() {
    FactoryPopups::hideTopmostLoading();
    if (MenuController* menu = menuController.get())
        menu->onExit(onExitDialog());
    else
        onExitDialog()();
}

// The returned function captures nothing, so it does not depend on the popup still existing when
// it runs.
std::function<void()> BattleResultPopup::onExitDialog() const {
    return [] { ExitBattle::startExitBattle(); };
}

// A hook added to the struct needs a line here and a default in defaultHooks().
void BattleResultPopup::Hooks::members(HookVisitor& v) {
    v.member("dressVictory", dressVictory);
    v.member("playAnimLevel", playAnimLevel);
    v.member("stopAnimLevel", stopAnimLevel);
    v.member("ascend", ascend);
    v.member("showRewardDialog", showRewardDialog);
    v.member("showQuestProgress", showQuestProgress);
    v.member("suggestChampion", suggestChampion);
    v.member("setLastPlayedMission", setLastPlayedMission);
    v.member("onWonSelectedMission", onWonSelectedMission);
    v.member("isLastMission", isLastMission);
    v.member("tutorialFinished", tutorialFinished);
}

namespace {
// Registered while the program's static objects are initialised; the constant exists only for that
// effect. The lambda leaves building the hook table until the list is asked for.
[[maybe_unused]] const bool kListed = HookTables::add(
    "BattleResultPopup", [](HookVisitor& v) { BattleResultPopup::hooks().members(v); }, sizeof(BattleResultPopup::Hooks));
}  // namespace

}  // namespace qm
