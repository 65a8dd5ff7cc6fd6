/*
 * Connects the game modes' managers to the hook tables that other areas call, so those areas need
 * not know the managers. install() fills the start-up, menu, session, collection and
 * loading-screen hooks with small lambdas that run only when the hook is called.
 * installPresentations() then replaces recording defaults of ModesHooks with the real pending
 * actions and popups. Some hooks wrap the one that was there before, captured as a fallback, so
 * what is installed earlier decides what they fall back to. unload() resets the managers' state
 * but leaves the hooks in place.
 */
#include "modes/mode_managers.h"

#include "battle/flow/battle_info.h"
#include "collection/collection_hooks.h"
#include "collection/view/collection_view_hooks.h"
#include "core/content/json_cards_manager.h"
#include "core/content/campaign.h"
#include "core/content/champion.h"
#include "core/content/json_enum.h"
#include "market/buying/added_item_controller.h"
#include "modes/campaign/campaign_manager.h"
#include "modes/modes_hooks.h"
#include "modes/news/news_manager.h"
#include "modes/social/challenge_manager.h"
#include "modes/social/recruit_friend_manager.h"
#include "modes/social/social_friends_manager.h"
#include "modes/solo/solo_manager.h"
#include "modes/versus/seek_manager.h"
#include "modes/versus/versus_manager.h"
#include "net/session_hooks.h"
#include "progression/progression_hooks.h"
#include "shell/factory_popups.h"
#include "shell/menu_manager.h"
#include "engine/ui/image.h"
#include "shell/menus/header_controller.h"
#include "shell/menus/menu_hooks.h"
#include "shell/menus/pending_actions_manager.h"
#include "shell/startup/startup_hooks.h"
#include "shell/view_hooks.h"

namespace qm {

namespace {

// The item-added popup as the modes' unlock presentations see it.
class AddedItemBridge final : public AddedItemDialog {
  public:
    // Keeps a reference, not ownership: the popup must outlive the bridge. The bridge is only
    // built on the stack while a popup is being opened.
    explicit AddedItemBridge(AddedItemController& popup) : popup_(popup) {}
    void init(const std::string& titleKey, const std::string& bodyKey, engine::Image* icon,
              std::function<void()> onClose) override {
        // The popup takes a sprite where the dialog interface passes an image, so the sprite is
        // taken out here; a null icon becomes a null sprite and is not dereferenced.
        popup_.init(titleKey, bodyKey, icon ? icon->sprite() : nullptr, std::move(onClose));
    }
    void setDescription(const std::string& text) override { popup_.setDescription(text); }
    void setIconSprite(const std::string& spriteName) override { popup_.setIconSprite(spriteName); }

