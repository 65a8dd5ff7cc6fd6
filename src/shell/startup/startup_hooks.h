#pragma once
// What the start-up asks of areas above the shell: the managers the game initialisation sets up
// in its fixed order, the tutorial's checkpoint update, and the sign-in view's error code. Each
// default records "startup step NAME" in the engine's recorder (a headless run, a test); the
// program that owns those areas installs the real ones. The download size of the content and
// its running size go through the asset manager unless a test puts its own. Main thread only.
#include <cstdint>
#include <functional>
#include <string>

namespace qm {

struct StartupHooks {
    // AssetManager::getDownloadSizeAsync and AssetManager::sizeOfNewContent.
    std::function<void(std::function<void(std::int64_t bytes)> onComplete)> requestDownloadSize;
    std::function<std::int64_t()> sizeOfNewContent;

    // The managers of initManagers that live above the shell, in the order they run.
    std::function<void()> updateQuests;         // QuestManager.updateQuests(session's quests)
    std::function<void()> resetCampaign;        // CampaignManager.reset
    std::function<void()> resetDecks;           // DecksManager.reset
    std::function<void()> initChallenges;       // ChallengeManager.init
    std::function<void()> initRecruitFriend;    // RecruitFriendManager.init
    std::function<void()> preloadNewsBanners;   // NewsManager.preloadImageBanners
    std::function<void()> calculateNextPushNotifications;
    std::function<void()> initFriends;          // FriendsManager.init, then sendGetFriends
    std::function<void()> initPendingActions;   // PendingActionsManager.init
    std::function<void()> initNotificationActions;  // NotificationActionLoader.init
    std::function<void()> checkPushPermission;  // PushNotificationManager.hasPermission

    // TutorialManager.updateCheckpointFromUserData.
    std::function<void()> updateCheckpointFromUserData;
    // AccountController.showErrorCode on the sign-in view just opened.
    std::function<void(int code)> showSignInErrorCode;

    static StartupHooks& current();
    static void restoreDefaults();
};

}  // namespace qm
