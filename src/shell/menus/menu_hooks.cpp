/*
 * Supplies stand-alone handlers for what the menus ask of other areas and keeps them in one shared
 * table. Menu code calls through MenuHooks::current(), and an area takes over a question or action
 * by assigning its own handler to that same object. Until then, actions with a visible effect
 * mostly leave a line in ManagerCallLog, while questions get a neutral answer. The table is also
 * listed by name with HookTables, so a report can walk its members.
 */
#include "shell/menus/menu_hooks.h"

#include "core/user/item_reference.h"
#include "core/user/reward.h"
#include "core/user/user_services.h"
#include "ui/ui_hooks.h"

namespace qm {
namespace {

// Spells the value out because std::to_string would turn a bool into 1 or 0, and tests compare the
// logged text exactly.
std::string flag(bool on) {
    return on ? "true" : "false";
}

MenuHooks defaults() {
    HookDefaults asDefaults;
    MenuHooks h;
    h.hasNewSpecialOffer = [] { return false; };
    h.selectMarketTab = [](int) { return false; };
    // The log line carries the number: 3 packs give "OpenPackButton.setPacks(3)".
    h.setPackCounter = [](int packs) {
        ManagerCallLog::record("OpenPackButton.setPacks(" + std::to_string(packs) + ")");
    };
    h.placeOpenPackButton = [](engine::GameObject&) {
        ManagerCallLog::record("OpenPackButton.init()");
    };
    h.refreshGloryPathButton = [] {};
    h.isArenaUnlocked = [] { return false; };
    h.isQuestFeatureUnlocked = [] { return false; };
    // Logged although it is a question, since a real handler may open a dialog while answering;
    // false tells the caller that nothing was opened.
    h.showPendingLoginReward = [] {
        ManagerCallLog::record("RewardsManager.checkShowPendingLoginRewardDialog()");
        return false;
    };
    h.showSeasonPopup = [] {
        ManagerCallLog::record("GloryPathManager.checkShowCompleteSeason()");
        return false;
    };
    h.weeklyQuestSecondsLeft = [] { return std::optional<double>{}; };
    h.weeklyQuestSecondsLeft.keep(
        "only the device's notifications ask it, and a desktop build plans none");
    h.gloryPathButtonAllowed = [] { return true; };
    h.placeQuestButton = [](engine::GameObject&, engine::GameObject&) {
        ManagerCallLog::record("QuestButton.init()");
    };
    h.showQuestButton = [](bool) {};
    // One hook serves many campaign calls, with the operation as free text: "CampaignSelect.init"
    // and true become "CampaignUI.CampaignSelect.init(true)". Renaming an operation at a call site
    // therefore changes the log line that tests search for.
    h.campaign = [](const std::string& operation, bool argument) {
        ManagerCallLog::record("CampaignUI." + operation + "(" + flag(argument) + ")");
    };
    h.tutorialCampaignSelected = [] { return false; };
    h.placeCampaignScreen = [](engine::GameObject&) {};
    h.placeCampaignButtonParts = [](engine::GameObject&) {};
    h.showProfileButton = [](bool show) {
        ManagerCallLog::record("ProfileButton.show(" + flag(show) + ")");
    };
    h.hasUnviewedNews = [] { return false; };
    h.nextFriendAnnouncement = [] { return std::optional<MenuHooks::FriendAnnouncement>{}; };
    h.showFriendsPanel = [](bool show) {
        ManagerCallLog::record("FriendsPanel.show(" + flag(show) + ")");
    };
    h.placeFriendsParts = [](HeaderFriendsUI&) {};
    h.hasToShowIntroVideo = [] { return false; };
    h.isFirstTutorial = [] {
        // Looked up on each call, so a checkpoint handler installed later is still honoured. With
        // no handler the answer is false; checkpoint 6 gives true and 7 gives false.
        const auto& checkpoint = UiHooks::current().tutorialCheckpoint;
        return checkpoint && checkpoint() < 7;
    };
    h.tutorialMainMenuStarted = [] {
        ManagerCallLog::record("TutorialMainMenuUI.startedTutorial()");
    };
    h.tutorialMainMenuOutOfFocus = [] {
        ManagerCallLog::record("TutorialMainMenuUI.onOutOfFocus()");
    };
    h.showRewardItem = [](std::shared_ptr<Reward> reward, const std::string& titleKey,
                          const std::string& bodyKey) {
        // Each item adds its own trailing separator, so the title can follow directly: 5 of "Gold"
        // with texts T and B log "showReward(Gold x 5, T, B)", and a null reward logs
        // "showReward(T, B)". Entries that are null or have no item are skipped.
        std::string items;
        if (reward)
            for (const auto& entry : reward->items)
                if (entry && entry->item)
                    items += entry->item->id + " x " + std::to_string(entry->amount) + ", ";
        ManagerCallLog::record("RewardItemController.showReward(" + items + titleKey + ", " +
                               bodyKey + ")");
    };
    return h;
}

}  // namespace

// Built on first use, so code running during static initialization can call it too. Callers share
// the one object, and an assignment through the reference is seen by everyone.
MenuHooks& MenuHooks::current() {
    static MenuHooks hooks = defaults();
    return hooks;
}

// Assigns into the existing object, so references from current() stay valid, but handlers
// installed by any area are lost and must be installed again.
void MenuHooks::restoreDefaults() {
    current() = defaults();
}

// The names are plain strings that nothing ties to the fields, so a new, renamed or removed hook
// has to be changed here by hand as well.
void MenuHooks::members(HookVisitor& v) {
    v.member("hasNewSpecialOffer", hasNewSpecialOffer);
    v.member("selectMarketTab", selectMarketTab);
    v.member("setPackCounter", setPackCounter);
    v.member("placeOpenPackButton", placeOpenPackButton);
    v.member("refreshGloryPathButton", refreshGloryPathButton);
    v.member("isArenaUnlocked", isArenaUnlocked);
    v.member("isQuestFeatureUnlocked", isQuestFeatureUnlocked);
    v.member("showPendingLoginReward", showPendingLoginReward);
    v.member("showSeasonPopup", showSeasonPopup);
    v.member("weeklyQuestSecondsLeft", weeklyQuestSecondsLeft);
    v.member("gloryPathButtonAllowed", gloryPathButtonAllowed);
    v.member("placeQuestButton", placeQuestButton);
    v.member("showQuestButton", showQuestButton);
    v.member("campaign", campaign);
    v.member("tutorialCampaignSelected", tutorialCampaignSelected);
    v.member("placeCampaignScreen", placeCampaignScreen);
    v.member("placeCampaignButtonParts", placeCampaignButtonParts);
    v.member("placeArenaButton", placeArenaButton);
    v.member("showProfileButton", showProfileButton);
    v.member("hasUnviewedNews", hasUnviewedNews);
    v.member("nextFriendAnnouncement", nextFriendAnnouncement);
    v.member("showFriendsPanel", showFriendsPanel);
    v.member("placeFriendsParts", placeFriendsParts);
    v.member("hasToShowIntroVideo", hasToShowIntroVideo);
    v.member("isFirstTutorial", isFirstTutorial);
    v.member("tutorialMainMenuStarted", tutorialMainMenuStarted);
    v.member("tutorialMainMenuOutOfFocus", tutorialMainMenuOutOfFocus);
    v.member("showRewardItem", showRewardItem);
}

namespace {
// The constant exists only so that its initializer registers the table. The lambda fetches
// current() when it is run, so a visitor sees the handlers installed at that moment.
[[maybe_unused]] const bool kListed = HookTables::add(
    "MenuHooks", [](HookVisitor& v) { MenuHooks::current().members(v); }, sizeof(MenuHooks));
}  // namespace

}  // namespace qm