  private:
    AddedItemController& popup_;
};

}  // namespace

void ModeManagers::install() {
    // These two run at once, while the lambdas below are only stored and run when start-up, the
    // menus or the session call them.
    SocialFriendsManager::installService();
    RecruitFriendManager::installService();
    auto& startup = StartupHooks::current();
    startup.initChallenges = [] { ChallengeManager::init(); };
    startup.initRecruitFriend = [] { RecruitFriendManager::init(); };
    startup.preloadNewsBanners = [] { NewsManager::preloadImageBanners(); };
    startup.initFriends = [] {
        // The manager is initialised before the friends list is requested, so the request goes out
        // from a manager that is already set up.
        SocialFriendsManager::init();
        SocialFriendsManager::sendGetFriends();
    };
    auto& menus = MenuHooks::current();
    menus.hasUnviewedNews = [] { return NewsManager::hasNotViewedNews(); };
    menus.nextFriendAnnouncement = []() -> std::optional<MenuHooks::FriendAnnouncement> {
        const auto next = SocialFriendsManager::popLastFriendNotification();
        // No waiting notification becomes nullopt. Otherwise the type crosses as its enum name in
        // text, so the menus do not depend on the friends manager's enum.
        if (!next)
            return std::nullopt;
        return MenuHooks::FriendAnnouncement{next->username,
                                             std::string(enumName(next->getType()))};
    };
    auto& session = SessionHooks::current();
    session.setupSeekManager = [](NodeConnector& ws) { SeekManager::setupForSession(ws); };
    session.calculateSoloFinishDate = [] { SoloManager::calculateFinishDate(); };
    CollectionHooks::current().getMissionsWithReward = [](const Card& card) {
        const MissionSelectionData found = CampaignManager::getMissionsWithReward(card);
        CollectionHooks::MissionReward names;
        // Without a mission both names stay empty, and found.campaign is not touched. With a
        // mission the campaign name is set, while the enemy name can still be empty if the mission
        // has no enemy champion.
        if (!found.mision)
            return names;
        if (const auto enemy = found.mision->getEnemyChampion())
            names.enemyName = enemy->nameTranslated();
        names.campaignName = found.campaign->nameTranslated();
        return names;
    };
    // The deck choice before a battle declines a challenge and marks a solo match.
    auto& deckChoice = CollectionViewHooks::current();
    deckChoice.declineChallenge = [](const std::string& reason) {
        using Reason = ChallengeManager::ReasonDecline;
        // The reason arrives as the enum's name in text. A text that matches no ReasonDecline
        // value counts as PLAYER_CANCELED, so the challenge is declined either way.
        ChallengeManager::declineChallenge(
            enumFromName<Reason>(reason).value_or(Reason::PLAYER_CANCELED));
    };
    deckChoice.setJustPlayedMatch = [] { SoloManager::setJustPlayedMatch(); };
    deckChoice.donePendingAction = [](int action) {
        // The number is cast unchecked, so callers must pass the numeric value of a PendingAction.
        PendingActionsManager::donePendingAction(static_cast<PendingAction>(action));
    };
    // The collection screen puts the menus' header bar behind it while it is up.
    deckChoice.setHeaderBackgroundMode = [](bool on) {
        // The header can be gone while the collection screen is switching; then the call does
        // nothing.
        if (HeaderController* header = HeaderController::instance.get())
            header->setBackgroundMode(on);
    };
    // The loading screen of a solo battle shows the run's opponent at the match's position.
    auto& views = ShellViewHooks::current();
    // The capture copies the present hook before the assignment replaces it. Each failed step
    // falls through to that copy: no active battle, a battle that is not solo, no opponent at the
    // position, or an opponent whose champion is not found. For example, with opponentPos 2 the
    // run's opponent at 2 is looked up, and its idChampion gives the picture, name key and ability
    // text.
    views.loadingChampion = [fallback = views.loadingChampion]() -> std::optional<LoadingChampion> {
        const auto info = BattleInfo::getActive();
        if (info && info->isSolo())
            if (const auto opponent = SoloManager::getOpponent(info->soloMatch->opponentPos))
                if (const auto champion = JsonCardsManager::getChampion(opponent->idChampion))
                    return LoadingChampion{champion->imagePath, champion->nameKey,
                                           champion->abilityDescriptionLong()};
        return fallback ? fallback() : std::nullopt;
    };
}

// The client's own presentations of what the managers decide: its pending actions, popups and
// the item-added popup. Tools and tests keep the recording defaults.
void ModeManagers::installPresentations() {
    // The campaign's unlock presentations (boss, chain, Hard) wait in the pending actions, which
    // keep them across a restart.
    auto& modes = ModesHooks::current();
    modes.setPendingAction = [](int action, const std::string& data, bool persist) {
        // Empty data is stored as an action with no data at all, not as an empty text. The persist
        // flag is passed on in both cases.
        if (data.empty())
            PendingActionsManager::setPendingAction(static_cast<PendingAction>(action), nullptr,
                                                    persist);
        else
            PendingActionsManager::setPendingText(static_cast<PendingAction>(action), data,
                                                  persist);
    };
    modes.hasPendingAction = [](int action) {
        return PendingActionsManager::hasPendingAction(static_cast<PendingAction>(action));
    };
    modes.getActionData = [](int action, const std::string& fallback) {
        return PendingActionsManager::getActionData<std::string>(static_cast<PendingAction>(action),
                                                                 fallback);
    };
    modes.donePendingAction = [](int action) {
        // The result is passed back to the caller, as the recording default also returns one.
        return PendingActionsManager::donePendingAction(static_cast<PendingAction>(action));
    };
    modes.openView = [fallback = modes.openView](
                         ViewType view, std::function<void(const OpenedModeView&)> onOpen) {
        // Only the item-added popup is presented here, and only while a menu manager exists. Every
        // other view goes to the earlier hook together with its callback; without an earlier hook
        // the callback is not run.
        if (view != ViewType::ADDED_ITEM || !MenuManager::Instance()) {
            if (fallback)
                fallback(view, std::move(onOpen));
            return;
        }
        AddedItemController::open([onOpen = std::move(onOpen)](AddedItemController& popup) {
            // The bridge lives only until this lambda returns. onOpen must finish with the
            // addedItem pointer during the call and not keep it for later.
            AddedItemBridge bridge(popup);
            if (onOpen)
                onOpen(OpenedModeView{.addedItem = &bridge});
        });
    };
    modes.showTopmostLoading = [fallback = modes.showTopmostLoading](const std::string& text) {
        // Without menus the text goes to the earlier hook. The void() gives the conditional's
        // other branch the same type, so an empty fallback simply returns.
        if (!MenuManager::Instance())
            return fallback ? fallback(text) : void();
        FactoryPopups::showTopmostLoading(text, {});
    };
    modes.hideTopmostLoading = [] { FactoryPopups::hideTopmostLoading(); };
    modes.showMessagePopup = [fallback = modes.showMessagePopup](const ModeMessagePopup& popup) {
        if (!MenuManager::Instance())
            return fallback ? fallback(popup) : void();
        std::optional<std::string> button;
        // An empty label is handed over as no label, which differs from a button with an empty
        // text.
        if (!popup.button.empty())
            button = popup.button;
        // closeCross chooses between a popup the player can close by its cross and one that leaves
        // only the button.
        if (popup.closeCross)
            FactoryPopups::CreateMessagePopup(popup.text, popup.title, popup.onButton, button);
        else
            FactoryPopups::CreateMessagePopupNoClose(popup.text, popup.title, popup.onButton,
                                                     button);
    };
    // A campaign claimed as a reward shows its unlock popup.
    ProgressionHooks::current().showPopupUnlockedCampaign = [](std::shared_ptr<Campaign> campaign,
                                                               const std::string& icon) {
        CampaignManager::showPopupUnlockedCampaign(std::move(campaign), {}, nullptr, icon);
    };
}

// The recruit manager is reset by running its init() again, where the others have unload(). The
// installed lambdas call the managers statically, so they go on working after the reset.
void ModeManagers::unload() {
    CampaignManager::unload();
    SoloManager::unload();
    SeekManager::unload();
    VersusManager::unload();
    SocialFriendsManager::unload();
    RecruitFriendManager::init();
    ChallengeManager::unload();
}

}  // namespace qm
