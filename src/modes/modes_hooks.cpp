/*
 * Supplies the default hooks through which the game modes reach menus, popups and pending actions,
 * so they can run without the real screens. Some defaults do nothing, others write to the call log
 * or the recorder and keep what they were given in static tables, and a few do the real work.
 * current() holds the one table in use, restoreDefaults() clears the kept state and rebuilds it,
 * and the functions after it let a test run the waiting timers and read back popups and pending
 * actions.
 */
#include "modes/modes_hooks.h"

#include <map>
#include <optional>

#include "core/content/friend_data.h"
#include "core/user/user_champion.h"
#include "core/user/user_services.h"
#include "engine/recorder.h"
#include "engine/task.h"
#include "net/game_session.h"
#include "shell/menu_manager.h"

namespace qm {
namespace {

// The defaults' pending actions: one entry per action, as the menus keep them.
std::map<int, RecordedPendingAction>& pendingTable() {
    static std::map<int, RecordedPendingAction> table;
    return table;
}

// The alive flag is shared with the cancel function given to the caller. Cancelling only clears
// the flag; the entry stays listed until the timers are next run or reset.
struct RecordedTimer {
    std::shared_ptr<bool> alive;
    std::function<void()> fn;
};
std::vector<RecordedTimer>& timers() {
    static std::vector<RecordedTimer> list;
    return list;
}
// Holds the latest popup only; a new one overwrites it.
std::optional<ModeMessagePopup>& messagePopup() {
    static std::optional<ModeMessagePopup> popup;
    return popup;
}

std::string flag(bool value) {
    return value ? "true" : "false";
}

// Stands in for every dialog: each call becomes one ManagerCallLog line under the view's name.
class RecordingDialogs : public AddedItemDialog, public ChampionSelectorDialog, public ChallengeDialog {
  public:
    // The view's name prefixes each logged line, for example "ADDED_ITEM.setDescription(text)" for
    // a view whose type name is ADDED_ITEM.
    explicit RecordingDialogs(std::string view) : view_(std::move(view)) {}

    void init(const std::string& titleKey, const std::string& bodyKey, engine::Image* icon,
              std::function<void()>) override {
        // Only whether an icon was given is logged, not which one. The closing callback is dropped
        // and never run.
        record("init(" + titleKey + ", " + bodyKey + ", " + (icon ? "icon" : "null") + ")");
    }
    void setDescription(const std::string& text) override {
        record("setDescription(" + text + ")");
    }
    void setIconSprite(const std::string& spriteName) override {
        record("setIconSprite(" + spriteName + ")");
    }
    void setOnClick(std::function<void(std::shared_ptr<UserChampion>)> onClick) override {
        record(std::string("setOnClick(") + (onClick ? "action" : "null") + ")");
    }

    void InitChallenge(const FriendData& invited) override {
        record("InitChallenge(" + invited.userId + ")");
    }
    void InitChallenged() override { record("InitChallenged()"); }

