/*
 * Builds the default hooks and holds the one process-wide set of them. The set is made on the
 * first call of current(), and restoreDefaults writes fresh defaults into the same object. A
 * static initialiser at the end lists the set with HookTables, which reaches the hooks through
 * members().
 */
#include "shell/startup/startup_hooks.h"

#include "engine/recorder.h"
#include "shell/asset_manager.h"

namespace qm {
namespace {

// The closure owns its copy of the name and looks the recorder up when it runs, so the step goes
// to the recorder current at that time.
std::function<void()> recorded(std::string name) {
    return [name = std::move(name)] { engine::Recorder::current().record("startup step", name); };
}

StartupHooks defaults() {
    // Not read again; its lifetime spans all the assignments to `h` below.
    HookDefaults asDefaults;
    StartupHooks h;
    h.requestDownloadSize = [](std::function<void(std::int64_t)> onComplete) {
        AssetManager::getDownloadSizeAsync(std::move(onComplete));
    };
    // Sets this hook and the next apart from the recorded ones: their defaults do the real work.
    h.requestDownloadSize.keep(kDefaultIsReal);
    h.sizeOfNewContent = [] { return AssetManager::sizeOfNewContent(); };
    h.sizeOfNewContent.keep(kDefaultIsReal);
    h.updateQuests = recorded("updateQuests");
    h.resetCampaign = recorded("resetCampaign");
    h.resetDecks = recorded("resetDecks");
    h.initChallenges = recorded("initChallenges");
    h.initRecruitFriend = recorded("initRecruitFriend");
    h.preloadNewsBanners = recorded("preloadNewsBanners");
    h.calculateNextPushNotifications = recorded("calculateNextPushNotifications");
    h.initFriends = recorded("initFriends");
    h.initPendingActions = recorded("initPendingActions");
    h.initNotificationActions = recorded("initNotificationActions");
    h.checkPushPermission = recorded("checkPushPermission");
    h.updateCheckpointFromUserData = recorded("updateCheckpointFromUserData");
    // Code 3 is recorded as "showSignInErrorCode 3", the text the join tests count.
    h.showSignInErrorCode = [](int code) {
        engine::Recorder::current().record("startup step", "showSignInErrorCode " + std::to_string(code));
    };
    return h;
}

}  // namespace

StartupHooks& StartupHooks::current() {
    static StartupHooks hooks = defaults();
    return hooks;
}

// References obtained from current() stay valid, but hooks installed since are lost.
void StartupHooks::restoreDefaults() { current() = defaults(); }

// A new hook has to be added here too, or the visitor never sees it.
void StartupHooks::members(HookVisitor& v) {
    v.member("requestDownloadSize", requestDownloadSize);
    v.member("sizeOfNewContent", sizeOfNewContent);
    v.member("updateQuests", updateQuests);
    v.member("resetCampaign", resetCampaign);
    v.member("resetDecks", resetDecks);
    v.member("initChallenges", initChallenges);
    v.member("initRecruitFriend", initRecruitFriend);
    v.member("preloadNewsBanners", preloadNewsBanners);
    v.member("calculateNextPushNotifications", calculateNextPushNotifications);
    v.member("initFriends", initFriends);
    v.member("initPendingActions", initPendingActions);
    v.member("initNotificationActions", initNotificationActions);
    v.member("checkPushPermission", checkPushPermission);
    v.member("updateCheckpointFromUserData", updateCheckpointFromUserData);
    v.member("showSignInErrorCode", showSignInErrorCode);
}

namespace {
// The variable exists for the side effect of its initialiser. The lambda calls current() only when
// visited, so registering does not itself build the set.
[[maybe_unused]] const bool kListed = HookTables::add(
    "StartupHooks", [](HookVisitor& v) { StartupHooks::current().members(v); }, sizeof(StartupHooks));
}  // namespace

}  // namespace qm
