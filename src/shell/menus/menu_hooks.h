#pragma once
// What the menus ask of the areas above the shell: the market's offers (10), quests, rewards and
// the glory path (11), the campaign map, profile button, friends and news (12), and the
// tutorial (13). Every default works headless: an operation that changes something is written
// to ManagerCallLog as "Class.operation(arguments)"; a question gets the neutral answer named
// beside it. The owning area installs its own in its install function. Main thread only.
#include "core/services/hook.h"
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qm {

namespace engine {
class GameObject;
}  // namespace engine
class HeaderFriendsUI;
class Reward;

struct MenuHooks {
    // ---- market (10)
    // A market-offer section offer the user has not viewed (default: false).
    Hook<bool()> hasNewSpecialOffer;

    // MarketController of the current view: selects the tab and returns true; false when the
    // current view carries no market (default: false).
    Hook<bool(int tab)> selectMarketTab;
    // OpenPackButton: its pack counter set and its updates paused (default: recorded).
    Hook<void(int packs)> setPackCounter;
    // OpenPackButton made on the left buttons' pack holder and registered through its init; once
    // per left buttons (default: recorded "OpenPackButton.init()").
    Hook<void(engine::GameObject& packHolder)> placeOpenPackButton;
    // GloryPathButton refreshes its state for the new view (default: nothing).
    Hook<void()> refreshGloryPathButton;

    // ---- quests, rewards, glory path (11)
    // QuestManager.isFeatureUnlocked, the arena's unlock (default: false).
    Hook<bool()> isArenaUnlocked;
    // QuestManager.isFeatureUnlocked, the quests' unlock (default: false).
    Hook<bool()> isQuestFeatureUnlocked;
    // RewardsManager.checkShowPendingLoginRewardDialog (default: recorded, false).
    Hook<bool()> showPendingLoginReward;
    // GloryPathManager.checkShowCompleteSeason (default: recorded, false).
    Hook<bool()> showSeasonPopup;
    // Seconds left of the user's last weekly quest; none without one (default: none).
    Hook<std::optional<double>()> weeklyQuestSecondsLeft;
    // The tutorial has passed its fourth battle (the glory-path button shows; default: true).
    Hook<bool()> gloryPathButtonAllowed;
    // QuestButton made in the left buttons in use, beside their glory path button, and registered
    // through its init; once per left buttons (default: recorded "QuestButton.init()").
    Hook<void(engine::GameObject& leftButtons, engine::GameObject& gloryPath)> placeQuestButton;
    // QuestButton.show, alongside the glory path button (default: nothing).
    Hook<void(bool show)> showQuestButton;

    // ---- campaign map, profile, friends, news (12)
    // CampaignUI, UnlockCampaignAnim, CampaignSelect and the map's input and effects: each call
    // recorded as "CampaignUI.<operation>(<argument>)" by default.
    Hook<void(const std::string& operation, bool argument)> campaign;
    // The selected campaign is the tutorial campaign (default: false).
    Hook<bool()> tutorialCampaignSelected;
    // The campaign screen (CampaignUI) made under the main menu view's root, above its map
    // backdrop and below its buttons (default: nothing).
    Hook<void(engine::GameObject& mainMenuRoot)> placeCampaignScreen;
    // The campaign screens' parts on the main menu's Campaign button (its highlight) (default:
    // nothing).
    Hook<void(engine::GameObject& campaignButton)> placeCampaignButtonParts;
    // The arena button's lock, glow and burst (ButtonArena) made on the main menu's combat
    // button (default: nothing).
    Hook<void(engine::GameObject& combatButton)> placeArenaButton;
    // ProfileButton shown or hidden (default: recorded).
    Hook<void(bool show)> showProfileButton;
    // A news item of the user's group not yet viewed (default: false).
    Hook<bool()> hasUnviewedNews;
    // FriendsManager: the oldest queued announcement, taken off the queue (default: none).
    struct FriendAnnouncement {
        std::string userName;
        std::string type;  // "RECEIVED", "FRIEND", "SENT", ...
    };
    Hook<std::optional<FriendAnnouncement>()> nextFriendAnnouncement;
    // The friends panel toggled with its animation (default: recorded).
    Hook<void(bool show)> showFriendsPanel;
    // The header's friends part has started: the friends area makes its button and banner
    // template there (default: nothing).
    Hook<void(HeaderFriendsUI& friends)> placeFriendsParts;

    // ---- shell parts built with the start-up
    // VideosManager.hasToShowIntroVideo (default: false).
    Hook<bool()> hasToShowIntroVideo;

    // ---- tutorial (13)
    // TutorialManager: the first tutorial runs (default: the tutorial checkpoint below 7).
    Hook<bool()> isFirstTutorial;
    // TutorialMainMenuUI.startedTutorial / onOutOfFocus (default: recorded).
    Hook<void()> tutorialMainMenuStarted;
    Hook<void()> tutorialMainMenuOutOfFocus;
    // RewardItemController (11), once REWARD_ITEM is open: it shows the reward with the two
    // texts (default: recorded "RewardItemController.showReward(id x amount, title, body)").
    Hook<void(std::shared_ptr<Reward> reward, const std::string& titleKey,
                       const std::string& bodyKey)>
        showRewardItem;

    static MenuHooks& current();
    static void restoreDefaults();

    // Lists every member, for the report of hooks left at their defaults.
    void members(HookVisitor& v);
};

}  // namespace qm