  private:
    void record(const std::string& call) const { ManagerCallLog::record(view_ + "." + call); }
    std::string view_;
};

ModesHooks defaults() {
    HookDefaults asDefaults;
    ModesHooks h;
    h.onCampaignFinished = [] {};
    h.onFinishCompleteMissionDialog = [] { return false; };
    h.onLandArena = [] {};
    h.onLandSelectCampaign = [] {};
    h.onMissionCompleteDismissed = [] {};
    h.addTutorialWidget = [](engine::GameObject*, const std::string&) {};
    h.isOnFirstTutorial = [] { return false; };
    h.autotesting = [] { return false; };
    h.setPendingAction = [](int action, const std::string& data, bool persist) {
        ManagerCallLog::record("PendingActionsManager.setPendingAction(" + std::to_string(action) +
                               ", " + data + ", " + flag(persist) + ")");
        // Setting an action again replaces its data and clears the done mark, so it is pending
        // once more.
        pendingTable()[action] = {action, data, persist, false};
    };
    h.hasPendingAction = [](int action) {
        const auto it = pendingTable().find(action);
        return it != pendingTable().end() && !it->second.done;
    };
    h.getActionData = [](int action, const std::string& fallback) {
        const auto it = pendingTable().find(action);
        // The done mark is not looked at: a finished action still gives its data although
        // hasPendingAction says false. The fallback is used for a missing entry or empty data.
        return it == pendingTable().end() || it->second.data.empty() ? fallback : it->second.data;
    };
    h.donePendingAction = [](int action) {
        ManagerCallLog::record("PendingActionsManager.donePendingAction(" +
                               std::to_string(action) + ")");
        const auto it = pendingTable().find(action);
        // True only for the call that finishes the action; a second call, or one for an unknown
        // action, gives false. The log line above is written in all of these cases.
        if (it == pendingTable().end() || it->second.done)
            return false;
        it->second.done = true;
        return true;
    };
    h.openView = [](ViewType view, std::function<void(const OpenedModeView&)> onOpen) {
        const std::string name(viewTypeName(view));
        engine::Recorder::current().record("open", name);
        ManagerCallLog::record("ViewManager.openView(" + name + ")");
        if (!onOpen)
            return;
        // One object plays all three dialogs and lives only until onOpen returns, so the callback
        // must not keep the pointers. onOpen runs at once, inside openView.
        RecordingDialogs dialogs(name);
        onOpen(OpenedModeView{&dialogs, &dialogs, &dialogs});
    };
    h.showTopmostLoading = [](const std::string& text) {
        engine::Recorder::current().record("topmost loading", text);
    };
    h.hideTopmostLoading = [] { engine::Recorder::current().record("topmost loading", "hidden"); };
    h.currentViewType = [] {
        const MenuManager* menus = MenuManager::Instance();
        // Without menus the answer is NULL_VIEW, so callers can compare view types with no null
        // check of their own.
        return menus ? menus->getCurrentViewType() : ViewType::NULL_VIEW;
    };
    h.currentViewType.keep(kDefaultIsReal);
    h.topPopupType = [] {
        const MenuManager* menus = MenuManager::Instance();
        return menus ? menus->getTopPopupType() : ViewType::NULL_VIEW;
    };
    h.topPopupType.keep(kDefaultIsReal);
    h.removeAllPopups = [] {
        ManagerCallLog::record("ViewManager.removeAllPopups(false)");
        if (MenuManager* menus = MenuManager::Instance())
            menus->removeAllPopups(false);
    };
    h.removeAllPopups.keep(kDefaultIsReal);
    h.showMessagePopup = [](const ModeMessagePopup& popup) {
        engine::Recorder::current().record("message popup", popup.title + ": " + popup.text +
                                                                 " [" + popup.button + "]");
        // Kept so that a test can read the popup and call its onButton itself.
        messagePopup() = popup;
    };
    h.afterSeconds = [](double seconds, std::function<void()> fn) -> std::function<void()> {
        // With a session the wait runs on its object, which outlives the views.
        if (GameSession::Exists())
            if (GameSession* session = GameSession::Instance()) {
                // The returned function shares the handle, so the caller can stop the wait at any
                // time before it ends.
                auto handle = std::make_shared<engine::TaskHandle>(
                    session->startTask([seconds, fn = std::move(fn)]() -> engine::Task {
                        co_await engine::seconds(seconds);
                        fn();
                    }));
                return [handle] { handle->stop(); };
            }
        // Without a session no clock runs: the seconds are ignored and fn waits until
        // runRecordedTimers() is called.
        auto alive = std::make_shared<bool>(true);
        timers().push_back({alive, std::move(fn)});
        return [alive] { *alive = false; };
    };
    h.afterSeconds.keep(kDefaultIsReal);
    return h;
}

}  // namespace

// Built on first use and kept for the process. restoreDefaults() assigns into the same object, so
// a reference to the table stays valid.
ModesHooks& ModesHooks::current() {
    static ModesHooks hooks = defaults();
    return hooks;
}

void ModesHooks::restoreDefaults() {
    // The tables live outside the hooks, so assigning new defaults alone would leave old actions,
    // timers and the last popup behind.
    pendingTable().clear();
    timers().clear();
    messagePopup().reset();
    current() = defaults();
}

int runRecordedTimers() {
    // The list is taken out first, because a timer's function may call afterSeconds and add to it.
    // Such new timers wait for the next call.
    auto due = std::move(timers());
    timers().clear();
    int run = 0;
    // The flag is read just before each timer, so one timer can cancel a later one in the same
    // run. With three waiting and the first cancelling the second, two run and the result is 2.
    for (auto& timer : due)
        if (*timer.alive) {
            ++run;
            timer.fn();
        }
    return run;
}

// Points into the static slot: a later popup changes what it shows, and restoreDefaults() empties
// the slot, so copy what must last.
const ModeMessagePopup* lastRecordedMessagePopup() {
    return messagePopup() ? &*messagePopup() : nullptr;
}

// Copies in ascending order of action number, with finished actions included and marked done.
std::vector<RecordedPendingAction> recordedPendingActions() {
    std::vector<RecordedPendingAction> out;
    for (const auto& [action, entry] : pendingTable())
        out.push_back(entry);
    return out;
}

// The names are written out by hand, so a hook added to the struct needs its own line here to be
// visited.
void ModesHooks::members(HookVisitor& v) {
    v.member("onCampaignFinished", onCampaignFinished);
    v.member("onFinishCompleteMissionDialog", onFinishCompleteMissionDialog);
    v.member("onLandArena", onLandArena);
    v.member("onLandSelectCampaign", onLandSelectCampaign);
    v.member("onMissionCompleteDismissed", onMissionCompleteDismissed);
    v.member("addTutorialWidget", addTutorialWidget);
    v.member("isOnFirstTutorial", isOnFirstTutorial);
    v.member("autotesting", autotesting);
    v.member("setPendingAction", setPendingAction);
    v.member("hasPendingAction", hasPendingAction);
    v.member("getActionData", getActionData);
    v.member("donePendingAction", donePendingAction);
    v.member("openView", openView);
    v.member("showTopmostLoading", showTopmostLoading);
    v.member("hideTopmostLoading", hideTopmostLoading);
    v.member("currentViewType", currentViewType);
    v.member("topPopupType", topPopupType);
    v.member("removeAllPopups", removeAllPopups);
    v.member("showMessagePopup", showMessagePopup);
    v.member("afterSeconds", afterSeconds);
}

namespace {
// The initialiser registers the table when the program loads; the variable exists only to make
// that call happen. The lambda looks up current() at each visit, so it sees the hooks installed at
// that moment.
[[maybe_unused]] const bool kListed = HookTables::add(
    "ModesHooks", [](HookVisitor& v) { ModesHooks::current().members(v); }, sizeof(ModesHooks));
}  // namespace

}  // namespace qm
