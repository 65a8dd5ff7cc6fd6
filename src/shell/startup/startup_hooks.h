#pragma once
// What the start-up asks of areas above the shell: the managers the game initialisation sets up
// in its fixed order, the tutorial's checkpoint update, and the sign-in view's error code. Each
// default records "startup step NAME" in the engine's recorder (a headless run, a test); the
// program that owns those areas installs the real ones. The download size of the content and
// its running size go through the asset manager unless a test puts its own. Main thread only.
#include "core/services/hook.h"
#include <cstdint>
#include <functional>
#include <string>

namespace qm {

struct StartupHooks {
    // AssetManager::getDownloadSizeAsync and AssetManager::sizeOfNewContent.
    Hook<void(std::function<void(std::int64_t bytes)> onComplete)> requestDownloadSize;
    Hook<std::int64_t()> sizeOfNewContent;

    // The managers of initManagers that live above the shell, in the order they run.
    Hook<void()> updateQuests;         // QuestManager.updateQuests(session's quests)
    Hook<void()> resetCampaign;        // CampaignManager.reset
    Hook<void()> resetDecks;           // DecksManager.reset
    Hook<void()> initChallenges;       // ChallengeManager.init
    Hook<void()> initRecruitFriend;    // RecruitFriendManager.init
    Hook<void()> preloadNewsBanners;   // NewsManager.preloadImageBanners
    Hook<void()> calculateNextPushNotifications;
    Hook<void()> initFriends;          // FriendsManager.init, then sendGetFriends
    Hook<void()> initPendingActions;   // PendingActionsManager.init
    Hook<void()> initNotificationActions;  // NotificationActionLoader.init
    Hook<void()> checkPushPermission;  // PushNotificationManager.hasPermission

    // TutorialManager.updateCheckpointFromUserData.
    Hook<void()> updateCheckpointFromUserData;
    // AccountController.showErrorCode on the sign-in view just opened.
    Hook<void(int code)> showSignInErrorCode;

    static StartupHooks& current();
    static void restoreDefaults();

    // Lists every member, for the report of hooks left at their defaults.
    void members(HookVisitor& v);
};

}  // namespace qm
